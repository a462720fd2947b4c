// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// Plain reference implementations of the text rules, written from their definitions with no regard
// for speed, for the fuzzers to hold the real operations against.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chengyu::reference {

// A byte of 0x80 or above opens a two-byte character, as `boundaries` and `splitText` both assume.
inline bool lead(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

// The offsets at which a character begins; a lead byte takes the next byte along.
inline std::vector<std::size_t> boundaries(std::string_view text) {
    std::vector<std::size_t> result;
    // A lead byte in the last position still yields its offset, and the step of 2 then ends the
    // loop.
    for (std::size_t p = 0; p < text.size(); p += lead(text[p]) ? 2 : 1) {
        result.push_back(p);
    }
    return result;
}

// Returns the 1-based offset of the first match that starts on a character boundary, so a needle
// is never found halfway into a character: haystack "a", then a lead byte and its second byte,
// then "b", has boundaries 0, 1, 3, and needle "b" gives 4.
inline std::int32_t findText(std::string_view haystack, std::string_view needle) {
    // An empty needle is found at 1 in any non-empty haystack.
    if (needle.empty()) {
        return haystack.empty() ? -1 : 1;
    }
    for (std::size_t p : boundaries(haystack)) {
        if (haystack.substr(p, needle.size()) == needle && haystack.size() - p >= needle.size()) {
            return static_cast<std::int32_t>(p + 1);
        }
    }
    return -1;
}

inline std::string removeAllSpaces(std::string_view text) {
    std::string out;
    for (std::size_t p : boundaries(text)) {
        if (!lead(text[p])) {
            if (text[p] != ' ') {
                out += text[p];
            }
        } else if (p + 1 < text.size()) {
            if (!(text[p] == '\xA1' && text[p + 1] == '\xA1')) {
                out += text.substr(p, 2);
            }
        }
    }
    return out;
}

inline std::int32_t compareText(std::string_view a, std::string_view b) {
    for (std::size_t i = 0;; ++i) {
        if (i == a.size() || i == b.size()) {
            // When one text is a prefix of the other, the shorter sorts first: "ab" against "abc"
            // stops at 2 and gives -1.
            return a.size() == b.size() ? 0 : (i == a.size() ? -1 : 1);
        }
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
}

inline std::vector<std::string> splitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (text.empty()) {
        return pieces;
    }
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    std::size_t p = 0;
    // Delimiters count only where they start on a character boundary.
    while (text.size() - p >= delimiter.size()) {
        if (text.substr(p, delimiter.size()) == delimiter) {
            pieces.emplace_back(text.substr(start, p - start));
            p += delimiter.size();
            start = p;
        } else if (lead(text[p])) {
            if (p + 1 == text.size()) {
                break;
            }
            p += 2;
        } else {
            p += 1;
        }
    }
    // A trailing delimiter adds no empty last piece: "a,b," split on "," gives "a" and "b", while
    // ",a" gives "" and "a".
    if (start < text.size()) {
        pieces.emplace_back(text.substr(start));
    }
    return pieces;
}

}  // namespace chengyu::reference
