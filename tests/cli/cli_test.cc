// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// chengyu-cli run as a child process, compared with the handlers driven through the in-memory view
// on the same embedded database.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "features/features.h"
#include "store/database.h"
#include "support/gbk_literal.h"
#include "support/shipped_dictionary.h"
#include "text/gbk_codec.h"
#include "view/memory_view.h"

extern char** environ;

namespace chengyu {
namespace {

using testdata::gbk;

struct ChildRun {
    std::string out;
    std::string err;
    int status = -1;  // the exit status; -1 when the child did not exit normally
};

// Runs `program` with `args` (no shell involved) and collects both output streams.
ChildRun runProgram(const char* program, const std::vector<std::string>& args) {
    ChildRun run;
    std::array<int, 2> outPipe{};
    std::array<int, 2> errPipe{};
    if (pipe2(outPipe.data(), O_CLOEXEC) != 0 || pipe2(errPipe.data(), O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned == 0) {
        std::array<pollfd, 2> fds{pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
        std::array<std::string*, 2> sinks{&run.out, &run.err};
        int open = 2;
        while (open > 0 && poll(fds.data(), fds.size(), -1) > 0) {
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (fds[i].fd < 0 || fds[i].revents == 0) {
                    continue;
                }
                char buffer[65536];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
        int wstatus = 0;
        if (waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
            run.status = WEXITSTATUS(wstatus);
        }
    } else {
        ADD_FAILURE() << "cannot start " << program;
    }
    close(outPipe[0]);
    close(errPipe[0]);
    return run;
}

ChildRun runCli(const std::vector<std::string>& args) {
    return runProgram(CHENGYU_CLI_PATH, args);
}

bool isOneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

const std::string kNoMatchLine = "没有找到匹配的成语。\n";

class CliTest : public testdata::ShippedDictionaryTest {
protected:
    static std::string detailOf(std::int32_t index) { return composeDetail(*table()->record(index)); }

    // The view's list as the companion prints it: with --index in UTF-8, else the GBK names.
    std::string listedByView(bool indexed) const {
        std::string lines;
        for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
            const std::int32_t value = view.listItemValue(p);
            if (value == 0) {
                EXPECT_EQ(view.listItemText(p), kNoMatchText);
                lines += indexed ? kNoMatchLine : std::string(kNoMatchText) + "\n";
            } else if (indexed) {
                lines += std::to_string(value) + "\t" + gbkToUtf8(view.listItemText(p)) + "\n";
            } else {
                lines += view.listItemText(p) + "\n";
            }
        }
        return lines;
    }
};

TEST_F(CliTest, ListsEqualWhatTheHandlersGive) {
    struct Case {
        const char* command;
        std::string keyword;  // UTF-8; GBK bytes when `gbkOnly`
        int status;
        bool showsEntry = false;  // exactly one idiom matched: its entry follows the list
        bool gbkOnly = false;     // a keyword that only --gbk can pass (it ends in a lead byte)
    };
    const Case cases[] = {
        {"type", "yxyy", 0},
        {"type", "yx", 0},
        {"type", "一心", 0},
        {"type", "一心一意", 0, true},
        {"type", "难兄难弟", 0},  // a name stored twice: both records, no entry shown
        {"type", "心yx", 0},
        {"type", "yxyyy", 1},
        {"type", "YX", 1},
        {"type", "一y", 1},
        {"type", "", 1},
        {"type", gbk("一") + "\xD0", 1, false, true},
        {"search", "yx", 0},
        {"search", "一心", 0},
        {"search", "意y", 0},
        {"search", "YX", 1},                             // an empty list: nothing written
        {"search", "", 0},                               // every record
        {"search", gbk("一") + "\xD0", 0, false, true},  // 一 and a character whose first byte is D0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + ::testing::PrintToString(c.keyword));
        const std::string keyword = c.gbkOnly ? c.keyword : gbk(c.keyword);
        view.setBoxText(Box::keyword, keyword);
        if (std::string_view(c.command) == "search") {
            view.clickSearch();
        }
        const bool showsEntry =
            std::string_view(c.command) == "type" && view.listItemCount() == 1 && view.listItemValue(0) != 0;
        ASSERT_EQ(showsEntry, c.showsEntry);
        const std::string content = view.boxText(Box::content);

        if (!c.gbkOnly) {
            const ChildRun run = runCli({"--index", c.command, c.keyword});
            std::string expected = listedByView(true);
            if (showsEntry) {
                expected.append("\n").append(gbkToUtf8(content)).append("\n");
            }
            EXPECT_EQ(run.out, expected);
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.status, c.status);
        }
        const ChildRun raw = runCli({c.command, "--gbk", keyword});
        std::string expected = listedByView(false);
        if (showsEntry) {
            expected.append("\n").append(content).append("\n");
        }
        EXPECT_EQ(raw.out, expected);
        EXPECT_EQ(raw.status, c.status);
    }
}

TEST_F(CliTest, ShowWritesTheDetailByteForByte) {
    for (const char* name : {"一心一意", "安居乐业", "难兄难弟"}) {
        SCOPED_TRACE(name);
        const std::vector<std::int32_t> indexes = indexesNamed(gbk(name));
        ASSERT_FALSE(indexes.empty());
        const std::string detail = detailOf(indexes.front());  // the first record of the name
        ASSERT_NE(detail.find("\r\n"), std::string::npos);

        const ChildRun raw = runCli({"--gbk", "show", gbk(name)});
        EXPECT_EQ(raw.out, detail + "\n");
        EXPECT_EQ(raw.status, 0);

        const ChildRun utf8 = runCli({"show", name});
        EXPECT_EQ(utf8.out, gbkToUtf8(detail) + "\n");
        const std::string title = std::string("【").append(name).append("】\r\n\r\n\r\n{拼音]\r\n");
        EXPECT_EQ(utf8.out.rfind(title, 0), 0u);
        EXPECT_EQ(utf8.status, 0);
    }
}

TEST_F(CliTest, ShowByIndexReachesEveryRecordOfAName) {
    const std::vector<std::int32_t> indexes = indexesNamed(gbk("难兄难弟"));
    ASSERT_EQ(indexes.size(), 2u);
    ASSERT_NE(detailOf(indexes[0]), detailOf(indexes[1]));
    for (const std::int32_t index : indexes) {
        const ChildRun run = runCli({"show", "--gbk", "--index", std::to_string(index)});
        EXPECT_EQ(run.out, detailOf(index) + "\n");
        EXPECT_EQ(run.status, 0);
    }
    const ChildRun last = runCli({"show", "--index", std::to_string(table()->count())});
    EXPECT_EQ(last.out, gbkToUtf8(detailOf(table()->count())) + "\n");

    const ChildRun beyond = runCli({"show", "--index", std::to_string(table()->count() + 1)});
    EXPECT_EQ(beyond.out, "");
    EXPECT_TRUE(isOneLine(beyond.err)) << beyond.err;
    EXPECT_EQ(beyond.status, 1);
}

TEST_F(CliTest, ChainDoubleClicksEachNameInTurn) {
    struct Case {
        std::vector<std::string> names;
        std::string chain;  // UTF-8
    };
    const Case cases[] = {
        {{"一心一意"}, "一心一意"},
        {{"一心一意", "意气风发"}, "一心一意--→ 意气风发"},
        {{"一心一意", "意气风发", "发扬光大"}, "一心一意--→ 意气风发--→ 发扬光大"},
        {{"精益求精", "精益求精"}, "精益求精--→ 精益求精"},  // begins and ends with the same character
        {{"一心一意", "精益求精"}, "精益求精"},              // does not fit: a new chain
        {{"意气风发", "意气风发"}, "意气风发"},              // the chain's end again: a new chain
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        // The list that follows: the idioms beginning with the last character of the last name.
        const std::string& last = c.names.back();
        view.setBoxText(Box::keyword, gbk(last).substr(gbk(last).size() - 2));

        std::vector<std::string> args{"--index", "chain"};
        args.insert(args.end(), c.names.begin(), c.names.end());
        const ChildRun run = runCli(args);
        EXPECT_EQ(run.out, c.chain + "\n\n" + listedByView(true));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
}

TEST_F(CliTest, ChainStopsAtANameNotInTheDictionary) {
    const ChildRun run = runCli({"chain", "一心一意", "一心二意"});
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(isOneLine(run.err)) << run.err;
    EXPECT_NE(run.err.find("一心二意"), std::string::npos);
    EXPECT_EQ(run.status, 1);
}

TEST_F(CliTest, ExitStatusAndBadUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"show", "一心二意"}, 1},  // no such idiom
        {{"show", "yxyy"}, 1},      // initials are no name
        {{"show", ""}, 1},
        {{}, 2},                                           // no command
        {{"frobnicate", "yx"}, 2},                         // unknown command
        {{"--frobnicate", "type", "yx"}, 2},               // unknown option
        {{"type", "-x"}, 2},                               // an option, unless after --
        {{"type"}, 2},                                     // missing argument
        {{"chain"}, 2},                                    // missing argument
        {{"type", "yx", "yxyy"}, 2},                       // one keyword only
        {{"type", "\xC0\xAF"}, 2},                         // overlong '/': not UTF-8
        {{"search", "\xE4\xB8"}, 2},                       // truncated character
        {{"chain", "一心一意", "\xFF"}, 2},                // any argument
        {{"type", "😀"}, 2},                                // GBK cannot encode it
        {{"search", "一ก"}, 2},                            // Thai: GBK cannot encode it
        {{"show", "--index", "abc"}, 2},                   // not a number
        {{"show", "--index", "0"}, 2},                     // no idiom index
        {{"show", "--index", "+5"}, 2},                    // digits only
        {{"show", "--index", "99999999999999999999"}, 2},  // out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ChildRun run = runCli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(isOneLine(run.err)) << run.err;
        EXPECT_EQ(run.err.rfind("chengyu-cli: ", 0), 0u) << run.err;
    }
}

// What the companion echoes of its arguments carries their control characters as escapes, so an
// argument cannot clear or recolour the terminal, move the cursor or reorder the line.
TEST_F(CliTest, EchoedArgumentsHaveTheirControlCharactersEscaped) {
    struct Case {
        std::vector<std::string> args;
        std::string echoed;
        int status;
    };
    const Case cases[] = {
        {{"show", "\x1B[2J一心"}, "'\\x1B[2J一心'", 1},  // ESC: clears the screen
        {{"show",
          "a\x7F"
          "b\rc"},
         "'a\\x7Fb\\x0Dc'",
         1},  // DEL, CR
        {{"\xC2\x9B"
          "31m"},
         "'\\u009B31m'",
         2},  // CSI (C1) as UTF-8
        {{"type",
          "\xE2\x80\xAE"
          "abc"},
         "'\\u202Eabc'",
         2},                           // right-to-left override
        {{"x\x9By"}, "'x\\x9By'", 2},  // not UTF-8: the byte
        {{"--gbk", "show",
          "\xD2\xBB\x1B\x9B"
          "1"},
         "'\xD2\xBB\\x1B\\x9B1'",
         1},                                     // GBK: 一 kept
        {{"chain", "a\\x1B"}, "'a\\\\x1B'", 1},  // a backslash typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ChildRun run = runCli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(isOneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.echoed), std::string::npos) << run.err;
        for (std::size_t i = 0; i + 1 < run.err.size(); ++i) {
            const auto byte = static_cast<unsigned char>(run.err[i]);
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && byte != 0x9B)
                << "raw byte at " << i << ": " << run.err;
        }
        EXPECT_EQ(run.err.find("\xC2\x9B"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("\xE2\x80\xAE"), std::string::npos) << run.err;
    }
}

TEST_F(CliTest, OptionsEndAtDoubleDash) {
    const ChildRun run = runCli({"type", "--", "-x"});
    EXPECT_EQ(run.out, kNoMatchLine);
    EXPECT_EQ(run.status, 1);
}

TEST_F(CliTest, HelpAndVersion) {
    const ChildRun help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: chengyu-cli", 0), 0u);
    for (const char* command :
         {"type KEYWORD", "search KEYWORD", "show NAME", "show --index N", "chain NAME"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }

    const ChildRun version = runCli({"--version"});
    EXPECT_EQ(version.out, "chengyu-cli " CHENGYU_VERSION "\n");
    EXPECT_EQ(version.status, 0);
}

TEST_F(CliTest, LinksNoToolkitLibrary) {
    const ChildRun run = runProgram("ldd", {CHENGYU_CLI_PATH});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("libc.so"), std::string::npos);
    EXPECT_EQ(run.out.find("libQt"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace chengyu
