// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The further searches: their matchers case by case, the toneless readings of the whole shipped
// database against readings made independently from its UTF-8 text, and the handlers' fallbacks over
// the fixture database through the in-memory view.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "features/embedded_readings.h"
#include "features/extended_search.h"
#include "features/features.h"
#include "store/database.h"
#include "support/fixture.h"
#include "support/further_search_cases.h"
#include "support/gbk_literal.h"
#include "support/shipped_dictionary.h"
#include "text/gbk_codec.h"
#include "text/text.h"
#include "view/memory_view.h"

namespace chengyu {
namespace {

using testdata::gbk;

TEST(ExtendedSearch, ChineseCharacters) {
    struct Case {
        std::string text;
        bool chinese;
    };
    const Case cases[] = {
        {gbk("高兴"), true},  {"\x81\x40", true},  // GBK/3
        {"\xAA\x40", true},                        // GBK/4
        {"\xAA\xA1", false},                       // user-defined area
        {gbk("？"), false},                        // full-width punctuation
        {gbk("一，"), false}, {gbk("高") + "x", false}, {gbk("高") + "\xD0", false},  // ends in a lead byte
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isChineseText(c.text), c.chinese) << ::testing::PrintToString(c.text);
    }
}

TEST(ExtendedSearch, TonelessReadings) {
    struct Case {
        const char* pinyin;  // UTF-8
        const char* reading;
    };
    const Case cases[] = {
        {"yī  xīn  yī  yì", "yixinyiyi"},
        {"lǚ  xíng", "lvxing"},  // ü with a tone is v
        {"nü", "nv"},
        {"ē  dǎng  bǐ  zhōu", "edangbizhou"},
        {"Zhōng", "zhong"},
        {"nìng  wéi  jī  kǒu  ，  bù", "ningweijikoubu"},  // punctuation parts syllables only
        {"ê  ɡ", "eg"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tonelessReading(gbk(c.pinyin)), c.reading) << c.pinyin;
    }
}

TEST(ExtendedSearch, PinyinKeys) {
    struct Case {
        const char* keyword;
        std::size_t minBytes;
        const char* key;  // nullptr: not a full-pinyin keyword
    };
    const Case cases[] = {
        {"yixinyiyi", 5, "yixinyiyi"}, {"Yi Xin", 5, "yixin"}, {"yi1'xin1", 5, "yixin"},
        {"lv3xing2", 5, "lvxing"},     {"yxyy", 5, nullptr},  // four bytes
        {"yxyy", 1, "yxyy"},     // the companion's pinyin command takes any length
        {"yi6xin", 5, nullptr},  // 6 is no tone
        {"yi0xin", 5, nullptr},        {"yi-xin", 5, nullptr}, {"12345", 5, nullptr},  // no letter
        {"' ' '", 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        const std::optional<std::string> key = pinyinKey(c.keyword, c.minBytes);
        ASSERT_EQ(key.has_value(), c.key != nullptr);
        if (key) {
            EXPECT_EQ(*key, c.key);
        }
    }
    EXPECT_FALSE(pinyinKey(gbk("yi一xin"), 1));
}

TEST(ExtendedSearch, Wildcards) {
    struct Case {
        const char* pattern;  // UTF-8
        const char* name;
        bool fits;
    };
    const Case cases[] = {
        {"一?一?", "一心一意", true},
        {"一？一？", "一心一意", true},
        {"一?一?", "一心一意啊", false},
        {"一?一?", "一心一", false},
        {"*一心", "万众一心", true},
        {"＊一心", "一心一意", false},
        {"*心一*", "心心一意", true},  // the star must take the first 心
        {"*一*一", "一言不一", true},
        {"*一*一", "言行不一", false},
        {"一*意", "一心一意", true},
        {"**一**", "一", true},
        {"?*?", "一", false},
        {"*", "", true},
        {"", "", true},
        {"", "一", false},
        {"一心一意", "一心一意", true},  // no wildcard: the name itself
        {"a*", "ab", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardPattern(gbk(c.pattern)).matches(gbk(c.name)), c.fits) << c.pattern << " " << c.name;
    }
    // A pattern that holds more characters than any name is refused before any scan.
    const std::string piece = gbk("一*");
    std::string pasted;
    for (int i = 0; i < 200000; ++i) {
        pasted += piece;
    }
    EXPECT_FALSE(WildcardPattern(pasted).matches(gbk("一心一意")));
    EXPECT_TRUE(WildcardPattern(gbk("一心") + "\xD2").matches(gbk("一心") + "\xD2"));  // a lone lead byte

    struct Keyword {
        const char* keyword;
        bool wildcard;
    };
    const Keyword keywords[] = {
        {"一?", true},   {"*一", true},   {"？一", true}, {"一＊", true},
        {"????", false}, {"一心", false}, {"y?", false},  {"，?", false},
    };
    for (const Keyword& k : keywords) {
        EXPECT_EQ(WildcardPattern::isWildcardKeyword(gbk(k.keyword)), k.wildcard) << k.keyword;
    }
}

TEST(ExtendedSearch, Structures) {
    struct Case {
        const char* word;
        const char* name;
        bool fits;
    };
    const Case cases[] = {
        {"AABB", "安安稳稳", true},  {"AABB", "心心相印", false}, {"AABB", "安安安安", false},
        {"ABAB", "一心一心", true},  {"ABAB", "一心一意", false}, {"ABAC", "一心一意", true},
        {"ABAC", "一一一意", false},  // A and B must differ
        {"AABC", "心心相印", true},  {"ABCC", "野心勃勃", true},  {"ABCA", "精益求精", true},
        {"ABCA", "难兄难弟", false}, {"ABBA", "一心心一", true},  {"AABB", "安安稳稳啊", false},
        {"AABB", "安安稳", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StructurePattern(c.word).matches(gbk(c.name)), c.fits) << c.word << " " << c.name;
    }
    for (const char* word : {"AABB", "ABAB", "ABAC", "AABC", "ABCC", "ABCA", "ABBA"}) {
        EXPECT_TRUE(StructurePattern::isStructureWord(word)) << word;
    }
    for (const char* word : {"ABCD", "aabb", "AAB", ""}) {
        EXPECT_FALSE(StructurePattern::isStructureWord(word)) << word;
    }
}

TEST(ExtendedSearch, EnglishWords) {
    struct Case {
        const char* phrase;
        const char* english;
        bool found;
    };
    const Case cases[] = {
        {"heart and soul", "heart and soul", true},
        {"HEART", "with all one's Heart", true},
        {"  heart  ", "heart and soul", true},
        {"heart", "hearts and minds", false},
        {"heart", "sweetheart", false},
        {"heart", "heart-felt thanks", true},
        {"heart", "(heart)", true},
        {"heart", "heart2heart", false},
        {"heart and", "heart  and soul", false},
        {"art", "heart", false},
        {"happy", "happy", true},
        {"happy", "unhappy; happy", true},  // the second place is a whole word
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnglishPhrase(c.phrase).foundIn(c.english), c.found) << c.phrase << " / " << c.english;
    }
    struct Keyword {
        const char* keyword;
        bool phrase;
    };
    const Keyword keywords[] = {{"happy", true},    {"hap py", true},  {"happ", false},   {"     ", false},
                                {"happy!", false},  {"happy1", false}, {"ha-p-py", true}, {"-----", false},
                                {"a b c d", false}, {"sin-gle", true}};
    for (const Keyword& k : keywords) {
        EXPECT_EQ(EnglishPhrase::isPhrase(k.keyword, 5), k.phrase) << k.keyword;
    }
}

// The packed readings of every shipped record, against readings made from the record's UTF-8 text
// with a table of the marked vowels.
class ShippedReadingsTest : public testdata::ShippedDictionaryTest {};

TEST_F(ShippedReadingsTest, EveryRecordsReadingAndSyllables) {
    const std::map<std::string, char> marked = {{"ā", 'a'}, {"á", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"ē", 'e'},
                                                {"é", 'e'}, {"ě", 'e'}, {"è", 'e'}, {"ī", 'i'}, {"í", 'i'},
                                                {"ǐ", 'i'}, {"ì", 'i'}, {"ō", 'o'}, {"ó", 'o'}, {"ǒ", 'o'},
                                                {"ò", 'o'}, {"ū", 'u'}, {"ú", 'u'}, {"ǔ", 'u'}, {"ù", 'u'},
                                                {"ǖ", 'v'}, {"ǘ", 'v'}, {"ǚ", 'v'}, {"ǜ", 'v'}, {"ü", 'v'}};
    const PreparedTexts& readings = features.texts();
    ASSERT_EQ(readings.count(), table()->count());
    for (std::int32_t i = 1; i <= table()->count(); ++i) {
        const std::string utf8 = gbkToUtf8(table()->record(i)->pinyin);
        std::vector<std::string> syllables(1);
        for (std::size_t p = 0; p < utf8.size();) {
            const auto byte = static_cast<unsigned char>(utf8[p]);
            const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            const std::string character = utf8.substr(p, length);
            const auto mark = marked.find(character);
            if (length == 1 && std::isalpha(byte)) {
                syllables.back() += static_cast<char>(std::tolower(byte));
            } else if (mark != marked.end()) {
                syllables.back() += mark->second;
            } else if (!syllables.back().empty()) {
                syllables.emplace_back();
            }
            p += length;
        }
        if (syllables.back().empty()) {
            syllables.pop_back();
        }
        std::string joined;
        for (const std::string& s : syllables) {
            joined += s;
        }
        ASSERT_EQ(readings.reading(i), joined) << i << " " << utf8;
        ASSERT_FALSE(syllables.empty()) << i;
        ASSERT_EQ(readings.firstSyllable(i), syllables.front()) << i;
        ASSERT_EQ(readings.lastSyllable(i), syllables.back()) << i;
    }
    EXPECT_EQ(readings.reading(0), "");
    EXPECT_EQ(readings.lastSyllable(table()->count() + 1), "");
}

// A readings block made from the table, and the one the build carries, read as the prepared readings
// for every shipped record.
TEST_F(ShippedReadingsTest, AdoptedReadingsAreThePreparedOnes) {
    const PreparedTexts& prepared = features.texts();
    const std::string made = PreparedTexts::readingsBlock(*table(), embeddedDatabase().size());
    for (const std::string_view block : {std::string_view(made), embeddedReadings()}) {
        PreparedTexts adopted;
        ASSERT_TRUE(adopted.adoptReadings(*table(), block, embeddedDatabase().size()));
        ASSERT_EQ(adopted.count(), prepared.count());
        for (std::int32_t i = 1; i <= table()->count(); ++i) {
            ASSERT_EQ(adopted.reading(i), prepared.reading(i)) << i;
            ASSERT_EQ(adopted.firstSyllable(i), prepared.firstSyllable(i)) << i;
            ASSERT_EQ(adopted.lastSyllable(i), prepared.lastSyllable(i)) << i;
        }
        // Adopted for the table as it is: a later search prepares nothing more, and reads the block.
        adopted.prepare(*table());
        const char* reading = adopted.reading(1).data();
        EXPECT_TRUE(reading >= block.data() && reading < block.data() + block.size());
    }
}

// A block that is not one of this table's readings is refused, and the readings are then prepared
// from the table; an entry that points outside the block reads as empty.
TEST(PreparedReadings, ABlockThatDoesNotFitIsRefused) {
    const std::string bytes = test::fixtureBytes();
    IdiomTable table;
    loadIdiomDatabase(table, bytes);
    IdiomTable shorter;  // the same lines but the last
    loadIdiomDatabase(shorter, std::string_view(bytes).substr(0, bytes.rfind("\r\n", bytes.size() - 3) + 2));
    ASSERT_EQ(shorter.count(), table.count() - 1);
    const std::uint64_t size = bytes.size();
    const std::string good = PreparedTexts::readingsBlock(table, size);
    std::string badSignature = good;
    badSignature[0] = 'X';
    std::string badVersion = good;
    badVersion[4] = 9;
    const std::string misaligned = " " + good;
    // The header and one entry, with a letter count that, added to all the entries' bytes, wraps
    // around to the 8 bytes that follow the header.
    std::string wrapping = good.substr(0, 32 + 8);
    const std::uint64_t wrapped =
        std::uint64_t{8} - std::uint64_t{static_cast<std::uint32_t>(table.count())} * 8;
    std::memcpy(wrapping.data() + 24, &wrapped, sizeof wrapped);
    struct Case {
        const char* what;
        const IdiomTable* table;
        std::string_view block;
        std::uint64_t size;
    };
    const Case cases[] = {
        {"another database's length", &table, good, size + 1},
        {"another number of records", &shorter, good, size},
        {"another signature", &table, badSignature, size},
        {"another version", &table, badVersion, size},
        {"cut short", &table, std::string_view(good).substr(0, good.size() - 1), size},
        {"only part of its header", &table, std::string_view(good).substr(0, 16), size},
        {"not aligned in memory", &table, std::string_view(misaligned).substr(1), size},
        {"a letter count that wraps around", &table, wrapping, size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreparedTexts texts;
        EXPECT_FALSE(texts.adoptReadings(*c.table, c.block, c.size));
        EXPECT_EQ(texts.count(), 0);
        texts.prepare(*c.table);
        EXPECT_EQ(texts.count(), c.table->count());
        EXPECT_FALSE(texts.reading(1).empty());
    }

    // Record 1's entry (just after the 32-byte header) says its reading begins far beyond the letters.
    std::string damaged = good;
    const std::uint32_t beyond = 0x7FFFFFFF;
    std::memcpy(damaged.data() + 32, &beyond, sizeof beyond);
    PreparedTexts texts;
    ASSERT_TRUE(texts.adoptReadings(table, damaged, size));
    EXPECT_EQ(texts.reading(1), "");
    EXPECT_EQ(texts.firstSyllable(1), "");
    EXPECT_EQ(texts.lastSyllable(1), "");
    EXPECT_FALSE(texts.reading(2).empty());
}

// The prepared searches give, over every shipped record, what the plain per-record tests give.
TEST_F(ShippedReadingsTest, MeaningSearchesEqualThePlainTests) {
    const PreparedTexts& texts = features.texts(true);
    for (const char* keyword : {"高兴", "心", "一心", "比喻", "形容", "喻"}) {
        SCOPED_TRACE(keyword);
        const std::string chinese = gbk(keyword);
        std::vector<std::int32_t> prepared;
        texts.forEachExplained(chinese, [&](std::int32_t i) { prepared.push_back(i); });
        std::vector<std::int32_t> plain;
        for (std::int32_t i = 1; i <= table()->count(); ++i) {
            if (findText(table()->record(i)->explanation, chinese) != -1) {
                plain.push_back(i);
            }
        }
        EXPECT_FALSE(plain.empty());
        EXPECT_EQ(prepared, plain);
    }
    for (const char* phrase :
         {"happy", "HEART", "to be", "a", "the", " one ", "lit", "fig", "single-minded"}) {
        SCOPED_TRACE(phrase);
        std::vector<std::int32_t> prepared;
        texts.forEachInEnglish(EnglishPhrase(phrase), [&](std::int32_t i) { prepared.push_back(i); });
        std::vector<std::int32_t> plain;
        for (std::int32_t i = 1; i <= table()->count(); ++i) {
            if (EnglishPhrase(phrase).foundIn(table()->record(i)->english)) {
                plain.push_back(i);
            }
        }
        EXPECT_FALSE(plain.empty());
        EXPECT_EQ(prepared, plain);
    }
}

// Short English words and hyphenated ones, which the basic rules never find, list the records whose
// English holds them as a word; initials in capitals list what the same initials in lower case do.
TEST_F(ShippedReadingsTest, EnglishWordsAndCapitalInitialsOnTheSearchButton) {
    for (const char* word : {"love", "dog", "war", "fish", "moon", "single-minded"}) {
        SCOPED_TRACE(word);
        view.typeKeyword(word);
        view.clickSearch();
        std::vector<std::int32_t> listed;
        for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
            listed.push_back(view.listItemValue(p));
        }
        std::vector<std::int32_t> holding;
        for (std::int32_t i = 1; i <= table()->count(); ++i) {
            if (EnglishPhrase(word).foundIn(table()->record(i)->english)) {
                holding.push_back(i);
            }
        }
        EXPECT_FALSE(holding.empty());
        EXPECT_EQ(listed, holding);
    }
    std::vector<std::string> lower;
    view.typeKeyword("yxyy");
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        lower.push_back(view.listItemText(p));
    }
    view.typeKeyword("YXYY");
    std::vector<std::string> upper;
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        upper.push_back(view.listItemText(p));
    }
    EXPECT_EQ(upper, lower);
    EXPECT_FALSE(upper.empty());
}

