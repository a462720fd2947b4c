// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/user_files.h"

namespace chengyu {

namespace {

// The variable's value when it is an absolute path; empty otherwise.
std::filesystem::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // An empty value has '\0' first, so it counts as unset just like a relative one.
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

bool writeWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A write cut short by a signal is simply tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes written counts as failure, so the loop cannot spin forever.
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::filesystem::path userConfigFolder() {
    // XDG_CONFIG_HOME wins; only without it does HOME apply, so HOME=/home/u gives
    // /home/u/.config/chengyu.
    std::filesystem::path base = absoluteVariable("XDG_CONFIG_HOME");
    if (base.empty()) {
        const std::filesystem::path home = absoluteVariable("HOME");
        if (home.empty()) {
            return {};
        }
        base = home / ".config";
    }
    return base / "chengyu";
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    // The error_code overloads report failures instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        // The folders above are made as the user's umask allows; the program's own is private.
        std::filesystem::create_directories(folder.parent_path(), error);
        // EEXIST is accepted because another process may have made the folder since the check.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // The process id keeps two processes from sharing one temporary file.
    const std::string fresh = file.string() + ".new-" + std::to_string(::getpid());
    // O_NOFOLLOW refuses a symbolic link already at that name.
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    // fsync comes before the rename, so the new name never points at unwritten data.
    const bool written = writeWhole(fd, bytes) && ::fsync(fd) == 0;
    // Any failure, including one only close reports, removes the temporary file and leaves the old
    // one as it was.
    if (::close(fd) != 0 || !written || ::rename(fresh.c_str(), file.c_str()) != 0) {
        ::unlink(fresh.c_str());
        return false;
    }
    return true;
}

}  // namespace chengyu
