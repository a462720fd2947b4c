// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// GBK (Windows code page 936) <-> Unicode conversion, as Windows' cp936 converts.
///
/// Decoding reads a GBK text character by character:
///   - 0x00..0x7F is ASCII;
///   - the single bytes 0x80 and 0xFF are U+20AC (euro sign) and U+F8F5 (a private-use character),
///     as Windows decodes them;
///   - a lead byte 0x81..0xFE and a trail byte 0x40..0x7E or 0x80..0xFE form one double-byte
///     character. Every such code has a character (23940 codes): the standard GBK table (taken from
///     glibc iconv "CP936"; A1A4 is U+00B7, A1AA is U+2014), the user-defined areas in the Private
///     Use Area as Windows maps them (AAA1..AFFE -> U+E000..U+E233, F8A1..FEFE -> U+E234..U+E4C5,
///     A140..A7A0 -> U+E4C6..U+E765, row by row), and the 255 other codes GBK leaves empty (A2AB,
///     A6D9, FE50..FEA0, ...) in byte order to U+E766..U+E864, as GB18030-2000 does;
///   - a lead byte followed by anything else (a byte below 0x40, 0x7F, 0xFF) or by the end of the
///     text is U+FFFD, and the byte after it is decoded on its own: a broken character never
///     swallows a CR, LF or '*'.
/// Decoding never fails and never reads past the end. Every result is in the Basic Multilingual
/// Plane (one UTF-16 unit per character) and contains no surrogate.
///
/// Encoding is the exact inverse: utf16ToGbk(gbkToUtf16(t)) == t for every text `t` made of whole
/// characters (every double-byte code above, 0x80 and 0xFF included). A character without a GBK code
/// becomes "?" (0x3F).
///
/// Note: the text operations of text/text.h pair 0x80 and 0xFF with the byte after them, while this
/// codec decodes them as single characters, like Windows; the two split such a text differently, and
/// the round trip above holds all the same.
///
/// Example, with 一心 = D2 BB D0 C4:
///   gbkToUtf16("\xD2\xBB\xD0\xC4") == u"一心"
///   gbkToUtf16("\x80 \xD2") == u"€ \uFFFD"                    (a lone lead byte at the end)
///   gbkToUtf16("\xD2*") == u"\uFFFD*"                          (a lead byte before '*')
///   gbkToUtf16("\xAA\xA1") == u"\uE000"                        (user-defined area)
///   utf16ToGbk(u"一€ก😀") == "\xD2\xBB\x80??"                  (Thai ก and the emoji have no code)
///   gbkToUtf8("\xA1\xBE") == "【"
///   utf8ToGbk("心") == "\xD0\xC4";  utf8ToGbk("\xC0\xAF") == std::nullopt (overlong '/')
///
/// All functions are pure, thread-safe and allocate only their result; lookups are O(1).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace chengyu {

/// GBK bytes -> UTF-16. Never fails: every byte sequence decodes (see above for broken characters).
std::u16string gbkToUtf16(std::string_view gbk);

/// UTF-16 -> GBK bytes. A character GBK cannot represent becomes "?" (0x3F); a lone surrogate too.
/// A surrogate pair (one non-BMP character, e.g. an emoji) gives ONE "?". U+0000 gives the byte 0.
std::string utf16ToGbk(std::u16string_view text);

/// As above, with `unrepresentable` written in place of each character GBK cannot represent.
///   utf16ToGbk(u"😀心", "\xA2\xAB") == "\xA2\xAB\xD0\xC4"
std::string utf16ToGbk(std::u16string_view text, std::string_view unrepresentable);

/// GBK -> UTF-8, with the same mapping as gbkToUtf16.
std::string gbkToUtf8(std::string_view gbk);

/// UTF-8 -> GBK. Returns std::nullopt when `utf8` is not valid UTF-8 (a stray continuation byte,
/// an overlong form, an encoded surrogate, a code point above U+10FFFF, a truncated sequence).
/// Characters GBK cannot represent become "?". When `unrepresentable` is non-null, *unrepresentable
/// is always written: true when at least one character became "?", false otherwise (and false when
/// the result is std::nullopt), so the caller need not initialise it.
std::optional<std::string> utf8ToGbk(std::string_view utf8, bool* unrepresentable = nullptr);

/// The UTF-8 character at the start of a text: its code point and its length in bytes.
struct Utf8Character {
    char32_t code;
    std::size_t length;  ///< 0 when the text does not begin with a whole, valid character
};

/// The first character of `text`, decoded as utf8ToGbk decodes (shortest forms only, no encoded
/// surrogates, nothing above U+10FFFF); length 0 for an empty text or an invalid sequence.
///   firstUtf8Character("心x") == {U+5FC3, 3};  firstUtf8Character("\xC0\xAF").length == 0
Utf8Character firstUtf8Character(std::string_view text);

/// UTF-8 -> UTF-16, characters above the Basic Multilingual Plane as surrogate pairs; std::nullopt
/// when `utf8` is not valid UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view utf8);

}  // namespace chengyu
