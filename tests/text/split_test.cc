// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "text/split.h"

#include <gtest/gtest.h>

namespace chengyu {
namespace {

using Pieces = std::vector<std::string>;

TEST(BytesToText, StopsAtFirstNul) {
    const char block[] = {'a', 'b', '\0', 'c'};
    EXPECT_EQ(bytesToText(block, 4), "ab");
    EXPECT_EQ(bytesToText(block, 2), "ab");
    EXPECT_EQ(bytesToText(nullptr, 0), "");
    EXPECT_EQ(bytesToText("\0x", 2), "");
    EXPECT_EQ(bytesToText("\xF8\xA1\xA3\x80", 4), "\xF8\xA1\xA3\x80");
}

// The block search answers as the library's find does: at every start, in the blocks and in the
// tail, for words that begin and end with bytes that recur all over a GBK text.
TEST(FindBytes, AnswersAsFind) {
    // 高兴 is B8DF D0CB; the text holds B8 and CB all over, and the word once, past two blocks.
    std::string text;
    for (int i = 0; i < 5; ++i) {
        text += "\xB8\xDF\xD2\xBB\xD0\xC4\xCB\xB5";  // 高一心说: begins as 高兴, ends with CB
    }
    text += "\xB8\xDF\xD0\xCB\x0Aheart and soul\x0Aa\x0A";  // 高兴, then English
    const std::string_view words[] = {
        "\xB8\xDF\xD0\xCB", "\xB8\xDF", "\xCB", "heart",          "soul\x0A", "a\x0A", "and",
        "\x0Aa\x0A",        "absent",   "",     "heart and soul!"};
    for (const std::string_view word : words) {
        for (std::size_t from = 0; from <= text.size() + 1; ++from) {
            EXPECT_EQ(findBytes(text, word, from), std::string_view(text).find(word, from))
                << ::testing::PrintToString(std::string(word)) << " from " << from;
        }
    }
    const std::string many(100, 'a');
    EXPECT_EQ(findBytes(many, "aab", 0), std::string_view::npos);
    EXPECT_EQ(findBytes(many + "b", "aab", 3), 98u);
}

TEST(SplitText, Rules) {
    struct Case {
        std::string_view text;
        std::string_view delimiter;
        Pieces expected;
    };
    const Case cases[] = {
        {"", "*", {}},
        {"a*b", "", {"a*b"}},
        {"*a", "*", {"", "a"}},
        {"a**b", "*", {"a", "", "b"}},
        {"a*", "*", {"a"}},
        {"a**", "*", {"a", ""}},
        {"*", "*", {""}},
        {"abc", "*", {"abc"}},
        {"a\r\nb\r\n", "\r\n", {"a", "b"}},
        {"a\r\nb", "\r\n", {"a", "b"}},
        {"\r\n\r\nx", "\r\n", {"", "", "x"}},
        {"\xD2*b", "*", {"\xD2*b"}},     // "*" right after a lead byte is its second byte
        {"a*\xD2", "*", {"a", "\xD2"}},  // lone lead byte at the end ends the scan
        {"ab", "abc", {"ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(splitText(c.text, c.delimiter), c.expected);
    }
}

}  // namespace
}  // namespace chengyu
