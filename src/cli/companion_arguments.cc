// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Reading the companion's command line: options, the command and its arguments, all turned into
// GBK; the help text.

#include <algorithm>
#include <charconv>

#include "cli/companion.h"
#include "cli/companion_output.h"
#include "features/extended_search.h"
#include "text/gbk_codec.h"

namespace chengyu {

namespace {

using Command = CompanionRequest::Command;

// Under --gbk the --help branch converts this UTF-8 text to GBK, falling back to an empty help
// text only if that conversion yields nothing, so every character here should be one the GBK codec
// handles.
constexpr std::string_view kHelp =
    "Usage: chengyu-cli [--index] [--gbk] [--json] COMMAND ARGUMENT...\n"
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
    "  chain --sound NAME...\n"
    "                   chaining by sound: an idiom fits when its first syllable, read without\n"
    "                   tone, is the last syllable of the idiom before it\n"
    "  pinyin TEXT      the idioms whose reading without tones begins with TEXT (letters, spaces,\n"
    "                   apostrophes and tone digits 1-5; v for u-umlaut)\n"
    "  pattern TEXT     the idioms whose whole name fits TEXT: ? or ？ is one character,\n"
    "                   * or ＊ any run; or a structure word AABB, ABAB, ABAC, AABC, ABCC,\n"
    "                   ABCA or ABBA over the four-character idioms\n"
    "  meaning TEXT     Chinese TEXT: the idioms whose explanation contains it; English words\n"
    "                   (letters, spaces, hyphens): the idioms whose English holds them as a\n"
    "                   word, in any case\n"
    "  random [--seed N]\n"
    "                   one idiom picked at random (the same one for the same N): its line, an\n"
    "                   empty line and its entry\n"
    "\n"
    "Options (before or after the command; -- ends the options):\n"
    "  --index          list each idiom as its index, a tab and its name (show then takes an\n"
    "                   index or a name)\n"
    "  --gbk            read the arguments and write the output as GBK instead of UTF-8\n"
    "  --json           write one JSON document (UTF-8) with the found records' fields by name\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Examples:\n"
    "  chengyu-cli type yxyy                   一心一意 and the other idioms with initials yxyy\n"
    "  chengyu-cli pinyin \"yi xin\"             the idioms whose reading begins yi xin\n"
    "  chengyu-cli pattern '*一心'             the idioms that end with 一心\n"
    "  chengyu-cli pattern AABB                idioms like 安安稳稳\n"
    "  chengyu-cli meaning happy               the idioms whose English says happy\n"
    "  chengyu-cli --json show 一心一意        the record as JSON\n"
    "  chengyu-cli chain --sound 一心一意 意气风发\n"
    "  chengyu-cli random --seed 7\n"
    "\n"
    "Exit status: 0 when something was found, 1 when nothing was, 2 on bad usage.\n";

// Every usage error leaves standard output empty and exits with status 2. The message gains a
// pointer to --help, and messageLine then prefixes the program name, escapes control bytes and
// ends it in LF.
CompanionOutcome usageError(std::string_view message) {
    std::string text(message);
    text += " (see chengyu-cli --help)";
    return CompanionOutcome{"", messageLine(text), 2};
}

// This is an exact, case-sensitive match against the eight command words, so "Type" or "TYPE" is
// an unknown command. `command` is written only on a match and is left as it was otherwise.
bool commandNamed(std::string_view word, Command& command) {
    struct Named {
        std::string_view word;
        Command command;
    };
    constexpr Named kCommands[] = {{"type", Command::type},       {"search", Command::search},
                                   {"show", Command::show},       {"chain", Command::chain},
                                   {"pinyin", Command::pinyin},   {"pattern", Command::pattern},
                                   {"meaning", Command::meaning}, {"random", Command::random}};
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
    // The digit check rejects signs, spaces and "+" before from_chars sees them, because
    // from_chars would accept a leading "-". Too many digits for int32 fail as out of range, and
    // "0" fails the final test. For example, "26456" gives 26456, while "-3", "0" and
    // "99999999999" give false.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    return error == std::errc() && end == text.data() + text.size() && index >= 1;
}

// Empty text counts as ASCII, because all_of is true on an empty range.
bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Unlike isAsciiText, this is false on empty text and accepts only A-Z and a-z. So "AAB?" is not
// letters and is handled as a wildcard pattern rather than a structure word.
bool isAsciiLetters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// A decimal number, digits only.
bool parseNumber(std::string_view text, std::uint64_t& number) {
    // This uses the same digit check as parseIndex, without the lower bound, so "0" is a valid
    // seed. A value above the uint64 range fails from_chars with out of range.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The scan stops at the first "--", so a "--gbk" after it is a keyword, not an option. The parser
// calls this before its loop so that even an error met before "--gbk" is reached is written in the
// right encoding.
bool asksForGbk(std::span<const std::string_view> args) {
    for (const std::string_view arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--gbk") {
            return true;
        }
    }
    return false;
}

std::variant<CompanionRequest, CompanionOutcome> parseCommandLine(std::span<const std::string_view> args,
                                                                  const ArgumentSource& source) {
    CompanionRequest request;
    bool haveCommand = false;
    bool help = false;
    bool version = false;
    // This stays true until the first "--". After that, nothing is taken as an option.
    bool options = true;
    std::vector<std::string_view> operands;
    // Messages are written in the output's encoding, known before --gbk is reached. Typed bytes are
    // echoed as they are (GBK under --gbk); a Unicode argument is turned into GBK for GBK output.
    const bool gbkOutput = asksForGbk(args);
    const auto echoed = [&](std::string_view arg) {
        bool unrepresentable = false;
        // A failed conversion (invalid UTF-8) echoes "?". The unrepresentable flag is deliberately
        // ignored here, since the echo is only for a message.
        return source.unicode && gbkOutput ? utf8ToGbk(arg, &unrepresentable).value_or("?")
                                           : std::string(arg);
    };
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        // Only the first "--" ends the options. A second "--" is then the command or an operand.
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
            } else if (arg == "--json") {
                request.json = true;
            } else if (arg == "--sound") {
                request.sound = true;
            } else if (arg == "--seed" || arg.starts_with("--seed=")) {
                std::string_view value;
                if (arg == "--seed") {
                    if (at + 1 == args.size()) {
                        return usageError("--seed takes a number");
                    }
                    value = args[++at];
                } else {
                    value = arg.substr(7);
                }
                std::uint64_t seed = 0;
                if (!parseNumber(value, seed)) {
                    return usageError("--seed takes a number from 0 to 18446744073709551615");
                }
                request.seed = seed;
            } else {
                return usageError(withQuoted("unknown option ", echoed(arg), "", gbkOutput));
            }
        } else if (!haveCommand) {
            if (!commandNamed(arg, request.command)) {
                return usageError(withQuoted("unknown command ", echoed(arg), "", gbkOutput));
            }
            haveCommand = true;
        } else {
            operands.push_back(arg);
        }
    }
    // Help and version are checked after the loop. They therefore win over the missing-command,
    // misplaced-option and argument-count errors below, but not over an unknown option or command,
    // which already returned inside the loop.
    if (help) {
        return CompanionOutcome{request.gbk ? utf8ToGbk(kHelp).value_or("") : std::string(kHelp), "", 0};
    }
    if (version) {
        return CompanionOutcome{std::string(kProgram) + " " + CHENGYU_VERSION + "\n", "", 0};
    }
    if (!haveCommand) {
        return usageError("missing command");
    }
    // --sound and --seed are accepted anywhere while reading, and are only tied to their commands
    // here, once the command is known.
    if (request.sound && request.command != Command::chain) {
        return usageError("--sound goes with chain only");
    }
    if (request.seed && request.command != Command::random) {
        return usageError("--seed goes with random only");
    }
    // Random returns before the conversion loop, so its texts stay empty. The random branch of
    // jsonDocument reads only the seed.
    if (request.command == Command::random) {
        if (!operands.empty()) {
            return usageError("random takes no argument");
        }
        return request;
    }
    if (operands.empty()) {
        return usageError("missing argument");
    }
    // Only chain takes several names. Every other command takes exactly one operand.
    if (operands.size() > 1 && request.command != Command::chain) {
        return usageError("too many arguments");
    }
    // No idiom's name is ASCII: under --index, show takes an ASCII argument for an idiom index and
    // any other for a name.
    if (request.command == Command::show && request.indexed && isAsciiText(operands.front())) {
        if (!parseIndex(operands.front(), request.index)) {
            return usageError("--index takes an idiom index, a number from 1 up");
        }
        return request;
    }
    for (const std::string_view operand : operands) {
        // Typed bytes under --gbk are kept unchecked as GBK. Everywhere else, including Windows
        // under --gbk, the operand is UTF-8 and is converted here.
        if (request.gbk && !source.unicode) {
            request.texts.emplace_back(operand);
            continue;
        }
        bool unrepresentable = false;
        std::optional<std::string> text = utf8ToGbk(operand, &unrepresentable);
        // A missing result means the bytes are not valid UTF-8. The separate flag means the UTF-8
        // was valid but held a character GBK cannot encode.
        if (!text) {
            return usageError("an argument is not valid UTF-8");
        }
        if (unrepresentable) {
            return usageError(
                withQuoted("", echoed(operand), " holds a character that GBK cannot encode", gbkOutput));
        }
        request.texts.push_back(std::move(*text));
    }
    // texts cannot be empty here, because operands is non-empty and each loop turn either appends
    // or returns. Only this first text is checked below, so chain's later names pass unchecked.
    const std::string& text = request.texts.front();
    // A pinyin argument is rejected unless pinyinKey accepts it, so the search itself never meets
    // an unreadable key.
    if (request.command == Command::pinyin && !pinyinKey(text, 1)) {
        return usageError("pinyin takes letters, spaces, apostrophes and the tone digits 1 to 5");
    }
    // Text that is neither Chinese text nor an English phrase (as judged by isChineseText and
    // EnglishPhrase::isPhrase) is a usage error.
    if (request.command == Command::meaning && !isChineseText(text) && !EnglishPhrase::isPhrase(text, 1)) {
        return usageError(
            "meaning takes Chinese characters, or English words of letters, spaces and hyphens");
    }
    if (request.command == Command::pattern) {
        // An empty pattern is refused here, whereas an empty keyword for the other commands passes
        // on to the search.
        if (text.empty()) {
            return usageError(
                "pattern takes characters with the wildcards ? and *, or a structure word such as AABB");
        }
        // Only text made entirely of letters must be a structure word. Mixed text such as "a*"
        // goes on as a wildcard pattern. The echo uses the operand as typed, because `echoed`
        // expects the input's encoding, not the converted GBK.
        if (isAsciiLetters(text) && !StructurePattern::isStructureWord(text)) {
            return usageError(withQuoted("", echoed(operands.front()),
                                         " is no structure word: AABB, ABAB, ABAC, AABC, ABCC, ABCA or ABBA",
                                         gbkOutput));
        }
    }
    return request;
}

}  // namespace chengyu
