// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// chengyu-cli run as a child process, compared with the handlers driven through the in-memory view
// on the same embedded database.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/companion.h"
#include "features/extended_search.h"
#include "features/features.h"
#include "store/database.h"
#include "support/gbk_literal.h"
#include "support/process_runner.h"
#include "support/shipped_dictionary.h"
#include "support/system_text.h"
#include "text/gbk_codec.h"
#include "view/memory_view.h"

namespace chengyu {
namespace {

using test::ChildRun;
using test::runProgram;
using testdata::gbk;

ChildRun runCli(const std::vector<std::string>& args) {
    return runProgram(CHENGYU_CLI_PATH, args);
}

// Whether `args` can reach the child: always where arguments are bytes; where they travel as
// Unicode (Windows), only valid UTF-8 can.
bool canPass(const std::vector<std::string>& args) {
    if (test::argumentsAreBytes()) {
        return true;
    }
    for (const std::string& arg : args) {
        if (!utf8ToGbk(arg)) {
            return false;
        }
    }
    return true;
}

// `utf8` as an argument after --gbk: its GBK bytes where arguments are bytes; where they travel as
// Unicode (Windows), the text itself, which the companion turns into GBK.
std::string gbkArgument(const std::string& utf8) {
    return test::argumentsAreBytes() ? gbk(utf8) : utf8;
}

// An entry as the companion writes it: the content box's lines, ending in CR LF as the box holds
// them on Windows and in LF alone elsewhere.
std::string asWritten(std::string entry) {
#ifndef _WIN32
    for (std::size_t at = entry.find("\r\n"); at != std::string::npos; at = entry.find("\r\n", at)) {
        entry.erase(at, 1);
    }
#endif
    return entry;
}

bool isOneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

const std::string kNoMatchLine = "没有找到匹配的成语。\n";

class CliTest : public testdata::ShippedDictionaryTest {
protected:
    // The entry of record `index` as the companion writes it.
    static std::string detailOf(std::int32_t index) {
        return asWritten(composeDetail(*table()->record(index)));
    }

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
        {.command = "type", .keyword = "一心一意", .status = 0, .showsEntry = true},
        {"type", "难兄难弟", 0},  // a name stored twice: both records, no entry shown
        {"type", "心yx", 0},
        {"type", "yxyyy", 1},
        {"type", "YX", 1},
        {"type", "一y", 1},
        {"type", "", 1},
        {.command = "type", .keyword = gbk("一") + "\xD0", .status = 1, .gbkOnly = true},
        {"search", "yx", 0},
        {"search", "一心", 0},
        {"search", "意y", 0},
        {"search", "YX", 1},  // an empty list: nothing written
        {"search", "", 0},    // every record
        {.command = "search", .keyword = gbk("一") + "\xD0", .status = 0, .gbkOnly = true},  // 一, then D0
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
        const std::string content = asWritten(view.boxText(Box::content));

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
        if (c.gbkOnly && !test::argumentsAreBytes()) {
            continue;
        }
        const ChildRun raw = runCli({c.command, "--gbk", c.gbkOnly ? keyword : gbkArgument(c.keyword)});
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
        ASSERT_NE(composeDetail(*table()->record(indexes.front())).find("\r\n"), std::string::npos);

        const ChildRun raw = runCli({"--gbk", "show", gbkArgument(name)});
        EXPECT_EQ(raw.out, detail + "\n");
        EXPECT_EQ(raw.status, 0);

