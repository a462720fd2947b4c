// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// Windows for the engine's and the styling's tests: a top-level test window, its controls, and the
// pixels they show on screen (read back from the window's own DC after a synchronous repaint; Wine
// draws into a bitmap of the window, so this needs no screen grab).

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace chengyu::skintest {

// A control id whose colours the test window chooses itself, as a hyperlink's owner does.
inline constexpr int kOwnColourId = 77;
inline constexpr COLORREF kOwnColour = RGB(0, 0, 255);

inline LRESULT CALLBACK testWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC && ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kOwnColourId) {
        ::SetTextColor(reinterpret_cast<HDC>(wParam), kOwnColour);
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

inline const wchar_t* testWindowClass() {
    static const ATOM atom = [] {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_INTERNET_CLASSES |
                                                            ICC_UPDOWN_CLASS | ICC_LINK_CLASS |
                                                            ICC_USEREX_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = testWindowProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = L"chengyu-skin-test-window";
        return ::RegisterClassExW(&windowClass);
    }();
    return atom != 0 ? L"chengyu-skin-test-window" : nullptr;
}

// Pending messages delivered (paints included).
inline void pumpMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// A shown top-level window at the screen's top-left, with a caption unless `style` says otherwise. (A
// window without a caption is not handed to a window manager; without one, as under Xvfb, Wine waits
// two seconds for each managed window it hides or destroys.)
inline HWND makeTestWindow(int width = 400, int height = 300, DWORD style = WS_OVERLAPPEDWINDOW) {
    HWND window = ::CreateWindowExW(0, testWindowClass(), L"chengyu test", style | WS_CLIPCHILDREN, 0, 0,
                                    width, height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    ::UpdateWindow(window);
    pumpMessages();
    return window;
}

inline HWND makeControl(HWND parent, const wchar_t* className, DWORD style, RECT place, int id = 0,
                        const wchar_t* text = L"", DWORD extendedStyle = 0) {
    return ::CreateWindowExW(extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style, place.left,
                             place.top, place.right - place.left, place.bottom - place.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                             nullptr);
}

// The pixel at (x, y) of `window` as it is on screen now, frame included when `withFrame` (x, y are
// then counted from the window's outer top-left corner), after repainting it whole.
inline COLORREF pixelOf(HWND window, int x, int y, bool withFrame = false) {
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pumpMessages();
    ::GdiFlush();
    HDC dc = withFrame ? ::GetWindowDC(window) : ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

inline std::string rgbText(COLORREF colour) {
    return "RGB(" + std::to_string(GetRValue(colour)) + ", " + std::to_string(GetGValue(colour)) + ", " +
           std::to_string(GetBValue(colour)) + ")";
}

// Whether the window procedure of `window` is no longer its class's: something subclassed it.
inline bool procedureReplaced(HWND window) {
    return ::GetWindowLongPtrW(window, GWLP_WNDPROC) !=
           static_cast<LONG_PTR>(::GetClassLongPtrW(window, GCLP_WNDPROC));
}

}  // namespace chengyu::skintest
