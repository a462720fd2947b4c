// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Writing the skin engine's file and loading it so that only our own bytes ever run: the Windows
/// calls behind the places of skin_places.h. Paths are UTF-16 here; the places and the messages
/// carry them as UTF-8.
///
/// - Libraries are looked for in System32 only (`restrictLibrarySearch`), so neither the engine's
///   folder, the program's folder nor the current directory can lend the engine, or the program, a
///   library of the same name as a system one.
/// - A place's folder is made with a DACL that gives the current user alone full control (inherited
///   by what is made inside) and the user as its owner, never with the rights it would inherit. An
///   existing folder is used only when it is a real folder, not a reparse point (a junction or a
///   link), its owner is the current user (or the token's default owner, the Administrators group of
///   an elevated start), and its DACL lets nobody else change what is in it; a folder of ours whose
///   DACL does is made private again first (folder_rights_win32.h). While a place
///   is worked on, its folder is held open without delete sharing, so it cannot be renamed away.
/// - The engine is written under a new name and moved over the old file (a read-only attribute of
///   ours is cleared for that), and not at all when the file already holds the same bytes, so a
///   copy of the program that has it loaded never sees it change.
/// - Loading opens the file, not following a reparse point, with share mode FILE_SHARE_READ only:
///   from then on no Windows program can write, rename or delete it. Its bytes are compared with the
///   image through that handle, then it is loaded by its full path while the handle is held (until
///   `platform::unloadEngine`), and the file the system maps there is checked to be that very file
///   before any of its code runs (checked_load_win32.h): under Wine a Unix process can still rename
///   another file over the path, and such a file is unloaded without running and the place passed
///   over (`swappedFile`). The export must lie inside the engine's own image.
/// - A file with other bytes is never loaded: it is replaced when it can be; when it cannot (held
///   open by another program, no access), the place fails and the next one is tried.
///
/// Example:
///   restrictLibrarySearch();                          // as wWinMain's first call does
///   WindowsEnginePlaces places(image, "SkinAttachResource");
///   EngineInstall install = installSkinEngine(skinPlaces(currentPlaceEnvironment()), places);
///   install.loaded -> places.module() is loaded from
///                     "C:\Users\u\AppData\Local\Temp\chengyu-S-1-5-21-...-1001\SkinEngine.dll"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appearance/engine_loader.h"
#include "appearance/folder_rights_win32.h"
#include "appearance/skin_places.h"

namespace chengyu {

/// Makes the system look for libraries loaded by name in System32 only
/// (SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)), for a process that did not do so at its
/// start: the program makes that call itself as the first of wWinMain (main_win32.cc), and
/// `platform::engineLoader` calls this as well. Returns whether the system took it.
bool restrictLibrarySearch();

/// UTF-8 <-> UTF-16 for paths. `widePath` gives the empty text for text that is not UTF-8.
std::wstring widePath(std::string_view utf8);
std::string utf8Path(std::wstring_view wide);

/// The user's temporary folder (GetTempPath2W where the system has it, else GetTempPathW), the
/// local application data folder (%LOCALAPPDATA%), and the current user's SID as `user`.
PlaceEnvironment currentPlaceEnvironment();

/// A handle, closed when destroyed; moves hand it over.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    FileHandle(FileHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    HANDLE get() const { return m_handle; }
    explicit operator bool() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

struct FolderOpening {
    FileHandle folder;  // held open without delete sharing
    std::wstring path;
    StepResult result;
};

/// Opens the folder `name` in `parent`, making it private when missing, and judges it (see above)
/// against `owners` (SIDs as text). `result` says why a folder is refused:
/// parentUnusable, cannotCreate, notAFolder (a file or a reparse point), foreignOwner (detail: the
/// owner's account, or its SID), cannotRepair (ours, others may write in it, and its DACL cannot be
/// made private).
///   openPrivateFolder(L"C:\\Temp", L"chengyu-S-1-5-21-1-2-3-1001", currentOwners()).path
///       == L"C:\\Temp\\chengyu-S-1-5-21-1-2-3-1001"
FolderOpening openPrivateFolder(std::wstring_view parent, std::wstring_view name,
                                const std::vector<std::wstring>& owners);

/// Makes a new private folder in `parent`, named `pattern` with its trailing 'X's replaced by random
/// letters and digits: L"chengyu-XXXXXX" -> L"chengyu-q3ZkT9".
FolderOpening openFreshFolder(std::wstring_view parent, std::wstring_view pattern,
                              const std::vector<std::wstring>& owners);

/// Leaves `image` in `folder` under `name` (see above). When that fails, says why and what is in the
/// way: `otherVersion` for an engine of another version (a program file with the engine's marks, see
/// isOtherVersionOfEngine), `foreignFile` for anything else, `cannotWrite` when nothing is; `error`
/// is the system's.
StepResult writeEngineFile(std::wstring_view folder, std::wstring_view name,
                           std::span<const std::uint8_t> image, std::string_view exportName);

struct EngineModule {
    HMODULE module = nullptr;
    void* function = nullptr;
    FileHandle file;  // the engine's file, held with FILE_SHARE_READ only
};

/// Loads `name` in `folder` when it holds exactly `image` (see above) and looks up `exportName`.
/// `foreignFile` for anything but our image (error 32 when another program holds it open for
/// writing); `loadFailed` when the system refuses it; `missingExport` (unloaded again) when the
/// engine itself lacks the export; `swappedFile` when the file mapped was not the file checked.
/// `betweenCheckAndLoad`, a test seam, runs after the check and before the load: it stands for
/// another program changing the folder in between.
StepResult loadEngineFile(std::wstring_view folder, std::wstring_view name,
                          std::span<const std::uint8_t> image, const char* exportName, EngineModule& loaded,
                          const std::function<void()>& betweenCheckAndLoad = {});

/// The steps of skin_places.h on Windows. The module loaded, with its file held, is handed to
/// `platform::unloadEngine` at exit, which also removes a fresh folder (a loaded library's file
/// cannot be removed before).
class WindowsEnginePlaces : public EngineLoader {
public:
    WindowsEnginePlaces(std::span<const std::uint8_t> image, std::string exportName);
    WindowsEnginePlaces(const WindowsEnginePlaces&) = delete;
    WindowsEnginePlaces& operator=(const WindowsEnginePlaces&) = delete;
    ~WindowsEnginePlaces() override { close(); }

    StepResult open(const SkinPlace& place, std::string& folder) override;
    StepResult write() override;
    StepResult load() override;
    void close() override;

    void* module() const override { return m_module; }
    void* function() const override { return m_function; }
    const std::string& file() const override { return m_file; }

    /// Test seams: the owners a place's folder may have (SIDs as text), and what happens between a
    /// file's check and its load (see loadEngineFile).
    void setOwners(std::vector<std::wstring> owners) { m_owners = std::move(owners); }
    void setBetweenCheckAndLoad(std::function<void()> step) { m_betweenCheckAndLoad = std::move(step); }

private:
    std::span<const std::uint8_t> m_image;
    std::string m_export;
    std::vector<std::wstring> m_owners;
    std::function<void()> m_betweenCheckAndLoad;
    FileHandle m_folder;
    std::wstring m_path;
    bool m_fresh = false;
    bool m_loadedHere = false;  // the folder holds the loaded engine: a fresh one stays until unloading
    HMODULE m_module = nullptr;
    void* m_function = nullptr;
    std::string m_file;
};

}  // namespace chengyu
