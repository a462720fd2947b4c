// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// GBK text operations.
///
/// A text is a `std::string` of GBK (code page 936) bytes. A byte of 0x80 or above is a lead byte: it
/// and the byte after it form one double-byte character, whatever that second byte is; every other
/// byte is one ASCII character. Lengths and positions count bytes, are 32-bit signed, positions are
/// 1-based and -1 means "not found". Every operation is pure, accepts any bytes and never fails:
/// counts out of range are clamped and each result is a new text owned by the caller.
///
/// Example, with 一心 = D2 BB D0 C4:
///   textLength("一心") == 4
///   textLeft("一心", 3) == "\xD2\xBB\xD0"      (a cut may leave a lone lead byte)
///   findText("一心一意", "一意") == 5
///   concatText("一心一意", "--→ ", "意气风发") == "一心一意--→ 意气风发"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace chengyu {

/// True when `byte` begins a double-byte character.
constexpr bool isLeadByte(unsigned char byte) {
    return byte >= 0x80;
}

/// The number of bytes of `text`; 0 for the empty text.
std::int32_t textLength(std::string_view text);

/// The first `n` bytes of `text`; the empty text for n <= 0, the whole text for n >= its length.
/// Cuts by bytes: the result may end in a lone lead byte.
std::string textLeft(std::string_view text, std::int32_t n);

/// The last `n` bytes of `text`; the empty text for n <= 0, the whole text for n >= its length.
/// Cuts by bytes: the result may begin with the second byte of a character.
std::string textRight(std::string_view text, std::int32_t n);

/// The 1-based byte position of the first occurrence of `needle` in `haystack`, or -1.
/// Matches are tried only where a character of the haystack begins; a lead byte that is the
/// haystack's last byte ends the scan after it has been tried. An empty needle is found at 1 in a
/// non-empty haystack and nowhere in an empty one. Bytes compare exactly (no case folding).
///   findText("心yx", "yx") == 3;  findText("\xB0\xA1\xA1\xB0" /* 啊“ */, "\xA1\xA1") == -1
inline std::int32_t findText(std::string_view haystack, std::string_view needle);

/// `findText` over the text `first` followed directly by `second`, without building that text.
/// Same result as findText(concatText(first, second), needle).
///   findTextInJoin("一心", "yxyy", "心yx") == 3
inline std::int32_t findTextInJoin(std::string_view first, std::string_view second, std::string_view needle) {
    const std::size_t length = first.size() + second.size();
    const std::size_t m = needle.size();
    if (m == 0) {
        return length > 0 ? 1 : -1;
    }
    const auto head = static_cast<unsigned char>(needle[0]);
    std::size_t p = 0;
    while (length - p >= m) {
        const auto byte = static_cast<unsigned char>(p < first.size() ? first[p] : second[p - first.size()]);
        if (byte == head) {
            // Compare the part of the needle that lies in `first`, then the part in `second`.
            const std::size_t inFirst = p < first.size() ? std::min(m, first.size() - p) : 0;
            const std::size_t q = p + inFirst - first.size();
            if ((inFirst == 0 || std::memcmp(first.data() + p, needle.data(), inFirst) == 0) &&
                (inFirst == m || std::memcmp(second.data() + q, needle.data() + inFirst, m - inFirst) == 0)) {
                return static_cast<std::int32_t>(p + 1);
            }
        }
        if (isLeadByte(byte)) {
            if (p + 1 == length) {
                break;  // a lone lead byte at the end ends the scan
            }
            p += 2;
        } else {
            p += 1;
        }
    }
    return -1;
}

inline std::int32_t findText(std::string_view haystack, std::string_view needle) {
    return findTextInJoin(haystack, {}, needle);
}

/// `text` without its ASCII spaces (0x20) and full-width spaces (A1 A1 at a character boundary).
/// A lead byte at the very end is dropped; every other byte, tabs and line breaks included, stays.
///   removeAllSpaces("a b\tc") == "ab\tc";  removeAllSpaces("\xA1\xA1 ") == ""
std::string removeAllSpaces(std::string_view text);

/// True when removeAllSpaces(text) would be empty, without building it.
bool isBlankText(std::string_view text);

/// -1, 0 or 1 by comparing unsigned bytes; at the end of the shorter text, a proper prefix is
/// smaller.  compareText("a", "B") == 1;  compareText("ab", "abc") == -1;  compareText("", "") == 0
std::int32_t compareText(std::string_view a, std::string_view b);

/// The inputs joined in order, nothing inserted between them. One allocation.
template <typename... Rest>
std::string concatText(std::string_view first, std::string_view second, Rest... rest) {
    const std::string_view parts[] = {first, second, std::string_view(rest)...};
    std::size_t total = 0;
    for (std::string_view part : parts) {
        total += part.size();
    }
    std::string result;
    result.reserve(total);
    for (std::string_view part : parts) {
        result.append(part);
    }
    return result;
}

/// The parity test that the search as you type uses on the keyword's byte length: the remainder of
/// `length` / 2 taken as real numbers, odd when its magnitude exceeds 0.0000001.
bool isOddLength(std::int32_t length);

}  // namespace chengyu
