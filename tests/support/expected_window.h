// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// The main window as it must look, written out apart from the window description that both
// windows build themselves from (view/window_layout.h): both layout tests (the Qt window's and the
// native Windows one's) hold their window to this table, so a change to the description shows in
// both windows and fails both tests until the table agrees.

#include <array>
#include <string_view>

namespace chengyu::test {

struct ExpectedControl {
    std::string_view name;  // UTF-8, the description's name of the control
    int left;
    int top;
    int width;
    int height;
    std::string_view text;            // UTF-8 caption at start, "\n" between lines
    std::string_view accessibleName;  // what a screen reader names the control
    bool entriesFont;                 // "宋体" 14 pixels; else the default GUI font
};

inline constexpr std::string_view kExpectedHelpText =
    "1. 要搜索的关键字可为汉字或拼音首拼；\n"
    "2. 输入关键字时自动搜索到的是以所输入关键字为首的成语；\n"
    "3. 点击搜索按钮搜索到的是文字包含所输入关键字的成语； \n"
    "4. 单击成语列表项，显示成语内容； \n"
    "5. 双击成语列表项，则自动成语接龙";

inline constexpr std::array<ExpectedControl, 14> kExpectedControls = {{
    {"成语列表框", 0, 32, 176, 416, "", "成语列表框", true},
    {"成语内容编辑框", 176, 32, 376, 320, "", "成语内容编辑框", true},
    {"成语接龙编辑框", 176, 381, 376, 67, "", "成语接龙编辑框", false},
    {"关键字编辑框", 46, 452, 108, 24, "", "关键字编辑框", false},
    {"搜索按钮", 158, 450, 64, 33, "搜索", "搜索按钮", false},
    {"清除按钮", 224, 452, 35, 27, "清除", "清除按钮", false},
    {"标签1", 10, 11, 152, 16, "成语列表", "成语列表", false},
    {"标签2", 176, 10, 376, 16, "成语内容", "成语内容", false},
    {"标签3", 176, 354, 376, 16, "成语接龙", "成语接龙", false},
    {"标签4", 6, 453, 40, 24, "搜索：", "搜索：", false},
    {"标签5", 1, 491, 335, 77, kExpectedHelpText, kExpectedHelpText, false},
    {"标签6", 272, 456, 304, 32, "成语数据整理自 CC-CEDICT 与 cnchar、chengyu 等开放数据项目",
     "成语数据整理自 CC-CEDICT 与 cnchar、chengyu 等开放数据项目", false},
    {"超级链接框1", 360, 496, 168, 24, "CC-CEDICT 汉英词典", "CC-CEDICT 汉英词典", false},
    {"超级链接框2", 360, 528, 168, 24, "cnchar 汉字工具库", "cnchar 汉字工具库", false},
}};

// The Tab order by name, from the first focus on.
inline constexpr std::array<std::string_view, 6> kExpectedTabOrder = {
    "成语内容编辑框", "清除按钮", "成语列表框", "搜索按钮", "关键字编辑框", "成语接龙编辑框"};

}  // namespace chengyu::test
