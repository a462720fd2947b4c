// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// Keywords that the basic rules answer with nothing, and the lists the further searches give for them
// over the small fixture database (tests/data/fixture.txt). The in-memory view's suite and the Qt
// window's suite both run this table.

#include <cstdint>
#include <vector>

namespace chengyu::testdata {

struct FurtherSearchCase {
    enum class Way { typed, search };
    Way way;                            // typed into the keyword box, or the search button pressed
    const char* keyword;                // UTF-8
    std::vector<std::int32_t> indexes;  // fixture idiom indexes, in table order; empty: nothing found
};

// Fixture indexes: 3 安居乐业, 5 一心一意, 6 一薰一莸, 7 万众一心, 8 言行不一, 9 以防万一, 10 野心勃勃,
// 14 and 15 难兄难弟 (nán and nàn), 16 心心相印, 17 大公无私.
inline const std::vector<FurtherSearchCase>& furtherSearchCases() {
    using W = FurtherSearchCase::Way;
    static const std::vector<FurtherSearchCase> cases = {
        // Full pinyin: the toneless reading begins with the letters.
        {W::typed, "yixinyiyi", {5}},
        {W::typed, "yi xin", {5}},
        {W::typed, "yi1xin1", {5}},
        {W::typed, "YI'XIN", {5}},
        {W::typed, "xinxin", {16}},
        {W::typed, "nanxiong", {14, 15}},  // both readings of 难兄难弟 are nan without tones
        {W::typed, "yixu", {}},            // four letters: the initials' rule alone, which finds nothing
        {W::typed, "yi6xin", {}},          // 6 is no tone
        {W::typed, "yixinyiyix", {}},
        {W::typed, "12345", {}},  // no letter
        // Wildcards with at least one Chinese character; the whole name must fit.
        {W::typed, "一?一?", {5, 6}},
        {W::typed, "一？一？", {5, 6}},
        {W::typed, "*一心", {7}},
        {W::typed, "＊一", {8, 9}},
        {W::typed, "?心**", {5, 10, 16}},
        {W::typed, "一心一意*", {5}},  // a star also stands for nothing
        {W::typed, "一?", {}},         // no name of two characters
        {W::typed, "????", {}},        // no Chinese character
        // Meaning: Chinese text in the explanation.
        {W::search, "私心", {17}},
        {W::search, "一条心", {7}},
        {W::search, "香草", {6}},
        {W::search, "高x", {}},
        // Meaning: three or more ASCII letters with spaces and hyphens, a whole word of the English in
        // any case.
        {W::search, "heart and soul", {5}},
        {W::search, "PEACE", {3}},
        {W::search, " peace ", {3}},
        {W::search, "mind ", {7}},
        {W::search, "hearts", {}},  // not a word of "heart and soul"
        {W::search, "soul", {5}},
        {W::search, "one", {7}},
        {W::search, "all-of", {}},  // the hyphen is a character of the phrase: "all of" is not "all-of"
        {W::search, "and-soul", {}},
        {W::search, "of", {}},  // two letters
        {W::search, "peace1", {}},
        // Three or four initials typed in capitals: tried in lower case where the rules above find
        // nothing. Shorter ones stay unanswered, as the basic rules leave Y and YX.
        {W::typed, "YXYY", {5, 6}},
        {W::typed, "YxBb", {10}},
        {W::typed, "YX", {}},
        {W::typed, "YXYYY", {}},
        {W::search, "YXYY", {5, 6}},
        {W::search, "XXY", {16}},
        {W::search, "YX", {}},
        {W::search, "AND", {3, 5}},  // an English word first: "live and work", "heart and soul"
    };
    return cases;
}

}  // namespace chengyu::testdata
