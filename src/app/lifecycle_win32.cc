// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window environment on Win32: the common controls and the process's DPI awareness, the folder
// of the executable as the current directory, the main window on native controls, the message loop
// with the window's keyboard ahead of dispatch, and the error box. Nothing here loads a library from
// anywhere but System32: user32 is already loaded (the program imports it) and is only looked up.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "app/platform.h"
#include "app/test_hooks_win32.h"
#include "platform/module_path.h"
#include "ui/win32/main_window.h"
#include "ui/win32/win32_text.h"

namespace chengyu {

namespace {

// Set once the message loop runs; from then on the destruction of the main window ends the loop.
bool g_loopRunning = false;
MainWindow* g_mainWindow = nullptr;

class Win32ProgramWindow final : public ProgramWindow {
public:
    Win32ProgramWindow() {
        m_window.setOnDestroyed([] {
            if (g_loopRunning) {
                ::PostQuitMessage(0);
            }
        });
    }
    ~Win32ProgramWindow() override {
        if (g_mainWindow == &m_window) {
            g_mainWindow = nullptr;
        }
    }
    bool create() {
        if (!m_window.create()) {
            return false;
        }
        g_mainWindow = &m_window;
        return true;
    }
    MainWindowView& view() override { return m_window; }
    void setEvents(MainWindowEvents* events) override { m_window.setEvents(events); }
    void raiseCreated() override { m_window.raiseCreated(); }
    void showCentred() override {
        if (m_window.handle() != nullptr) {
            m_window.showCentred();
            testhooks::windowShown(m_window.handle());
        }
    }
    void whenFirstPainted(const std::function<void()>& task) override { m_window.whenFirstPainted(task); }
    int contentZoom() const override { return m_window.contentZoom(); }
    void setContentZoom(int percent) override { m_window.setContentZoom(percent); }
    void whenContentZoomed(std::function<void(int)> zoomed) override {
        m_window.setOnContentZoomed(std::move(zoomed));
    }

private:
    MainWindow m_window;
};

// The process is DPI aware per monitor: from the manifest on Windows 10 and later, and from this
// call where the manifest's setting was not taken. The function is looked up, as older systems
// lack it.
void becomeDpiAware() {
    using SetContextFunction = BOOL(WINAPI*)(HANDLE);
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    const auto setContext = reinterpret_cast<SetContextFunction>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (setContext != nullptr) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
        setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
    }
}

// The folder that holds the executable, without a trailing separator.
std::wstring executableFolder() {
    const std::wstring path = modulePath(nullptr);
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

}  // namespace

namespace platform {

void startWindowEnvironment(const char*) {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    // msimg32, which the styling draws its gradients with, is also loaded by name by the system's own
    // libraries when they first draw (the theme library under Wine, with the program's folder in its
    // search): it is taken from System32 before any window exists, so that every later load by that
    // name finds this copy.
    ::LoadLibraryExW(L"msimg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    becomeDpiAware();
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The folder of the executable is the current directory from here on.
    if (const std::wstring folder = executableFolder(); !folder.empty()) {
        ::SetCurrentDirectoryW(folder.c_str());
    }
}

std::unique_ptr<ProgramWindow> createMainWindow() {
    std::unique_ptr<Win32ProgramWindow> window(new (std::nothrow) Win32ProgramWindow());
    if (window == nullptr || !window->create()) {
        return nullptr;
    }
    return window;
}

void runMessageLoop() {
    g_loopRunning = true;
    if (g_mainWindow == nullptr || g_mainWindow->handle() == nullptr) {
        return;
    }
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (g_mainWindow != nullptr && g_mainWindow->preTranslate(message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void showErrorBox(std::string_view gbkCaption, std::string_view gbkMessage) {
    const std::wstring caption = wideFromGbk(gbkCaption);
    const std::wstring message = wideFromGbk(gbkMessage);
    testhooks::armFatalBox();
    ::MessageBoxW(nullptr, message.c_str(), caption.c_str(),
                  MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

void endWindowEnvironment() {
    ::UnregisterClassW(MainWindow::kClassName, ::GetModuleHandleW(nullptr));
}

}  // namespace platform

}  // namespace chengyu
