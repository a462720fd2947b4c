// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The index is the loader's own result written out: the records are cut by the loader over the
// database bytes, and their lines, keys and unplain list are stored as the table holds them. Reading
// checks the header and the sizes only, so that a process that reads a few records touches only
// those; the table checks each field against the bytes' length as it reads it.

#include "store/database_index.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "store/database.h"

namespace chengyu {

namespace {

constexpr char kSignature[4] = {'C', 'Y', 'I', 'X'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 32;

struct Header {
    char signature[4];
    std::uint32_t version;
    std::uint32_t count;
    std::uint32_t unplainCount;
    std::uint64_t databaseSize;
    std::uint64_t reserved;
};
static_assert(sizeof(Header) == kHeaderSize);
static_assert(sizeof(IndexedLine) == 56 && alignof(IndexedLine) == 4);
static_assert(sizeof(TypedKey) == 12);

template <typename T>
void appendBytes(std::string& out, const T* items, std::size_t count) {
    out.append(reinterpret_cast<const char*>(items), count * sizeof(T));
}

}  // namespace

std::string prepareDatabaseIndex(std::string_view database) {
    IdiomTable table;
    viewIdiomDatabase(table, database);
    const auto count = static_cast<std::size_t>(table.count());
    std::vector<IndexedLine> lines(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<IdiomRecordView> record = table.record(static_cast<std::int32_t>(i + 1));
        const char* start = record->name.data();
        lines[i].start = static_cast<std::uint32_t>(start - database.data());
        for (int k = 0; k < kFieldCount; ++k) {
            // An empty field too points where the table places it, so its end is the table's.
            const std::string_view field = record->field(k);
            lines[i].ends[static_cast<std::size_t>(k)] =
                static_cast<std::uint32_t>(field.data() + field.size() - start);
        }
    }
    const Header header{{kSignature[0], kSignature[1], kSignature[2], kSignature[3]},
                        kVersion,
                        static_cast<std::uint32_t>(count),
                        static_cast<std::uint32_t>(table.unplainKeys().size()),
                        database.size(),
                        0};
    std::string out;
    appendBytes(out, &header, 1);
    appendBytes(out, lines.data(), lines.size());
    appendBytes(out, table.typedKeys().data(), table.typedKeys().size());
    appendBytes(out, table.unplainKeys().data(), table.unplainKeys().size());
    return out;
}

std::optional<PreparedIndex> readDatabaseIndex(std::string_view index, std::string_view database) {
    if (index.size() < kHeaderSize ||
        reinterpret_cast<std::uintptr_t>(index.data()) % alignof(IndexedLine) != 0) {
        return std::nullopt;
    }
    Header header;
    std::memcpy(&header, index.data(), kHeaderSize);
    const std::uint64_t count = header.count;
    const std::uint64_t expected = kHeaderSize + count * (sizeof(IndexedLine) + sizeof(TypedKey)) +
                                   std::uint64_t{header.unplainCount} * 4;
    if (std::memcmp(header.signature, kSignature, sizeof kSignature) != 0 || header.version != kVersion ||
        header.databaseSize != database.size() || index.size() != expected || count > INT32_MAX) {
        return std::nullopt;
    }
    const char* at = index.data() + kHeaderSize;
    PreparedIndex prepared;
    prepared.lines = {reinterpret_cast<const IndexedLine*>(at), header.count};
    at += count * sizeof(IndexedLine);
    prepared.keys = {reinterpret_cast<const TypedKey*>(at), header.count};
    at += count * sizeof(TypedKey);
    prepared.unplain = {reinterpret_cast<const std::int32_t*>(at), header.unplainCount};

    prepared.bytes = database.size();
    std::int32_t previous = 0;
    for (const std::int32_t record : prepared.unplain) {
        if (record <= previous || record > static_cast<std::int32_t>(count)) {
            return std::nullopt;
        }
        previous = record;
    }
    return prepared;
}

}  // namespace chengyu
