// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// Finding the dictionary's main window in a program that another one started: the visible top-level
// window "成语词典" of that process (programs running side by side each have their own).
//
// Example:
//   HWND window = waitForProgramWindow(info.dwProcessId, info.hProcess, 30000);
//   window == nullptr  -> the process ended, or no such window showed within the limit

#include <windows.h>

#include <string>

namespace chengyu::test {

inline HWND waitForProgramWindow(DWORD id, HANDLE process, ULONGLONG limitMs) {
    struct Search {
        DWORD id;
        HWND found;
    } search{id, nullptr};
    const ULONGLONG deadline = ::GetTickCount64() + limitMs;
    while (search.found == nullptr && ::GetTickCount64() < deadline &&
           ::WaitForSingleObject(process, 20) == WAIT_TIMEOUT) {
        ::EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* wanted = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(window, &owner);
                wchar_t caption[16] = {};
                ::GetWindowTextW(window, caption, 16);
                if (owner == wanted->id && ::IsWindowVisible(window) &&
                    std::wstring(caption) == L"成语词典") {
                    wanted->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
    }
    return search.found;
}

}  // namespace chengyu::test
