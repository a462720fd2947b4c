// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// findText, findTextInJoin, removeAllSpaces, compareText, textLeft and textRight on arbitrary bytes,
// each held against the plain reference or against its own contract.
// Input: a haystack and a needle separated at a position chosen by the first byte.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "reference.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = data[0] % (all.size() + 1);
    const std::string_view a = all.substr(0, cut);
    const std::string_view b = all.substr(cut);
    using namespace chengyu;

    if (findText(a, b) != reference::findText(a, b) || findText(b, a) != reference::findText(b, a)) {
        std::abort();
    }
    // Searching a join in place equals searching the joined text, at every split.
    const std::string needle(b.substr(0, std::min<std::size_t>(b.size(), data[0] % 7)));
    for (std::size_t split = 0; split <= a.size(); ++split) {
        if (findTextInJoin(a.substr(0, split), a.substr(split), needle) != reference::findText(a, needle)) {
            std::abort();
        }
    }
    if (removeAllSpaces(a) != reference::removeAllSpaces(a) ||
        isBlankText(a) != reference::removeAllSpaces(a).empty()) {
        std::abort();
    }
    if (compareText(a, b) != reference::compareText(a, b) || compareText(a, b) != -compareText(b, a)) {
        std::abort();
    }
    const std::int32_t n = static_cast<std::int32_t>(data[0]) - 128;
    const std::string left = textLeft(a, n);
    const std::string right = textRight(a, n);
    const std::size_t expected = n <= 0 ? 0 : std::min<std::size_t>(a.size(), static_cast<std::size_t>(n));
    if (left.size() != expected || right.size() != expected || a.substr(0, expected) != left ||
        a.substr(a.size() - expected) != right) {
        std::abort();
    }
    if (concatText(a, b, left) != std::string(a) + std::string(b) + left) {
        std::abort();
    }
    return 0;
}
