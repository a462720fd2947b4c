// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The test hooks that drive the Win32 window (see test_hooks.h for the variables that switch them
/// on): the "shown" marker and CHENGYU_TEST_QUIT=close | esc | first-paint once the window is shown,
/// and the fatal error box answering itself. Empty inline functions in a build without hooks.
///
/// Example:
///   testhooks::windowShown(window);   // CHENGYU_TEST_QUIT=esc: Esc in the focused control
///   testhooks::armFatalBox();         // before MessageBoxW: the box is answered after 200 ms

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace chengyu::testhooks {

#ifdef CHENGYU_TEST_HOOKS
void windowShown(HWND window);
void armFatalBox();
#else
inline void windowShown(HWND) {}
inline void armFatalBox() {}
#endif

}  // namespace chengyu::testhooks
