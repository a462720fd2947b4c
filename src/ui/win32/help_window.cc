// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/win32/help_window.h"

#include <string>

#include "ui/win32/win32_text.h"
#include "ui/win32/window_class.h"
#include "view/help_text.h"

namespace chengyu {

namespace {

// The child identifier of the text box, the only child the help window has.
constexpr int kTextId = 1;

}  // namespace

// Once the window has been destroyed, WM_NCDESTROY has already set m_window to nullptr, so a
// window the user closed is not destroyed a second time here.
HelpWindow::~HelpWindow() {
    if (m_window != nullptr && ::IsWindow(m_window)) {
        ::DestroyWindow(m_window);
    }
}

// A window is made only when none exists: on the first call, or after a close has cleared
// m_window. Later calls reuse it, and `font` and `dpi` are then ignored.
bool HelpWindow::show(HWND owner, HFONT font, UINT dpi) {
    if (m_window == nullptr && !create(owner, font, dpi)) {
        return false;
    }
    ::ShowWindow(m_window, SW_SHOWNORMAL);
    ::SetForegroundWindow(m_window);
    ::SetFocus(m_text);
    return true;
}

// Creation runs under the class's registered procedure. `this` is stored in GWLP_USERDATA before
// windowProc is swapped in, so windowProc finds the object from its first message.
bool HelpWindow::create(HWND owner, HFONT font, UINT dpi) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    if (!registerPlainClass(instance, HelpWindow::kClassName, IDC_ARROW)) {
        return false;
    }
    constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    // The client size is scaled from 96 DPI, and AdjustWindowRectEx then adds the caption and
    // border. For example, a width of 400 at 144 DPI becomes MulDiv(400, 144, 96) = 600 client
    // pixels.
    RECT outer{0, 0, ::MulDiv(kHelpWidth, static_cast<int>(dpi), 96),
               ::MulDiv(kHelpHeight, static_cast<int>(dpi), 96)};
    ::AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // Centred over the main window.
    RECT over{};
    ::GetWindowRect(owner, &over);
    // The left edge is (over.left + over.right - width) / 2. An owner spanning 100 to 700 and a
    // width of 300 give 250, so the window spans 250 to 550, centred on 400.
    m_window = ::CreateWindowExW(0, kClassName, wideFromUtf8(kHelpCaption).c_str(), kStyle,
                                 (over.left + over.right - width) / 2, (over.top + over.bottom - height) / 2,
                                 width, height, owner, nullptr, instance, nullptr);
    // m_window stays nullptr here, so the next show tries again.
    if (m_window == nullptr) {
        return false;
    }
    // The program's icon in the caption, as the main window has it.
    ::SendMessageW(m_window, WM_SETICON, ICON_SMALL,
                   static_cast<LPARAM>(::GetClassLongPtrW(owner, GCLP_HICONSM)));
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HelpWindow::windowProc));
    // The text box fills the whole client area from 0, 0.
    RECT client{};
    ::GetClientRect(m_window, &client);
    m_text = ::CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", nativeText(helpText()).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
        client.right, client.bottom, m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)),
        instance, nullptr);
    // DestroyWindow sends WM_NCDESTROY through windowProc, which resets both handles to nullptr,
    // so a later show starts over.
    if (m_text == nullptr) {
        ::DestroyWindow(m_window);
        return false;
    }
    ::SendMessageW(m_text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return true;
}

// Only an Esc key-down aimed at the help window or its text box is taken. Every other message
// returns false and is dispatched as usual.
bool HelpWindow::preTranslate(const MSG& message) {
    if (m_window == nullptr || message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE ||
        (message.hwnd != m_window && !::IsChild(m_window, message.hwnd))) {
        return false;
    }
    ::SendMessageW(m_window, WM_CLOSE, 0, 0);
    return true;
}

// `self` is nullptr for any message that arrives after WM_NCDESTROY has cleared GWLP_USERDATA.
LRESULT CALLBACK HelpWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HelpWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        // A read-only edit box asks for its colours with WM_CTLCOLORSTATIC. A stock brush is
        // returned, so nothing needs deleting.
        case WM_CTLCOLORSTATIC:
            // The read-only box: black on white, as the main window's boxes.
            ::SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
            ::SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
        // On activation the focus goes back to the text box, and returning 0 keeps DefWindowProcW
        // from setting the focus again.
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && self != nullptr && self->m_text != nullptr) {
                ::SetFocus(self->m_text);
                return 0;
            }
            break;
        // This is the window's last message. Clearing the handles makes handle() and textBox()
        // return nullptr and makes the next show create the window again.
        case WM_NCDESTROY:
            if (self != nullptr) {
                self->m_window = nullptr;
                self->m_text = nullptr;
            }
            ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace chengyu
