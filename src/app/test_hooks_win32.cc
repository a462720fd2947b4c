// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Compiled only with CHENGYU_TEST_HOOKS (see test_hooks.h): the hooks that drive the Win32 window.
// They act through the window's own messages, as a user would: WM_CLOSE for the close box, a key
// press posted to the focused control for Esc, and an observer of the window's first WM_PAINT.

#include "app/test_hooks_win32.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "app/test_hooks.h"

namespace chengyu::testhooks {

namespace {

WNDPROC g_windowProcedure = nullptr;
bool g_painted = false;

bool quitModeIs(const char* mode) {
    const char* value = std::getenv("CHENGYU_TEST_QUIT");
    return value != nullptr && std::strcmp(value, mode) == 0;
}

// Sees the window's first paint: its children are painted at once, then the marker is printed and
// the window closed.
LRESULT CALLBACK watchPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = ::CallWindowProcW(g_windowProcedure, window, message, wParam, lParam);
    if (message == WM_PAINT && !g_painted) {
        g_painted = true;
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        printMarker("first-paint");
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return result;
}

BOOL CALLBACK answerBox(HWND window, LPARAM) {
    wchar_t type[16] = {};
    ::GetClassNameW(window, type, 16);
    if (std::wcscmp(type, L"#32770") == 0) {
        trace("fatal-box");
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
        return FALSE;
    }
    return TRUE;
}

void CALLBACK answerFatalBox(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    ::EnumThreadWindows(::GetCurrentThreadId(), &answerBox, 0);
}

}  // namespace

void windowShown(HWND window) {
    trace("shown");
    if (quitModeIs("close")) {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    } else if (quitModeIs("esc")) {
        const HWND focus = ::GetFocus();
        ::PostMessageW(focus != nullptr ? focus : window, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    } else if (quitModeIs("first-paint")) {
        g_windowProcedure = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watchPaint)));
    }
}

void armFatalBox() {
    if (tracing()) {
        ::SetTimer(nullptr, 0, 200, &answerFatalBox);
    }
}

}  // namespace chengyu::testhooks
