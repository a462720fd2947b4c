// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Every file operation goes through a folder descriptor that was opened (and, for the private
// folder, checked) once, so a folder renamed or replaced by someone else halfway through cannot
// redirect the write or the load.

#include "app/skin_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#ifndef CHENGYU_LIBRARY_ARCHITECTURE
// Writes the embedded skin engine image into a folder and loads it only from a descriptor whose
// file was first shown to hold exactly those bytes. openPrivateFolder and openFolder give
// SkinFolder handles. writeEngineFile uses checkFile to skip the write when the right file is
// already there. loadSkinEngine tries each candidate in turn, with checkFile standing between the
// open and the dlopen. When no architecture is defined, standardLibraryFolders leaves out the
// per-architecture folders, and describeFailure turns the EngineLoad outcome into text.
#define CHENGYU_LIBRARY_ARCHITECTURE ""
#endif

namespace chengyu {

namespace {

// Owns a descriptor only for the length of one function, and closes it on every return path.
// Copying is deleted so the descriptor is closed once, and a negative value means there is nothing
// to close.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// absent: the open failed for a reason other than a link. foreign: a link, or a file that fails
// any check. ours: the descriptor is left open for the caller.
enum class FileCheck { absent, foreign, ours };

// Owned by us or by root, not writable by group or others.
bool trustedOwner(const struct stat& status) {
    return (status.st_uid == ::geteuid() || status.st_uid == 0) &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Reads with pread at explicit offsets, so the file position is never used, in chunks of at most
// 64 KiB; EINTR is retried. A read error or an early end of file counts as a mismatch. Example: a
// 100000-byte image takes a 65536-byte read, then a 34464-byte read, then a one-byte pread at
// offset 100000, which must return 0.
bool sameBytes(int fd, std::span<const std::uint8_t> image) {
    std::array<std::uint8_t, 65536> buffer;
    std::size_t at = 0;
    while (at < image.size()) {
        const std::size_t want = std::min(buffer.size(), image.size() - at);
        const ssize_t got = ::pread(fd, buffer.data(), want, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0 || std::memcmp(buffer.data(), image.data() + at, static_cast<std::size_t>(got)) != 0) {
            return false;
        }
        at += static_cast<std::size_t>(got);
    }
    // Nothing after the image either.
    std::uint8_t extra = 0;
    return ::pread(fd, &extra, 1, static_cast<off_t>(at)) == 0;
}

// Opens `name` in `folder` without following a link and checks it. `fd` receives the open file
// when it is ours.
FileCheck checkFile(const SkinFolder& folder, const std::string& name, std::span<const std::uint8_t> image,
                    int& fd) {
    // O_NONBLOCK keeps the open from hanging on a FIFO placed under the name; S_ISREG then turns
    // that FIFO away as foreign.
    fd = ::openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A link where the engine should be is refused like a file of other bytes.
        return errno == ELOOP ? FileCheck::foreign : FileCheck::absent;
    }
    struct stat status {};
    // The checks are short-circuited in order, so the size comparison comes before sameBytes and a
    // file of the wrong length is never read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !trustedOwner(status) ||
        static_cast<std::uint64_t>(status.st_size) != image.size() || !sameBytes(fd, image)) {
        ::close(std::exchange(fd, -1));
        return FileCheck::foreign;
    }
    return FileCheck::ours;
}

// Loops over partial writes. A write that returns zero counts as failure, so the loop cannot spin
// forever.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        at += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    // The size > 1 guard keeps the root "/" from being trimmed to an empty string, which the later
    // path.back() reads.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    std::string path(folder);
    if (path.back() != '/') {
        path += '/';
    }
    return path + std::string(name);
}

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    // A relative or empty TMPDIR falls back to "/tmp".
    if (folder != nullptr && folder[0] == '/') {
        return folder;
    }
    return "/tmp";
}

