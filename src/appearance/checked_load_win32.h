// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Loading a library only when the file the system maps is the file that was checked, decided before
/// any code of the mapped file runs.
///
/// A library is loaded by its path, and the system opens that path again: whatever file is there
/// then is what it maps. Windows refuses to rename a file over one that is held open without delete
/// sharing, but under Wine a Unix process can, so a file put there between the check and the load
/// would be mapped and its entry point called. Here the system tells us of every library it maps,
/// after mapping it and before calling into it (a DLL load notification); a mapping of the engine's
/// name that is not backed by the checked file (NtAreMappedFilesTheSame against a view of the held
/// handle) is disarmed on the spot: the loader's entry point for it becomes a function that refuses
/// to attach, its own entry code returns at once, and its TLS callbacks are cleared. The system then
/// unloads it, and the load fails with nothing of that file having run.
///
/// Example:
///   CheckedLoad load = loadCheckedLibrary(L"C:\\Temp\\chengyu-S-1-5-21-...\\SkinEngine.dll", held);
///   load.module != nullptr      -> the checked file is loaded
///   load.swapped                -> another file was in its place; nothing of it ran
///   otherwise load.error        -> the system's error (ERROR_BAD_EXE_FORMAT, ...)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace chengyu {

struct CheckedLoad {
    HMODULE module = nullptr;
    bool swapped = false;  // the file mapped at the path was not the checked one
    DWORD error = ERROR_SUCCESS;
};

/// Loads the library at the full path `path` (its dependencies from System32 only) when the file the
/// system maps for it is the file open at `checked` (a handle with read access). When another file
/// is mapped instead, or the library was already loaded from another file, nothing is loaded and
/// `swapped` is set; a system without the notification (none before Windows 7) loads nothing either.
CheckedLoad loadCheckedLibrary(const std::wstring& path, HANDLE checked);

}  // namespace chengyu
