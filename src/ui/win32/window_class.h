// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The plain window classes of the program's own windows and controls (the hyperlinks, the help
/// window): the default window procedure, which each window replaces with its own once made, the
/// dialog face colour behind, and the given cursor.
///
/// Example:
///   registerPlainClass(instance, L"ChengyuHyperlink", IDC_HAND)   // true: the class exists now

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace chengyu {

/// Registers the class `name` of `instance` unless it exists already; true when it exists.
bool registerPlainClass(HINSTANCE instance, const wchar_t* name, const wchar_t* cursor);

}  // namespace chengyu
