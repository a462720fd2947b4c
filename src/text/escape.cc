// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "text/escape.h"

#include <cstdio>

#include "text/gbk_codec.h"

namespace chengyu {

namespace {

void appendEscape(std::string& text, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    text += escape;
}

// Characters that move the cursor or change what a terminal or a log shows: the C0 and C1 controls,
// DEL, the bidirectional controls and the line and paragraph separators.
bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x2028 ||
           code == 0x2029;
}

}  // namespace

std::string escapeControls(std::string_view value, Encoding encoding, Backslash backslash) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t at = 0; at < value.size();) {
        const auto byte = static_cast<unsigned char>(value[at]);
        std::size_t length = 1;
        char32_t code = byte;
        if (encoding == Encoding::gbk && byte >= 0x80) {
            // No GBK character above ASCII is a control; a lead byte needs its trail byte.
            code = 0xFFFF;
            if (byte >= 0x81 && byte <= 0xFE) {
                const auto trail = at + 1 < value.size() ? static_cast<unsigned char>(value[at + 1]) : 0;
                length = trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 0;
            }
        } else if (byte >= 0x80) {
            const Utf8Character character = firstUtf8Character(value.substr(at));
            length = character.length;
            code = character.code;
        }
        if (byte == '\\' && backslash == Backslash::doubled) {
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

}  // namespace chengyu
