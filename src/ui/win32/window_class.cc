// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/win32/window_class.h"

namespace chengyu {

bool registerPlainClass(HINSTANCE instance, const wchar_t* name, const wchar_t* cursor) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // An already registered class counts as success, so every window may call this before creating
    // itself, and only the first call registers.
    if (::GetClassInfoExW(instance, name, &existing)) {
        return true;
    }
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = ::DefWindowProcW;
    type.hInstance = instance;
    type.hCursor = ::LoadCursorW(nullptr, cursor);
    // A system colour index plus one stands for that colour's brush, here the dialog face.
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = name;
    return ::RegisterClassExW(&type) != 0;
}

}  // namespace chengyu
