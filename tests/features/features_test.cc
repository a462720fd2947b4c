// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The handlers driven through the in-memory view over the small fixture database
// (tests/data/fixture.txt), whose records are chosen to show each matching rule.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "features/features.h"
#include "store/database.h"
#include "support/fixture.h"
#include "support/gbk_literal.h"
#include "view/memory_view.h"

namespace chengyu {
namespace {

using testdata::gbk;
using Indexes = std::vector<std::int32_t>;

// Fixture idiom indexes.
enum : std::int32_t {
    kAdbz = 1,  // 阿党比周 edbz
    kAcsg,      // 安常守故 acsg
    kAjly,      // 安居乐业 ajly, every shown field filled
    kAyxz,      // 安营下寨 ayxz
    kYxyy,      // 一心一意 yxyy
    kYxyy2,     // 一薰一莸 yxyy
    kWzyx,      // 万众一心 wzyx
    kYxby,      // 言行不一 yxby
    kYfwy,      // 以防万一 yfwy
    kYxbb,      // 野心勃勃 yxbb
    kYqff,      // 意气风发 yqff
    kFygd,      // 发扬光大 fygd
    kJyqj,      // 精益求精 jyqj
    kNxnd,      // 难兄难弟 nxnd
    kNxnd2,     // 难兄难弟 nxnd, the other reading
    kXxxy,      // 心心相印 xxxy
    kDgws,      // 大公无私 dgws, spaces around and blank-by-full-width-space fields
    kFixtureCount = kDgws,
};

class FeaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::loadFixture(table);
        ASSERT_EQ(table.count(), kFixtureCount);
        events.features = &features;
        view.setEvents(&events);
    }

    // Counts the handler runs and forwards them to the features.
    struct CountingEvents : MainWindowEvents {
        DictionaryFeatures* features = nullptr;
        int keywordChanged = 0;
        int selected = 0;
        void onKeywordChanged() override { ++keywordChanged, features->onKeywordChanged(); }
        void onSearchClicked() override { features->onSearchClicked(); }
        void onClearClicked() override { features->onClearClicked(); }
        void onIdiomSelected() override { ++selected, features->onIdiomSelected(); }
        void onIdiomDoubleClicked() override { features->onIdiomDoubleClicked(); }
    };

    Indexes listedValues() const {
        Indexes values;
        for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
            values.push_back(view.listItemValue(p));
            // Every entry but the no-match one shows the name of the record its value names.
            if (view.listItemValue(p) != 0) {
                EXPECT_EQ(view.listItemText(p), table.name(view.listItemValue(p)));
            }
        }
        return values;
    }

    bool showsNoMatchOnly() const {
        return view.listItemCount() == 1 && view.listItemText(0) == kNoMatchText &&
               view.listItemValue(0) == 0 && !view.listEnabled();
    }

    std::string detailOf(std::int32_t index) const { return composeDetail(*table.record(index)); }

    IdiomTable table;
    MemoryView view;
    DictionaryFeatures features{view, table};
    CountingEvents events;
};

