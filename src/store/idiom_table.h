// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The idiom record and the idiom table.
///
/// An idiom record is 13 GBK texts in a fixed order. The table holds the records in database order
/// and names each by its idiom index, its 1-based position; index 0 names no record (the idiom list's
/// no-match entry carries it). The table owns its records' texts: appending a record copies its texts
/// into the table's memory, and the loader hands the table one copy of the whole database whose lines
/// become the records (each record's texts are byte ranges of that copy that no other record shares).
/// Releasing the table releases all of it.
///
/// Example:
///   IdiomTable table;
///   table.append(record);              // record.name == "阿党比周"
///   table.count() == 1;
///   table.record(1)->name == "阿党比周"; // a read-only view into the table
///   table.record(2) == std::nullopt;    // outside 1..count: no record, nothing read

#include <algorithm>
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

/// The leading bytes of a record's `name` and `initials`, packed so that the search as you type
/// reads 12 bytes per record from one array instead of each record's texts: the first 8 bytes of the
/// name and the first 4 of the initials, each padded with zero bytes where the text is shorter.
///   一心一意 / yxyy  ->  name "\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2", initials "yxyy"
///   a name of 3 characters (6 bytes)  ->  name bytes 6 and 7 are 0
struct TypedKey {
    char name[8];
    char initials[4];
};

/// A record as a prepared index holds it: where its line begins, counted from the start of the
/// database bytes, and where each of its fields ends, counted from the line's start.
struct IndexedLine {
    std::uint32_t start;
    std::array<std::uint32_t, kFieldCount> ends;
};

/// What the loader derives from the database bytes, prepared ahead (store/database_index.h): the
/// records' lines, their keys and the records whose keys are not plain, exactly as loading the same
/// bytes makes them.
struct PreparedIndex {
    std::span<const IndexedLine> lines;
    std::span<const TypedKey> keys;
    std::span<const std::int32_t> unplain;
    /// The length of the database bytes the lines lie in: a field said to reach beyond them is read
    /// as the empty text, so no index can make the table read outside the bytes.
    std::size_t bytes = 0;
};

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

    /// Copies `bytes` into the table's own memory, for `appendLine`, and returns the copy. With
    /// `copied`, it is called with each piece of `bytes` (1 MiB or less, in order) once that piece is
    /// copied, so that the caller may let the system drop what it no longer needs. Bytes that lie in a
    /// read-only part of the executable's file are not read at all: the copy is the table's private
    /// mapping of the same bytes of the file (`mapPrivateCopy`), whose pages the system fills as the
    /// records are read, and `copied` is not called.
    std::string_view ownCopy(std::string_view bytes, void (*copied)(std::string_view) = nullptr);
    /// Where the 13 fields of a database line end, counted from the line's first byte. Field 0 begins
    /// at the line's start and field k one byte (the separator) after field k - 1 ends; a field that
    /// the line lacks ends where the one before it ends, and is empty.
    using FieldEnds = std::array<std::uint32_t, kFieldCount>;
    /// Appends the record of the line at `line`, which lies in a copy made by `ownCopy`: no text is
    /// copied again.
    ///   copy = ownCopy("ab*c*d...");  appendLine(copy.data(), {2, 4, 6, ...})  // "ab", "c", "d", ...
    void appendLine(const char* line, const FieldEnds& ends);

    /// Makes a table without records hold the records of `index` over `base`, the database bytes it was
    /// prepared from, without walking them: the table reads the lines, keys and unplain records from
    /// `index`, whose memory and `base` must outlive it (`base` may be a copy made by `ownCopy`).
    /// Appending afterwards first takes the indexed records in as ordinary ones.
    ///   table.adoptIndex(table.ownCopy(bytes).data(), index)  // the same records as loading bytes
    void adoptIndex(const char* base, const PreparedIndex& index);

    /// The number of records.
    std::int32_t count() const {
        return static_cast<std::int32_t>(m_indexed ? m_index.lines.size() : m_records.size());
    }

    /// Record `index` (1..count()), or no record for any other index.
    std::optional<IdiomRecordView> record(std::int32_t index) const;

    /// The `name` and `initials` of record `index` (1..count()); the empty texts for any other index.
    /// The keyword scans read only these two fields of every record.
    std::string_view name(std::int32_t index) const { return text(index, 0); }
    std::string_view initials(std::int32_t index) const { return text(index, 5); }

    /// One key per record, record i at position i - 1.
    std::span<const TypedKey> typedKeys() const {
        return m_indexed ? m_index.keys : std::span<const TypedKey>(m_keys);
    }
    /// The records (idiom indexes, ascending) whose key does not show their prefixes plainly: the
    /// first 8 bytes of the name are not whole double-byte characters or hold a NUL byte, or the
    /// initials are longer than 4 bytes or hold a NUL byte or a byte of 0x80 and above. Every other
    /// record's name begins with double-byte characters (a shorter name has an even length) and its
    /// initials are at most 4 ASCII bytes, so its key, with the padding, tells both prefixes exactly.
    std::span<const std::int32_t> unplainKeys() const {
        return m_indexed ? m_index.unplain : std::span<const std::int32_t>(m_unplain);
    }

    /// A number that changes whenever records are appended or the table is cleared, so that what is
    /// derived from the records can tell that it is out of date.
    std::uint64_t revision() const { return m_revision; }

    /// Reserves room for `count` records in all; with `textBytes`, room for that many bytes of text
    /// appended with `append` too.
    void reserve(std::int32_t count, std::size_t textBytes = 0);
    /// Releases every record and its texts; the table is then empty.
    void clear();

