// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The companion's output: what it echoes of its arguments made safe for a terminal or a log, its
// messages, the lines of a list, and the JSON document.

#include "cli/companion_output.h"

#include <cstdio>

#include "features/features.h"
#include "store/database.h"
#include "text/escape.h"
#include "text/gbk_codec.h"
#include "text/split.h"

namespace chengyu {

namespace {

using Command = CompanionRequest::Command;

// The buffer holds "\xFF" and its NUL with room to spare. snprintf truncates rather than overruns
// if a format ever writes more.
void appendEscape(std::string& text, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    text += escape;
}

}  // namespace

std::string escaped(std::string_view value, bool gbk) {
    return escapeControls(value, gbk ? Encoding::gbk : Encoding::utf8);
}

// Only C0 control bytes and DEL are escaped; bytes from 0x80 up pass through, so GBK or UTF-8 text
// stays readable. A newline inside a message becomes "\x0A", which keeps the message on the one
// line that CompanionOutcome::err allows.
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

// Item value 0 marks the no-match entry, which is written as its text without an index even under
// --index. For example, value 26456 with text 一心一意 gives "26456\t一心一意\n".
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
    // Escaping works on the UTF-8 bytes after conversion. Every byte of a multi-byte sequence is
    // 0x80 or above, so these bytes are copied unchanged, and only ASCII quotes, backslashes and
    // controls are escaped.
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
    // The names are looked up by field number k, so they must stay in the order of the record's
    // fields, with kFieldCount of them.
    static constexpr std::string_view kFieldNames[kFieldCount] = {
        "name",     "pinyin",   "explanation", "source", "example", "initials", "synonyms",
        "antonyms", "xiehouyu", "riddle",      "usage",  "english", "story"};
    json += "{\"index\":";
    json += std::to_string(index);
    // An index that names no record still yields an object, holding only the index: {"index":N}.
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

// This table is indexed by the Command value, so it must list the commands in the enum's order.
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
            // Empty texts mark show --index N, as set by parseCommandLine.
            if (request.texts.empty()) {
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
            // The chain box's text is split at kChainSeparator, one JSON string per link. An empty
            // chain writes [].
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
        // Type, search, pinyin, pattern and meaning all reach here with at least one text, which
        // parseCommandLine guarantees before returning a request.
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
