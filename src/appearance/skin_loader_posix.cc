// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Every file operation goes through a folder descriptor that was opened and checked once, so a
// folder renamed or replaced by someone else halfway through cannot redirect the write or the load.
// A place's failure is a value (`StepResult`) with the system's error number; skin_places.cc turns
// it into words.

#include "appearance/skin_loader_posix.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace chengyu {

const std::string_view kSkinEngineFile = "SkinEngine.so";

namespace {

enum class FileCheck { absent, foreign, ours };

// Owned by us or by root, not writable by group or others.
bool trustedOwner(const struct stat& status) {
    return (status.st_uid == ::geteuid() || status.st_uid == 0) &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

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
    fd = ::openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A link where the engine should be is refused like a file of other bytes.
        return errno == ELOOP ? FileCheck::foreign : FileCheck::absent;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !trustedOwner(status) ||
        static_cast<std::uint64_t>(status.st_size) != image.size() || !sameBytes(fd, image)) {
        ::close(std::exchange(fd, -1));
        return FileCheck::foreign;
    }
    return FileCheck::ours;
}

// Whether the file `name` that is not our image is an engine of another version of the program: a
// regular file of ours, no larger than an engine could be, with the engine's marks (isOtherVersionOfEngine).
// This only chooses the words of a message; such a file is never loaded.
bool isOtherVersion(const SkinFolder& folder, const std::string& name, std::string_view exportName) {
    const FileDescriptor fd(
        ::openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    constexpr off_t kLargestEngine = 64 << 20;
    if (fd.get() < 0 || exportName.empty() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !trustedOwner(status) || status.st_size > kLargestEngine) {
        return false;
    }
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t got = ::pread(fd.get(), bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        at += static_cast<std::size_t>(got);
    }
    bytes.resize(at);
    return isOtherVersionOfEngine(bytes, exportName);
}

int writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return wrote < 0 ? errno : ENOSPC;
        }
        at += static_cast<std::size_t>(wrote);
    }
    return 0;
}

StepResult failure(PlaceProblem problem, int error = 0, std::string detail = {}) {
    return {problem, error, std::move(detail)};
}

// Judges the folder open at `fd` and sets a mode of ours back to 0700.
StepResult settleFolder(int fd, unsigned self) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return failure(PlaceProblem::parentUnusable, errno);
    }
    switch (judgePrivateFolder(S_ISDIR(status.st_mode), status.st_uid, status.st_mode & 07777, self)) {
        case FolderVerdict::notAFolder:
            return failure(PlaceProblem::notAFolder);
        case FolderVerdict::foreignOwner:
            return failure(PlaceProblem::foreignOwner, 0, std::to_string(status.st_uid));
        case FolderVerdict::repair:
            if (::fchmod(fd, 0700) != 0) {
                return failure(PlaceProblem::cannotRepair, errno);
            }
            break;
        case FolderVerdict::use:
            break;
    }
    return {};
}

