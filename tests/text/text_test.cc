// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "text/text.h"

#include <gtest/gtest.h>

namespace chengyu {
namespace {

// 一 D2 BB, 心 D0 C4, 意 D2 E2, 啊 B0 A1, “ A1 B0, full-width space A1 A1.
constexpr std::string_view kYi = "\xD2\xBB";
constexpr std::string_view kXin = "\xD0\xC4";
constexpr std::string_view kYiXinYiYi = "\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2";  // 一心一意
constexpr std::string_view kAQuote = "\xB0\xA1\xA1\xB0";                     // 啊“

TEST(TextLength, CountsBytes) {
    EXPECT_EQ(textLength("\xD2\xBB\xD0\xC4"), 4);
    EXPECT_EQ(textLength(""), 0);
    EXPECT_EQ(textLength(std::string_view()), 0);
    EXPECT_EQ(textLength("a\xD2\xBB"), 3);
}

TEST(TextCut, LeftAndRightClampAndCutByBytes) {
    struct Case {
        std::string_view text;
        std::int32_t n;
        std::string left;
        std::string right;
    };
    const Case cases[] = {
        {kYiXinYiYi, 2, std::string(kYi), "\xD2\xE2"},
        {kYiXinYiYi, 3, "\xD2\xBB\xD0", "\xBB\xD2\xE2"},  // lone lead byte / trailing byte
        {kYiXinYiYi, 0, "", ""},
        {kYiXinYiYi, -1, "", ""},
        {kYiXinYiYi, INT32_MIN, "", ""},
        {kYiXinYiYi, 8, std::string(kYiXinYiYi), std::string(kYiXinYiYi)},
        {kYiXinYiYi, 100, std::string(kYiXinYiYi), std::string(kYiXinYiYi)},
        {kYiXinYiYi, INT32_MAX, std::string(kYiXinYiYi), std::string(kYiXinYiYi)},
        {"", 2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(textLeft(c.text, c.n), c.left);
        EXPECT_EQ(textRight(c.text, c.n), c.right);
    }
}

TEST(FindText, TriesOnlyCharacterBoundaries) {
    struct Case {
        std::string_view haystack;
        std::string_view needle;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"abc", "", 1},
        {"", "", -1},
        {"", "a", -1},
        {kYiXinYiYi, kYi, 1},
        {kYiXinYiYi, kXin, 3},
        {kYiXinYiYi, "\xD2\xBB\xD2\xE2", 5},   // 一意
        {kYiXinYiYi, "\xD2\xE2\xD2\xBB", -1},  // 意一
        {"\xD0\xC4yx", "yx", 3},               // 心yx
        {"ab", "abc", -1},                     // needle longer than haystack
        {kAQuote, "\xA1\xA1", -1},             // only inside 啊“, never at a boundary
        {"\xBB\xD2\xBB", "\xD2\xBB", -1},      // a match that starts on a trailing byte
        {"ab\xC4", "\xC4", 3},                 // lone lead byte at the end is tried, then the scan ends
        {"\xD2\xBB\xC4", "\xBB\xC4", -1},
        {"ABC", "abc", -1},
        {"\xD2\xBB\xD0", "\xD2\xBB\xD0", 1},       // needle ending in a lead byte
        {"a\xD2\xBB\xD0\xC4", "\xD2\xBB\xD0", 2},  // match runs across a character
        {"aaab", "ab", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.haystack)) + " / " +
                     testing::PrintToString(std::string(c.needle)));
        EXPECT_EQ(findText(c.haystack, c.needle), c.expected);
    }
}

TEST(FindText, InJoinEqualsFindInConcatenation) {
    // Every split of each haystack must give what findText gives on the whole.
    const std::string_view haystacks[] = {"\xD0\xC4yxyy", std::string_view(kYiXinYiYi), "ab\xC4",
                                          "\xB0\xA1\xA1\xB0z", "yx"};
    const std::string_view needles[] = {"",    "yx", "\xD0\xC4y", "\xA1\xA1", "\xC4", "\xD2\xBB\xD2\xE2",
                                        "xyy", "z"};
    for (std::string_view h : haystacks) {
        for (std::size_t cut = 0; cut <= h.size(); ++cut) {
            for (std::string_view n : needles) {
                EXPECT_EQ(findTextInJoin(h.substr(0, cut), h.substr(cut), n), findText(h, n))
                    << testing::PrintToString(std::string(h)) << " cut " << cut << " needle "
                    << testing::PrintToString(std::string(n));
            }
        }
    }
}

TEST(RemoveAllSpaces, DropsAsciiAndFullWidthSpacesAtBoundaries) {
    struct Case {
        std::string_view text;
        std::string expected;
    };
    const Case cases[] = {
        {" ", ""},
        {"\xA1\xA1", ""},
        {" \xA1\xA1  \xA1\xA1", ""},
        {"a b\tc", "ab\tc"},
        {"a\r\nb", "a\r\nb"},
        {kAQuote, std::string(kAQuote)},  // A1 A1 straddles two characters: kept
        {"ab\xD2", "ab"},                 // lone lead byte at the end dropped
        {"\xD2 x", "\xD2 x"},             // the byte after a lead byte goes with it, even a space
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(removeAllSpaces(c.text), c.expected);
        EXPECT_EQ(isBlankText(c.text), c.expected.empty());
    }
}

TEST(CompareText, UnsignedBytesAndPrefixes) {
    struct Case {
        std::string_view a;
        std::string_view b;
        std::int32_t expected;
    };
    const Case cases[] = {
        {std::string_view(), "", 0},
        {"", " ", -1},
        {"a", "B", 1},
        {kYi, "a", 1},  // 0xD2 > 0x61 as unsigned
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {kYiXinYiYi, kYiXinYiYi, 0},
        {"\x7F", "\x80", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareText(c.a, c.b), c.expected);
    }
}

TEST(ConcatText, JoinsInOrder) {
    EXPECT_EQ(concatText("", ""), "");
    EXPECT_EQ(concatText(kYiXinYiYi, "--\xA1\xFA ", "\xD2\xE2\xC6\xF8\xB7\xE7\xB7\xA2"),
              "\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2--\xA1\xFA \xD2\xE2\xC6\xF8\xB7\xE7\xB7\xA2");
    EXPECT_EQ(concatText("\xD2", "\xBB", "x"), "\xD2\xBBx");  // joints are not checked
}

TEST(OddLength, PlainParity) {
    for (std::int32_t n : {1, 3, 5, -1, INT32_MAX}) {
        EXPECT_TRUE(isOddLength(n)) << n;
    }
    for (std::int32_t n : {0, 2, 4, -2, INT32_MIN}) {
        EXPECT_FALSE(isOddLength(n)) << n;
    }
}

}  // namespace
}  // namespace chengyu
