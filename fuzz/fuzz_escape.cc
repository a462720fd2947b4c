// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The escaping of outside text on arbitrary bytes, as UTF-8 and as GBK: what it gives holds no
// control character (UTF-8: it is valid UTF-8 with no control, bidirectional control or separator;
// GBK: no byte below 0x20 and no DEL), and with doubled backslashes it reads back exactly as the
// bytes it was given.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/escape.h"

namespace {

int hexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Reads an escaped text back: "\\" is a backslash, "\xHH" a byte, "\uHHHH" a character in UTF-8. A
// GBK character is taken whole, as its second byte may be a backslash.
std::string unescape(std::string_view text, chengyu::Encoding encoding) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (encoding == chengyu::Encoding::gbk && byte >= 0x81 && byte <= 0xFE && at + 1 < text.size()) {
            bytes.append(text.substr(at, 2));
            ++at;
            continue;
        }
        if (text[at] != '\\') {
            bytes += text[at];
            continue;
        }
        if (at + 1 >= text.size()) {
            std::abort();
        }
        const char kind = text[++at];
        if (kind == '\\') {
            bytes += '\\';
            continue;
        }
        const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : 0;
        if (digits == 0 || at + digits >= text.size()) {
            std::abort();
        }
        unsigned value = 0;
        for (std::size_t i = 1; i <= digits; ++i) {
            const int digit = hexDigit(text[at + i]);
            if (digit < 0) {
                std::abort();
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        at += digits;
        if (kind == 'x') {
            bytes += static_cast<char>(value);
        } else if (value < 0x800) {
            // A C1 control: two bytes in UTF-8.
            bytes += static_cast<char>(0xC0 | (value >> 6));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (value >> 12));
            bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
    return bytes;
}

bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x2028 ||
           code == 0x2029;
}

// Valid UTF-8 without a control character.
void checkSafeUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || at + length > text.size()) {
            std::abort();
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                std::abort();
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (isControl(code)) {
            std::abort();
        }
        at += length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chengyu;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = escapeControls(bytes, Encoding::utf8);
    checkSafeUtf8(utf8);
    if (unescape(utf8, Encoding::utf8) != bytes) {
        std::abort();
    }
    checkSafeUtf8(escapeControls(bytes, Encoding::utf8, Backslash::kept));

    const std::string gbk = escapeControls(bytes, Encoding::gbk);
    for (const char c : gbk) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            std::abort();
        }
    }
    if (unescape(gbk, Encoding::gbk) != bytes) {
        std::abort();
    }
    return 0;
}
