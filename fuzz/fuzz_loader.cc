// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The loader on arbitrary bytes: one record per line of the text before the first NUL, each record's
// fields the first 13 pieces of its line (missing ones empty), copied byte for byte.

#include <cstdint>
#include <cstdlib>

#include "reference.h"
#include "store/database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chengyu;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IdiomTable table;
    loadIdiomDatabase(table, bytes);

    const std::string text = bytesToText(bytes.data(), bytes.size());
    const auto lines = reference::splitText(text, "\r\n");
    if (table.count() != static_cast<std::int32_t>(lines.size())) {
        std::abort();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto fields = reference::splitText(lines[i], "*");
        const auto record = table.record(static_cast<std::int32_t>(i + 1));
        for (int k = 0; k < kFieldCount; ++k) {
            const std::string expected =
                static_cast<std::size_t>(k) < fields.size() ? fields[static_cast<std::size_t>(k)] : "";
            if (record->field(k) != expected) {
                std::abort();
            }
        }
    }
    if (table.record(0) || table.record(table.count() + 1)) {
        std::abort();
    }
    return 0;
}
