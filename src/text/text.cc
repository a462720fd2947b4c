// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The scans here walk a text character by character: a lead byte (0x80 and above) always takes the
// byte after it along, so a position inside a double-byte character is never tried. Nothing checks
// that a pair is valid GBK; only the top bit of the first byte matters.

#include "text/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace chengyu {

namespace {

std::int32_t clampedLength(std::string_view text) {
    // Texts longer than 2 GiB do not occur; clamp so that the 32-bit count stays meaningful.
    return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
}

}  // namespace

std::int32_t textLength(std::string_view text) {
    return clampedLength(text);
}

std::string textLeft(std::string_view text, std::int32_t n) {
    if (n <= 0) {
        return {};
    }
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::string textRight(std::string_view text, std::int32_t n) {
    if (n <= 0) {
        return {};
    }
    const std::size_t m = std::min(text.size(), static_cast<std::size_t>(n));
    return std::string(text.substr(text.size() - m));
}

namespace {

// Calls keep(begin, count) for each run of bytes that survives space removal.
template <typename Keep>
void forEachNonSpace(std::string_view text, Keep keep) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isLeadByte(byte)) {
            if (byte != 0x20) {
                keep(i, 1);
            }
            i += 1;
        } else if (i + 1 == n) {
            break;  // a lone lead byte at the end is dropped
        } else {
            if (!(byte == 0xA1 && static_cast<unsigned char>(text[i + 1]) == 0xA1)) {
                keep(i, 2);
            }
            i += 2;
        }
    }
}

}  // namespace

std::string removeAllSpaces(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    forEachNonSpace(text, [&](std::size_t begin, std::size_t count) { result.append(text, begin, count); });
    return result;
}

bool isBlankText(std::string_view text) {
    bool blank = true;
    forEachNonSpace(text, [&](std::size_t, std::size_t) { blank = false; });
    return blank;
}

std::int32_t compareText(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    const int byBytes = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);  // memcmp is unsigned
    if (byBytes != 0) {
        return byBytes < 0 ? -1 : 1;
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

bool isOddLength(std::int32_t length) {
    return std::fabs(std::fmod(static_cast<double>(length), 2.0)) > 0.0000001;
}

}  // namespace chengyu
