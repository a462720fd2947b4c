// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The decoding table is generated (tools/gen_gbk_table.py) and compiled in as constant data; the
// encoding table, its exact inverse over the whole Basic Multilingual Plane, is computed from it at
// compile time. Each conversion measures its result first, then fills it: one allocation, no
// copies, one table lookup per character.

#include "text/gbk_codec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace chengyu {

namespace {

constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40;
constexpr std::size_t kRowSize = 192;  // trail bytes 0x40..0xFF; 0x7F and 0xFF hold 0

constexpr char16_t kEuro = u'\u20AC';         // the single byte 0x80
constexpr char16_t kByteFF = u'\uF8F5';       // the single byte 0xFF
constexpr char16_t kReplacement = u'\uFFFD';  // a lead byte without a trail byte
constexpr char kUnknown = '?';

// GBK double-byte code -> UTF-16, (lead - 0x81) * 192 + (trail - 0x40); 0 where there is no code.
constexpr std::array<char16_t, (kLastLead - kFirstLead + 1)* kRowSize> kDecode = {
#include "text/gbk_table.inc"
};

// UTF-16 unit -> GBK: 0 for "no code" (U+0000 is handled as ASCII before the lookup), a value below
// 0x100 for a single byte (0x80, 0xFF), the double-byte code lead << 8 | trail otherwise.
constexpr std::array<std::uint16_t, 0x10000> makeEncodeTable() {
    std::array<std::uint16_t, 0x10000> table{};
    for (std::size_t i = 0; i < kDecode.size(); ++i) {
        if (kDecode[i] != 0) {
            const unsigned lead = kFirstLead + static_cast<unsigned>(i / kRowSize);
            const unsigned trail = kFirstTrail + static_cast<unsigned>(i % kRowSize);
            table[kDecode[i]] = static_cast<std::uint16_t>(lead << 8 | trail);
        }
    }
    table[kEuro] = 0x80;
    table[kByteFF] = 0xFF;
    return table;
}

constexpr std::array<std::uint16_t, 0x10000> kEncode = makeEncodeTable();

static_assert(kDecode[(0xD2 - kFirstLead) * kRowSize + (0xBB - kFirstTrail)] == u'\u4E00', "一 is D2BB");
static_assert(kEncode[u'\u5FC3'] == 0xD0C4, "心 is D0C4");
static_assert(kEncode[u'\uE000'] == 0xAAA1 && kEncode[u'\uE864'] == 0xFEA0, "PUA areas");

// Calls emit(char16_t) for each character of `gbk`, as documented in gbk_codec.h.
template <typename Emit>
inline void decodeGbk(std::string_view gbk, Emit&& emit) {
    const std::size_t n = gbk.size();
    std::size_t i = 0;
    while (i < n) {
        const auto byte = static_cast<unsigned char>(gbk[i]);
        if (byte < 0x80) {
            emit(static_cast<char16_t>(byte));
            ++i;
        } else if (byte == 0x80) {
            emit(kEuro);
            ++i;
        } else if (byte == 0xFF) {
            emit(kByteFF);
            ++i;
        } else {
            char16_t unit = 0;
            if (i + 1 < n) {
                const auto trail = static_cast<unsigned char>(gbk[i + 1]);
                if (trail >= kFirstTrail) {
                    unit = kDecode[(byte - kFirstLead) * kRowSize + (trail - kFirstTrail)];
                }
            }
            if (unit != 0) {
                emit(unit);
                i += 2;
            } else {
                emit(kReplacement);
                ++i;  // the next byte is decoded on its own
            }
        }
    }
}

constexpr std::size_t utf8Length(char16_t unit) {
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

// Appends the GBK bytes of the code point `c` at `out`; returns false, having written nothing, when
// GBK has no code for it.
inline bool encodeCodePoint(char32_t c, char*& out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
        return true;
    }
    const std::uint16_t code = c < 0x10000 ? kEncode[c] : 0;
    if (code == 0) {
        return false;
    }
    if (code < 0x100) {
        *out++ = static_cast<char>(code);
    } else {
        *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
    }
    return true;
}

constexpr bool isHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
constexpr bool isLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Marks a sequence that is not valid UTF-8 (no code point is that large).
constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code point at utf8[i], advancing i past it; kInvalid when the sequence there is not valid UTF-8
// (and i stays). The one UTF-8 decoder of the program.
inline char32_t nextUtf8(std::string_view utf8, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t length = 0;
    unsigned low = 0x80;   // the range of the second byte, which rules out overlongs, surrogates and
    unsigned high = 0xBF;  // code points above U+10FFFF
    char32_t c = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
        low = b0 == 0xE0 ? 0xA0 : 0x80;
        high = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
        low = b0 == 0xF0 ? 0x90 : 0x80;
        high = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        return kInvalid;
    }
    if (utf8.size() - i < length) {
        return kInvalid;
    }
    const unsigned b1 = byte(i + 1);
    if (b1 < low || b1 > high) {
        return kInvalid;
    }
    c = c << 6 | (b1 & 0x3F);
    for (std::size_t k = 2; k < length; ++k) {
        const unsigned b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            return kInvalid;
        }
        c = c << 6 | (b & 0x3F);
    }
    i += length;
    return c;
}

}  // namespace

