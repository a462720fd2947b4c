// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "cli/companion.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <random>

#include "features/extended_search.h"
#include "features/features.h"
#include "store/database.h"
#include "text/gbk_codec.h"
#include "view/memory_view.h"

namespace chengyu {

namespace {

using Command = CompanionRequest::Command;

constexpr std::string_view kProgram = "chengyu-cli";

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
    "  meaning TEXT     Chinese TEXT: the idioms whose explanation contains it; English words:\n"
    "                   the idioms whose English holds them as a word, in any case\n"
    "  random [--seed N]\n"
    "                   one idiom picked at random (the same one for the same N): its line, an\n"
    "                   empty line and its entry\n"
    "\n"
    "Options (before or after the command; -- ends the options):\n"
    "  --index          list each idiom as its index, a tab and its name\n"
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

// The idiom indexes of the list's entries, the no-match entry left out.
std::vector<std::int32_t> listedIndexes(const MemoryView& view) {
    std::vector<std::int32_t> indexes;
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        if (view.listItemValue(p) != 0) {
            indexes.push_back(view.listItemValue(p));
        }
    }
    return indexes;
}

// The idiom indexes of the records that `matches`, in table order.
template <typename Matches>
std::vector<std::int32_t> indexesWhere(const IdiomTable& table, Matches&& matches) {
    std::vector<std::int32_t> indexes;
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        if (matches(i)) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

// A decimal number, digits only.
bool parseNumber(std::string_view text, std::uint64_t& number) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// An idiom index from 1 to `count` drawn from the 64-bit Mersenne Twister seeded with `seed`, whose
// output the language fixes, so a seed names the same idiom on every system. Draws that would make
// some indexes likelier than others are thrown back.
std::int32_t pickIndex(std::uint64_t seed, std::int32_t count) {
    std::mt19937_64 generator(seed);
    const auto n = static_cast<std::uint64_t>(count);
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % n;
    std::uint64_t draw = generator();
    while (draw >= limit) {
        draw = generator();
    }
    return static_cast<std::int32_t>(draw % n) + 1;
}

// Chains the named idioms by double-clicking each in the list its name brings up, as a user of the
// window would. Gives the first name that is not in the dictionary, if any.
std::optional<std::string> chainByCharacter(MemoryView& view, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::int32_t position = typeAndFind(view, name);
        if (position < 0) {
            return name;
        }
        view.doubleClick(position);
    }
    return std::nullopt;
}

// Chains the named idioms by sound: an idiom fits when its first syllable without tone equals the
// last syllable of the idiom before it. The chain goes to the chain box and the idioms that may come
// next to the list, in table order.
std::optional<std::string> chainBySound(MemoryView& view, DictionaryFeatures& features,
                                        const std::vector<std::string>& names) {
    const IdiomTable& table = features.table();
    const PreparedTexts& readings = features.texts();
    std::string chain;
    std::int32_t previous = 0;
    for (const std::string& name : names) {
        const std::int32_t position = typeAndFind(view, name);
        if (position < 0) {
            return name;
        }
        const std::int32_t index = view.listItemValue(position);
        const std::string_view first = readings.firstSyllable(index);
        const bool fits = previous != 0 && !first.empty() && first == readings.lastSyllable(previous);
        chain = fits ? appendToChain(chain, name) : name;
        previous = index;
    }
    view.setBoxText(Box::chain, chain);
    view.setListEnabled(true);
    view.listClear();
    const std::string_view last = readings.lastSyllable(previous);
    for (std::int32_t i = 1; i <= table.count() && !last.empty(); ++i) {
        if (readings.firstSyllable(i) == last) {
            view.listAddItem(table.name(i), i);
        }
    }
    return std::nullopt;
}

// `gbk` as a JSON string: UTF-8, with quotes, backslashes and control characters escaped.
void appendJsonString(std::string& json, std::string_view gbk) {
    static constexpr char kHex[] = "0123456789abcdef";
    json += '"';
    for (const char c : gbkToUtf8(gbk)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\r') {
            json += "\\r";
        } else if (c == '\t') {
            json += "\\t";
        } else if (byte < 0x20) {
            json += "\\u00";
            json += kHex[byte >> 4];
            json += kHex[byte & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
}

// The record's fields by name, a blank field (spaces only) as "".
void appendJsonRecord(std::string& json, const IdiomTable& table, std::int32_t index) {
    static constexpr std::string_view kFieldNames[kFieldCount] = {
        "name",     "pinyin",   "explanation", "source", "example", "initials", "synonyms",
        "antonyms", "xiehouyu", "riddle",      "usage",  "english", "story"};
    json += "{\"index\":";
    json += std::to_string(index);
    const std::optional<IdiomRecordView> record = table.record(index);
    for (int k = 0; k < kFieldCount && record; ++k) {
        json += ",\"";
        json += kFieldNames[k];
        json += "\":";
        const std::string_view value = record->field(k);
        appendJsonString(json, isBlankText(value) ? std::string_view() : value);
    }
    json += '}';
}

constexpr std::string_view kCommandNames[] = {"type",   "search",  "show",    "chain",
                                              "pinyin", "pattern", "meaning", "random"};

// The one JSON document of a run: the command, what it was asked, and the found records.
std::string jsonDocument(const CompanionRequest& request, const IdiomTable& table,
                         const std::vector<std::int32_t>& found, std::string_view chain) {
    std::string json = "{\"command\":\"";
    json += kCommandNames[static_cast<int>(request.command)];
    json += '"';
    switch (request.command) {
        case Command::show:
            if (request.indexed) {
                json += ",\"index\":" + std::to_string(request.index);
            } else {
                json += ",\"name\":";
                appendJsonString(json, request.texts.front());
            }
            break;
        case Command::chain:
            json += ",\"sound\":";
            json += request.sound ? "true" : "false";
            json += ",\"chain\":[";
            if (!chain.empty()) {
                bool first = true;
                forEachPiece(chain, kChainSeparator, [&](std::string_view link) {
                    json += first ? "" : ",";
                    first = false;
                    appendJsonString(json, link);
                });
            }
            json += ']';
            break;
        case Command::random:
            if (request.seed) {
                json += ",\"seed\":" + std::to_string(*request.seed);
            }
            break;
        default:
            json += ",\"keyword\":";
            appendJsonString(json, request.texts.front());
            break;
    }
    json += ",\"idioms\":[";
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (k > 0) {
            json += ',';
        }
        appendJsonRecord(json, table, found[k]);
    }
    json += "]}\n";
    return json;
}

}  // namespace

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
    bool options = true;
    std::vector<std::string_view> operands;
    const auto toGbk = source.toGbk != nullptr ? source.toGbk : utf8ToGbk;
    // Messages are written in the output's encoding, known before --gbk is reached. Typed bytes are
    // echoed as they are (GBK under --gbk); a Unicode argument is turned into GBK for GBK output.
    const bool gbkOutput = asksForGbk(args);
    const auto echoed = [&](std::string_view arg) {
        bool unrepresentable = false;
        return source.unicode && gbkOutput ? toGbk(arg, &unrepresentable).value_or("?") : std::string(arg);
    };
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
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
    if (help) {
        return CompanionOutcome{request.gbk ? utf8ToGbk(kHelp).value_or("") : std::string(kHelp), "", 0};
    }
    if (version) {
        return CompanionOutcome{std::string(kProgram) + " " + CHENGYU_VERSION + "\n", "", 0};
    }
    if (!haveCommand) {
        return usageError("missing command");
    }
    if (request.sound && request.command != Command::chain) {
        return usageError("--sound goes with chain only");
    }
    if (request.seed && request.command != Command::random) {
        return usageError("--seed goes with random only");
    }
    if (request.command == Command::random) {
        if (!operands.empty()) {
            return usageError("random takes no argument");
        }
        return request;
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
        if (request.gbk && !source.unicode) {
            request.texts.emplace_back(operand);
            continue;
        }
        bool unrepresentable = false;
        std::optional<std::string> text = toGbk(operand, &unrepresentable);
        if (!text) {
            return usageError("an argument is not valid UTF-8");
        }
        if (unrepresentable) {
            return usageError(
                withQuoted("", echoed(operand), " holds a character that GBK cannot encode", gbkOutput));
        }
        request.texts.push_back(std::move(*text));
    }
    const std::string& text = request.texts.front();
    if (request.command == Command::pinyin && !pinyinKey(text, 1)) {
        return usageError("pinyin takes letters, spaces, apostrophes and the tone digits 1 to 5");
    }
    if (request.command == Command::meaning && !isChineseText(text) && !EnglishPhrase::isPhrase(text, 1)) {
        return usageError("meaning takes Chinese characters, or English words of letters and spaces");
    }
    return request;
}

