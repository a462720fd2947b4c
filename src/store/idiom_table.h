// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The idiom record and the idiom table.
///
/// An idiom record is 13 GBK texts in a fixed order. The table holds the records in database order
/// and names each by its idiom index, its 1-based position; index 0 names no record (the idiom list's
/// no-match entry carries it). The table owns its records and each record owns its texts: appending
/// copies the texts into one buffer that belongs to that record alone.
///
/// Example:
///   IdiomTable table;
///   table.append(record);              // record.name == "阿党比周"
///   table.count() == 1;
///   table.record(1)->name == "阿党比周"; // a read-only view into the table
///   table.record(2) == std::nullopt;    // outside 1..count: no record, nothing read

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
        const Stored* stored = find(index);
        return stored == nullptr ? std::string_view()
                                 : std::string_view(stored->bytes.get(), stored->ends[0]);
    }
    std::string_view initials(std::int32_t index) const {
        const Stored* stored = find(index);
        return stored == nullptr ? std::string_view()
                                 : std::string_view(stored->bytes.get() + stored->ends[0],
                                                    stored->ends[1] - stored->ends[0]);
    }

    /// Reserves room for `count` records.
    void reserve(std::int32_t count);
    /// Releases every record and its texts; the table is then empty.
    void clear();

private:
    // One record: one buffer holding its texts back to back, and where each text ends. The buffer
    // starts with the name and the initials so that a keyword scan reads one cache line per record.
    struct Stored {
        std::unique_ptr<char[]> bytes;
        std::array<std::uint32_t, kFieldCount> ends;  // in buffer order: name, initials, then the rest
    };
    std::string_view text(const Stored& stored, int bufferSlot) const;
    const Stored* find(std::int32_t index) const {
        if (index < 1 || index > count()) {
            return nullptr;
        }
        return &m_records[static_cast<std::size_t>(index - 1)];
    }

    std::vector<Stored> m_records;
};

/// The process-wide table. `createIdiomTable` makes it exist and empty, `releaseIdiomTable` releases
/// every record and the table. `idiomTable()` is valid between the two.
void createIdiomTable();
void releaseIdiomTable();
IdiomTable& idiomTable();

}  // namespace chengyu
