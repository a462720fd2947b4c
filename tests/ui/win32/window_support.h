// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// The Win32 window under test, in this process: built, shown and active, with a recorder of its
// events, and the message pump that the program's loop runs (the window's keyboard first).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ui/win32/main_window.h"

namespace chengyu::test {

/// Logs each event as "name:what the handler reads", the keyword box's text in GBK bytes.
class Recorder final : public MainWindowEvents {
public:
    MainWindowView* view = nullptr;
    std::vector<std::string> log;

    void onWindowCreated() override { log.emplace_back("created"); }
    void onKeywordChanged() override { log.push_back("keyword:" + view->boxText(Box::keyword)); }
    void onSearchClicked() override { log.emplace_back("search"); }
    void onClearClicked() override { log.emplace_back("clear"); }
    void onIdiomSelected() override {
        log.push_back("selected:" + std::to_string(view->listSelectedIndex()));
    }
    void onIdiomDoubleClicked() override {
        log.push_back("double:" + std::to_string(view->listSelectedIndex()));
    }
};

/// Delivers every message waiting for this thread as the program's loop does.
inline void pump(MainWindow& window) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!window.preTranslate(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

/// A key pressed in `control`, as the keyboard delivers it: down, then up, through the loop.
inline void pressKey(MainWindow& window, HWND control, WPARAM key) {
    ::PostMessageW(control, WM_KEYDOWN, key, 0x00000001);
    ::PostMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    pump(window);
}

/// Holds or releases a modifier key in this thread's keyboard state.
inline void holdKey(int key, bool down) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

/// A UTF-8 text in UTF-16, by the system's own converter.
inline std::wstring wide(std::string_view utf8) {
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

/// An expected text as a native control holds it: CR LF between lines.
inline std::wstring nativeText(std::string_view utf8) {
    std::wstring text;
    for (const wchar_t c : wide(utf8)) {
        if (c == L'\n') {
            text += L'\r';
        }
        text += c;
    }
    return text;
}

struct ShownWindow {
    Recorder events;
    MainWindow window{&events};

    ShownWindow() {
        events.view = &window;
        EXPECT_TRUE(window.create());
        window.showCentred();
        ::SetForegroundWindow(window.handle());
        pump(window);
    }
    HWND control(int id) const { return window.control(id); }
};

}  // namespace chengyu::test
