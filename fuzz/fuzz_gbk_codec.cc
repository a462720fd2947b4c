// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The GBK codec's four conversions held against each other on arbitrary bytes:
// - as GBK: gbkToUtf8 equals gbkToUtf16 written as UTF-8; encoding the decoded text again gives
//   the same bytes whenever no character was broken, and is stable otherwise;
// - as UTF-8: utf8ToGbk refuses exactly the texts that are not UTF-8, agrees with utf16ToGbk on the
//   same characters, reports an unencodable character exactly when one became "?", and decodes back
//   to the input when none did;
// - as UTF-16 units (pairs of bytes): utf16ToGbk gives one "?" per character without a code, lone
//   surrogates included, and agrees with utf8ToGbk wherever the units are valid UTF-16.
// The UTF-8 and UTF-16 conversions used as the reference are written here from their definitions.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "text/gbk_codec.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The code points of a UTF-8 text, or nullopt when it is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || at + length > text.size()) {
            return std::nullopt;
        }
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        out += code;
        at += length;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& codes) {
    std::string out;
    for (const char32_t c : codes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string encodeUtf16(const std::u32string& codes) {
    std::u16string out;
    for (const char32_t c : codes) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// The characters of UTF-16 units; a lone surrogate is its own character (nullopt marks the text as
// not valid UTF-16).
std::u32string decodeUtf16(std::u16string_view units, bool& valid) {
    std::u32string out;
    valid = true;
    for (std::size_t at = 0; at < units.size(); ++at) {
        const char16_t unit = units[at];
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
            units[at + 1] <= 0xDFFF) {
            out += static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (units[at + 1] - 0xDC00));
            ++at;
        } else {
            valid = valid && !(unit >= 0xD800 && unit <= 0xDFFF);
            out += unit;
        }
    }
    return out;
}

// Whether GBK has a code for the character `c`.
bool encodable(char32_t c) {
    return c == U'?' || chengyu::utf16ToGbk(encodeUtf16({c})) != "?";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chengyu;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As GBK.
    const std::u16string decoded = gbkToUtf16(bytes);
    bool validDecoded = false;
    const std::u32string decodedCodes = decodeUtf16(decoded, validDecoded);
    check(validDecoded);
    check(gbkToUtf8(bytes) == encodeUtf8(decodedCodes));
    const std::string again = utf16ToGbk(decoded);
    if (decoded.find(u'\uFFFD') == std::u16string::npos) {
        check(again == bytes);
    } else {
        check(utf16ToGbk(gbkToUtf16(again)) == again);
    }
    bool unrepresentable = true;
    check(utf8ToGbk(gbkToUtf8(bytes), &unrepresentable) == again);
    check(unrepresentable == (decoded.find(u'\uFFFD') != std::u16string::npos));

    // As UTF-8.
    const std::optional<std::u32string> codes = decodeUtf8(bytes);
    const std::optional<std::string> fromUtf8 = utf8ToGbk(bytes, &unrepresentable);
    check(fromUtf8.has_value() == codes.has_value());
    if (codes) {
        check(*fromUtf8 == utf16ToGbk(encodeUtf16(*codes)));
        bool anyMissing = false;
        for (const char32_t c : *codes) {
            anyMissing = anyMissing || !encodable(c);
        }
        check(unrepresentable == anyMissing);
        if (!anyMissing) {
            check(gbkToUtf8(*fromUtf8) == bytes);
        }
    } else {
        check(!unrepresentable);
    }

    // As UTF-16 units.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    bool validUnits = false;
    const std::u32string unitCodes = decodeUtf16(units, validUnits);
    const std::string fromUtf16 = utf16ToGbk(units);
    std::string expected;
    for (const char32_t c : unitCodes) {
        expected += (c >= 0xD800 && c <= 0xDFFF) ? std::string("?") : utf16ToGbk(encodeUtf16({c}));
    }
    check(fromUtf16 == expected);
    if (validUnits) {
        check(utf8ToGbk(encodeUtf8(unitCodes)) == fromUtf16);
    }
    return 0;
}
