// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The name and description that a screen reader reads for a native control, as the window
/// description gives them (the Chinese role names of the six controls of the view, the captions of
/// the labels and links).
///
/// A screen reader asks a control for its accessibility object with WM_GETOBJECT. `nameForScreenReaders`
/// subclasses the control so that it answers with the system's own object for it, wrapped: the
/// wrapper gives the control's name and description, and passes every other question (role, state,
/// value, children, places) to the system's object. oleacc.dll, which makes and hands out those
/// objects, is loaded from System32 the first time a reader asks; it is never imported at load time,
/// so no copy of it beside the program is ever loaded.
///
/// Example:
///   nameForScreenReaders(list, L"成语列表框", L"以关键字开头或包含关键字的成语；...");
///   // AccessibleObjectFromWindow(list, OBJID_CLIENT, ...)->get_accName(CHILDID_SELF) == L"成语列表框"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace chengyu {

/// Gives `control` its screen-reader name and description until it is destroyed. False when the
/// control cannot be subclassed.
bool nameForScreenReaders(HWND control, std::wstring name, std::wstring description);

}  // namespace chengyu
