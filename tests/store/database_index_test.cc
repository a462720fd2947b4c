// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The prepared index gives exactly the table that loading the same bytes gives, and an index that
// does not belong to the bytes is refused rather than read.

#include "store/database_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/database.h"
#include "store/embedded_database.h"

namespace chengyu {
namespace {

// Every record's fields, the keys and the unplain records of both tables are the same.
void expectSameTables(const IdiomTable& expected, const IdiomTable& actual, const std::string& what) {
    ASSERT_EQ(actual.count(), expected.count()) << what;
    for (std::int32_t i = 1; i <= expected.count(); ++i) {
        for (int k = 0; k < kFieldCount; ++k) {
            ASSERT_EQ(actual.record(i)->field(k), expected.record(i)->field(k))
                << what << " record " << i << " field " << k;
        }
    }
    ASSERT_EQ(actual.typedKeys().size(), expected.typedKeys().size()) << what;
    for (std::size_t i = 0; i < expected.typedKeys().size(); ++i) {
        ASSERT_EQ(std::memcmp(&actual.typedKeys()[i], &expected.typedKeys()[i], sizeof(TypedKey)), 0)
            << what << " key " << i;
    }
    const std::vector<std::int32_t> unplainExpected(expected.unplainKeys().begin(),
                                                    expected.unplainKeys().end());
    const std::vector<std::int32_t> unplainActual(actual.unplainKeys().begin(), actual.unplainKeys().end());
    EXPECT_EQ(unplainActual, unplainExpected) << what;
}

// The index's bytes in memory aligned as the executable's block is.
std::vector<std::uint32_t> aligned(const std::string& index) {
    std::vector<std::uint32_t> words((index.size() + 3) / 4);
    if (!index.empty()) {
        std::memcpy(words.data(), index.data(), index.size());
    }
    return words;
}

std::string_view bytesOf(const std::vector<std::uint32_t>& words, std::size_t size) {
    return {reinterpret_cast<const char*>(words.data()), size};
}

// Random texts of separators, short lines, lines of more than 13 fields, NUL, and names whose keys
// are not plain (odd lead-range runs, long initials), as the loader's own test makes them.
TEST(DatabaseIndex, AdoptedTableIsTheLoadedOne) {
    const std::string alphabet[] = {"*",
                                    "\r\n",
                                    "\r",
                                    "\n",
                                    "a",
                                    "yxyyab",
                                    " ",
                                    "\xB0",
                                    "\xA1",
                                    "\x81\x40",
                                    "\xD2\xBB\xD0\xC4",
                                    "\xFE*",
                                    std::string(1, '\0')};
    std::uint32_t seed = 1213;
    const auto next = [&](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const std::uint32_t pieces = next(150);
        for (std::uint32_t i = 0; i < pieces; ++i) {
            text += next(10) == 0 ? std::string(next(30), '\xC4') : alphabet[next(std::size(alphabet))];
        }
        IdiomTable loaded;
        loadIdiomDatabase(loaded, text);
        const std::string index = prepareDatabaseIndex(text);
        const std::vector<std::uint32_t> words = aligned(index);
        const std::optional<PreparedIndex> prepared = readDatabaseIndex(bytesOf(words, index.size()), text);
        ASSERT_TRUE(prepared.has_value()) << round;
        IdiomTable adopted;
        adopted.adoptIndex(text.data(), *prepared);
        expectSameTables(loaded, adopted, "round " + std::to_string(round));
    }
}

// Appending to an adopted table keeps its records and adds the new one after them.
TEST(DatabaseIndex, AppendingAfterAdoptingKeepsTheRecords) {
    const std::string text = "\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2*y*m*s*e*yxyy\r\nab*c\r\n";  // 一心一意
    const std::string index = prepareDatabaseIndex(text);
    const std::vector<std::uint32_t> words = aligned(index);
    IdiomTable table;
    table.adoptIndex(text.data(), *readDatabaseIndex(bytesOf(words, index.size()), text));
    const std::uint64_t revision = table.revision();
    IdiomRecord added;
    added.name = "\xCD\xF2\xD6\xDA\xD2\xBB\xD0\xC4";  // 万众一心
    added.initials = "wzyx";
    table.append(added);

    IdiomTable expected;
    loadIdiomDatabase(expected, text);
    expected.append(added);
    expectSameTables(expected, table, "appended");
    EXPECT_NE(table.revision(), revision);
}

// Each way an index can fail to describe its bytes: refused, or, for a record beyond the bytes,
// read as nothing.
TEST(DatabaseIndex, RefusesAnIndexOfOtherBytes) {
    const std::string text = "ab*cd*ef\r\nxyz*w\r\n";
    const std::string good = prepareDatabaseIndex(text);
    struct Case {
        const char* what;
        std::string index;
        std::string database;
    };
    std::string wrongSignature = good;
    wrongSignature[0] = 'X';
    std::string wrongVersion = good;
    wrongVersion[4] = 2;
    std::string outside = good;
    const std::uint32_t farAway = 1000;
    std::memcpy(outside.data() + 32 + 56, &farAway, 4);  // the second line's start
    std::string fieldOutside = good;
    std::memcpy(fieldOutside.data() + 32 + 4 + 12 * 4, &farAway, 4);  // the first line's last field end
    const Case cases[] = {
        {"wrong signature", wrongSignature, text},
        {"other version", wrongVersion, text},
        {"truncated", good.substr(0, good.size() - 4), text},
        {"longer", good + std::string(4, '\0'), text},
        {"other database length", good, text + "x"},
        {"empty", "", text},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> words = aligned(c.index);
        EXPECT_FALSE(readDatabaseIndex(bytesOf(words, c.index.size()), c.database).has_value()) << c.what;
    }
    const std::vector<std::uint32_t> words = aligned(good);
    EXPECT_TRUE(readDatabaseIndex(bytesOf(words, good.size()), text).has_value());
    // A record said to lie beyond the bytes reads as empty texts; the others read as they are.
    const std::vector<std::uint32_t> lineOutside = aligned(outside);
    IdiomTable table;
    table.adoptIndex(text.data(), *readDatabaseIndex(bytesOf(lineOutside, outside.size()), text));
    EXPECT_EQ(table.record(2)->name, "");
    EXPECT_EQ(table.record(1)->name, "ab");
    const std::vector<std::uint32_t> lastFieldOutside = aligned(fieldOutside);
    table.adoptIndex(text.data(), *readDatabaseIndex(bytesOf(lastFieldOutside, fieldOutside.size()), text));
    EXPECT_EQ(table.record(1)->story, "");
    EXPECT_EQ(table.record(1)->explanation, "ef");
    EXPECT_EQ(table.record(2)->name, "xyz");
    // Appending takes the records in as ordinary ones: those beyond the bytes still read as they did,
    // not from past the bytes.
    for (const auto& [index, size] :
         {std::pair{&lineOutside, outside.size()}, std::pair{&lastFieldOutside, fieldOutside.size()}}) {
        IdiomTable appended;
        appended.adoptIndex(text.data(), *readDatabaseIndex(bytesOf(*index, size), text));
        std::vector<std::string> before;
        for (std::int32_t i = 1; i <= 2; ++i) {
            for (int k = 0; k < kFieldCount; ++k) {
                before.emplace_back(appended.record(i)->field(k));
            }
        }
        appended.append(IdiomRecord{});
        for (std::size_t at = 0; at < before.size(); ++at) {
            EXPECT_EQ(appended.record(static_cast<std::int32_t>(at / kFieldCount) + 1)
                          ->field(static_cast<int>(at % kFieldCount)),
                      before[at])
                << "record " << at / kFieldCount + 1 << " field " << at % kFieldCount;
        }
    }
    // One byte off the alignment the lines need.
    std::vector<std::uint32_t> shifted(words.size() + 1);
    std::memcpy(reinterpret_cast<char*>(shifted.data()) + 1, good.data(), good.size());
    EXPECT_FALSE(readDatabaseIndex({reinterpret_cast<const char*>(shifted.data()) + 1, good.size()}, text)
                     .has_value());
}

// An index that names records over empty bytes (whose memory may be no address at all): the table
// holds that many records, each of empty texts, and appending keeps them.
TEST(DatabaseIndex, RecordsOverEmptyBytesReadAsEmpty) {
    std::string index = prepareDatabaseIndex("ab*cd\r\nxyz*w\r\n");
    const std::uint64_t none = 0;
    std::memcpy(index.data() + 16, &none, sizeof none);  // the database length
    const std::vector<std::uint32_t> words = aligned(index);
    const std::optional<PreparedIndex> prepared = readDatabaseIndex(bytesOf(words, index.size()), {});
    ASSERT_TRUE(prepared.has_value());
    IdiomTable table;
    table.adoptIndex(nullptr, *prepared);
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.typedKeys().size(), 2U);
    EXPECT_EQ(table.record(2)->name, "");
    IdiomRecord added;
    added.name = "new";
    table.append(added);
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.record(1)->name, "");
    EXPECT_EQ(table.name(3), "new");
}

// The shipped database: the table the program and the companion get is the loaded one, and a build
// that can prepare the index carries it.
TEST(DatabaseIndex, EmbeddedDatabaseGivesTheLoadedTable) {
    IdiomTable loaded;
    loadIdiomDatabase(loaded, embeddedDatabase());
    IdiomTable owned;
    loadEmbeddedDatabase(owned);
    expectSameTables(loaded, owned, "loadEmbeddedDatabase");
    IdiomTable viewed;
    viewEmbeddedDatabase(viewed);
    expectSameTables(loaded, viewed, "viewEmbeddedDatabase");
    EXPECT_EQ(viewed.record(1)->name.data(), embeddedDatabase().data());
    EXPECT_NE(owned.record(1)->name.data(), embeddedDatabase().data());
    EXPECT_TRUE(embeddedIndex().has_value());
}

}  // namespace
}  // namespace chengyu
