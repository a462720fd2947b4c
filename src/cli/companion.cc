// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "cli/companion.h"

#include <charconv>

#include "features/features.h"
#include "text/gbk_codec.h"
#include "view/memory_view.h"

namespace chengyu {

namespace {

using Command = CompanionRequest::Command;

constexpr std::string_view kProgram = "chengyu-cli";

constexpr std::string_view kHelp =
    "Usage: chengyu-cli [--index] [--gbk] COMMAND ARGUMENT...\n"
    "The dictionary of Chinese idioms in the terminal.\n"
    "\n"
    "Commands:\n"
    "  type KEYWORD     the idioms that begin with KEYWORD (characters or pinyin initials), one per\n"
    "                   line; when exactly one matches, an empty line and its entry follow\n"
    "  search KEYWORD   every idiom whose text or initials contain KEYWORD\n"
    "  show NAME        the entry of the idiom NAME (its first record)\n"
    "  show --index N   the entry of the idiom with index N\n"
    "  chain NAME...    plays idiom chaining with the named idioms in turn: the chain, an empty\n"
    "                   line, then the idioms that may come next\n"
    "\n"
    "Options (before or after the command; -- ends the options):\n"
    "  --index          list each idiom as its index, a tab and its name\n"
    "  --gbk            read the arguments and write the output as GBK instead of UTF-8\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 when something was found, 1 when nothing was, 2 on bad usage.\n";

// One line naming the program, with `message` made safe to print on one line.
std::string messageLine(std::string_view message) {
    std::string line(kProgram);
    line += ": ";
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        line += (byte < 0x20 || byte == 0x7F) ? '?' : c;
    }
    line += '\n';
    return line;
}

// `before`, then `value` in quotes, then `after`. (Built by appending: GCC 12 at -O3 warns falsely
// about `"literal" + std::string`.)
std::string withQuoted(std::string_view before, std::string_view value, std::string_view after = "") {
    std::string text;
    text.append(before).append("'").append(value).append("'").append(after);
    return text;
}

CompanionOutcome usageError(std::string_view message) {
    std::string text(message);
    text += " (see chengyu-cli --help)";
    return CompanionOutcome{"", messageLine(text), 2};
}

bool commandNamed(std::string_view word, Command& command) {
    struct Named {
        std::string_view word;
        Command command;
    };
    constexpr Named kCommands[] = {{"type", Command::type},
                                   {"search", Command::search},
                                   {"show", Command::show},
                                   {"chain", Command::chain}};
    for (const Named& named : kCommands) {
        if (named.word == word) {
            command = named.command;
            return true;
        }
    }
    return false;
}

// A decimal idiom index from 1 up, digits only.
bool parseIndex(std::string_view text, std::int32_t& index) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    return error == std::errc() && end == text.data() + text.size() && index >= 1;
}

// The lines of the idiom list: each entry's name, or its index, a tab and its name; the no-match
// entry (item value 0) as its own text.
std::string listLines(const MemoryView& view, bool indexed) {
    std::string lines;
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        const std::int32_t value = view.listItemValue(p);
        if (indexed && value != 0) {
            lines += std::to_string(value);
            lines += '\t';
        }
        lines += view.listItemText(p);
        lines += '\n';
    }
    return lines;
}

bool listsNoMatch(const MemoryView& view) {
    return view.listItemCount() == 1 && view.listItemValue(0) == 0;
}

// Writes `name` into the keyword box, as a user typing it would, and gives the position of the
// first entry that shows exactly that name, or -1. The search lists records in table order, so
// that entry is the first record of the name.
std::int32_t typeAndFind(MemoryView& view, std::string_view name) {
    view.setBoxText(Box::keyword, name);
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        if (view.listItemValue(p) != 0 && view.listItemText(p) == name) {
            return p;
        }
    }
    return -1;
}

CompanionOutcome notFound(std::string_view what) {
    return CompanionOutcome{"", messageLine(what), 1};
}

}  // namespace

