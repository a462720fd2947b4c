// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The shipped database: the embedded block is the file, it loads one record per line, and the
// features answer on it as its own data says they must.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "features/features.h"
#include "store/database.h"
#include "store/embedded_database.h"
#include "support/gbk_literal.h"
#include "support/shipped_dictionary.h"
#include "view/memory_view.h"

namespace chengyu {
namespace {

using testdata::gbk;

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShippedDatabase : public testdata::ShippedDictionaryTest {
protected:
    static std::int32_t indexOf(std::string_view name) {
        const std::vector<std::int32_t> found = indexesNamed(name);
        return found.empty() ? -1 : found.front();
    }
};

TEST_F(ShippedDatabase, EmbeddedBlockIsTheFileAndLoadsOneRecordPerLine) {
    const std::string file = readFile(CHENGYU_DATABASE_FILE);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(embeddedDatabase() == file);
    EXPECT_EQ(table()->count(), std::count(file.begin(), file.end(), '\n'));
    EXPECT_EQ(table()->record(1)->name, gbk("阿党比周"));
    EXPECT_EQ(table()->record(1)->initials, "edbz");
    // The last record is the last line.
    const std::size_t lastLine = file.rfind("\r\n", file.size() - 3);
    const std::string_view last = std::string_view(file).substr(lastLine + 2);
    EXPECT_EQ(last.substr(0, last.find('*')), table()->name(table()->count()));
}

TEST_F(ShippedDatabase, IdiomsTheDictionaryMustHave) {
    struct Case {
        const char* name;
        const char* pinyin;
        const char* initials;
    };
    const Case cases[] = {
        {"阿党比周", "ē  dǎng  bǐ  zhōu", "edbz"},
        {"一心一意", "yī  xīn  yī  yì", "yxyy"},
        {"一薰一莸", "yī  xūn  yī  yóu", "yxyy"},
        {"安居乐业", "ān  jū  lè  yè", "ajly"},
        {"安营下寨", nullptr, "ayxz"},
        {"安常守故", nullptr, "acsg"},
        {"万众一心", nullptr, "wzyx"},
        {"言行不一", nullptr, "yxby"},
        {"以防万一", nullptr, "yfwy"},
        {"野心勃勃", nullptr, "yxbb"},
        {"意气风发", nullptr, "yqff"},
        {"发扬光大", nullptr, "fygd"},
        {"精益求精", nullptr, "jyqj"},
        {"难兄难弟", "nán  xiōng  nán  dì", "nxnd"},
        {"心心相印", "xīn  xīn  xiāng  yìn", "xxxy"},
        // Polyphones read in their sense in the idiom.
        {"焦唇干舌", "jiāo  chún  gān  shé", "jcgs"},                     // 干 dry
        {"千灾百难", "qiān  zāi  bǎi  nàn", "qzbn"},                      // 难 disaster
        {"是非只为多开口", "shì  fēi  zhǐ  wèi  duō  kāi  kǒu", "sfzk"},  // 只 only
        {"遗世忘累", "yí  shì  wàng  lèi", "yswl"},                       // 累 burden
        {"裂裳衣疮", "liè  cháng  yì  chuāng", "lcyc"},                   // 衣 to dress (a wound)
        {"彰明较著", "zhāng  míng  jiào  zhù", "zmjz"},                   // 著 manifest
        {"强干弱枝", "qiáng  gàn  ruò  zhī", "qgrz"},                     // 干 trunk
        {"长年累月", "cháng  nián  lěi  yuè", "cnly"},
        {"重蹈覆辙", "chóng  dǎo  fù  zhé", "cdfz"},
        {"差强人意", "chā  qiáng  rén  yì", "cqry"},
        {"吃不了兜着走", "chī  bù  liǎo  dōu  zhe  zǒu", "cblz"},  // 着 a toneless particle
        {"一壶千金", nullptr, "yhqj"},
        {"一暴十寒", "yī  pù  shí  hán", "ypsh"},
        {"图穷匕见", "tú  qióng  bǐ  xiàn", "tqbx"},
        {"少不更事", "shào  bù  gēng  shì", "sbgs"},
        {"虚与委蛇", "xū  yǔ  wēi  yí", "xywy"},
        {"附赘县疣", "fù  zhuì  xuán  yóu",
         "fzxy"},  // 县 for 悬                             // named 一壸千金 in a source
        {"德薄才鲜", "dé  bó  cái  xiǎn", "dbcx"},     // 鲜 few
        {"瓜葛相连", "guā  gé  xiāng  lián", "ggxl"},  // 葛 the vine
        {"弹铗无鱼", "tán  jiá  wú  yú", "tjwy"},      // 弹 tap
        {"曲学阿世", "qū  xué  ē  shì", "qxes"},       // 曲 crooked
        {"黄冠草服", "huáng  guān  cǎo  fú", "hgcf"},  // 冠 the cap
        {"杼柚空虚", "zhù  zhóu  kōng  xū", "zzkx"},   // 柚 for 轴
        {"力有未逮", "lì  yǒu  wèi  dài", "lywd"},     // 逮 reach
        {"匡其不逮", "kuāng  qí  bù  dài", "kqbd"},    // 逮 reach
        {"狗逮老鼠", "gǒu  dǎi  lǎo  shǔ", "gdls"},    // 逮 catch, colloquial
        {"月晕而风", "yuè  yùn  ér  fēng", "yyef"},    // 晕 a halo
        {"头晕目眩", "tóu  yūn  mù  xuàn", "tymx"},    // 晕 giddy
        {"衣锦还乡", "yì  jǐn  huán  xiāng", "yjhx"},  // 衣 to wear
        {"丰衣足食", "fēng  yī  zú  shí", "fyzs"},     // 衣 clothes
        {"箪食壶浆", "dān  sì  hú  jiāng", "dshj"},    // 食 food
        {"朝乾夕惕", "zhāo  qián  xī  tì", "zqxt"},
        {"燕安鸩毒", "yàn  ān  zhèn  dú", "yazd"},  // a sister form of 宴安鸩毒
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t i = indexOf(gbk(c.name));
        ASSERT_GT(i, 0);
        const IdiomRecordView r = *table()->record(i);
        if (c.pinyin != nullptr) {
            EXPECT_EQ(r.pinyin, gbk(c.pinyin));
        }
        EXPECT_EQ(r.initials, c.initials);
        EXPECT_FALSE(isBlankText(r.explanation));
    }
}

// Expectations computed from the data itself: a search by initials lists exactly the records whose
// initials begin with the keyword, in table order; the same for the first characters of names.
// Names made by a faulty conversion or damaged in a source are gone; their right forms stay.
TEST_F(ShippedDatabase, DamagedNamesAreNotShipped) {
    for (const char* name :
         {"彰明较着", "一壸千金", "有蠙可乘", "扭转干坤", "安分守已", "淡汝浓抹", "干干翼翼", "朝乾夕愓",
          "燕安醙毒", "晏安醙毒", "贪夫猣利", "逾墙窥蠙", "病入骨雜", "贪脏枉法"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(indexOf(gbk(name)), -1);
    }
    for (const char* name : {"彰明较著", "扭转乾坤", "有隙可乘", "安分守己", "淡妆浓抹", "乾乾翼翼",
                             "病入骨髓", "贪赃枉法", "晏安鸩毒", "贪夫徇利"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(indexOf(gbk(name)), 0);
    }
}

TEST_F(ShippedDatabase, SearchAsYouTypeAgreesWithTheData) {
    for (std::string keyword :
         {std::string("y"), std::string("yx"), std::string("yxyy"), gbk("一"), gbk("一心")}) {
        SCOPED_TRACE(::testing::PrintToString(keyword));
        const bool byInitials = !isLeadByte(static_cast<unsigned char>(keyword[0]));
        std::vector<std::int32_t> expected;
        for (std::int32_t i = 1; i <= table()->count(); ++i) {
            const std::string_view key = byInitials ? table()->initials(i) : table()->name(i);
            if (key.substr(0, keyword.size()) == keyword) {
                expected.push_back(i);
            }
        }
        view.typeKeyword(keyword);
        std::vector<std::int32_t> listed;
        for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
            listed.push_back(view.listItemValue(p));
        }
        EXPECT_EQ(listed, expected);
        EXPECT_GE(listed.size(), 2u);
    }
}

TEST_F(ShippedDatabase, DuplicateNamesAreAdjacentAndListedTwice) {
    std::map<std::string_view, std::int32_t> firstIndex;
    int duplicates = 0;
    for (std::int32_t i = 1; i <= table()->count(); ++i) {
        auto [it, fresh] = firstIndex.emplace(table()->name(i), i);
        if (!fresh) {
            ++duplicates;
            EXPECT_EQ(table()->name(i - 1), table()->name(i));
            view.typeKeyword(std::string(table()->name(i)));
            // Typing the full name lists at least both records and selects neither.
            EXPECT_GE(view.listItemCount(), 2);
            EXPECT_EQ(view.listSelectedIndex(), -1);
        }
    }
    EXPECT_GT(duplicates, 0);  // 难兄难弟 has two readings
}

TEST_F(ShippedDatabase, EmptyKeywordContainmentListsEveryRecord) {
    view.clickSearch();
    ASSERT_EQ(view.listItemCount(), table()->count());
    EXPECT_EQ(view.listItemValue(table()->count() - 1), table()->count());
}

TEST_F(ShippedDatabase, ChainingFollowsTheLastCharacter) {
    view.typeKeyword(gbk("一心一意"));
    view.doubleClick(0);
    EXPECT_EQ(view.boxText(Box::chain), gbk("一心一意"));
    EXPECT_EQ(view.boxText(Box::keyword), gbk("意"));
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        EXPECT_EQ(view.listItemText(p).substr(0, 2), gbk("意"));
    }
}

}  // namespace
}  // namespace chengyu
