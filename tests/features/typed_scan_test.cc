// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The search as you type over the table's packed keys lists exactly the records that the match
// text rule accepts. Each test runs the scan and `TypedKeywordMatcher` on every record side by side,
// for every keyword cut out of the records' own name and initials joined (so every way a keyword can
// meet the match text comes up) and a few that no record shows.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "features/features.h"
#include "store/database.h"
#include "store/embedded_database.h"

namespace chengyu {
namespace {

using Indexes = std::vector<std::int32_t>;

Indexes scanned(const IdiomTable& table, std::string_view keyword) {
    Indexes found;
    TypedKeywordScan(keyword).run(table, [&](std::int32_t i) { found.push_back(i); });
    return found;
}

Indexes matched(const IdiomTable& table, std::string_view keyword) {
    Indexes found;
    const TypedKeywordMatcher matches(keyword);
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        if (matches(table.name(i), table.initials(i))) {
            found.push_back(i);
        }
    }
    return found;
}

// Every piece of up to `longest` bytes of each sampled record's name followed by its initials, and
// keywords that no record shows: a trailing lead byte, upper case, a NUL, a fifth letter.
std::set<std::string> keywordsFrom(const IdiomTable& table, const Indexes& sample, std::size_t longest) {
    std::set<std::string> keywords = {
        "Y", "yxyyy", std::string("y\0", 2), std::string("\xD2\xBB\0x", 4), "\xD2", "\xD2\xBB\xD0",
        "1", " y"};
    for (const std::int32_t i : sample) {
        const std::string joined = std::string(table.name(i)) + std::string(table.initials(i));
        for (std::size_t from = 0; from < joined.size(); ++from) {
            for (std::size_t length = 1; length <= longest && from + length <= joined.size(); ++length) {
                keywords.insert(joined.substr(from, length));
            }
        }
    }
    return keywords;
}

// Records whose keys cannot tell their prefixes plainly, beside plain ones: names of one, three and
// five characters, a name with ASCII letters or a lone lead byte, odd lengths, a NUL in the name,
// initials that are long, empty or not ASCII. GBK: 一 D2 BB, 心 D0 C4, 意 D2 E2, 万 CD F2.
TEST(TypedKeywordScan, ListsWhatTheMatchTextRuleListsOnUnusualRecords) {
    struct Record {
        std::string name;
        std::string initials;
    };
    const std::vector<Record> records = {
        {"\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2", "yxyy"},                   // 一心一意, plain
        {"\xD2\xBB\xD0\xC4\xD2\xBB", "yxy"},                            // 一心一, short and plain
        {"\xD0\xC4", "x"},                                              // 心
        {"\xCD\xF2\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2", "wyxyy"},          // 万一心一意, initials of 5
        {"\xD2\xBByx\xD2\xBB", "yxyy"},                                 // 一yx一: letters in the name
        {"\xD2\xBB\xD0", "yx"},                                         // a lone lead byte at the end
        {"a\xD2\xBB\xD0\xC4", "ayx"},                                   // odd start
        {std::string("\xD2\xBB\0\xC4", 4), "yx"},                       // a NUL in the name
        {"\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2", std::string("y\0yy", 4)},  // a NUL in the initials
        {"\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2", "\xD2\xBB"},               // initials not ASCII
        {"\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2", ""},                       // no initials
        {"", "yxyy"},                                                   // no name
        {"\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2\xD0\xC4", "yxyx"},           // 一心一意心, plain
        {"\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2", "yxyy"},                   // the first again
    };
    IdiomTable table;
    Indexes all;
    for (const Record& r : records) {
        std::array<std::string_view, kFieldCount> fields{};
        fields[0] = r.name;
        fields[5] = r.initials;
        table.append(std::span<const std::string_view, kFieldCount>(fields));
        all.push_back(table.count());
    }
    EXPECT_EQ(table.unplainKeys().size(), 7u);

    for (const std::string& keyword : keywordsFrom(table, all, 12)) {
        EXPECT_EQ(scanned(table, keyword), matched(table, keyword))
            << "keyword of " << keyword.size() << " bytes";
    }
}

// On the shipped database, for the keywords cut from a spread of records: the same lists, and the
// lists the user knows (yxyy: 一心一意 and 一薰一莸).
TEST(TypedKeywordScan, ListsWhatTheMatchTextRuleListsOnTheShippedDatabase) {
    IdiomTable table;
    loadIdiomDatabase(table, embeddedDatabase());
    Indexes sample;
    for (std::int32_t i = 1; i <= table.count(); i += table.count() / 6) {
        sample.push_back(i);
    }
    sample.push_back(table.count());
    const std::set<std::string> keywords = keywordsFrom(table, sample, 10);
    for (const std::string& keyword : keywords) {
        EXPECT_EQ(scanned(table, keyword), matched(table, keyword))
            << "keyword of " << keyword.size() << " bytes";
    }

    const Indexes yxyy = scanned(table, "yxyy");
    ASSERT_FALSE(yxyy.empty());
    std::set<std::string_view> names;
    for (const std::int32_t i : yxyy) {
        names.insert(table.name(i));
    }
    EXPECT_TRUE(names.count("\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2"));  // 一心一意
    EXPECT_TRUE(names.count("\xD2\xBB\xDE\xB9\xD2\xBB\xDD\xB5"));  // 一薰一莸
}

}  // namespace
}  // namespace chengyu
