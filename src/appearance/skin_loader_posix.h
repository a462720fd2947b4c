// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Writing the skin engine's file and loading it so that only our own bytes ever run: the POSIX calls
/// behind the places of skin_places.h.
///
/// A place's folder is made with mode 0700 and the mode set again explicitly (a umask cannot narrow
/// it); an existing folder of ours with another mode is set back to 0700, and one that is a link, not
/// a folder, or another user's, is refused. The engine is written under a fresh name and renamed
/// into place, and not at all when the file there already holds the same bytes, so a copy of the
/// program that has it loaded never sees it change. Loading opens the file without following a link,
/// requires a regular file of ours (or root's) that group and others cannot write, holding exactly
/// the embedded image, and loads it through that very descriptor ("/proc/self/fd/N"), so the file
/// checked is the file loaded. The export is looked up in the engine and must belong to it, not to a
/// library the engine depends on.
///
/// Example:
///   PosixEnginePlaces posix(image, "SkinAttachResource");
///   EngineInstall install = installSkinEngine(skinPlaces(currentPlaceEnvironment()), posix);
///   install.loaded -> posix.module() is loaded from "/tmp/chengyu-1000/SkinEngine.so",
///                     posix.function() is its export

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appearance/engine_loader.h"
#include "appearance/skin_places.h"

namespace chengyu {

/// The places' environment of this process: $XDG_RUNTIME_DIR, $TMPDIR, "/tmp" (or
/// `systemTemporaryFolder` when not empty), $XDG_CACHE_HOME or $HOME/.cache (or the home folder of
/// the user database), and the effective user id.
PlaceEnvironment currentPlaceEnvironment(std::string_view systemTemporaryFolder = {});

/// An open file descriptor, closed when destroyed; moves hand it over. -1 holds none.
///   FileDescriptor fd(::open("/tmp", O_RDONLY));  // closed at the end of the scope
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return m_fd; }

private:
    int m_fd = -1;
};

/// An open folder (a descriptor and the path it was opened by); closed when destroyed. An invalid
/// handle (no folder) has `fd() < 0`.
class SkinFolder {
public:
    SkinFolder() = default;
    SkinFolder(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}

    int fd() const { return m_fd.get(); }
    const std::string& path() const { return m_path; }
    explicit operator bool() const { return m_fd.get() >= 0; }

private:
    FileDescriptor m_fd;
    std::string m_path;
};

struct FolderOpening {
    SkinFolder folder;
    StepResult result;
};

/// Opens the folder `name` inside `parent`, making it with mode 0700 when missing (and `parent` too,
/// one level, when `makeParent`). Judged with `judgePrivateFolder` against `self`: repaired to 0700
/// when ours with another mode; refused (with the reason in `result`) otherwise.
///   openPrivateFolder("/tmp", "chengyu-1000", 1000).folder.path() == "/tmp/chengyu-1000"
FolderOpening openPrivateFolder(std::string_view parent, std::string_view name, unsigned self,
                                bool makeParent = false);

/// Makes a fresh folder from the mkdtemp `pattern` inside `parent`, mode 0700.
FolderOpening openFreshFolder(std::string_view parent, std::string_view pattern, unsigned self);

/// Leaves `image` in `folder` under `name`: nothing is written when the file there already passes
/// the checks above with these bytes; otherwise the bytes go to a new file that is renamed over the
/// old one. When that fails, says why, and what is in the way: `otherVersion` for an engine of ours
/// with other bytes (a file of ours with the engine's marks, see isOtherVersionOfEngine),
/// `foreignFile` for anything else, `cannotWrite` when nothing is.
StepResult writeEngineFile(const SkinFolder& folder, std::string_view name,
                           std::span<const std::uint8_t> image, std::string_view exportName);

struct EngineModule {
    void* module = nullptr;
    void* function = nullptr;
};

/// Loads `name` in `folder` when it holds exactly `image`, through `descriptorFolder`/<fd>, and looks
/// up `exportName` in it. `foreignFile` for anything but our image; `noExec`, `noProc`, `loadFailed`
/// when the loader refuses it; `missingExport` (unloaded again) when the engine itself lacks the
/// export, even if a library it depends on has one of that name. A file renamed over `name` after
/// the check changes nothing: the descriptor still leads to the file checked. `betweenCheckAndLoad`,
/// a test seam, runs after the check and before the load.
StepResult loadEngineFile(const SkinFolder& folder, std::string_view name,
                          std::span<const std::uint8_t> image, const char* exportName, EngineModule& loaded,
                          std::string_view descriptorFolder = "/proc/self/fd",
                          const std::function<void()>& betweenCheckAndLoad = {});

/// The steps of skin_places.h on this system.
class PosixEnginePlaces : public EngineLoader {
public:
    /// Folders are judged against the effective user id.
    PosixEnginePlaces(std::span<const std::uint8_t> image, std::string exportName);
    PosixEnginePlaces(const PosixEnginePlaces&) = delete;
    PosixEnginePlaces& operator=(const PosixEnginePlaces&) = delete;
    ~PosixEnginePlaces() override { close(); }

    StepResult open(const SkinPlace& place, std::string& folder) override;
    StepResult write() override;
    StepResult load() override;
    void close() override;

    void* module() const override { return m_loaded.module; }
    void* function() const override { return m_loaded.function; }
    const std::string& file() const override { return m_file; }

    /// Test seams: the user id the folders are judged against, and the folder of open descriptors.
    void setUser(unsigned self) { m_self = self; }
    void setDescriptorFolder(std::string folder) { m_descriptorFolder = std::move(folder); }

private:
    std::span<const std::uint8_t> m_image;
    std::string m_export;
    unsigned m_self = 0;
    std::string m_descriptorFolder = "/proc/self/fd";
    SkinFolder m_folder;
    std::string m_name;  // the place's own folder, for removing a fresh one
    bool m_fresh = false;
    EngineModule m_loaded;
    std::string m_file;
};

}  // namespace chengyu
