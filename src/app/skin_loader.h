// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Writing the skin engine's file and loading it so that only our own bytes ever run.
///
/// The engine goes into a private per-user folder "chengyu-<uid>" inside the temporary folder,
/// created with mode 0700 and refused when it is not a real folder, another user owns it, or group
/// or others may write to it. It is written under a fresh name and renamed into place, and not at
/// all when the file there already holds the same bytes, so a copy of the program that has it
/// loaded never sees it change. Each place the engine is looked for is checked the same way: the
/// file is opened without following a link, must be a regular file of ours (or root's) that group
/// and others cannot write, and must hold exactly the embedded image; it is then loaded through
/// that very descriptor ("/proc/self/fd/N"), so the file checked is the file loaded. A file with
/// other bytes stops the search: it is never loaded, and the caller reports it.
///
/// Example:
///   SkinFolder folder = openPrivateFolder(temporaryFolder());       // "/tmp/chengyu-1000"
///   writeEngineFile(folder, kSkinEngineFile, image);                // silent on failure
///   std::vector<EngineCandidate> places;
///   places.push_back({std::move(folder), std::string(kSkinEngineFile)});
///   EngineLoad load = loadSkinEngine(places, image, "SkinAttachResource");
///   load.failure == EngineLoadFailure::none  -> load.function is the export; dlclose(load.module)
///   load.failure == EngineLoadFailure::foreignFile -> load.file == "/tmp/chengyu-1000/SkinEngine.so"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chengyu {

inline constexpr std::string_view kSkinEngineFile = "SkinEngine.so";
inline constexpr std::string_view kSkinEngineExport = "SkinAttachResource";

/// `folder` and `name` with exactly one '/' between them, whatever `folder` ends in:
///   joinPath("/tmp", "a") == joinPath("/tmp//", "a") == "/tmp/a";  joinPath("/", "a") == "/a";
///   joinPath("", "a") == "a" (no folder: the bare name)
std::string joinPath(std::string_view folder, std::string_view name);

/// The temporary folder: $TMPDIR when it is set and absolute, otherwise "/tmp". Not checked.
std::string temporaryFolder();

/// An open folder (a descriptor and the path it was opened by); closed when destroyed. An invalid
/// handle (no folder) has `fd() < 0`.
class SkinFolder {
public:
    SkinFolder() = default;
    SkinFolder(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    SkinFolder(SkinFolder&& other) noexcept;
    SkinFolder& operator=(SkinFolder&& other) noexcept;
    SkinFolder(const SkinFolder&) = delete;
    SkinFolder& operator=(const SkinFolder&) = delete;
    ~SkinFolder();

    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::string m_path;
};

/// Opens, creating it with mode 0700 when missing, the folder "chengyu-<effective uid>" inside
/// `temporaryFolder`. Invalid when the temporary folder cannot be opened, or the private folder
/// cannot be made, is a link or not a folder, belongs to another user, or is writable by group or
/// others.
SkinFolder openPrivateFolder(std::string_view temporaryFolder);

/// Opens any folder, e.g. the executable's, without the private-folder checks. Invalid on failure.
SkinFolder openFolder(const std::string& path);

/// Leaves `image` in `folder` under `name`: nothing is written when the file there already passes
/// the checks above with these bytes; otherwise the bytes go to a new file that is renamed over the
/// old one. Reports nothing; false when the image is not there afterwards.
bool writeEngineFile(const SkinFolder& folder, std::string_view name, std::span<const std::uint8_t> image);

/// One place to look for the engine: a file name inside an open folder.
struct EngineCandidate {
    SkinFolder folder;
    std::string name;
};

enum class EngineLoadFailure {
    none,           // loaded; `function` is the export
    notFound,       // no candidate holds a file that loads
    foreignFile,    // `file` exists but is not our image: never loaded
    missingExport,  // `file` loaded but lacks the export; unloaded again
};

struct EngineLoad {
    void* module = nullptr;
    void* function = nullptr;
    EngineLoadFailure failure = EngineLoadFailure::notFound;
    std::string file;  // the file loaded or refused; empty for notFound
};

/// Tries the candidates in order. A candidate whose file is missing or unreadable, or holds our
/// image but does not load, passes to the next; the first foreign file ends the search.
EngineLoad loadSkinEngine(const std::vector<EngineCandidate>& candidates, std::span<const std::uint8_t> image,
                          const char* exportName);

/// The folders a bare library name is looked for in: the absolute entries of LD_LIBRARY_PATH, then
/// the system's library folders.
std::vector<std::string> standardLibraryFolders();

/// The error box's text for a failed load, in UTF-8: names the file and, unless the file was
/// foreign, the export.
std::string describeFailure(const EngineLoad& load, std::string_view exportName);

}  // namespace chengyu