TEST_F(FeaturesTest, SearchAsYouTypeLists) {
    struct Case {
        const char* keyword;  // UTF-8, turned into GBK
        Indexes expected;     // empty: the no-match entry
    };
    const Case cases[] = {
        {"y", {kYxyy, kYxyy2, kYxby, kYfwy, kYxbb, kYqff}},
        {"yx", {kYxyy, kYxyy2, kYxby, kYxbb}},
        {"yxyy", {kYxyy, kYxyy2}},
        {"yxyyy", {}},  // no record has five initials
        {"Y", {}},      // no case folding
        {"YX", {}},
        {" y", {}},  // no trimming
        {"y ", {}},
        {"安", {kAcsg, kAjly, kAyxz}},
        {"难兄难弟", {kNxnd, kNxnd2}},  // a name stored twice: both records, own indexes
        {"心yx", {kYxyy, kYxbb}},       // second character 心, initials beginning yx
        {"一y", {}},                    // odd length holding a character
        {"y一", {}},
        {"心y", {}},                 // characters followed by an odd number of letters
        {"一心一意一心一意一", {}},  // longer than every idiom
        {"i", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        view.setBoxText(Box::content, "kept");
        view.setBoxText(Box::chain, "chain");
        view.typeKeyword(gbk(c.keyword));
        if (c.expected.empty()) {
            EXPECT_TRUE(showsNoMatchOnly());
        } else {
            EXPECT_TRUE(view.listEnabled());
            EXPECT_EQ(listedValues(), c.expected);
            EXPECT_EQ(view.listSelectedIndex(), -1);
            EXPECT_EQ(view.boxText(Box::content), "kept");
        }
        EXPECT_EQ(view.boxText(Box::chain), "chain");  // a non-empty keyword keeps the chain
    }
}

TEST_F(FeaturesTest, KeywordEndingInALeadByteMatchesNothing) {
    for (std::string keyword : {gbk("一") + "\xD0", std::string("y\xD0"), std::string("\xD2")}) {
        view.typeKeyword(keyword);
        EXPECT_TRUE(showsNoMatchOnly()) << ::testing::PrintToString(keyword);
    }
}

TEST_F(FeaturesTest, SingleMatchIsSelectedAndShownOnce) {
    events.selected = 0;
    view.typeKeyword(gbk("一心"));
    EXPECT_EQ(listedValues(), Indexes{kYxyy});
    EXPECT_EQ(view.listSelectedIndex(), 0);
    EXPECT_EQ(view.boxText(Box::content), detailOf(kYxyy));
    EXPECT_EQ(events.selected, 0);  // shown by a direct call, not by a selection event
}

TEST_F(FeaturesTest, EmptyKeywordEmptiesContentAndChain) {
    view.typeKeyword("y");
    view.setBoxText(Box::content, "content");
    view.setBoxText(Box::chain, "chain");
    view.typeKeyword("");
    EXPECT_TRUE(showsNoMatchOnly());
    EXPECT_EQ(view.boxText(Box::content), "");
    EXPECT_EQ(view.boxText(Box::chain), "");
    view.typeKeyword("y");  // the next keystroke enables the list again
    EXPECT_TRUE(view.listEnabled());
    EXPECT_EQ(view.listItemCount(), 6);
}

TEST_F(FeaturesTest, ContainmentSearchLists) {
    struct Case {
        std::string keyword;
        Indexes expected;
    };
    Indexes all;
    for (std::int32_t i = 1; i <= kFixtureCount; ++i) {
        all.push_back(i);
    }
    const Case cases[] = {
        {"", all},
        {"yx", {kAyxz, kYxyy, kYxyy2, kWzyx, kYxby, kYxbb}},
        {gbk("一心"), {kYxyy, kWzyx}},
        {gbk("意y"), {kYxyy}},  // ends with 意, initials begin with y
        {gbk("一y"), {kYxby, kYfwy}},
        {gbk("心yx"), {}},                     // no name ends with 心 while its initials begin yx
        {gbk("一") + "\xD0", {kYxyy, kWzyx}},  // 一 followed by a character whose first byte is D0
        {"Y", {}},
        {"1", {}},
        {"y ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keyword));
        view.setBoxText(Box::keyword,
                        c.keyword);  // searches as typed first; the empty keyword empties both boxes
        view.setBoxText(Box::chain, "chain");
        view.setBoxText(Box::content, "content");
        view.clickSearch();
        EXPECT_TRUE(view.listEnabled());
        EXPECT_EQ(listedValues(), c.expected);  // never the no-match entry
        EXPECT_EQ(view.listSelectedIndex(), -1);
        EXPECT_EQ(view.boxText(Box::content), "");
        EXPECT_EQ(view.boxText(Box::chain), "chain");
        EXPECT_EQ(view.boxText(Box::keyword), c.keyword);
    }
}

TEST_F(FeaturesTest, DetailShowsTitleAndNonBlankSectionsInOrder) {
    const IdiomRecordView r = *table.record(kAjly);
    const std::string expected =
        gbk("【") + std::string(r.name) + gbk("】") + "\r\n" +         //
        "\r\n\r\n" + gbk("{拼音]") + "\r\n" + std::string(r.pinyin) +  //
        "\r\n\r\n" + gbk("{解释]") + "\r\n" + std::string(r.explanation) + "\r\n\r\n" + gbk("{出处]") +
        "\r\n" + std::string(r.source) + "\r\n\r\n" + gbk("{示例]") + "\r\n" + std::string(r.example) +
        "\r\n\r\n" + gbk("{近义词]") + "\r\n" + std::string(r.synonyms) + "\r\n\r\n" + gbk("{反义词]") +
        "\r\n" + std::string(r.antonyms) + "\r\n\r\n" + gbk("{歇后语]") + "\r\n" + std::string(r.xiehouyu) +
        "\r\n\r\n" + gbk("{灯谜面]") + "\r\n" + std::string(r.riddle) + "\r\n\r\n" + gbk("{用法]") + "\r\n" +
        std::string(r.usage) + "\r\n\r\n" + gbk("{英文]") + "\r\n" + std::string(r.english) + "\r\n\r\n" +
        gbk("{故事]") + "\r\n" + std::string(r.story);
    view.typeKeyword("ajly");
    EXPECT_EQ(view.boxText(Box::content), expected);
    EXPECT_EQ(view.boxText(Box::content).find("ajly"), std::string::npos);  // initials never shown
}

TEST_F(FeaturesTest, DetailLeavesOutBlankFieldsAndKeepsSpacesAsStored) {
    // 大公无私: example " ～ 的精神。 " keeps its spaces; synonyms (a full-width space) and antonyms
    // (spaces and a full-width space) are blank, as are the fields of one space.
    const std::string expected =
        gbk("【大公无私】\r\n\r\n\r\n{拼音]\r\ndà  gōng  wú  sī\r\n\r\n{解释]\r\n"
            "指办事公正，没有私心。\r\n\r\n{出处]\r\n清·龚自珍\r\n\r\n{示例]\r\n ～ 的精神。 ");
    EXPECT_EQ(detailOf(kDgws), expected);

    // 一心一意: allegorical saying and story blank: nine sections.
    const std::string yxyy = detailOf(kYxyy);
    EXPECT_EQ(yxyy.find(gbk("{歇后语]")), std::string::npos);
    EXPECT_EQ(yxyy.find(gbk("{故事]")), std::string::npos);
    std::size_t sections = 0;
    for (std::size_t at = yxyy.find("\r\n\r\n{"); at != std::string::npos;
         at = yxyy.find("\r\n\r\n{", at + 1)) {
        ++sections;
    }
    EXPECT_EQ(sections, 9u);
}

TEST_F(FeaturesTest, SelectionShowsItsOwnRecordAndReplacesTheText) {
    view.typeKeyword(gbk("难兄难弟"));
    view.selectEntry(1);
    EXPECT_EQ(view.boxText(Box::content), detailOf(kNxnd2));
    view.selectEntry(0);
    EXPECT_EQ(view.boxText(Box::content), detailOf(kNxnd));
    EXPECT_NE(detailOf(kNxnd), detailOf(kNxnd2));
}

TEST_F(FeaturesTest, ItemValueOutsideTheTableLeavesTheContentBox) {
    for (std::int32_t value : {0, -1, kFixtureCount + 1, INT32_MAX}) {
        view.listClear();
        view.listAddItem("x", value);
        view.setListSelectedIndex(0);
        view.setBoxText(Box::content, "unchanged");
        features.onIdiomSelected();
        EXPECT_EQ(view.boxText(Box::content), "unchanged") << value;
    }
    view.listClear();  // nothing selected: listItemValue gives -1
    features.onIdiomSelected();
    EXPECT_EQ(view.boxText(Box::content), "unchanged");
}

std::int32_t positionOf(const MemoryView& view, std::int32_t value) {
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        if (view.listItemValue(p) == value) {
            return p;
        }
    }
    return -1;
}

TEST_F(FeaturesTest, ChainingAppendsFittingIdiomsAndListsWhatComesNext) {
    view.typeKeyword("y");
    view.doubleClick(positionOf(view, kYxyy));
    EXPECT_EQ(view.boxText(Box::chain), gbk("一心一意"));
    EXPECT_EQ(view.boxText(Box::keyword), gbk("意"));
    // Only 意气风发 begins with 意: it is selected and shown.
    EXPECT_EQ(listedValues(), Indexes{kYqff});
    EXPECT_EQ(view.boxText(Box::content), detailOf(kYqff));

    view.doubleClick(0);
    EXPECT_EQ(view.boxText(Box::chain), gbk("一心一意--→ 意气风发"));
    EXPECT_EQ(view.boxText(Box::keyword), gbk("发"));
    view.doubleClick(0);
    EXPECT_EQ(view.boxText(Box::chain), gbk("一心一意--→ 意气风发--→ 发扬光大"));
    EXPECT_EQ(listedValues(), Indexes{kDgws});
}

TEST_F(FeaturesTest, ChainingRestartsOnIdiomsThatDoNotFit) {
    struct Case {
        const char* chain;
        const char* clicked;
        const char* expected;
    };
    const Case cases[] = {
        {"一心一意", "安居乐业", "安居乐业"},              // does not fit: a new chain
        {"精益求精", "精益求精", "精益求精--→ 精益求精"},  // chains onto itself
        {"一心一意", "一心一意", "一心一意"},              // ends differently than it begins: restarts
        {"  ", "安居乐业", "安居乐业"},                    // a chain of spaces is not empty, and fits nothing
        {"", "难兄难弟", "难兄难弟"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        view.setBoxText(Box::chain, gbk(c.chain));
        view.typeKeyword(gbk(c.clicked));
        view.doubleClick(0);
        EXPECT_EQ(view.boxText(Box::chain), gbk(c.expected));
    }
}

TEST_F(FeaturesTest, DoubleClickOnNoEntryWithNoneSelectedEmptiesEverything) {
    view.setBoxText(Box::chain, gbk("一心一意"));
    view.setBoxText(Box::content, "content");
    view.doubleClick(-1);  // an empty list at start-up
    EXPECT_EQ(view.boxText(Box::chain), "");
    EXPECT_EQ(view.boxText(Box::keyword), "");
    EXPECT_EQ(view.boxText(Box::content), "");
    EXPECT_TRUE(showsNoMatchOnly());
}

TEST_F(FeaturesTest, DoubleClickBelowTheEntriesChainsTheSelectedOne) {
    view.typeKeyword("y");
    view.selectEntry(positionOf(view, kYxyy));
    view.doubleClick(100);
    EXPECT_EQ(view.boxText(Box::chain), gbk("一心一意"));
}

TEST_F(FeaturesTest, LongChainsKeepTheirNewestLinks) {
    const std::string name = gbk("精益求精");
    view.typeKeyword("jyqj");
    for (int i = 0; i < 10000; ++i) {
        view.doubleClick(0);
        ASSERT_LE(view.boxText(Box::chain).size(), static_cast<std::size_t>(kMaxChainBytes));
    }
    const std::string chain = view.boxText(Box::chain);
    EXPECT_GT(chain.size(),
              static_cast<std::size_t>(kMaxChainBytes) - 2 * (name.size() + kChainSeparator.size()));
    // Whole links only: it still starts and ends with the idiom, and every link is the idiom.
    for (std::string_view rest = chain;;) {
        ASSERT_EQ(rest.substr(0, name.size()), name);
        rest.remove_prefix(name.size());
        if (rest.empty()) {
            break;
        }
        ASSERT_EQ(rest.substr(0, kChainSeparator.size()), kChainSeparator);
        rest.remove_prefix(kChainSeparator.size());
    }
}

TEST_F(FeaturesTest, ClearEmptiesTheThreeBoxes) {
    for (bool keywordAlreadyEmpty : {false, true}) {
        if (!keywordAlreadyEmpty) {
            view.typeKeyword("y");
        }
        view.setBoxText(Box::content, "content");
        view.setBoxText(Box::chain, "chain");
        events.keywordChanged = 0;
        view.clickClear();
        EXPECT_EQ(events.keywordChanged, 1);  // every write of the keyword box searches
        EXPECT_EQ(view.boxText(Box::keyword), "");
        EXPECT_EQ(view.boxText(Box::content), "");
        EXPECT_EQ(view.boxText(Box::chain), "");
        EXPECT_TRUE(showsNoMatchOnly());
    }
}

// Bad input that a user can type or paste: every row must end in a state the features can leave the
// window in, quickly and without reading outside any text.
TEST_F(FeaturesTest, BadKeywordsMatchNothing) {
    struct Case {
        const char* what;
        std::string keyword;
    };
    const Case cases[] = {
        {"a pasted megabyte", std::string(1 << 20, 'y')},
        {"a pasted megabyte of characters",
         [] {
             std::string s;
             for (int i = 0; i < (1 << 19); ++i) {
                 s += "\xD2\xBB";
             }
             return s;
         }()},
        {"control characters", std::string("y\tx\x01\x7F", 5)},
        {"a lone lead byte", "\xFF"},
        {"a question mark for an unrepresentable character", "?"},
        {"line breaks", "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.typeKeyword(c.keyword);
        EXPECT_TRUE(showsNoMatchOnly());
        view.clickSearch();
        EXPECT_EQ(view.listItemCount(), 0);
        EXPECT_TRUE(view.listEnabled());
    }
}

// A database with empty lines, short lines, NUL and a lone lead byte still gives records the
// handlers can list, show and chain without reading outside them.
TEST(FeaturesOnBadDatabase, HandlersStayWithinTheRecords) {
    using namespace std::string_literals;
    IdiomTable table;
    loadIdiomDatabase(table,
                      "\r\n"            // an empty line: a record of empty fields
                      "\xD2\xBB*p\r\n"  // 一 with only two fields
                      "\xD2*\r\n"       // a lone lead byte as the name
                      "ab*c*d*e*f*g*h*i*j*k*l*m*n*o\r\n"
                      "\xD2\xBB\xD0\xC4*x\0tail"s);  // NUL: the rest is not loaded
    ASSERT_EQ(table.count(), 5);
    MemoryView view;
    DictionaryFeatures features(view, table);
    view.setEvents(&features);

    // The empty keyword is found in every non-empty search text: every record but the empty line's.
    view.clickSearch();
    ASSERT_EQ(view.listItemCount(), 4);
    EXPECT_EQ(view.listItemValue(0), 2);
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        view.selectEntry(p);
        EXPECT_EQ(view.boxText(Box::content).substr(0, 2), "\xA1\xBE");  // 【, then the name as stored
        view.doubleClick(p);
    }
    view.typeKeyword("\xD2\xBB");
    EXPECT_EQ(view.listItemCount(), 2);
    // One lead byte is an odd keyword, sought in the initials only: the record named by that lone
    // byte does not match it.
    view.typeKeyword("\xD2");
    EXPECT_EQ(view.listItemCount(), 1);
    EXPECT_FALSE(view.listEnabled());
}

// Ctrl+R: one idiom in the list, selected and shown, the same one for the same seed; the keyword and
// the chain stay.
TEST_F(FeaturesTest, RandomIdiomIsListedSelectedAndShown) {
    view.typeKeyword("yx");
    view.setBoxText(Box::chain, "chain");
    for (const std::uint64_t seed : {0u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        features.showRandomIdiom(seed);
        const std::int32_t index = pickIdiomIndex(seed, kFixtureCount);
        EXPECT_EQ(listedValues(), Indexes{index});
        EXPECT_EQ(view.listSelectedIndex(), 0);
        EXPECT_TRUE(view.listEnabled());
        EXPECT_EQ(view.boxText(Box::content), detailOf(index));
        EXPECT_EQ(view.boxText(Box::keyword), "yx");
        EXPECT_EQ(view.boxText(Box::chain), "chain");
        EXPECT_EQ(features.history().current(), index);
    }
    std::set<std::int32_t> picked;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const std::int32_t index = pickIdiomIndex(seed, kFixtureCount);
        ASSERT_GE(index, 1);
        ASSERT_LE(index, kFixtureCount);
        picked.insert(index);
    }
    EXPECT_EQ(picked.size(), static_cast<std::size_t>(kFixtureCount));  // every idiom can come up

    IdiomTable empty;
    MemoryView emptyView;
    DictionaryFeatures none(emptyView, empty);
    none.showRandomIdiom(7);
    EXPECT_EQ(emptyView.listItemCount(), 0);
}

// Alt+Left and Alt+Right: back and forward through the entries shown, the content box only; at
// either end nothing happens.
TEST_F(FeaturesTest, HistoryGoesBackAndForwardThroughShownEntries) {
    EXPECT_FALSE(features.showPreviousEntry());
    EXPECT_FALSE(features.showNextEntry());
    view.typeKeyword(gbk("一心一意"));  // one match: shown
    view.typeKeyword("yx");
    view.selectEntry(1);            // 一薰一莸
    view.selectEntry(1);            // the same again: recorded once
    view.typeKeyword("zz");         // the no-match entry: nothing shown, nothing recorded
    view.typeKeyword(gbk("心心"));  // 心心相印, shown
    view.setBoxText(Box::chain, "chain");
    const Indexes list = listedValues();

    const std::int32_t expected[] = {kYxyy2, kYxyy};
    for (const std::int32_t index : expected) {
        EXPECT_TRUE(features.showPreviousEntry());
        EXPECT_EQ(view.boxText(Box::content), detailOf(index));
    }
    EXPECT_FALSE(features.showPreviousEntry());  // the first: nothing happens
    EXPECT_EQ(view.boxText(Box::content), detailOf(kYxyy));
    EXPECT_EQ(listedValues(), list);
    EXPECT_EQ(view.boxText(Box::keyword), gbk("心心"));
    EXPECT_EQ(view.boxText(Box::chain), "chain");

    EXPECT_TRUE(features.showNextEntry());
    EXPECT_EQ(view.boxText(Box::content), detailOf(kYxyy2));
    // Showing another idiom here drops the ones after it.
    view.typeKeyword(gbk("大公"));
    EXPECT_FALSE(features.showNextEntry());
    EXPECT_EQ(view.boxText(Box::content), detailOf(kDgws));
    EXPECT_TRUE(features.showPreviousEntry());
    EXPECT_EQ(view.boxText(Box::content), detailOf(kYxyy2));
}

TEST(EntryHistory, KeepsTheNewestIdiomsOnly) {
    EntryHistory history;
    const auto total = static_cast<std::int32_t>(EntryHistory::kMaxIdioms) + 10;
    for (std::int32_t i = 1; i <= total; ++i) {
        history.shown(i);
    }
    std::int32_t steps = 0;
    std::optional<std::int32_t> oldest;
    while (const std::optional<std::int32_t> previous = history.back()) {
        oldest = previous;
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<std::int32_t>(EntryHistory::kMaxIdioms) - 1);
    EXPECT_EQ(oldest, 11);
}

}  // namespace
}  // namespace chengyu
