// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The idiom record and the idiom table.
///
/// An idiom record is 13 GBK texts in a fixed order. The table holds the records in database order
/// and names each by its idiom index, its 1-based position; index 0 names no record (the idiom list's
/// no-match entry carries it). The table owns its records and each record owns its texts: appending
/// copies the texts into one buffer that belongs to that record alone, and releasing the table
/// releases every buffer.
///
/// Example:
///   IdiomTable table;
///   table.append(record);              // record.name == "阿党比周"
///   table.count() == 1;
///   table.record(1)->name == "阿党比周"; // a read-only view into the table
///   table.record(2) == std::nullopt;    // outside 1..count: no record, nothing read

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_arena.h"

namespace chengyu {

/// Number of fields in a record.
inline constexpr int kFieldCount = 13;

/// The 13 fields of an idiom, in database order. `Text` is `std::string` for a record that owns its
/// texts (the loader's working record) and `std::string_view` for a read-only view into the table.
template <typename Text>
struct BasicIdiomRecord {
    Text name;         ///< the idiom: 3 to 15 double-byte characters
    Text pinyin;       ///< reading with tone marks, syllables separated by two spaces
    Text explanation;  ///< meaning
    Text source;       ///< era, author, work and the passage
    Text example;      ///< example of use, "～" standing for the idiom
    Text initials;     ///< lower-case initials of the reading, used for matching only
    Text synonyms;     ///< idioms of like meaning, separated by "、"
    Text antonyms;     ///< idioms of opposite meaning, separated by "、"
    Text xiehouyu;     ///< first half of an allegorical saying whose answer is the idiom
    Text riddle;       ///< a riddle whose answer is the idiom
    Text usage;        ///< grammar and use
    Text english;      ///< English rendering, ASCII
    Text story;        ///< the story behind the idiom

    /// Field k, 0-based in database order (0 = name ... 12 = story).
    const Text& field(int k) const { return this->*kMembers[static_cast<std::size_t>(k)]; }
    Text& field(int k) { return this->*kMembers[static_cast<std::size_t>(k)]; }

private:
    static constexpr std::array<Text BasicIdiomRecord::*, kFieldCount> kMembers = {
        &BasicIdiomRecord::name,     &BasicIdiomRecord::pinyin,   &BasicIdiomRecord::explanation,
        &BasicIdiomRecord::source,   &BasicIdiomRecord::example,  &BasicIdiomRecord::initials,
        &BasicIdiomRecord::synonyms, &BasicIdiomRecord::antonyms, &BasicIdiomRecord::xiehouyu,
        &BasicIdiomRecord::riddle,   &BasicIdiomRecord::usage,    &BasicIdiomRecord::english,
        &BasicIdiomRecord::story};
};

/// A record that owns its 13 texts.
using IdiomRecord = BasicIdiomRecord<std::string>;
/// A read-only view of a record in the table; valid while the table lives and is not appended to.
using IdiomRecordView = BasicIdiomRecord<std::string_view>;

/// The in-memory table of idiom records, 1-based.
class IdiomTable {
public:
    IdiomTable() = default;
    IdiomTable(const IdiomTable&) = delete;
    IdiomTable& operator=(const IdiomTable&) = delete;
    IdiomTable(IdiomTable&&) = default;
    IdiomTable& operator=(IdiomTable&&) = default;

    /// Appends a new record holding copies of the 13 texts of `record`; its index is count() + 1.
    void append(const IdiomRecord& record);
    /// Appends a new record holding copies of `fields` (exactly 13 texts, in field order).
    void append(std::span<const std::string_view, kFieldCount> fields);

    /// The number of records.
    std::int32_t count() const { return static_cast<std::int32_t>(m_records.size()); }

    /// Record `index` (1..count()), or no record for any other index.
    std::optional<IdiomRecordView> record(std::int32_t index) const;

    /// The `name` and `initials` of record `index` (1..count()); the empty texts for any other index.
    /// The keyword scans read only these two fields of every record.
    std::string_view name(std::int32_t index) const {
        const char* buffer = find(index);
        return buffer == nullptr ? std::string_view() : std::string_view(buffer + kTextsAt, end(buffer, 0));
    }
    std::string_view initials(std::int32_t index) const {
        const char* buffer = find(index);
        if (buffer == nullptr) {
            return {};
        }
        const std::uint32_t begin = end(buffer, 0);
        return {buffer + kTextsAt + begin, end(buffer, 1) - begin};
    }

    /// A number that changes whenever records are appended or the table is cleared, so that what is
    /// derived from the records can tell that it is out of date.
    std::uint64_t revision() const { return m_revision; }

    /// Reserves room for `count` records in all, the new ones holding `textBytes` bytes of text.
    void reserve(std::int32_t count, std::size_t textBytes = 0);
    /// Releases every record and its texts; the table is then empty.
    void clear();

private:
    // Each record has one buffer of its own: where each of its 13 texts ends (13 32-bit offsets,
    // counted from the first text), then the texts back to back. The texts start with the name and
    // the initials, so a keyword scan reads one cache line per record.
    static constexpr std::size_t kTextsAt = kFieldCount * sizeof(std::uint32_t);
    static std::uint32_t end(const char* buffer, int slot) {
        std::uint32_t value;
        std::memcpy(&value, buffer + static_cast<std::size_t>(slot) * sizeof(std::uint32_t), sizeof value);
        return value;
    }
    const char* find(std::int32_t index) const {
        if (index < 1 || index > count()) {
            return nullptr;
        }
        return m_records[static_cast<std::size_t>(index - 1)];
    }

    std::unique_ptr<RecordArena> m_arena = std::make_unique<RecordArena>();
    std::vector<const char*> m_records;
    std::uint64_t m_revision = 0;
};

}  // namespace chengyu
