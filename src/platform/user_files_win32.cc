// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: shlobj.h needs its types.
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "platform/user_files.h"

namespace chengyu {

// Returns the roaming application-data folder with "chengyu" appended, or an empty path when the
// shell lookup fails; nothing is created on disk.
std::filesystem::path userConfigFolder() {
    PWSTR folder = nullptr;
    std::filesystem::path path;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder))) {
        path = std::filesystem::path(folder) / L"chengyu";
    }
    ::CoTaskMemFree(folder);
    return path;
}

// Writes a temporary file next to the target (its name plus ".new-" and the process id), flushes
// it, then renames it over the target, so readers see either the old file or the whole new one; on
// any failure the temporary is removed and false returned.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error) &&
        !std::filesystem::create_directories(folder, error)) {
        return false;
    }
    const std::wstring fresh = file.wstring() + L".new-" + std::to_wstring(::GetCurrentProcessId());
    // Share mode 0: nothing else can open the temporary while it is being written.
    const HANDLE handle = ::CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool written = true;
    for (std::string_view rest = bytes; written && !rest.empty();) {
        DWORD count = 0;
        // At most 1 MiB per call, so the size always fits a DWORD: 3 MiB takes three calls.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 20));
        // A call reporting zero bytes counts as failure and ends the loop.
        written = ::WriteFile(handle, rest.data(), chunk, &count, nullptr) && count > 0;
        rest.remove_prefix(count);
    }
    written = written && ::FlushFileBuffers(handle);
    ::CloseHandle(handle);
    if (!written ||
        !::MoveFileExW(fresh.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(fresh.c_str());
        return false;
    }
    return true;
}

}  // namespace chengyu
