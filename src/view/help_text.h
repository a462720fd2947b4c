// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The help window's text (F1), the same in both windows: each way to find an idiom with one
/// example and the idioms it lists, then every key of the window. The keys are read from the key
/// table (`kKeyBindings`, each row's `does`) and from `kOtherKeys` for what the table does not hold
/// (the mouse, the help window's own keys), so the help names every key the window answers.
///
/// The examples are real: a test types each one into the window's handlers over the shipped
/// database and checks that the list begins with the idioms written here.
///
/// Example:
///   helpText()   // "查找成语\n汉字：……\n  例：一心一 → 一心一德、一心一腹、一心一计……\n……\n按键\nEnter：……"

#include <array>
#include <string>
#include <string_view>

namespace chengyu {

/// The help window: its caption, and its client area at 100% (96 DPI), which the text fills.
inline constexpr std::string_view kHelpCaption = "成语词典帮助";
inline constexpr int kHelpWidth = 520;
inline constexpr int kHelpHeight = 700;

/// How an example is asked: typed into the keyword box (the search as you type), or typed and then
/// searched with 搜索.
enum class HelpStep : unsigned char { typed, searched };

/// One way to find an idiom. Texts are UTF-8.
struct SearchWay {
    std::string_view way;      ///< its name: "汉字", "拼音首字母", ...
    std::string_view finds;    ///< what it lists
    std::string_view example;  ///< the keyword of the example, as typed
    HelpStep step;
    /// The first idioms the example lists, joined by "、"; "……" at the end when more follow.
    std::string_view lists;
};

inline constexpr std::array<SearchWay, 8> kSearchWays = {{
    {"汉字", "边输入边列出以所输入汉字开头的成语", "一心一", HelpStep::typed,
     "一心一德、一心一腹、一心一计……"},
    {"拼音首字母", "列出拼音首字母以之开头的成语", "yxyy", HelpStep::typed, "言笑晏晏、一息奄奄、一心一意……"},
    {"全拼", "五个以上字母，可带空格、声调数字，ü 写作 v；首字母找不到时按读音列出", "yixinyiyi",
     HelpStep::typed, "一心一意"},
    {"通配符", "?（？）代表一个字，*（＊）代表任意几个字，须有汉字；列出名称相符的成语", "*一心",
     HelpStep::typed, "克肩一心、戮力一心、上下一心……"},
    {"搜索", "点击搜索按钮或按回车，列出文字包含关键字的成语", "一心", HelpStep::searched,
     "克肩一心、戮力一心、上下一心……"},
    {"中文释义", "搜索没有成语包含的汉字时，列出解释中包含它的成语", "高兴", HelpStep::searched,
     "冁然而笑、大喜过望、大喜若狂……"},
    {"英文释义", "搜索英文单词或词组（三个字母以上），列出英文释义含有它的成语", "single-minded",
     HelpStep::searched, "一心一意、专心致志"},
    {"大写首字母", "三四个大写的拼音首字母，与小写的相同", "YXYY", HelpStep::typed,
     "言笑晏晏、一息奄奄、一心一意……"},
}};

/// A key, or a use of the mouse, that the key table does not hold, with what it does. Texts are
/// UTF-8.
struct OtherKey {
    std::string_view keys;
    std::string_view does;
};

inline constexpr std::array<OtherKey, 4> kOtherKeys = {{
    {"单击成语列表项", "显示成语内容"},
    {"双击成语列表项", "接龙，并列出可以接上的成语"},
    {"成语内容上 Ctrl+滚轮", "放大或缩小成语内容的文字"},
    {"帮助窗口中 Esc", "关闭帮助"},
}};

/// The help window's whole text, UTF-8, lines separated by "\n".
std::string helpText();

}  // namespace chengyu
