// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The prepared index's reader on arbitrary bytes, over the small test database cut to the length the
// index's header names (so that most inputs get past the size check). Whatever the bytes, the reader
// either refuses them or gives an index whose every record, key and unplain entry is read within the
// database and the index: each field a piece of the database bytes, or empty. Both blocks lie in
// buffers of exactly their size, so that any read past them is seen by the address sanitizer. The
// table is then scanned for typed keywords and appended to, which takes the indexed records in as
// ordinary ones: they must read as they did.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "features/features.h"
#include "store/database_index.h"

extern "C" const char chengyu_fuzz_fixture[];
extern "C" const char chengyu_fuzz_fixture_end[];

namespace chengyu {
namespace {

// A copy of `bytes` in heap memory of exactly its size (aligned as the embedded blocks are).
std::vector<char> exactCopy(std::string_view bytes) {
    return {bytes.begin(), bytes.end()};
}

std::string_view view(const std::vector<char>& bytes) {
    return {bytes.data(), bytes.size()};
}

void checkWithin(std::string_view piece, std::string_view database) {
    if (!piece.empty() &&
        (piece.data() < database.data() || piece.data() + piece.size() > database.data() + database.size())) {
        std::abort();
    }
}

void readEveryRecord(const IdiomTable& table, std::string_view database) {
    for (std::int32_t i = 0; i <= table.count() + 1; ++i) {
        const std::optional<IdiomRecordView> record = table.record(i);
        if (record.has_value() != (i >= 1 && i <= table.count())) {
            std::abort();
        }
        for (int k = 0; record && k < kFieldCount; ++k) {
            checkWithin(record->field(k), database);
        }
    }
}

}  // namespace
}  // namespace chengyu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chengyu;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view fixture(chengyu_fuzz_fixture,
                                   static_cast<std::size_t>(chengyu_fuzz_fixture_end - chengyu_fuzz_fixture));
    // The database length the header names (bytes 16 to 23), within the fixture.
    std::uint64_t named = fixture.size();
    if (input.size() >= 24) {
        std::memcpy(&named, input.data() + 16, sizeof named);
    }
    const std::vector<char> database = exactCopy(
        fixture.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(named, fixture.size()))));
    const std::vector<char> index = exactCopy(input);

    const std::optional<PreparedIndex> prepared = readDatabaseIndex(view(index), view(database));
    if (!prepared) {
        return 0;
    }
    IdiomTable table;
    table.adoptIndex(database.data(), *prepared);
    if (table.count() < 0 || static_cast<std::size_t>(table.count()) != prepared->lines.size() ||
        table.typedKeys().size() != prepared->lines.size()) {
        std::abort();
    }
    readEveryRecord(table, view(database));
    for (const std::int32_t unplain : table.unplainKeys()) {
        if (unplain < 1 || unplain > table.count()) {
            std::abort();
        }
    }
    static constexpr std::array<std::string_view, 4> kKeywords = {"y", "yx", "\xD2\xBB" /* 一 */,
                                                                  "\xD2\xBBx" /* 一x */};
    for (const std::string_view keyword : kKeywords) {
        TypedKeywordScan(keyword).run(table, [&](std::int32_t found) {
            if (found < 1 || found > table.count()) {
                std::abort();
            }
        });
    }

    // Appending leaves the index: its records become ordinary ones and must read as they did.
    std::vector<std::string> before;
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        for (int k = 0; k < kFieldCount; ++k) {
            before.emplace_back(table.record(i)->field(k));
        }
    }
    const std::array<std::string_view, kFieldCount> fields{"a", "b", "c", "d", "e", "f", "g",
                                                           "h", "i", "j", "k", "l", "m"};
    const std::int32_t count = table.count();
    table.append(std::span<const std::string_view, kFieldCount>(fields));
    if (table.count() != count + 1 || table.name(table.count()) != "a") {
        std::abort();
    }
    for (std::size_t at = 0; at < before.size(); ++at) {
        const auto index = static_cast<std::int32_t>(at / kFieldCount) + 1;
        if (table.record(index)->field(static_cast<int>(at % kFieldCount)) != before[at]) {
            std::abort();
        }
    }
    return 0;
}
