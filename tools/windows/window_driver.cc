// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Drives a running chengyu.exe through window messages, for screenshots and by-hand checks:
//   window_driver type <text>   writes <text> into the keyword box (as typing it would)
//   window_driver select <n>    clicks the entry at position n of the idiom list
//   window_driver zoom <n>      turns the wheel n notches with Ctrl over the content box (n < 0: smaller)
//   window_driver close         presses Esc in the keyword box
//   window_driver help          presses F1 in the keyword box and waits for the help window
// Waits up to 30 seconds for the window "成语词典"; exit status 0 when it was found and driven.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "ui/win32/control_ids.h"

namespace {

HWND findWindow() {
    for (int tries = 0; tries < 300; ++tries) {
        if (HWND window = ::FindWindowW(nullptr, L"成语词典");
            window != nullptr && ::IsWindowVisible(window)) {
            return window;
        }
        ::Sleep(100);
    }
    return nullptr;
}

}  // namespace

int wmain() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr || count < 2) {
        return 2;
    }
    const std::wstring command = arguments[1];
    const HWND window = findWindow();
    if (window == nullptr) {
        return 1;
    }
    const HWND keyword = ::GetDlgItem(window, chengyu::kKeywordBoxId);
    const HWND list = ::GetDlgItem(window, chengyu::kIdiomListId);
    if (command == L"type" && count >= 3) {
        ::SendMessageW(keyword, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(arguments[2]));
        ::SendMessageW(keyword, EM_SETSEL, static_cast<WPARAM>(std::wcslen(arguments[2])), -1);
    } else if (command == L"select" && count >= 3) {
        const int position = std::wcstol(arguments[2], nullptr, 10);
        RECT entry{};
        const int row = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        const int top = static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        entry.top = (position - top) * row;
        const LPARAM at = MAKELPARAM(20, entry.top + row / 2);
        ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    } else if (command == L"zoom" && count >= 3) {
        const HWND content = ::GetDlgItem(window, chengyu::kContentBoxId);
        RECT box{};
        ::GetWindowRect(content, &box);
        const auto delta = static_cast<short>(std::wcstol(arguments[2], nullptr, 10) * WHEEL_DELTA);
        ::PostMessageW(content, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(delta)),
                       MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    } else if (command == L"close") {
        ::PostMessageW(keyword, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    } else if (command == L"help") {
        ::PostMessageW(keyword, WM_KEYDOWN, VK_F1, 0x003B0001);
        bool shown = false;
        for (int tries = 0; tries < 300 && !shown; ++tries) {
            const HWND help = ::FindWindowW(nullptr, L"成语词典帮助");
            shown = help != nullptr && ::IsWindowVisible(help);
            ::Sleep(shown ? 0 : 100);
        }
        if (!shown) {
            return 1;
        }
    } else {
        return 2;
    }
    ::LocalFree(arguments);
    return 0;
}
