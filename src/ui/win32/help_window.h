// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The help window on native controls (F1): a small window of its own, owned by the main window
/// (it stays above it and goes with it), modeless, so that the user can keep typing while it is
/// open. It holds the help text (view/help_text.h) in a read-only multi-line box that can be
/// scrolled, selected and copied. Esc or its close box closes it; F1 in the main window opens it
/// again, or brings it to the front. Its size follows the owner's DPI.
///
/// Example:
///   HelpWindow help;
///   help.show(mainWindow, guiFont, dpi);       // made on first use, centred over the main window
///   // the message loop: if (help.preTranslate(msg)) continue;   // Esc closes it

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace chengyu {

class HelpWindow {
public:
    static constexpr wchar_t kClassName[] = L"ChengyuHelpWindow";

    HelpWindow() = default;
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;
    ~HelpWindow();

    /// Shows the window over `owner` with its text in `font`, made at `dpi` on first use, and
    /// activates it. False when it cannot be made.
    bool show(HWND owner, HFONT font, UINT dpi);
    /// The window, or nullptr while it is closed.
    HWND handle() const { return m_window; }
    /// The box that holds the text, or nullptr while the window is closed.
    HWND textBox() const { return m_text; }
    /// Esc pressed in the help window closes it; true when `message` was that key and is taken.
    bool preTranslate(const MSG& message);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool create(HWND owner, HFONT font, UINT dpi);

    HWND m_window = nullptr;
    HWND m_text = nullptr;
};

}  // namespace chengyu