        const ChildRun utf8 = runCli({"show", name});
        EXPECT_EQ(utf8.out, gbkToUtf8(detail) + "\n");
        const std::string title =
            asWritten(std::string("【").append(name).append("】\r\n\r\n\r\n{拼音]\r\n"));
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
        {{"pinyin", "一"}, 2},                             // not pinyin
        {{"pinyin", "yi6"}, 2},
        {{"meaning", "高x"}, 2},  // neither Chinese nor English words
        {{"pattern"}, 2},
        {{"pattern", ""}, 2},      // nothing to fit
        {{"pattern", "ABCD"}, 2},  // no structure word
        {{"pattern", "aabb"}, 2},  // structure words are capitals
        {{"random", "x"}, 2},      // random takes no argument
        {{"random", "--seed"}, 2},
        {{"random", "--seed", "-1"}, 2},
        {{"random", "--seed", "18446744073709551616"}, 2},
        {{"type", "--seed", "5", "yx"}, 2},  // --seed goes with random
        {{"--sound", "type", "yx"}, 2},      // --sound goes with chain
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        if (!canPass(c.args)) {
            continue;
        }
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
        if (!canPass(c.args)) {
            continue;
        }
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

// Where arguments travel as Unicode (Windows), --gbk chooses the output's encoding only: the
// arguments are still text, which the companion turns into GBK, with the same error and status when
// GBK lacks a character; the message, like the output, is GBK.
TEST_F(CliTest, UnicodeArgumentsUnderGbkOutput) {
    if (test::argumentsAreBytes()) {
        GTEST_SKIP() << "arguments are bytes here: under --gbk they are read as GBK";
    }
    const ChildRun run = runCli({"--gbk", "search", "一ก"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(isOneLine(run.err)) << run.err;
    EXPECT_EQ(run.err.rfind("chengyu-cli: '" + gbk("一") + "?' holds a character that GBK cannot encode", 0),
              0u)
        << run.err;
}

// Under Wine the system's code page follows the locale; ctest runs this suite once in a locale of
// code page 1252 and once in one of code page 936 (CHENGYU_EXPECTED_CODE_PAGE), and every other
// test of the suite expects the same bytes in both.
TEST_F(CliTest, RunsUnderTheCodePageItWasStartedFor) {
    const char* expected = std::getenv("CHENGYU_EXPECTED_CODE_PAGE");
    if (expected == nullptr || test::systemCodePage() == 0) {
        GTEST_SKIP() << "no system code page to check";
    }
    EXPECT_EQ(test::systemCodePage(), std::atoi(expected));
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
         {"type KEYWORD", "search KEYWORD", "show NAME", "show --index N", "chain NAME", "chain --sound NAME",
          "pinyin TEXT", "pattern TEXT", "meaning TEXT", "random [--seed N]", "--json", "Examples:"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }

    const ChildRun version = runCli({"--version"});
    EXPECT_EQ(version.out, "chengyu-cli " CHENGYU_VERSION "\n");
    EXPECT_EQ(version.status, 0);
}

// The names of the records for which `fits(index)` holds, as the companion lists them with --index.
template <typename Fits>
std::string indexedLinesWhere(const IdiomTable& table, Fits&& fits) {
    std::string lines;
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        if (fits(i)) {
            lines += std::to_string(i) + "\t" + gbkToUtf8(table.name(i)) + "\n";
        }
    }
    return lines;
}

// The characters of a UTF-8 name.
std::vector<std::string> charactersOf(const std::string& utf8) {
    std::vector<std::string> characters;
    for (std::size_t p = 0; p < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[p]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        characters.push_back(utf8.substr(p, length));
        p += length;
    }
    return characters;
}

TEST_F(CliTest, FurtherCommandsListWhatTheyFind) {
    const IdiomTable& t = *table();
    const auto utf8Name = [&](std::int32_t i) { return gbkToUtf8(t.name(i)); };
    const auto utf8Field = [&](std::int32_t i, int field) { return gbkToUtf8(t.record(i)->field(field)); };
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"pinyin", "yi xin"},
         indexedLinesWhere(
             t, [&](std::int32_t i) { return tonelessReading(t.record(i)->pinyin).rfind("yixin", 0) == 0; })},
        {{"pinyin", "LV3"},  // v for ü, any case, tone digits dropped
         indexedLinesWhere(t,
                           [&](std::int32_t i) {
                               return utf8Field(i, 1).rfind("lǚ", 0) == 0 ||
                                      utf8Field(i, 1).rfind("lǜ", 0) == 0 ||
                                      utf8Field(i, 1).rfind("lü", 0) == 0 ||
                                      utf8Field(i, 1).rfind("lǘ", 0) == 0 ||
                                      utf8Field(i, 1).rfind("lǖ", 0) == 0;
                           })},
        {{"pattern", "*一心"},
         indexedLinesWhere(t,
                           [&](std::int32_t i) {
                               const std::string name = utf8Name(i);
                               return name.size() >= 6 && name.compare(name.size() - 6, 6, "一心") == 0;
                           })},
        {{"pattern", "一?一?"},
         indexedLinesWhere(t,
                           [&](std::int32_t i) {
                               const std::vector<std::string> c = charactersOf(utf8Name(i));
                               return c.size() == 4 && c[0] == "一" && c[2] == "一";
                           })},
        {{"pattern", "AABB"},
         indexedLinesWhere(t,
                           [&](std::int32_t i) {
                               const std::vector<std::string> c = charactersOf(utf8Name(i));
                               return c.size() == 4 && c[0] == c[1] && c[2] == c[3] && c[0] != c[2];
                           })},
        {{"pattern", "ABCA"},
         indexedLinesWhere(t,
                           [&](std::int32_t i) {
                               const std::vector<std::string> c = charactersOf(utf8Name(i));
                               return c.size() == 4 && c[0] == c[3] && c[0] != c[1] && c[0] != c[2] &&
                                      c[1] != c[2];
                           })},
        {{"meaning", "高兴"},
         indexedLinesWhere(
             t, [&](std::int32_t i) { return utf8Field(i, 2).find("高兴") != std::string::npos; })},
        {{"meaning", "Happy"},
         indexedLinesWhere(t,
                           [&](std::int32_t i) {
                               static const std::regex word("(^|[^A-Za-z0-9])happy($|[^A-Za-z0-9])",
                                                            std::regex::icase);
                               return std::regex_search(utf8Field(i, 11), word);
                           })},
        {{"meaning", "single-minded"},  // hyphenated words
         indexedLinesWhere(t,
                           [&](std::int32_t i) {
                               static const std::regex word("(^|[^A-Za-z0-9])single-minded($|[^A-Za-z0-9])",
                                                            std::regex::icase);
                               return std::regex_search(utf8Field(i, 11), word);
                           })},
        {{"meaning", "sad"},  // the command takes short words too
         indexedLinesWhere(t,
                           [&](std::int32_t i) {
                               static const std::regex word("(^|[^A-Za-z0-9])sad($|[^A-Za-z0-9])",
                                                            std::regex::icase);
                               return std::regex_search(utf8Field(i, 11), word);
                           })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ASSERT_NE(c.expected, "");
        std::vector<std::string> args{"--index"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildRun run = runCli(args);
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"pinyin", "xyzzy"}, {"pattern", "一?一?一?一?一"}, {"meaning", "qwertyuiop"}}) {
        const ChildRun run = runCli(args);
        EXPECT_EQ(run.out, "") << args[1];
        EXPECT_EQ(run.status, 1) << args[1];
    }
}

// Under --index, show takes a name as well as an index; the entry is the same either way.
TEST_F(CliTest, IndexedShowTakesANameOrAnIndex) {
    const std::int32_t index = indexesNamed(gbk("一心一意")).front();
    const ChildRun byName = runCli({"--index", "show", "一心一意"});
    EXPECT_EQ(byName.out, gbkToUtf8(detailOf(index)) + "\n");
    EXPECT_EQ(byName.err, "");
    EXPECT_EQ(byName.status, 0);
    EXPECT_EQ(runCli({"show", "--index", std::to_string(index)}).out, byName.out);

    const ChildRun json = runCli({"--index", "--json", "show", "一心一意"});
    EXPECT_EQ(json.out.rfind("{\"command\":\"show\",\"name\":\"一心一意\",\"idioms\":[{\"index\":" +
                                 std::to_string(index) + ",",
                             0),
              0u)
        << json.out;

    const ChildRun missing = runCli({"--index", "show", "一心二意"});
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(isOneLine(missing.err)) << missing.err;
    EXPECT_EQ(missing.status, 1);
}

// A pattern that cannot fit any name is refused with the reason, not answered with an empty list.
TEST_F(CliTest, UnusablePatternSaysWhy) {
    struct Case {
        std::string pattern;
        std::string reason;
    };
    const Case cases[] = {
        {"", "wildcards"},
        {"ABCD", "'ABCD' is no structure word: AABB, ABAB"},
        {"aabb", "'aabb' is no structure word"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const ChildRun run = runCli({"pattern", c.pattern});
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(isOneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.status, 2);
    }
}

// Every line the companion writes ends in LF alone, entries too, except on Windows, where an entry
// keeps the content box's CR LF.
TEST_F(CliTest, LinesEndAsTheSystemWritesThem) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"show", "一心一意"}, {"--index", "type", "一心一意"}, {"random", "--seed", "7"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const ChildRun run = runCli(args);
        ASSERT_EQ(run.status, 0);
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.back(), '\n');
#ifdef _WIN32
        EXPECT_NE(run.out.find("\r\n"), std::string::npos);
#else
        EXPECT_EQ(run.out.find('\r'), std::string::npos);
#endif
    }
}

