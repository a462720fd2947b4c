// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Windows only: where the file of a loaded module lies, for the mapped copy of the database (the
/// executable's own file) and for the program's checks of the files it loads.
///
/// Example:
///   modulePath(nullptr)  // L"C:\\Program Files\\chengyu\\chengyu.exe"

#ifdef _WIN32
#include <string>

namespace chengyu {

/// The full path of the file of `module` (an HMODULE; nullptr for the executable), at any length the
/// system allows; empty where the system cannot say.
std::wstring modulePath(void* module);

}  // namespace chengyu
#endif