// The search button seeks Chinese text and letters in the packed names and initials: the same
// records, in the same order, as the containment rule tried on every record, for keywords of one to
// four characters taken from names all over the table, characters found in no name, and letters.
TEST_F(ShippedReadingsTest, ContainmentOfChineseTextEqualsThePlainRule) {
    std::vector<std::string> keywords = {gbk("一心"), gbk("心"), gbk("之"), gbk("兴高采烈"), gbk("鼹"),
                                         "yx",        "happy",   "a",       "zzzz",          "Yx"};
    for (std::int32_t i = 1; i <= table()->count(); i += 997) {
        const std::string_view name = table()->name(i);
        keywords.emplace_back(name.substr(0, 2));
        keywords.emplace_back(name.substr(name.size() >= 4 ? name.size() - 4 : 0));
    }
    for (const std::string& keyword : keywords) {
        SCOPED_TRACE(gbkToUtf8(keyword));
        ASSERT_TRUE(PreparedTexts::isPackedKeyword(keyword));
        view.typeKeyword(keyword);
        view.clickSearch();
        std::vector<std::int32_t> listed;
        for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
            listed.push_back(view.listItemValue(p));
        }
        std::vector<std::int32_t> plain;
        for (std::int32_t i = 1; i <= table()->count(); ++i) {
            if (matchesContainedKeyword(table()->name(i), table()->initials(i), keyword)) {
                plain.push_back(i);
            }
        }
        if (plain.empty()) {
            continue;  // the further searches answer: not the rule's list
        }
        EXPECT_EQ(listed, plain);
    }
}

