// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Hooks that let the tests and the start-up benchmark drive the built program from outside. They
/// exist only when the build option CHENGYU_TEST_HOOKS is on; otherwise every hook below is an empty
/// inline function and the program contains none of their code, so nothing a user's environment
/// holds can reach them in a release package.
///
/// In a build with hooks, environment variables switch them on:
/// - CHENGYU_TEST_TRACE=1: markers on stderr, one per line: "created", "shown", "window-released",
///   "exit-routine", "fatal-box"; and the fatal error box answers itself shortly after it is shown.
/// - CHENGYU_TEST_FAIL_CREATED=1: the created event ends in a fatal error.
/// - CHENGYU_TEST_FAIL_LOAD_ALLOCATION=1: the first allocation of memory while the idiom database
///   loads fails, as when memory runs out.
/// - CHENGYU_TEST_QUIT=close | esc | first-paint | session: once the window is shown, close it with
///   its close box, with Esc in the focused control, right after its first frame is painted (that
///   one prints "first-paint" on stderr first), or after a scripted session of typing, searching,
///   selecting, chaining, zooming and clearing (printing "session-done" before it closes the window).
///   Once the remembered zoom is read after the first frame, "content-zoom <percent>" is printed.
///
/// Example (a test, with hooks):
///   CHENGYU_TEST_TRACE=1 CHENGYU_TEST_QUIT=esc chengyu   // stderr: created shown window-released
///                                                        // exit-routine; exit status 0

/// The hooks of the shared start-up order are here; those that drive a window are in the window's
/// own file (test_hooks_qt.h).

namespace chengyu::testhooks {

#ifdef CHENGYU_TEST_HOOKS
void trace(const char* marker);
void onWindowCreated();
void beforeDatabaseLoad();
bool failThisAllocation();
/// Whether CHENGYU_TEST_TRACE=1, and one marker line on stderr, for the window's hooks.
bool tracing();
void printMarker(const char* marker);
#else
inline void trace(const char*) {}
inline void onWindowCreated() {}
inline void beforeDatabaseLoad() {}
#endif

}  // namespace chengyu::testhooks