private:
    // A record: where its line begins in the table's memory and where each of its fields ends.
    struct Line {
        const char* start;
        FieldEnds ends;
    };
    std::string_view text(std::int32_t index, int field) const {
        if (index < 1 || index > count()) {
            return {};
        }
        const auto at = static_cast<std::size_t>(index - 1);
        if (m_indexed) {
            return indexedText(m_indexBase, m_index, at, field);
        }
        const Line& line = m_records[at];
        return fieldOf(line.start, line.ends, field);
    }
    // Field `field` of the indexed record at position `at`; the empty text when it is said to reach
    // beyond the bytes.
    static std::string_view indexedText(const char* base, const PreparedIndex& index, std::size_t at,
                                        int field) {
        const IndexedLine& line = index.lines[at];
        const std::size_t end = line.start + std::size_t{line.ends[static_cast<std::size_t>(field)]};
        if (line.start > index.bytes || end > index.bytes) {
            return {};
        }
        return fieldOf(base + line.start, line.ends, field);
    }
    static std::string_view fieldOf(const char* start, const FieldEnds& ends, int field) {
        const auto k = static_cast<std::size_t>(field);
        const std::uint32_t end = ends[k];
        const std::uint32_t begin = k == 0 ? 0 : std::min(ends[k - 1] + 1, end);
        return {start + begin, end - begin};
    }
    // Takes the indexed records in as ordinary ones, before the table changes. A record with a field
    // said to reach beyond the bytes is copied as it read while indexed, so that it reads the same.
    void leaveIndex();
    // Lays `fields` out in the arena as a line would hold them.
    Line copyLine(std::span<const std::string_view, kFieldCount> fields);

    void addKey(std::string_view name, std::string_view initials);

    // The texts of every record: the loader's copies of the database and the appended records.
    std::unique_ptr<RecordArena> m_arena = std::make_unique<RecordArena>();
    std::vector<Line, LargeArrayAllocator<Line>> m_records;
    std::vector<TypedKey> m_keys;
    std::vector<std::int32_t> m_unplain;
    // Set while the table reads its records from a prepared index over the bytes at `m_indexBase`
    // (which may be null when those bytes are empty: the records then read as empty texts).
    bool m_indexed = false;
    const char* m_indexBase = nullptr;
    PreparedIndex m_index;
    std::uint64_t m_revision = 0;
};

}  // namespace chengyu
