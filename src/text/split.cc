// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "text/split.h"

namespace chengyu {

std::string bytesToText(const char* bytes, std::size_t count) {
    if (bytes == nullptr || count == 0) {
        return {};
    }
    // memchr looks only within the first `count` bytes, so the block need not hold a NUL:
    // bytesToText("ab\0c", 4) finds one at offset 2 and keeps "ab".
    const void* nul = std::memchr(bytes, '\0', count);
    const std::size_t length =
        nul == nullptr ? count : static_cast<std::size_t>(static_cast<const char*>(nul) - bytes);
    return std::string(bytes, length);
}

std::vector<std::string> splitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    // Each view into `text` is copied into an owned string, so the result outlives `text`.
    forEachPiece(text, delimiter, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

}  // namespace chengyu
