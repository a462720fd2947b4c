// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system_pages.h"
#include "store/database.h"
#include "store/idiom_table.h"
#include "support/fixture.h"
#include "text/split.h"

namespace chengyu {
namespace {

// Bytes of this test program as the database block is in the programs: constant, several pages long,
// and bytes that the program changes as it runs.
constexpr std::array<char, 20'000> kConstantBlock = [] {
    std::array<char, 20'000> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>('a' + i * 7 % 26);
    }
    return bytes;
}();
char g_changedBlock[8192] = "as the file holds it";

// A mapped copy holds the block's bytes at an address of its own; bytes that the executable's file
// does not hold as they are now (the heap, writable data) are never mapped.
TEST(MappedCopy, OnlyConstantBytesOfTheExecutableAreMapped) {
    const std::string_view block(kConstantBlock.data(), kConstantBlock.size());
    for (const std::string_view part : {block, block.substr(4097, 3), block.substr(100, 9000)}) {
        const MappedCopy copy = mapPrivateCopy(part);
        ASSERT_NE(copy.data, nullptr) << part.size();
        EXPECT_NE(copy.data, part.data());
        EXPECT_EQ(std::string_view(copy.data, part.size()), part);
        releaseMappedCopy(copy.pages);
    }

    g_changedBlock[0] = 'A';
    const std::string heap(20'000, 'x');
    for (const std::string_view other : {std::string_view(g_changedBlock, sizeof g_changedBlock),
                                         std::string_view(heap), std::string_view()}) {
        EXPECT_EQ(mapPrivateCopy(other).data, nullptr) << other.size();
    }
}

TEST(IdiomTable, OneBasedAndSafeOutsideRange) {
    IdiomTable table;
    EXPECT_EQ(table.count(), 0);
    EXPECT_FALSE(table.record(1).has_value());
    // Texts built first and moved in: GCC 12 at -O3 warns falsely (-Wrestrict) about assigning
    // string literals here.
    IdiomRecord r;
    r.name = std::string("\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2");
    r.initials = std::string("yxyy");
    r.story = std::string(" ");
    table.append(r);
    r.name = std::string("x");
    table.append(r);
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.record(1)->name, "\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2");
    EXPECT_EQ(table.record(1)->initials, "yxyy");
    EXPECT_EQ(table.record(1)->story, " ");
    EXPECT_EQ(table.record(1)->pinyin, "");
    EXPECT_EQ(table.record(2)->name, "x");  // append copied: changing r did not change record 1
    for (std::int32_t bad : {0, -1, 3, INT32_MIN, INT32_MAX}) {
        EXPECT_FALSE(table.record(bad).has_value()) << bad;
        EXPECT_EQ(table.name(bad), "") << bad;
        EXPECT_EQ(table.initials(bad), "") << bad;
    }
    EXPECT_EQ(table.name(2), "x");
    EXPECT_EQ(table.initials(2), "yxyy");
}

