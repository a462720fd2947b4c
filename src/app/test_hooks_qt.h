// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The test hooks that drive the Qt window (see test_hooks.h for the variables that switch them on):
/// watching the window for its first show and frame, playing the scripted session, and answering
/// the fatal error box. Empty inline functions in a build without hooks.
///
/// Example:
///   testhooks::watchWindow(window);   // CHENGYU_TEST_QUIT=esc: Esc once the window is shown

class QMessageBox;
class QWidget;

namespace chengyu::testhooks {

#ifdef CHENGYU_TEST_HOOKS
void watchWindow(QWidget* window);
void armFatalBox(QMessageBox* box);
/// CHENGYU_TEST_TRACE=1: "window-icon" when `window` has the program's icon, with its 32-pixel image
/// ("window-icon none" otherwise).
void traceWindowIcon(QWidget* window);
#else
inline void watchWindow(QWidget*) {}
inline void armFatalBox(QMessageBox*) {}
inline void traceWindowIcon(QWidget*) {}
#endif

}  // namespace chengyu::testhooks
