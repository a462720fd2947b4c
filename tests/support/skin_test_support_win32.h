// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// Small helpers shared by the Windows skin suites: whole files as bytes, full Windows paths of the
// build's files, and a scratch folder in the temporary folder.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/skin_files.h"

namespace chengyu::skintest {

// The build hands its files over as paths of the build machine ("/work/.../SkinEngine.dll"); the
// system makes them full Windows paths ("Z:\work\...\SkinEngine.dll").
inline std::wstring fullPath(const char* path) {
    const std::wstring given(path, path + std::char_traits<char>::length(path));
    std::wstring full(32768, L'\0');
    const DWORD length =
        ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    full.resize(length);
    return full;
}

// A fresh folder in the temporary folder, removed with everything in it (read-only files too).
class ScratchFolder {
public:
    ScratchFolder() {
        std::wstring temporary(MAX_PATH + 1, L'\0');
        temporary.resize(::GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data()));
        for (unsigned attempt = 0;; ++attempt) {
            m_path = std::filesystem::path(temporary) /
                     (L"chengyu-skin-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                      std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(attempt));
            if (::CreateDirectoryW(m_path.c_str(), nullptr)) {
                break;
            }
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, ignored)) {
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace chengyu::skintest