TEST(IdiomTable, RecordsSpanningManyBlocksKeepTheirTexts) {
    // No reservation: the records fill block after block, one of them larger than any block.
    IdiomTable table;
    const std::string large(200'000, 'x');
    const int records = 20'000;
    for (int i = 0; i < records; ++i) {
        IdiomRecord r;
        r.name = std::to_string(i);
        r.initials = "abc";
        r.story = i == records / 2 ? large : std::string(static_cast<std::size_t>(i % 97), 's');
        table.append(r);
    }
    ASSERT_EQ(table.count(), records);
    for (int i = 0; i < records; ++i) {
        const auto r = table.record(i + 1);
        ASSERT_EQ(r->name, std::to_string(i));
        ASSERT_EQ(r->initials, "abc");
        ASSERT_EQ(r->story.size(), i == records / 2 ? large.size() : static_cast<std::size_t>(i % 97));
    }
    table.clear();
    EXPECT_EQ(table.count(), 0);
    EXPECT_FALSE(table.record(1).has_value());
}

TEST(Loader, LinesAndFields) {
    const std::string full = "n*p*x*s*e*i*sy*an*xh*ri*us*en*st";
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t records;
    };
    const Case cases[] = {
        {"final CR LF", full + "\r\n" + full + "\r\n", 2},
        {"no final CR LF", full + "\r\n" + full, 2},
        {"empty block", "", 0},
        {"lone LF is not a line end", full + "\n" + full + "\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdiomTable table;
        loadIdiomDatabase(table, c.bytes);
        ASSERT_EQ(table.count(), c.records);
        if (c.records > 0) {
            auto r = table.record(1);
            EXPECT_EQ(r->name, "n");
            EXPECT_EQ(r->initials, "i");
            EXPECT_EQ(r->english, "en");
            EXPECT_EQ(r->story, c.records == 1 ? "st\nn" : "st");
        }
    }
}

TEST(Loader, FewerAndMoreFieldsEmptyLinesAndNul) {
    using namespace std::string_literals;
    const std::string bytes =
        "a*b*c*d*e*f*g*h*i*j*k*l*m*extra*more\r\n"  // more than 13: the rest is ignored
        "x*y\r\n"                                   // fewer: the missing fields are empty
        "\r\n"                                      // an empty line: a record of empty fields
        " * * * * * * * * * * * * \r\n"             // single spaces stay single spaces
        "q*r\0s*t\r\n"s;                            // NUL: nothing after it is loaded
    IdiomTable table;
    loadIdiomDatabase(table, bytes);
    ASSERT_EQ(table.count(), 5);
    EXPECT_EQ(table.record(1)->story, "m");
    EXPECT_EQ(table.record(2)->name, "x");
    EXPECT_EQ(table.record(2)->pinyin, "y");
    EXPECT_EQ(table.record(2)->explanation, "");
    EXPECT_EQ(table.record(2)->story, "");
    EXPECT_EQ(table.record(3)->name, "");
    for (int k = 0; k < kFieldCount; ++k) {
        EXPECT_EQ(table.record(4)->field(k), " ") << k;
    }
    EXPECT_EQ(table.record(5)->name, "q");
    EXPECT_EQ(table.record(5)->pinyin, "r");
}

TEST(Loader, UserDefinedCodesKeptByteForByte) {
    // F8 A1 and A3 80 are user-defined codes that a strict decoder rejects; FE FE likewise.
    const std::string name = "\xF8\xA1\xA3\x80\xFE\xFE";
    IdiomTable table;
    loadIdiomDatabase(table, name + "*\xA8\xA1*e* * *aaa* * * * * * * \r\n");
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.record(1)->name, name);
    EXPECT_EQ(table.record(1)->pinyin, "\xA8\xA1");
    EXPECT_EQ(table.record(1)->initials, "aaa");
}

TEST(Loader, LoneLeadByteAtTheEnd) {
    IdiomTable table;
    loadIdiomDatabase(table, "a*b\r\nc*\xD2");
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.record(2)->pinyin, "\xD2");
}

TEST(Loader, FixtureDatabase) {
    const std::string bytes = test::fixtureBytes();
    ASSERT_FALSE(bytes.empty());
    IdiomTable table;
    loadIdiomDatabase(table, bytes);
    EXPECT_EQ(table.count(), std::count(bytes.begin(), bytes.end(), '\n'));
    EXPECT_EQ(table.record(1)->name, "\xB0\xA2\xB5\xB3\xB1\xC8\xD6\xDC");  // 阿党比周
    EXPECT_EQ(table.record(1)->initials, "edbz");
}

// The loader, copying or reading in place, against splitting into lines at CR LF and each line into
// fields at "*", on random texts made of separators and of runs of lead-range bytes that cross the
// loader's 64-byte blocks: a "*", CR or LF after an odd run is the second byte of a character.
TEST(Loader, CutsAsSplittingLinesThenFieldsWould) {
    const std::string alphabet[] = {"*", "\r\n", "\r", "\n", "a", " ", "\xB0", "\xA1", "\x81\x40", "\xFE*"};
    std::uint32_t seed = 20261213;
    const auto next = [&](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const std::uint32_t pieces = next(120);
        for (std::uint32_t i = 0; i < pieces; ++i) {
            if (next(8) == 0) {
                text.append(next(140), '\xC4');  // a long run of lead-range bytes, odd or even
            } else {
                text += alphabet[next(std::size(alphabet))];
            }
        }
        IdiomTable copied;
        IdiomTable viewed;
        loadIdiomDatabase(copied, text);
        viewIdiomDatabase(viewed, text);
        const std::vector<std::string> lines = splitText(text, "\r\n");
        ASSERT_EQ(copied.count(), static_cast<std::int32_t>(lines.size())) << round;
        ASSERT_EQ(viewed.count(), copied.count()) << round;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::vector<std::string> fields = splitText(lines[i], "*");
            const auto index = static_cast<std::int32_t>(i + 1);
            for (int k = 0; k < kFieldCount; ++k) {
                const std::string expected =
                    static_cast<std::size_t>(k) < fields.size() ? fields[static_cast<std::size_t>(k)] : "";
                ASSERT_EQ(copied.record(index)->field(k), expected)
                    << round << " line " << i << " field " << k;
                ASSERT_EQ(viewed.record(index)->field(k), expected)
                    << round << " line " << i << " field " << k;
            }
        }
    }
}

}  // namespace
}  // namespace chengyu
