// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// installed_session.exe PROGRAM
// A sitting with an installed chengyu.exe, driven from this second program through window messages
// as a user's keys and clicks would drive it: the release program carries no test hooks, so all
// that is seen is what the window shows. Types yxyy (several idioms), then 一心一意 (one idiom matches:
// it is selected and its entry shown at once), double-clicks it (the chain starts with it and the keyword
// becomes its last character), clears, and closes the window with Esc; the program must end with exit code 0.
// Prints what went wrong and exits with 1 on any failure; waits are bounded by CHENGYU_TEST_TIMEOUT
// (seconds, default 60).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/program_window_win32.h"
#include "ui/win32/control_ids.h"

namespace {

int g_failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "installed session: %s\n", what);
        ++g_failures;
    }
}

ULONGLONG limitMs() {
    const char* seconds = std::getenv("CHENGYU_TEST_TIMEOUT");
    const long value = seconds != nullptr ? std::strtol(seconds, nullptr, 10) : 0;
    return static_cast<ULONGLONG>(value > 0 ? value : 60) * 1000;
}

std::wstring textOf(HWND control) {
    const auto length = ::SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got = ::SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// The visible top-level window "成语词典" of the process `id`, once it is shown.
HWND waitForWindow(DWORD id, HANDLE process) {
    return chengyu::test::waitForProgramWindow(id, process, limitMs());
}

void doubleClickFirstEntry(HWND list) {
    const int row = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const LPARAM at = MAKELPARAM(20, row / 2);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    ::SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageW(list, WM_LBUTTONUP, 0, at);
}

int runSession(HWND window, HANDLE process) {
    const HWND keyword = ::GetDlgItem(window, chengyu::kKeywordBoxId);
    const HWND list = ::GetDlgItem(window, chengyu::kIdiomListId);
    const HWND content = ::GetDlgItem(window, chengyu::kContentBoxId);
    const HWND chain = ::GetDlgItem(window, chengyu::kChainBoxId);
    const HWND clear = ::GetDlgItem(window, chengyu::kClearButtonId);
    if (!keyword || !list || !content || !chain || !clear) {
        check(false, "the window lacks one of its controls");
        return 1;
    }

    // The text-changed event runs the search before the write returns.
    ::SendMessageW(keyword, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"yxyy"));
    check(::SendMessageW(list, LB_GETCOUNT, 0, 0) > 1, "typing yxyy does not list several idioms");
    check(textOf(content).empty(), "an entry is shown while several idioms match");
    ::SendMessageW(keyword, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"一心一意"));
    check(::SendMessageW(list, LB_GETCOUNT, 0, 0) == 1, "typing 一心一意 does not list exactly one idiom");
    check(::SendMessageW(list, LB_GETCURSEL, 0, 0) == 0, "the single match 一心一意 is not selected");
    check(textOf(content).find(L"一心一意") != std::wstring::npos, "the entry of 一心一意 is not shown");

    doubleClickFirstEntry(list);
    check(textOf(chain) == L"一心一意", "double-clicking 一心一意 does not start the chain with it");
    check(textOf(keyword) == L"意", "the keyword is not the chain's last character 意");
    check(::SendMessageW(list, LB_GETCOUNT, 0, 0) > 1, "no idioms beginning with 意 are listed");

    ::SendMessageW(clear, BM_CLICK, 0, 0);
    check(textOf(keyword).empty() && textOf(content).empty() && textOf(chain).empty(),
          "the clear button leaves text in the boxes");

    ::PostMessageW(keyword, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    if (::WaitForSingleObject(process, static_cast<DWORD>(limitMs())) != WAIT_OBJECT_0) {
        check(false, "the program does not end after Esc");
        return 1;
    }
    DWORD code = 0xDEAD;
    ::GetExitCodeProcess(process, &code);
    check(code == 0, "the program's exit code after Esc is not 0");
    return g_failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: installed_session PROGRAM\n");
        return 2;
    }
    std::wstring line = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!::CreateProcessW(argv[1], line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &child)) {
        std::fprintf(stderr, "installed session: cannot start %ls: error %lu\n", argv[1], ::GetLastError());
        return 1;
    }
    ::CloseHandle(child.hThread);
    const HWND window = waitForWindow(child.dwProcessId, child.hProcess);
    int result = 1;
    if (window == nullptr) {
        check(false, "no window 成语词典 was shown");
    } else {
        result = runSession(window, child.hProcess);
    }
    if (::WaitForSingleObject(child.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(child.hProcess, 1);
        ::WaitForSingleObject(child.hProcess, INFINITE);
    }
    ::CloseHandle(child.hProcess);
    if (result == 0) {
        std::printf("installed session: typed, shown, chained, cleared, closed with exit code 0\n");
    }
    return result;
}