std::u16string gbkToUtf16(std::string_view gbk) {
    std::size_t length = 0;
    decodeGbk(gbk, [&](char16_t) { ++length; });
    std::u16string result(length, u'\0');
    char16_t* out = result.data();
    decodeGbk(gbk, [&](char16_t unit) { *out++ = unit; });
    return result;
}

std::string gbkToUtf8(std::string_view gbk) {
    std::size_t length = 0;
    decodeGbk(gbk, [&](char16_t unit) { length += utf8Length(unit); });
    std::string result(length, '\0');
    char* out = result.data();
    decodeGbk(gbk, [&](char16_t unit) {
        // Every decoded unit is in the BMP and never a surrogate.
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (unit < 0x800) {
            *out++ = static_cast<char>(0xC0 | unit >> 6);
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | unit >> 12);
            *out++ = static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    });
    return result;
}

std::string utf16ToGbk(std::u16string_view text) {
    return utf16ToGbk(text, std::string_view(&kUnknown, 1));
}

std::string utf16ToGbk(std::u16string_view text, std::string_view unrepresentable) {
    // At most max(2, the stand-in's length) bytes per UTF-16 unit; the result is cut to its length
    // afterwards.
    std::string result(text.size() * std::max<std::size_t>(2, unrepresentable.size()), '\0');
    char* const begin = result.data();
    char* out = begin;
    const auto standIn = [&] { out = std::copy(unrepresentable.begin(), unrepresentable.end(), out); };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < n && isLowSurrogate(text[i + 1])) {
            ++i;  // one non-BMP character: one stand-in
            standIn();
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit) || !encodeCodePoint(unit, out)) {
            standIn();  // a lone surrogate, or a character without a code
        }
    }
    result.resize(static_cast<std::size_t>(out - begin));
    return result;
}

std::optional<std::string> utf8ToGbk(std::string_view utf8, bool* unrepresentable) {
    if (unrepresentable != nullptr) {
        *unrepresentable = false;
    }
    // A GBK text is never longer than its UTF-8 form: 1 byte for 1, 2 for 2 or 3, "?" for 4.
    std::string result(utf8.size(), '\0');
    char* const begin = result.data();
    char* out = begin;
    bool lost = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = nextUtf8(utf8, i);
        if (c == kInvalid) {
            return std::nullopt;
        }
        if (!encodeCodePoint(c, out)) {
            *out++ = kUnknown;
            lost = true;
        }
    }
    result.resize(static_cast<std::size_t>(out - begin));
    if (unrepresentable != nullptr) {
        *unrepresentable = lost;
    }
    return result;
}

Utf8Character firstUtf8Character(std::string_view text) {
    if (text.empty()) {
        return {0, 0};
    }
    std::size_t length = 0;
    const char32_t code = nextUtf8(text, length);
    return code == kInvalid ? Utf8Character{0, 0} : Utf8Character{code, length};
}

std::optional<std::u16string> utf8ToUtf16(std::string_view utf8) {
    std::u16string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextUtf8(utf8, i);
        if (c == kInvalid) {
            return std::nullopt;
        }
        if (c < 0x10000) {
            result += static_cast<char16_t>(c);
        } else {
            result += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            result += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return result;
}

}  // namespace chengyu
