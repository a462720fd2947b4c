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

#include <string>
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
