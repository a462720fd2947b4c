// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The control identifiers of the main window's fourteen controls, as the window description gives
/// them (view/window_layout.h). Another program finds a control of the running window with
/// GetDlgItem(window, id); the window itself is found by its caption "成语词典".
///
/// Example:
///   HWND keyword = ::GetDlgItem(window, chengyu::kKeywordBoxId);   // 关键字编辑框

#include "view/window_layout.h"

namespace chengyu {

/// The native identifier of a described control.
constexpr int nativeId(ControlId id) {
    return static_cast<int>(id);
}

inline constexpr int kIdiomListId = nativeId(ControlId::idiomList);
inline constexpr int kContentBoxId = nativeId(ControlId::contentBox);
inline constexpr int kChainBoxId = nativeId(ControlId::chainBox);
inline constexpr int kKeywordBoxId = nativeId(ControlId::keywordBox);
inline constexpr int kSearchButtonId = nativeId(ControlId::searchButton);
inline constexpr int kClearButtonId = nativeId(ControlId::clearButton);
inline constexpr int kLabel1Id = nativeId(ControlId::label1);
inline constexpr int kLabel2Id = nativeId(ControlId::label2);
inline constexpr int kLabel3Id = nativeId(ControlId::label3);
inline constexpr int kLabel4Id = nativeId(ControlId::label4);
inline constexpr int kLabel5Id = nativeId(ControlId::label5);
inline constexpr int kLabel6Id = nativeId(ControlId::label6);
inline constexpr int kLink1Id = nativeId(ControlId::link1);
inline constexpr int kLink2Id = nativeId(ControlId::link2);

}  // namespace chengyu
