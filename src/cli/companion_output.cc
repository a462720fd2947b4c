// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The companion's output: what it echoes of its arguments made safe for a terminal or a log, its
// messages, the lines of a list, and the JSON document.

#include "cli/companion_output.h"

#include <cstdio>

#include "features/features.h"
#include "store/database.h"
#include "text/gbk_codec.h"
#include "text/split.h"

namespace chengyu {

namespace {

using Command = CompanionRequest::Command;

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

}  // namespace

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

// Built by appending: GCC 12 at -O3 warns falsely about `"literal" + std::string`.
std::string withQuoted(std::string_view before, std::string_view value, std::string_view after, bool gbk) {
    std::string text;
    text.append(before).append("'").append(escaped(value, gbk)).append("'").append(after);
    return text;
}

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

namespace {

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

}  // namespace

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

}  // namespace chengyu
