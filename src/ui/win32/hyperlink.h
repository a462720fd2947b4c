// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// A hyperlink control of our own window class: a one-line caption, centred, that opens a web
/// address on a press of the left mouse button. The caption is blue RGB(0, 0, 255), RGB(49, 106, 197)
/// while the pointer is over it, and RGB(128, 0, 0) once a press has opened the target, until a later
/// press fails to open it. The pointer is a hand over the link; the link takes no keyboard focus.
///
/// Only http and https targets are opened, and only when they hold no space, quote or control
/// character; anything else fails without being handed on. Opening asks the desktop's "open" action
/// (ShellExecuteW); when that fails, the program registered for ".htm" files is started directly,
/// with the address as its one quoted argument (never a command line of the registry's, never
/// through a shell).
///
/// Example:
///   Hyperlink link(L"CC-CEDICT", L"https://www.mdbg.net/");
///   link.create(parent, kLink1Id, instance, x, y, width, height);
///   link.setOpener([](const std::wstring&) { return true; });   // tests stand in for the browser
///   SendMessageW(link.handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
///   link.isVisited() == true;  link.captionColour() == RGB(128, 0, 0)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <string>

namespace chengyu {

class Hyperlink {
public:
    /// Opens a target; true when it could be handed on.
    using Opener = std::function<bool(const std::wstring&)>;

    static constexpr COLORREF kLinkColour = RGB(0, 0, 255);
    static constexpr COLORREF kHoverColour = RGB(49, 106, 197);
    static constexpr COLORREF kVisitedColour = RGB(128, 0, 0);

    Hyperlink(std::wstring caption, std::wstring target);
    Hyperlink(const Hyperlink&) = delete;
    Hyperlink& operator=(const Hyperlink&) = delete;
    ~Hyperlink();

    /// Creates the control as a visible child of `parent` at the given client rectangle.
    bool create(HWND parent, int id, HINSTANCE instance, int x, int y, int width, int height);
    HWND handle() const { return m_handle; }

    void setOpener(Opener opener) { m_opener = std::move(opener); }
    const std::wstring& caption() const { return m_caption; }
    const std::wstring& target() const { return m_target; }
    bool isVisited() const { return m_visited; }
    bool isHovered() const { return m_hovered; }
    /// The colour the caption is drawn in now.
    COLORREF captionColour() const;

    /// Whether `url` is an http or https address that may be handed to another program.
    static bool isWebAddress(const std::wstring& url);
    /// Opens `url` as described above; false for anything but a web address and when both ways fail.
    static bool openInBrowser(const std::wstring& url);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    std::wstring m_caption;
    std::wstring m_target;
    Opener m_opener;
    HWND m_handle = nullptr;
    HFONT m_font = nullptr;
    bool m_hovered = false;
    bool m_visited = false;
};

}  // namespace chengyu