// Wildcards typed into the keyword box list the records whose names fit, tried on every record.
TEST_F(ShippedReadingsTest, WildcardsEqualThePatternOnEveryRecord) {
    for (const char* keyword : {"*一*", "一?一?", "?心**", "*之*之*", "＊，＊之＊", "*鼹", "??是?"}) {
        SCOPED_TRACE(keyword);
        view.typeKeyword(gbk(keyword));
        std::vector<std::int32_t> listed;
        for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
            listed.push_back(view.listItemValue(p));
        }
        const WildcardPattern pattern(gbk(keyword));
        std::vector<std::int32_t> plain;
        for (std::int32_t i = 1; i <= table()->count(); ++i) {
            if (pattern.matches(table()->name(i))) {
                plain.push_back(i);
            }
        }
        EXPECT_EQ(listed, plain.empty() ? std::vector<std::int32_t>{0} : plain);
    }
}

TEST_F(ShippedReadingsTest, FullPinyinAndWildcardsAsYouType) {
    const std::vector<std::int32_t> yxyy = indexesNamed(gbk("一心一意"));
    ASSERT_EQ(yxyy.size(), 1u);
    for (const char* keyword : {"yixinyiyi", "yi xin yi yi", "yi1xin1yi1yi4"}) {
        view.typeKeyword(keyword);
        ASSERT_EQ(view.listItemCount(), 1) << keyword;
        EXPECT_EQ(view.listItemValue(0), yxyy.front());
        EXPECT_EQ(view.listSelectedIndex(), 0);
    }
    view.typeKeyword(gbk("*一心"));
    bool listsWzyx = false;
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        const std::string name = view.listItemText(p);
        EXPECT_EQ(name.substr(name.size() - 4), gbk("一心"));
        listsWzyx = listsWzyx || name == gbk("万众一心");
    }
    EXPECT_TRUE(listsWzyx);
}

class FixtureFallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::loadFixture(table);
        view.setEvents(&features);
    }
    IdiomTable table;
    MemoryView view;
    DictionaryFeatures features{view, table};
};

TEST_F(FixtureFallbackTest, KeywordsAndTheListsTheyGive) {
    using Way = testdata::FurtherSearchCase::Way;
    for (const testdata::FurtherSearchCase& c : testdata::furtherSearchCases()) {
        SCOPED_TRACE(c.keyword);
        view.setBoxText(Box::content, "kept");
        view.setBoxText(Box::chain, "chain");
        view.typeKeyword(gbk(c.keyword));
        if (c.way == Way::search) {
            view.clickSearch();
        }
        std::vector<std::int32_t> listed;
        for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
            listed.push_back(view.listItemValue(p));
        }
        EXPECT_EQ(view.boxText(Box::chain), "chain");
        if (c.way == Way::search) {
            // As the containment search: never the no-match entry, nothing selected, no entry shown.
            EXPECT_EQ(listed, c.indexes);
            EXPECT_TRUE(view.listEnabled());
            EXPECT_EQ(view.listSelectedIndex(), -1);
            EXPECT_EQ(view.boxText(Box::content), "");
        } else if (c.indexes.empty()) {
            EXPECT_EQ(listed, std::vector<std::int32_t>{0});
            EXPECT_EQ(view.listItemText(0), kNoMatchText);
            EXPECT_FALSE(view.listEnabled());
        } else {
            // As the search as you type: a single match is selected and shown.
            EXPECT_EQ(listed, c.indexes);
            EXPECT_TRUE(view.listEnabled());
            const bool single = c.indexes.size() == 1;
            EXPECT_EQ(view.listSelectedIndex(), single ? 0 : -1);
            EXPECT_EQ(view.boxText(Box::content),
                      single ? composeDetail(*table.record(c.indexes[0])) : "kept");
        }
    }
}

