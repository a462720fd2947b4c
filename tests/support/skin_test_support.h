// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// Small helpers shared by the skin suites: whole files as bytes, a private scratch folder, and a
// small file system mounted for one test.

#include <sys/mount.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/skin_files.h"

namespace chengyu::skintest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "chengyu-skin-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A small tmpfs of `size` mounted on `folder` (made if missing) with `flags` (MS_NOEXEC, MS_RDONLY,
// ...) for the life of the object. Mounting needs privileges: `mounted()` says whether it worked, and a test
// that cannot mount uses another way or skips.
class ScratchMount {
public:
    ScratchMount(const std::filesystem::path& folder, unsigned long flags, const char* size = "64m")
        : m_folder(folder) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        const std::string options = std::string("size=") + size + ",mode=0755";
        m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", flags, options.c_str()) == 0;
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    ~ScratchMount() {
        if (m_mounted) {
            ::umount2(m_folder.c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return m_mounted; }
    // Turns the mount read-only once it holds what the test put there.
    bool makeReadOnly() {
        return m_mounted && ::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
};

}  // namespace chengyu::skintest
