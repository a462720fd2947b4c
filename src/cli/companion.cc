// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "cli/companion.h"

#include <charconv>
#include <cstdio>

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

void appendEscape(std::string& text, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    text += escape;
}

// The number of bytes of the UTF-8 character at the start of `text`, and its code point; 0 when
// `text` does not begin with a whole, shortest-form character.
std::size_t utf8Character(std::string_view text, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Characters that move the cursor or change what a terminal or a log shows: the C0 and C1 controls,
// DEL, the bidirectional controls and the line and paragraph separators.
bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x2028 ||
           code == 0x2029;
}

// `value` as it may be echoed: control characters, bytes that are no character of the encoding and
// the backslash written as escapes ("\x1B", "\u202E", "\xFF", "\\"); every other character as it is.
std::string escaped(std::string_view value, bool gbk) {
    std::string text;
    for (std::size_t at = 0; at < value.size();) {
        const auto byte = static_cast<unsigned char>(value[at]);
        std::size_t length = 1;
        char32_t code = byte;
        if (gbk && byte >= 0x80) {
            // No GBK character above ASCII is a control; a lead byte needs its trail byte.
            code = 0xFFFF;
            if (byte >= 0x81 && byte <= 0xFE) {
                const auto trail = at + 1 < value.size() ? static_cast<unsigned char>(value[at + 1]) : 0;
                length = trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 0;
            }
        } else if (byte >= 0x80) {
            length = utf8Character(value.substr(at), code);
        }
        if (byte == '\\') {
            text += "\\\\";
        } else if (length == 0) {
            appendEscape(text, "\\x%02X", byte);  // not a character: the byte itself
            length = 1;
        } else if (isControl(code)) {
            appendEscape(text, code < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(code));
        } else {
            text.append(value.substr(at, length));
        }
        at += length;
    }
    return text;
}

// One line naming the program, with `message` made safe to print on one line.
std::string messageLine(std::string_view message) {
    std::string line(kProgram);
    line += ": ";
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            appendEscape(line, "\\x%02X", byte);
        } else {
            line += c;
        }
    }
    line += '\n';
    return line;
}

// `before`, then `value` (UTF-8, or GBK when `gbk`) in quotes with its control characters escaped,
// then `after`. (Built by appending: GCC 12 at -O3 warns falsely about `"literal" + std::string`.)
std::string withQuoted(std::string_view before, std::string_view value, std::string_view after = "",
                       bool gbk = false) {
    std::string text;
    text.append(before).append("'").append(escaped(value, gbk)).append("'").append(after);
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
    // The encoding of the arguments, for echoing one in a message before --gbk is reached.
    bool gbkArguments = false;
    for (const std::string_view arg : args) {
        if (arg == "--") {
            break;
        }
        gbkArguments = gbkArguments || arg == "--gbk";
    }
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
                return usageError(withQuoted("unknown option ", arg, "", gbkArguments));
            }
        } else if (!haveCommand) {
            if (!commandNamed(arg, request.command)) {
                return usageError(withQuoted("unknown command ", arg, "", gbkArguments));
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
                    return notFound(
                        withQuoted("no idiom is named ", shown(request.texts.front()), "", request.gbk));
                }
                view.selectEntry(position);
            }
            outcome.out = view.boxText(Box::content) + '\n';
            break;
        case Command::chain:
            for (const std::string& name : request.texts) {
                const std::int32_t position = typeAndFind(view, name);
                if (position < 0) {
                    return notFound(withQuoted("no idiom is named ", shown(name), "", request.gbk));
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