// A reader that closes the pipe early (`chengyu-cli search yx | head -c1`) ends the companion
// quietly: no message, as SIGPIPE ends it on Linux; on Windows with the run's own status.
TEST_F(CliTest, EndsQuietlyWhenTheReaderCloses) {
    const ChildRun run = runProgram(CHENGYU_CLI_PATH, {"search", "yx"}, test::Output::readerGone);
    EXPECT_EQ(run.err, "");
#ifdef _WIN32
    EXPECT_EQ(run.status, 0);
#else
    EXPECT_EQ(run.status, -1);  // ended by the signal, not by an exit
#endif
}

TEST_F(CliTest, RandomIsRepeatableWithASeed) {
    const ChildRun first = runCli({"--index", "random", "--seed", "7"});
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(runCli({"random", "--seed=7", "--index"}).out, first.out);
    // Its line, an empty line, then its entry.
    const std::int32_t index = std::stoi(first.out);
    ASSERT_GE(index, 1);
    ASSERT_LE(index, table()->count());
    EXPECT_EQ(first.out, std::to_string(index) + "\t" + gbkToUtf8(table()->name(index)) + "\n\n" +
                             gbkToUtf8(detailOf(index)) + "\n");
    std::set<std::string> seen;
    for (const char* seed : {"1", "2", "3", "4", "5"}) {
        seen.insert(runCli({"random", "--seed", seed}).out);
    }
    EXPECT_GT(seen.size(), 1u);
    const ChildRun unseeded = runCli({"random"});
    EXPECT_EQ(unseeded.status, 0);
    EXPECT_NE(unseeded.out.find("\n\n【"), std::string::npos);
}

