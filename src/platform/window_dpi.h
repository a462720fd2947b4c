// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The DPI a Windows window is shown at (96 at 100%), for the window and for the skin engine, which
/// both scale the pixel sizes of 100% by it. user32's GetDpiForWindow (Windows 10 1607 and later) is
/// looked up at run time; without it, the screen's DPI.
///
/// Example:
///   const UINT dpi = windowDpi(window);   // 144 at 150%
///   MulDiv(14, dpi, 96) == 21

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace chengyu {

inline UINT windowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return dpi;
        }
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace chengyu
