// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Functions of the system's libraries that the programs do not import at load time. Only libraries
/// that Windows always takes from System32 (the known DLLs) are imported; any other would be looked
/// for in the program's folder first, so a file of its name placed beside the program would run
/// before the program does. Such a library is loaded here when first needed, from System32 alone,
/// and stays loaded for the life of the process.
///
/// Example:
///   auto* fill = systemFunction<decltype(::GradientFill)>(L"msimg32.dll", "GradientFill");
///   if (fill != nullptr) fill(dc, vertices, 2, &rectangle, 1, GRADIENT_FILL_RECT_V);

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace chengyu {

/// The function `name` of the system library `library` (a bare file name such as L"bcrypt.dll"),
/// loaded from System32 alone; nullptr when the system lacks either.
template <typename Function>
Function* systemFunction(const wchar_t* library, const char* name) {
    const HMODULE module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace chengyu