TEST_F(CliTest, ChainBySound) {
    features.prepareSearches();
    const PreparedTexts& readings = features.texts();
    struct Case {
        std::vector<std::string> names;
        std::string chain;
    };
    const Case cases[] = {
        {{"一心一意", "意气风发"}, "一心一意--→ 意气风发"},  // yi, yi
        {{"一心一意", "以防万一"}, "一心一意--→ 以防万一"},  // 意 yì and 以 yǐ: the same syllable
        {{"一心一意", "发扬光大"}, "发扬光大"},              // does not fit: a new chain
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        const std::int32_t last = indexesNamed(gbk(c.names.back())).front();
        const std::string next = indexedLinesWhere(*table(), [&](std::int32_t i) {
            return readings.firstSyllable(i) == readings.lastSyllable(last);
        });
        std::vector<std::string> args{"--index", "chain", "--sound"};
        args.insert(args.end(), c.names.begin(), c.names.end());
        const ChildRun run = runCli(args);
        EXPECT_EQ(run.out, c.chain + "\n\n" + next);
        EXPECT_EQ(run.status, 0);
    }
    // By character the second case restarts.
    EXPECT_EQ(runCli({"chain", "一心一意", "以防万一"}).out.rfind("以防万一\n\n", 0), 0u);
}

// The JSON string of a UTF-8 text without characters to escape.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

