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