std::string environmentFolder(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

// The platform's part of skin_places.h. Error numbers are named in plain words for the common cases
// (no such folder, no permission, full disk, read-only); anything rarer keeps the system's own text.

std::string errorWords(int error) {
    switch (error) {
        case ENOENT:
            return "不存在";
        case ENOTDIR:
            return "路径中有一部分不是文件夹";
        case EACCES:
        case EPERM:
            return "没有权限";
        case EROFS:
            return "所在的文件系统是只读的";
        case ENOSPC:
            return "磁盘已满";
        case EDQUOT:
            return "磁盘配额已用完";
        case EFBIG:
            return "不允许写入这么大的文件";
        case ELOOP:
            return "是一个符号链接";
        default:
            return std::strerror(error);
    }
}

std::string kindWords(PlaceKind kind, bool parent) {
    switch (kind) {
        case PlaceKind::runtime:
            return parent ? "用户运行时文件夹（XDG_RUNTIME_DIR）"
                          : "用户运行时文件夹（XDG_RUNTIME_DIR）中的私有文件夹";
        case PlaceKind::temporary:
            return parent ? "临时文件夹（TMPDIR）" : "临时文件夹（TMPDIR）中的私有文件夹";
        case PlaceKind::systemTemporary:
            return parent ? "系统临时文件夹" : "系统临时文件夹中的私有文件夹";
        case PlaceKind::cache:
            return parent ? "用户缓存文件夹" : "用户缓存文件夹中的私有文件夹";
        case PlaceKind::fresh:
            return parent ? "用于新建临时文件夹的文件夹" : "新建的临时文件夹";
    }
    return {};
}

std::string ownerWords(std::string_view detail) {
    return "uid " + std::string(detail);
}

std::string noPlaceWords() {
    return "没有可用的位置：TMPDIR、XDG_RUNTIME_DIR 和用户主文件夹都没有设置。";
}

bool isInUseError(int error) {
    // A file in use never stops a place here: the engine is written under a new name and renamed.
    return error == ETXTBSY;
}

std::string remedyWords(bool sawNoExec, bool sawNoProc, bool onlyNoProc, bool) {
    std::string words;
    if (!onlyNoProc) {
        words += "把环境变量 TMPDIR 设为一个属于您自己、可以写入";
        words += sawNoExec ? "、且所在文件系统允许执行程序的文件夹" : "的文件夹";
        words += "，再启动本程序，例如：\nmkdir -p ~/.local/tmp && TMPDIR=~/.local/tmp chengyu";
    }
    if (sawNoProc) {
        words += onlyNoProc ? "" : "\n此外，";
        words += "本程序需要挂载 /proc 文件系统（mount -t proc proc /proc）。";
    }
    return words;
}

std::string withoutTrailingSeparators(std::string_view folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

bool isAbsoluteFolder(std::string_view folder) {
    return !folder.empty() && folder.front() == '/';
}

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    while (folder.size() > 1 && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    std::string path(folder);
    if (path.back() != '/') {
        path += '/';
    }
    return path + std::string(name);
}

PlaceEnvironment currentPlaceEnvironment(std::string_view systemTemporaryFolder) {
    PlaceEnvironment environment;
    environment.uid = ::geteuid();
    environment.runtimeFolder = environmentFolder("XDG_RUNTIME_DIR");
    environment.temporaryFolder = environmentFolder("TMPDIR");
    environment.systemTemporaryFolder =
        systemTemporaryFolder.empty() ? "/tmp" : std::string(systemTemporaryFolder);
    environment.cacheFolder = environmentFolder("XDG_CACHE_HOME");
    if (environment.cacheFolder.empty()) {
        std::string home = environmentFolder("HOME");
        if (home.empty()) {
            if (const struct passwd* user = ::getpwuid(::geteuid());
                user != nullptr && user->pw_dir[0] == '/') {
                home = user->pw_dir;
            }
        }
        if (!home.empty()) {
            environment.cacheFolder = joinPath(home, ".cache");
        }
    }
    return environment;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

FolderOpening openPrivateFolder(std::string_view parent, std::string_view name, unsigned self,
                                bool makeParent) {
    FolderOpening opening;
    const std::string parentPath(parent);
    if (makeParent) {
        if (::mkdir(parentPath.c_str(), 0700) == 0) {
            // Made by us (the user's cache folder): 0700 whatever the umask, as the user expects it.
            ::chmod(parentPath.c_str(), 0700);
        } else if (errno != EEXIST) {
            const int error = errno;
            opening.result = failure(error == ENOENT || error == ENOTDIR ? PlaceProblem::parentUnusable
                                                                         : PlaceProblem::cannotCreate,
                                     error);
            return opening;
        }
    }
    const FileDescriptor parentFd(::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.get() < 0) {
        opening.result = failure(PlaceProblem::parentUnusable, errno);
        return opening;
    }
    const std::string own(name);
    if (::mkdirat(parentFd.get(), own.c_str(), 0700) != 0 && errno != EEXIST) {
        opening.result = failure(PlaceProblem::cannotCreate, errno);
        return opening;
    }
    const int fd = ::openat(parentFd.get(), own.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A link (ELOOP) or a file (ENOTDIR) has the name.
        const int error = errno;
        opening.result = error == ELOOP || error == ENOTDIR ? failure(PlaceProblem::notAFolder)
                                                            : failure(PlaceProblem::cannotCreate, error);
        return opening;
    }
    SkinFolder folder(fd, joinPath(parent, own));
    opening.result = settleFolder(fd, self);
    if (opening.result.problem == PlaceProblem::none) {
        opening.folder = std::move(folder);
    }
    return opening;
}

FolderOpening openFreshFolder(std::string_view parent, std::string_view pattern, unsigned self) {
    FolderOpening opening;
    std::string path = joinPath(parent, pattern);
    if (::mkdtemp(path.data()) == nullptr) {
        const int error = errno;
        const bool parentBad = error == ENOENT || error == ENOTDIR;
        opening.result =
            failure(parentBad ? PlaceProblem::parentUnusable : PlaceProblem::cannotCreate, error);
        return opening;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        opening.result = failure(PlaceProblem::cannotCreate, errno);
        ::rmdir(path.c_str());
        return opening;
    }
    opening.folder = SkinFolder(fd, path);
    opening.result = settleFolder(fd, self);
    return opening;
}

StepResult writeEngineFile(const SkinFolder& folder, std::string_view name,
                           std::span<const std::uint8_t> image, std::string_view exportName) {
    if (!folder) {
        return failure(PlaceProblem::cannotWrite, EBADF);
    }
    const std::string target(name);
    int existing = -1;
    const FileCheck before = checkFile(folder, target, image, existing);
    if (before == FileCheck::ours) {
        // Already in place; a running copy that has it loaded keeps its file untouched.
        ::close(existing);
        return {};
    }
    const std::string fresh = target + "." + std::to_string(::getpid()) + ".new";
    ::unlinkat(folder.fd(), fresh.c_str(), 0);  // left over by an earlier process of the same id
    int error = 0;
    const int fd =
        ::openat(folder.fd(), fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
    } else {
        error = writeAll(fd, image);
        if (::close(fd) != 0 && error == 0) {
            error = errno;
        }
        if (error == 0 && ::renameat(folder.fd(), fresh.c_str(), folder.fd(), target.c_str()) != 0) {
            error = errno;
        }
        if (error != 0) {
            ::unlinkat(folder.fd(), fresh.c_str(), 0);
        }
    }
    if (error == 0) {
        return {};
    }
    if (before == FileCheck::absent) {
        return failure(PlaceProblem::cannotWrite, error);
    }
    return failure(
        isOtherVersion(folder, target, exportName) ? PlaceProblem::otherVersion : PlaceProblem::foreignFile,
        error);
}

StepResult loadEngineFile(const SkinFolder& folder, std::string_view name,
                          std::span<const std::uint8_t> image, const char* exportName, EngineModule& loaded,
                          std::string_view descriptorFolder,
                          const std::function<void()>& betweenCheckAndLoad) {
    loaded = {};
    const std::string file(name);
    int fd = -1;
    const FileCheck check = checkFile(folder, file, image, fd);
    if (check == FileCheck::absent) {
        return failure(PlaceProblem::cannotWrite, ENOENT);
    }
    if (check == FileCheck::foreign) {
        return failure(PlaceProblem::foreignFile);
    }
    const FileDescriptor checked(fd);
    std::string throughDescriptor = joinPath(descriptorFolder, std::to_string(checked.get()));
    struct stat viaDescriptor {};
    struct stat direct {};
    if (::stat(throughDescriptor.c_str(), &viaDescriptor) != 0 || ::fstat(checked.get(), &direct) != 0 ||
        viaDescriptor.st_dev != direct.st_dev || viaDescriptor.st_ino != direct.st_ino) {
        // Without /proc the name does not lead to the checked file; nothing else is loaded instead.
        return failure(PlaceProblem::noProc);
    }
    // The loader hands back an object already loaded under the same name without opening the file,
    // and a descriptor's number is reused: the name is spelt so that it names no loaded object.
    for (int spelling = 0;; ++spelling) {
        void* taken = ::dlopen(throughDescriptor.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (taken == nullptr) {
            break;
        }
        ::dlclose(taken);
        if (spelling == 16) {
            return failure(PlaceProblem::loadFailed, 0, "本进程中已有同名的程序库");
        }
        std::string same;  // "./" as often as needed: the same descriptor under a new name
        for (int step = 0; step <= spelling; ++step) {
            same += "./";
        }
        throughDescriptor = joinPath(descriptorFolder, same + std::to_string(checked.get()));
    }
    if (betweenCheckAndLoad) {
        betweenCheckAndLoad();
    }
    ::dlerror();
    void* module = ::dlopen(throughDescriptor.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = ::dlerror();
        struct statvfs mount {};
        if (::fstatvfs(checked.get(), &mount) == 0 && (mount.f_flag & ST_NOEXEC) != 0) {
            return failure(PlaceProblem::noExec);
        }
        return failure(PlaceProblem::loadFailed, 0, why != nullptr ? why : "");
    }
    // dlsym on the handle also searches the libraries the engine depends on: the function must lie
    // in the engine's own object.
    void* function = ::dlsym(module, exportName);
    struct link_map* engine = nullptr;
    Dl_info info{};
    void* owner = nullptr;
    const bool own = function != nullptr && ::dlinfo(module, RTLD_DI_LINKMAP, &engine) == 0 &&
                     ::dladdr1(function, &info, &owner, RTLD_DL_LINKMAP) != 0 && owner == engine;
    if (!own) {
        ::dlclose(module);
        return failure(PlaceProblem::missingExport);
    }
    loaded = {module, function};
    return {};
}

PosixEnginePlaces::PosixEnginePlaces(std::span<const std::uint8_t> image, std::string exportName)
    : m_image(image), m_export(std::move(exportName)), m_self(::geteuid()) {}

StepResult PosixEnginePlaces::open(const SkinPlace& place, std::string& folder) {
    close();
    m_fresh = place.kind == PlaceKind::fresh;
    FolderOpening opening =
        m_fresh ? openFreshFolder(place.parent, place.name, m_self)
                : openPrivateFolder(place.parent, place.name, m_self, place.kind == PlaceKind::cache);
    if (!opening.folder.path().empty()) {
        folder = opening.folder.path();
    } else if (opening.result.problem == PlaceProblem::parentUnusable) {
        folder = place.parent;
    }
    m_folder = std::move(opening.folder);
    return opening.result;
}

StepResult PosixEnginePlaces::write() {
    return writeEngineFile(m_folder, kSkinEngineFile, m_image, m_export);
}

StepResult PosixEnginePlaces::load() {
    EngineModule loaded;
    StepResult result =
        loadEngineFile(m_folder, kSkinEngineFile, m_image, m_export.c_str(), loaded, m_descriptorFolder);
    if (result.problem == PlaceProblem::none) {
        m_loaded = loaded;
        m_file = joinPath(m_folder.path(), kSkinEngineFile);
    }
    return result;
}

void PosixEnginePlaces::close() {
    if (m_fresh && m_folder) {
        // Loaded or not, the file is of no more use: the loader keeps its own mapping.
        ::unlinkat(m_folder.fd(), std::string(kSkinEngineFile).c_str(), 0);
        ::rmdir(m_folder.path().c_str());
    }
    m_folder = SkinFolder();
    m_fresh = false;
}

namespace {

#ifdef CHENGYU_TEST_HOOKS
// The loader as the tests need it: the system's temporary folder replaced by a scratch one
// (CHENGYU_TEST_SYSTEM_TEMP), no /proc (CHENGYU_TEST_DESCRIPTOR_FOLDER names another folder for the
// descriptors), and a folder whose loads fail as on a noexec mount (CHENGYU_TEST_NOEXEC), for
// machines where the tests cannot mount one.
std::string testSetting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

class TestEnginePlaces final : public PosixEnginePlaces {
public:
    using PosixEnginePlaces::PosixEnginePlaces;

    StepResult open(const SkinPlace& place, std::string& folder) override {
        const std::string noExec = testSetting("CHENGYU_TEST_NOEXEC");
        m_noExec = !noExec.empty() && place.parent == noExec;
        return PosixEnginePlaces::open(place, folder);
    }
    StepResult load() override {
        return m_noExec ? StepResult{PlaceProblem::noExec, 0, {}} : PosixEnginePlaces::load();
    }

private:
    bool m_noExec = false;
};
using ProgramEnginePlaces = TestEnginePlaces;
#else
using ProgramEnginePlaces = PosixEnginePlaces;

std::string testSetting(const char*) {
    return {};
}
#endif

}  // namespace

namespace platform {

PlaceEnvironment placeEnvironment() {
    return currentPlaceEnvironment(testSetting("CHENGYU_TEST_SYSTEM_TEMP"));
}

std::unique_ptr<EngineLoader> engineLoader(std::span<const std::uint8_t> image, std::string exportName) {
    auto places = std::make_unique<ProgramEnginePlaces>(image, std::move(exportName));
    if (const std::string descriptors = testSetting("CHENGYU_TEST_DESCRIPTOR_FOLDER"); !descriptors.empty()) {
        places->setDescriptorFolder(descriptors);
    }
    return places;
}

void unloadEngine(void* module) {
    if (module != nullptr) {
        ::dlclose(module);
    }
}

}  // namespace platform

}  // namespace chengyu