TEST_F(CliTest, JsonDocuments) {
    const std::int32_t yxyy = indexesNamed(gbk("一心一意")).front();
    const IdiomRecordView r = *table()->record(yxyy);
    const char* const names[] = {"name",     "pinyin",   "explanation", "source",   "example",
                                 "initials", "synonyms", "antonyms",    "xiehouyu", "riddle",
                                 "usage",    "english",  "story"};
    std::string record = "{\"index\":" + std::to_string(yxyy);
    for (int k = 0; k < kFieldCount; ++k) {
        const std::string_view value = r.field(k);
        record += ",\"" + std::string(names[k]) + "\":" + quoted(isBlankText(value) ? "" : gbkToUtf8(value));
    }
    record += "}";
    ASSERT_EQ(record.find('\\'), std::string::npos);  // nothing to escape in this record

    struct Case {
        std::vector<std::string> args;
        std::string document;
        int status;
    };
    const Case cases[] = {
        {{"--json", "show", "一心一意"},
         "{\"command\":\"show\",\"name\":\"一心一意\",\"idioms\":[" + record + "]}\n",
         0},
        {{"show", "--index", std::to_string(yxyy), "--json"},
         "{\"command\":\"show\",\"index\":" + std::to_string(yxyy) + ",\"idioms\":[" + record + "]}\n",
         0},
        {{"--json", "pinyin", "yixinyiyi"},
         "{\"command\":\"pinyin\",\"keyword\":\"yixinyiyi\",\"idioms\":[" + record + "]}\n",
         0},
        {{"--json", "--gbk", "type", gbkArgument("一心一意")},  // GBK arguments, a UTF-8 document
         "{\"command\":\"type\",\"keyword\":\"一心一意\",\"idioms\":[" + record + "]}\n",
         0},
        {{"--json", "type", "yxyyy"}, "{\"command\":\"type\",\"keyword\":\"yxyyy\",\"idioms\":[]}\n", 1},
        {{"--json", "show", "一心二意"}, "{\"command\":\"show\",\"name\":\"一心二意\",\"idioms\":[]}\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ChildRun run = runCli(c.args);
        EXPECT_EQ(run.out, c.document);
        EXPECT_EQ(run.status, c.status);
    }
    const ChildRun chain = runCli({"--json", "chain", "一心一意", "意气风发"});
    EXPECT_EQ(chain.out.rfind("{\"command\":\"chain\",\"sound\":false,\"chain\":[\"一心一意\",\"意气风发\"],"
                              "\"idioms\":[{\"index\":",
                              0),
              0u)
        << chain.out.substr(0, 200);
    const ChildRun random = runCli({"--json", "random", "--seed", "7"});
    EXPECT_EQ(random.out.rfind("{\"command\":\"random\",\"seed\":7,\"idioms\":[{\"index\":", 0), 0u);
}

TEST(CompanionJson, EscapesWhatJsonMust) {
    IdiomTable table;
    loadIdiomDatabase(table, "a\"b\\c\td\x01*p* * * *i* * * * * *say \"hi\"* \r\n");
    CompanionRequest request;
    request.command = CompanionRequest::Command::show;
    request.indexed = true;
    request.index = 1;
    request.json = true;
    const CompanionOutcome outcome = runRequest(request, table);
    EXPECT_EQ(
        outcome.out,
        "{\"command\":\"show\",\"index\":1,\"idioms\":[{\"index\":1,\"name\":\"a\\\"b\\\\c\\td\\u0001\","
        "\"pinyin\":\"p\",\"explanation\":\"\",\"source\":\"\",\"example\":\"\",\"initials\":\"i\","
        "\"synonyms\":\"\",\"antonyms\":\"\",\"xiehouyu\":\"\",\"riddle\":\"\",\"usage\":\"\","
        "\"english\":\"say \\\"hi\\\"\",\"story\":\"\"}]}\n");
}

TEST_F(CliTest, LinksNoToolkitLibrary) {
    if (!test::argumentsAreBytes()) {
        GTEST_SKIP() << "no ldd on Windows: the build checks the program's DLL imports (cli_dll_imports)";
    }
    const ChildRun run = runProgram("ldd", {CHENGYU_CLI_PATH});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("libc.so"), std::string::npos);
    EXPECT_EQ(run.out.find("libQt"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace chengyu
