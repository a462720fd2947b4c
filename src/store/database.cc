// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The loader walks the database once. Each line is cut into its fields as views into the database
// block, and the first 13 views are copied once into the table's buffer for that record: one
// allocation per record, no intermediate texts. The cutting follows `forEachPiece` exactly, so the
// records are the ones that splitting into lines and then into fields as texts would give.

#include "store/database.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace chengyu {

void loadIdiomDatabase(IdiomTable& table, std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    const std::string_view text = nul == std::string_view::npos ? bytes : bytes.substr(0, nul);

    // One record per line: count the line feeds once so that the table never regrows.
    std::int32_t lines = 1;
    for (const char* p = text.data(); lines < INT32_MAX / 2;) {
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(text.data() + text.size() - p));
        if (lf == nullptr) {
            break;
        }
        ++lines;
        p = static_cast<const char*>(lf) + 1;
    }
    table.reserve(table.count() + lines, text.size());
    forEachPiece(text, "\r\n", [&](std::string_view line) {
        std::array<std::string_view, kFieldCount> fields{};
        int k = 0;
        forEachPiece(line, "*", [&](std::string_view field) {
            if (k < kFieldCount) {
                fields[static_cast<std::size_t>(k)] = field;
            }
            ++k;
        });
        table.append(std::span<const std::string_view, kFieldCount>(fields));
    });
}

}  // namespace chengyu
