// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Cutting GBK text into pieces at a delimiter, character by character, at memchr speed, and taking
/// a text out of a block of bytes. The idiom database's loader is built on these.
///
/// Example:
///   splitText("一心一意*yxyy", "*") == {"一心一意", "yxyy"}
///   forEachPiece("a\r\nb", "\r\n", f) calls f("a"), then f("b")

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chengyu {

/// A new text made of the bytes before the first NUL of the block, or all of them when there is none.
///   bytesToText("ab\0c", 4) == "ab";  bytesToText(nullptr, 0) == ""
std::string bytesToText(const char* bytes, std::size_t count);

/// The position of the first occurrence of `wanted` in `text` at or after `from`, byte for byte, or
/// npos: the answer of `text.find(wanted, from)`. A long text is scanned 16 positions at a time,
/// each position tested at once on the first and the last byte of `wanted`, so only the few
/// positions where both fit are compared whole; in GBK text, where the first byte of a Chinese
/// character recurs every few characters, that is several times faster than finding the first byte
/// and comparing at each.
///   findBytes("a heart and soul", "and", 0) == 8
inline std::size_t findBytes(std::string_view text, std::string_view wanted, std::size_t from) {
#if defined(__SSE2__)
    const std::size_t k = wanted.size();
    if (k >= 2 && from <= text.size() && text.size() - from >= k + 16) {
        const char* data = text.data();
        const __m128i first = _mm_set1_epi8(wanted.front());
        const __m128i last = _mm_set1_epi8(wanted.back());
        std::size_t at = from;
        for (; at + (k - 1) + 16 <= text.size(); at += 16) {
            const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + k - 1));
            auto both = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, last))));
            while (both != 0) {
                const auto bit = static_cast<std::size_t>(std::countr_zero(both));
                if (std::memcmp(data + at + bit + 1, wanted.data() + 1, k - 2) == 0) {
                    return at + bit;
                }
                both &= both - 1;
            }
        }
        return text.find(wanted, at);  // the last positions, fewer than 16
    }
#endif
    return text.find(wanted, from);
}

/// Calls `piece(std::string_view)` for each piece of `text` cut at `delimiter`:
/// - the empty text gives no piece; an empty delimiter gives the whole text as one piece;
/// - a delimiter is recognised only where a character begins (a lead byte takes the next byte along),
///   and a lead byte that is the text's last byte ends the scan;
/// - a leading delimiter gives an empty first piece, two in a row an empty piece between them, and a
///   trailing delimiter no empty last piece.
/// The pieces are views into `text`. Returns nothing; `splitText` collects them.
/// The number of bytes of 0x80 and above that stand directly before `end`, counting back no further
/// than `begin`. Chinese text is one long such run, so it is counted a block at a time.
inline std::size_t leadRunBefore(const char* begin, const char* end) {
    const char* p = end;
#if defined(__SSE2__)
    while (p - begin >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 16));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));  // bit i: byte i >= 0x80
        if (high != 0xFFFFu) {
            // The run ends inside this block: count its top bits that are set.
            return static_cast<std::size_t>(end - p) +
                   static_cast<std::size_t>(std::countl_one(static_cast<std::uint16_t>(high)));
        }
        p -= 16;
    }
#endif
    while (p > begin && isLeadByte(static_cast<unsigned char>(p[-1]))) {
        --p;
    }
    return static_cast<std::size_t>(end - p);
}

template <typename Piece>
void forEachPiece(std::string_view text, std::string_view delimiter, Piece&& piece) {
    // The scan walks characters from the start; a candidate found by memchr is a real delimiter only
    // where a character begins. Every byte below 0x80 ends a character (as a one-byte character or
    // as the second byte of a pair), so the character boundaries after it are known: a position q is
    // a boundary exactly when the run of lead-range bytes (0x80 and above) just before it, counted
    // back no further than a known boundary, has even length. Each candidate moves that known
    // boundary up to itself, so every byte is counted at most once, and the scan keeps memchr's speed
    // with the same result as stepping byte by byte.
    if (text.empty()) {
        return;
    }
    if (delimiter.empty()) {
        piece(text);
        return;
    }
    const std::size_t n = text.size();
    const std::size_t m = delimiter.size();
    const char* const data = text.data();
    std::size_t start = 0;  // where the current piece begins; always a character boundary
    std::size_t fence = 0;  // a character boundary at or after `start` that no run needs to cross
    std::size_t from = 0;   // where the search for the next candidate goes on
    while (n - from >= m) {
        const void* found = std::memchr(data + from, delimiter[0], n - from - m + 1);
        if (found == nullptr) {
            break;
        }
        const std::size_t q = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        const bool atBoundary = leadRunBefore(data + fence, data + q) % 2 == 0;
        if (atBoundary && std::memcmp(data + q, delimiter.data(), m) == 0) {
            piece(text.substr(start, q - start));
            start = q + m;
            fence = start;
            from = start;
        } else {
            // q is a boundary, or the second byte of a character so that q + 1 is one: either way the
            // next candidate's run need not be counted back past it.
            fence = atBoundary ? q : q + 1;
            from = q + 1;
        }
    }
    if (start < n) {
        piece(text.substr(start));
    }
}

/// The pieces of `text` cut at `delimiter` by the rules of `forEachPiece`, each a new text.
///   splitText("*a**b*", "*") == {"", "a", "", "b"};  splitText("", "*") == {}
std::vector<std::string> splitText(std::string_view text, std::string_view delimiter);

}  // namespace chengyu