std::variant<CompanionRequest, CompanionOutcome> parseCommandLine(std::span<const std::string_view> args) {
    CompanionRequest request;
    bool haveCommand = false;
    bool help = false;
    bool version = false;
    bool options = true;
    std::vector<std::string_view> operands;
    for (const std::string_view arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg.front() == '-') {
            if (arg == "--help") {
                help = true;
            } else if (arg == "--version") {
                version = true;
            } else if (arg == "--index") {
                request.indexed = true;
            } else if (arg == "--gbk") {
                request.gbk = true;
            } else {
                return usageError(withQuoted("unknown option ", arg));
            }
        } else if (!haveCommand) {
            if (!commandNamed(arg, request.command)) {
                return usageError(withQuoted("unknown command ", arg));
            }
            haveCommand = true;
        } else {
            operands.push_back(arg);
        }
    }
    if (help) {
        return CompanionOutcome{std::string(kHelp), "", 0};
    }
    if (version) {
        return CompanionOutcome{std::string(kProgram) + " " + CHENGYU_VERSION + "\n", "", 0};
    }
    if (!haveCommand) {
        return usageError("missing command");
    }
    if (operands.empty()) {
        return usageError("missing argument");
    }
    if (operands.size() > 1 && request.command != Command::chain) {
        return usageError("too many arguments");
    }
    if (request.command == Command::show && request.indexed) {
        if (!parseIndex(operands.front(), request.index)) {
            return usageError("--index takes an idiom index, a number from 1 up");
        }
        return request;
    }
    for (const std::string_view operand : operands) {
        if (request.gbk) {
            request.texts.emplace_back(operand);
            continue;
        }
        bool unrepresentable = false;
        std::optional<std::string> text = utf8ToGbk(operand, &unrepresentable);
        if (!text) {
            return usageError("an argument is not valid UTF-8");
        }
        if (unrepresentable) {
            return usageError(withQuoted("", operand, " holds a character that GBK cannot encode"));
        }
        request.texts.push_back(std::move(*text));
    }
    return request;
}

CompanionOutcome runRequest(const CompanionRequest& request, const IdiomTable& table) {
    MemoryView view;
    DictionaryFeatures features(view, table);
    view.setEvents(&features);
    // Messages name what was asked for in the output's encoding.
    const auto shown = [&](std::string_view gbkText) {
        return request.gbk ? std::string(gbkText) : gbkToUtf8(gbkText);
    };

    CompanionOutcome outcome;
    switch (request.command) {
        case Command::type:
            view.setBoxText(Box::keyword, request.texts.front());
            outcome.out = listLines(view, request.indexed);
            outcome.status = listsNoMatch(view) ? 1 : 0;
            if (view.listItemCount() == 1 && outcome.status == 0) {
                outcome.out += '\n';
                outcome.out += view.boxText(Box::content);
                outcome.out += '\n';
            }
            break;
        case Command::search:
            view.setBoxText(Box::keyword, request.texts.front());
            view.clickSearch();
            outcome.out = listLines(view, request.indexed);
            outcome.status = view.listItemCount() > 0 ? 0 : 1;
            break;
        case Command::show:
            if (request.indexed) {
                if (request.index > table.count()) {
                    return notFound(
                        std::string("no idiom has the index ").append(std::to_string(request.index)));
                }
                // The entry a search would list for that record, selected as a user would.
                view.listAddItem(table.name(request.index), request.index);
                view.selectEntry(0);
            } else {
                const std::int32_t position = typeAndFind(view, request.texts.front());
                if (position < 0) {
                    return notFound(withQuoted("no idiom is named ", shown(request.texts.front())));
                }
                view.selectEntry(position);
            }
            outcome.out = view.boxText(Box::content) + '\n';
            break;
        case Command::chain:
            for (const std::string& name : request.texts) {
                const std::int32_t position = typeAndFind(view, name);
                if (position < 0) {
                    return notFound(withQuoted("no idiom is named ", shown(name)));
                }
                view.doubleClick(position);
            }
            outcome.out = view.boxText(Box::chain) + "\n\n" + listLines(view, request.indexed);
            break;
    }
    if (!request.gbk) {
        outcome.out = gbkToUtf8(outcome.out);
    }
    return outcome;
}

}  // namespace chengyu
