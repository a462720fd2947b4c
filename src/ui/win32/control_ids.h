// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The control identifiers of the main window's fourteen controls, in the order of the window
/// description (which is also their z-order). Another program finds a control of the running window
/// with GetDlgItem(window, id); the window itself is found by its caption "成语词典".
///
/// Example:
///   HWND keyword = ::GetDlgItem(window, chengyu::kKeywordBoxId);   // 关键字编辑框

namespace chengyu {

inline constexpr int kIdiomListId = 1001;     // 成语列表框
inline constexpr int kContentBoxId = 1002;    // 成语内容编辑框
inline constexpr int kChainBoxId = 1003;      // 成语接龙编辑框
inline constexpr int kKeywordBoxId = 1004;    // 关键字编辑框
inline constexpr int kSearchButtonId = 1005;  // 搜索按钮
inline constexpr int kClearButtonId = 1006;   // 清除按钮
inline constexpr int kLabel1Id = 1007;        // 标签1: heading of the idiom list
inline constexpr int kLabel2Id = 1008;        // 标签2: heading of the content box
inline constexpr int kLabel3Id = 1009;        // 标签3: heading of the chain box
inline constexpr int kLabel4Id = 1010;        // 标签4: caption of the keyword box
inline constexpr int kLabel5Id = 1011;        // 标签5: help text
inline constexpr int kLabel6Id = 1012;        // 标签6: notice
inline constexpr int kLink1Id = 1013;         // 超级链接框1
inline constexpr int kLink2Id = 1014;         // 超级链接框2

}  // namespace chengyu
