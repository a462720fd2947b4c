// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Outside text escaped for a terminal or a message: what would move the cursor, set the title or
// turn the text around is written as an escape; characters stay as they are.

#include "text/escape.h"

#include <gtest/gtest.h>

namespace chengyu {
namespace {

TEST(EscapeControls, WritesControlsAndStrayBytesAsEscapes) {
    struct Case {
        const char* what;
        std::string_view value;
        Encoding encoding;
        Backslash backslash;
        std::string_view expected;
    };
    const Case cases[] = {
        {"a title sequence", "/run/\x1B]0;owned\x07/x", Encoding::utf8, Backslash::doubled,
         "/run/\\x1B]0;owned\\x07/x"},
        {"line feed, tab and DEL", "a\nb\tc\x7F", Encoding::utf8, Backslash::doubled, "a\\x0Ab\\x09c\\x7F"},
        {"a C1 control in UTF-8",
         "a\xC2\x9B"
         "31m",
         Encoding::utf8, Backslash::doubled, "a\\u009B31m"},
        {"right-to-left override",
         "abc\xE2\x80\xAE"
         "fdp.exe",
         Encoding::utf8, Backslash::doubled, "abc\\u202Efdp.exe"},
        {"Chinese in UTF-8 stays", "\xE7\x94\xA8\xE6\x88\xB7", Encoding::utf8, Backslash::doubled,
         "\xE7\x94\xA8\xE6\x88\xB7"},  // 用户
        {"a byte that is not UTF-8", "tmp\xFF", Encoding::utf8, Backslash::doubled, "tmp\\xFF"},
        {"an overlong form", "\xC0\xAF", Encoding::utf8, Backslash::doubled, "\\xC0\\xAF"},
        {"backslash doubled", "a\\x1B", Encoding::utf8, Backslash::doubled, "a\\\\x1B"},
        {"a Windows path keeps its backslashes", "C:\\Temp\\\x1B[2J", Encoding::utf8, Backslash::kept,
         "C:\\Temp\\\\x1B[2J"},
        {"GBK characters stay, a trail byte 0x5C too", "\xD2\xBB\x81\x5C", Encoding::gbk, Backslash::doubled,
         "\xD2\xBB\x81\x5C"},  // 一, then a character whose second byte is "\"
        {"a GBK lead byte without its trail", "a\xD2\x1B", Encoding::gbk, Backslash::doubled, "a\\xD2\\x1B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeControls(c.value, c.encoding, c.backslash), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace chengyu