// A table that is emptied and loaded again, with as many records as before, gets its texts prepared
// anew: the further searches read the records as they are now.
TEST_F(FixtureFallbackTest, AReloadedTableIsPreparedAnew) {
    view.typeKeyword("yixinyiyi");
    ASSERT_EQ(view.listItemValue(0), 5);
    std::string bytes = test::fixtureBytes();
    // 一心一意's line first: the same records in another order.
    const std::size_t line = bytes.find(gbk("一心一意"));
    const std::size_t end = bytes.find("\r\n", line) + 2;
    bytes = bytes.substr(line, end - line) + bytes.substr(0, line) + bytes.substr(end);
    table.clear();
    loadIdiomDatabase(table, bytes);
    ASSERT_EQ(table.count(), 17);
    view.typeKeyword("yi xin yi yi");
    EXPECT_EQ(view.listItemValue(0), 1);
    view.typeKeyword("");
    view.typeKeyword(gbk("一条心"));
    view.clickSearch();
    EXPECT_EQ(view.listItemCount(), 1);
    EXPECT_EQ(view.listItemText(0), gbk("万众一心"));
}

// The further ways speak only where the basic rules find nothing.
TEST_F(FixtureFallbackTest, BasicResultsStandAsTheyAre) {
    view.typeKeyword(gbk("一"));
    view.clickSearch();  // 一 is in five names: the explanations that hold 一 add nothing
    EXPECT_EQ(view.listItemCount(), 5);
    view.typeKeyword("ajly");  // the initials' rule: one match, shown
    EXPECT_EQ(view.listItemCount(), 1);
    view.clickSearch();  // the initials contain ajly: the English is not searched
    EXPECT_EQ(view.listItemCount(), 1);
}

}  // namespace
}  // namespace chengyu