// The moved-from handle is left at -1, so only one of the two ever closes the descriptor.
SkinFolder::SkinFolder(SkinFolder&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

SkinFolder& SkinFolder::operator=(SkinFolder&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

SkinFolder::~SkinFolder() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

SkinFolder openPrivateFolder(std::string_view temporaryFolder) {
    if (temporaryFolder.empty()) {
        return {};
    }
    // The parent is closed when this function returns; the private folder's own descriptor is all
    // that is kept.
    const Descriptor parent(::open(std::string(temporaryFolder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0) {
        return {};
    }
    const std::string name = "chengyu-" + std::to_string(::geteuid());
    // EEXIST is accepted, and the folder found is then judged by the open and fstat below, not by
    // its creation.
    if (::mkdirat(parent.get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    // O_NOFOLLOW makes the open fail when the name is a link, so a link to another folder is never
    // adopted.
    const int fd = ::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    // Built before the checks so that returning an invalid handle closes fd through the
    // destructor.
    SkinFolder folder(fd, joinPath(temporaryFolder, name));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return {};
    }
    return folder;
}

SkinFolder openFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? SkinFolder() : SkinFolder(fd, path);
}

bool writeEngineFile(const SkinFolder& folder, std::string_view name, std::span<const std::uint8_t> image) {
    if (!folder) {
        return false;
    }
    const std::string target(name);
    int existing = -1;
    if (checkFile(folder, target, image, existing) == FileCheck::ours) {
        // Already in place; a running copy that has it loaded keeps its file untouched.
        ::close(existing);
        return true;
    }
    // The process id keeps concurrent copies from sharing a temporary name. O_EXCL below
    // guarantees that this process created the file.
    const std::string fresh = target + "." + std::to_string(::getpid()) + ".new";
    ::unlinkat(folder.fd(), fresh.c_str(), 0);  // left over by an earlier process of the same id
    const int fd =
        ::openat(folder.fd(), fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, image);
    // The close result is checked because a write error can first be reported by close.
    const bool closed = ::close(fd) == 0;
    // The rename replaces the target in one step within the same folder. On any failure the
    // temporary file is removed and the target is left as it was.
    if (written && closed && ::renameat(folder.fd(), fresh.c_str(), folder.fd(), target.c_str()) == 0) {
        return true;
    }
    ::unlinkat(folder.fd(), fresh.c_str(), 0);
    return false;
}

EngineLoad loadSkinEngine(const std::vector<EngineCandidate>& candidates, std::span<const std::uint8_t> image,
                          const char* exportName) {
    // Starts as notFound, which is returned when every candidate is invalid, absent, or fails to
    // dlopen.
    EngineLoad load;
    for (const EngineCandidate& candidate : candidates) {
        if (!candidate.folder) {
            continue;
        }
        const std::string file = joinPath(candidate.folder.path(), candidate.name);
        int fd = -1;
        const FileCheck check = checkFile(candidate.folder, candidate.name, image, fd);
        if (check == FileCheck::absent) {
            continue;
        }
        if (check == FileCheck::foreign) {
            load.failure = EngineLoadFailure::foreignFile;
            load.file = file;
            return load;
        }
        // The checked descriptor stays open while dlopen reads through it, and is closed when this
        // iteration ends.
        const Descriptor checked(fd);
        const std::string throughDescriptor = "/proc/self/fd/" + std::to_string(checked.get());
        void* module = ::dlopen(throughDescriptor.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            continue;
        }
        // Set before the lookup so that a missingExport result names the file too.
        load.file = file;
        void* function = ::dlsym(module, exportName);
        if (function == nullptr) {
            ::dlclose(module);
            load.failure = EngineLoadFailure::missingExport;
            return load;
        }
        load.module = module;
        load.function = function;
        load.failure = EngineLoadFailure::none;
        return load;
    }
    return load;
}

std::vector<std::string> standardLibraryFolders() {
    std::vector<std::string> folders;
    // Empty and relative entries are dropped. Example: "/opt/x::lib:/a" yields "/opt/x" and "/a",
    // then the system folders.
    if (const char* paths = std::getenv("LD_LIBRARY_PATH")) {
        std::string_view rest(paths);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty() && entry.front() == '/') {
                folders.emplace_back(entry);
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    const std::string architecture = CHENGYU_LIBRARY_ARCHITECTURE;
    folders.emplace_back("/usr/local/lib");
    if (!architecture.empty()) {
        folders.push_back("/usr/lib/" + architecture);
        folders.push_back("/lib/" + architecture);
    }
    folders.emplace_back("/usr/lib");
    folders.emplace_back("/lib");
    return folders;
}

// none yields an empty string.
std::string describeFailure(const EngineLoad& load, std::string_view exportName) {
    const std::string function(exportName);
    switch (load.failure) {
        case EngineLoadFailure::foreignFile:
            return "文件“" + load.file + "”不是本程序自带的皮肤引擎，已拒绝加载。";
        case EngineLoadFailure::missingExport:
            return "皮肤引擎“" + load.file + "”中没有函数“" + function + "”。";
        case EngineLoadFailure::notFound:
            return "找不到可以加载的皮肤引擎“" + std::string(kSkinEngineFile) + "”及其函数“" + function +
                   "”。";
        case EngineLoadFailure::none:
            break;
    }
    return {};
}

}  // namespace chengyu