CompanionOutcome runRequest(const CompanionRequest& request, const IdiomTable& table,
                            std::string_view readings, std::uint64_t databaseBytes) {
    MemoryView view;
    DictionaryFeatures features(view, table);
    if (!readings.empty()) {
        features.adoptReadings(readings, databaseBytes);
    }
    view.setEvents(&features);
    // Messages name what was asked for in the output's encoding.
    const auto shown = [&](std::string_view gbkText) {
        return request.gbk ? std::string(gbkText) : gbkToUtf8(gbkText);
    };

    CompanionOutcome outcome;
    std::vector<std::int32_t> found;  // the records a --json document lists
    std::string chainText;            // chain: the chain box's text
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
            found = listedIndexes(view);
            break;
        case Command::search:
            view.setBoxText(Box::keyword, request.texts.front());
            view.clickSearch();
            outcome.out = listLines(view, request.indexed);
            outcome.status = view.listItemCount() > 0 ? 0 : 1;
            found = listedIndexes(view);
            break;
        case Command::show:
            if (request.indexed) {
                if (request.index > table.count()) {
                    outcome = notFound(
                        std::string("no idiom has the index ").append(std::to_string(request.index)));
                    break;
                }
                // The entry a search would list for that record, selected as a user would.
                view.listAddItem(table.name(request.index), request.index);
                view.selectEntry(0);
            } else {
                const std::int32_t position = typeAndFind(view, request.texts.front());
                if (position < 0) {
                    outcome = notFound(
                        withQuoted("no idiom is named ", shown(request.texts.front()), "", request.gbk));
                    break;
                }
                view.selectEntry(position);
            }
            outcome.out = view.boxText(Box::content) + '\n';
            found = {view.listItemValue(view.listSelectedIndex())};
            break;
        case Command::chain: {
            const std::optional<std::string> missing = request.sound
                                                           ? chainBySound(view, features, request.texts)
                                                           : chainByCharacter(view, request.texts);
            if (missing) {
                outcome = notFound(withQuoted("no idiom is named ", shown(*missing), "", request.gbk));
                break;
            }
            chainText = view.boxText(Box::chain);
            outcome.out = chainText + "\n\n" + listLines(view, request.indexed);
            found = listedIndexes(view);
            break;
        }
        case Command::pinyin: {
            const std::string key = pinyinKey(request.texts.front(), 1).value_or("");
            const PreparedTexts& readings = features.texts();
            found = indexesWhere(table, [&](std::int32_t i) { return readings.beginsWith(i, key); });
            break;
        }
        case Command::pattern: {
            const std::string& text = request.texts.front();
            if (StructurePattern::isStructureWord(text)) {
                const StructurePattern structure(text);
                found = indexesWhere(table, [&](std::int32_t i) { return structure.matches(table.name(i)); });
            } else {
                const WildcardPattern pattern(text);
                found = indexesWhere(table, [&](std::int32_t i) { return pattern.matches(table.name(i)); });
            }
            break;
        }
        case Command::meaning: {
            const std::string& text = request.texts.front();
            const auto add = [&](std::int32_t i) { found.push_back(i); };
            if (isChineseText(text)) {
                features.texts(true).forEachExplained(text, add);
            } else {
                features.texts(true).forEachInEnglish(EnglishPhrase(text), add);
            }
            break;
        }
        case Command::random: {
            if (table.count() == 0) {
                outcome = notFound("the dictionary holds no idiom");
                break;
            }
            const std::uint64_t seed = request.seed ? *request.seed : std::random_device{}();
            const std::int32_t index = pickIndex(seed, table.count());
            view.listAddItem(table.name(index), index);
            view.selectEntry(0);
            outcome.out = listLines(view, request.indexed) + '\n' + view.boxText(Box::content) + '\n';
            found = {index};
            break;
        }
    }
    const bool listed = request.command == Command::pinyin || request.command == Command::pattern ||
                        request.command == Command::meaning;
    if (listed) {
        for (const std::int32_t i : found) {
            view.listAddItem(table.name(i), i);
        }
        outcome.out = listLines(view, request.indexed);
        outcome.status = found.empty() ? 1 : 0;
    }
    if (request.json) {
        outcome.out = jsonDocument(request, table, found, chainText);
        return outcome;  // UTF-8 already
    }
    if (!request.gbk) {
        outcome.out = gbkToUtf8(outcome.out);
    }
    return outcome;
}

}  // namespace chengyu
