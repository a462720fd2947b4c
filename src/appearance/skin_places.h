// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Where the skin engine's file goes, in which order the places are tried, and what the user is
/// told when none works. Only rules live here; the calls that make folders, write and load files
/// are behind `EnginePlaces` (skin_loader_posix.h and skin_loader_win32.h hold them), so the tests
/// can drive this logic with any failure they need. How paths are spelt and the words that name the
/// system's folders and errors are the platform's, in the same files (see "The platform's part").
///
/// The places, in order; each is tried until one both takes the file and loads it. On POSIX:
///   1. "chengyu" in the user's runtime folder ($XDG_RUNTIME_DIR, private by definition);
///   2. "chengyu-<uid>" in $TMPDIR;
///   3. "chengyu-<uid>" in the system's temporary folder ("/tmp");
///   4. "chengyu" in the user's cache folder ($XDG_CACHE_HOME, else $HOME/.cache);
///   5. a fresh folder "chengyu-XXXXXX" with an unpredictable name, in $TMPDIR and then in the system's
///      temporary folder, removed again once the engine is loaded.
/// On Windows the same order gives: "chengyu-<SID>" in the user's temporary folder (GetTempPath), then
/// "chengyu" in the user's local application data folder (%LOCALAPPDATA%), then a fresh folder in the
/// temporary folder, removed again when the engine is unloaded.
/// A place whose variable is unset or not absolute is left out, and so is a second place in the same
/// folder. A place that fails (refused, not writable, does not load) is passed over and its reason
/// kept; only an engine that loads but lacks its export stops the search, since every place holds the
/// same bytes.
///
/// Example:
///   PlaceEnvironment env{.runtimeFolder = "", .temporaryFolder = "/home/u/tmp", .systemTemporaryFolder =
///                        "/tmp", .cacheFolder = "/home/u/.cache", .uid = 1000};
///   skinPlaces(env) -> /home/u/tmp/chengyu-1000, /tmp/chengyu-1000, /home/u/.cache/chengyu,
///                      fresh in /home/u/tmp, fresh in /tmp
///   EngineInstall install = installSkinEngine(skinPlaces(env), posixPlaces);
///   install.loaded == false -> describeInstallFailure(install) names each place and why it failed

#include <string>
#include <string_view>
#include <vector>

namespace chengyu {

/// The engine's file name on this platform ("SkinEngine.so", "SkinEngine.dll"), defined in the
/// platform's loader file, and the one function the engine must export.
extern const std::string_view kSkinEngineFile;
inline constexpr std::string_view kSkinEngineExport = "SkinAttachResource";

enum class PlaceKind {
    runtime,          // the user's runtime folder
    temporary,        // $TMPDIR
    systemTemporary,  // the system's temporary folder
    cache,            // the user's cache folder
    fresh,            // a new folder with an unpredictable name, removed after the load
};

struct SkinPlace {
    PlaceKind kind = PlaceKind::temporary;
    std::string parent;  // the folder the place's own folder is made in
    std::string name;    // the place's own folder; for `fresh` the mkdtemp pattern
};

/// What the places are made of, read from the environment by the caller. Empty means unset.
/// Paths are UTF-8 on every platform.
struct PlaceEnvironment {
    std::string runtimeFolder;          // $XDG_RUNTIME_DIR; none on Windows
    std::string temporaryFolder;        // $TMPDIR; on Windows the user's temporary folder
    std::string systemTemporaryFolder;  // "/tmp"; none on Windows
    std::string cacheFolder;            // $XDG_CACHE_HOME, else $HOME/.cache; on Windows %LOCALAPPDATA%
    unsigned uid = 0;                   // the effective user id, for "chengyu-<uid>"
    std::string user{};                 // when not empty, names the user instead of `uid` (Windows: the SID)
};

/// Whether `bytes`, the file in a place that is not our engine, is an engine of another version of
/// the program: it carries the engine's export's name and the engine's mark (skin/skin_engine.h). A
/// foreign library that exports a function of that name is not; neither is ever loaded. This only
/// chooses the words of a message.
bool isOtherVersionOfEngine(std::string_view bytes, std::string_view exportName);

/// The places to try, in order (see above).
std::vector<SkinPlace> skinPlaces(const PlaceEnvironment& environment);

enum class PlaceProblem {
    none,
    parentUnusable,  // the folder the place lives in cannot be opened (missing, a file, no access)
    cannotCreate,    // the place's folder cannot be made
    notAFolder,      // something other than a folder (a file, a link) has the place's name
    foreignOwner,    // the place's folder belongs to another user
    cannotRepair,    // the place's folder is ours, its mode is wrong and cannot be set to 0700
    cannotWrite,     // the engine's file cannot be written (full disk, read-only, ...)
    otherVersion,    // an engine of another version is there and cannot be replaced
    foreignFile,     // a file that is not our engine is there and cannot be replaced
    noExec,          // the folder's file system does not let programs be loaded from it
    noProc,          // no /proc: the checked file cannot be loaded through its descriptor
    loadFailed,      // the loader refused the file for another reason (in `detail`)
    swappedFile,     // the file loaded was not the one checked: another was put in its place
    missingExport,   // the engine loaded but lacks its export: fatal, not passed over
};

/// The outcome of one step at one place. `error` is the system's error number, 0 when none applies;
/// `detail` is the loader's own text, or the other user's id for `foreignOwner`.
struct StepResult {
    PlaceProblem problem = PlaceProblem::none;
    int error = 0;
    std::string detail;
};

/// The steps at one place, one place at a time: `open`, then `write` and `load` on the place last
/// opened, and `close` before the next place. `folder` receives the path to name in a message (the
/// place's folder, or the parent when that is what failed).
class EnginePlaces {
public:
    virtual ~EnginePlaces() = default;
    virtual StepResult open(const SkinPlace& place, std::string& folder) = 0;
    virtual StepResult write() = 0;
    virtual StepResult load() = 0;
    /// Ends the place; removes a fresh folder with what it holds. The loaded engine stays loaded.
    virtual void close() = 0;
};

struct PlaceAttempt {
    SkinPlace place;
    std::string folder;
    StepResult result;
};

struct EngineInstall {
    bool loaded = false;
    std::vector<PlaceAttempt> attempts;  // every place tried, the last one the one that loaded
};

/// Whether a place failed because of a file there that is not the program's engine (of another
/// program or another version, or one that was not the file checked when it was loaded): such a
/// place is told to the user even when a later place works.
bool isForeignFileProblem(PlaceProblem problem);

/// Tries the places in order until one opens, takes the file and loads it; stops early only on
/// `missingExport`.
EngineInstall installSkinEngine(const std::vector<SkinPlace>& places, EnginePlaces& steps);

/// One place and why it failed, in plain words (UTF-8), e.g.
///   "系统临时文件夹中的私有文件夹 /tmp/chengyu-1000：这个文件夹属于另一个用户（uid
///   1001），为安全起见不使用";
/// a place whose parent folder failed names that folder: "临时文件夹（TMPDIR）
/// /home/u/tmp：无法使用这个文件夹：不存在"
std::string describeAttempt(const PlaceAttempt& attempt);

/// The error box's text (UTF-8) when no place worked: every place tried and why, then what the user
/// can do. For `missingExport` it names the file and the export instead.
std::string describeInstallFailure(const EngineInstall& install, std::string_view exportName);

// The platform's part, defined in its loader file (skin_loader_posix.cc, skin_loader_win32.cc).

/// `folder` and `name` with exactly one separator between them, whatever `folder` ends in:
///   joinPath("/tmp", "a") == joinPath("/tmp//", "a") == "/tmp/a";  joinPath("/", "a") == "/a";
///   on Windows joinPath("C:\Temp\", "a") == "C:\Temp\a" and joinPath("C:\", "a") == "C:\a";
///   joinPath("", "a") == "a" (no folder: the bare name)
std::string joinPath(std::string_view folder, std::string_view name);

/// `folder` without the separators it ends in, a root ("/", "C:\") kept whole.
std::string withoutTrailingSeparators(std::string_view folder);

/// Whether `folder` is absolute on this system ("/..." on POSIX; "C:\..." or "\\server\..." on Windows).
bool isAbsoluteFolder(std::string_view folder);

/// The words for the system's error number `error`, e.g. "不存在".
std::string errorWords(int error);

/// The place of `kind`, or when `parent` the folder it would be made in, e.g. "系统临时文件夹".
std::string kindWords(PlaceKind kind, bool parent);

/// The other user of a `foreignOwner` result, from its `detail`, e.g. "uid 1001".
std::string ownerWords(std::string_view detail);

/// Whether the system's error number `error` says that another program has the file in use.
bool isInUseError(int error);

/// What the message says when there is no place at all, and what the user can do (after
/// "解决办法："), knowing which problems were seen: closing another program is named only when a
/// place failed because another program had the engine's file in use.
std::string noPlaceWords();
std::string remedyWords(bool sawNoExec, bool sawNoProc, bool onlyNoProc, bool sawInUse);

/// How the private folder must be, given what fstat says of it.
enum class FolderVerdict { use, repair, notAFolder, foreignOwner };

/// `isFolder`, `owner` and `mode` (permission bits) of the opened folder, `self` the effective user id:
/// another owner is refused; ours with a mode other than 0700 is repaired.
///   judgePrivateFolder(true, 1000, 0500, 1000) == FolderVerdict::repair
///   judgePrivateFolder(true, 1001, 0700, 1000) == FolderVerdict::foreignOwner
FolderVerdict judgePrivateFolder(bool isFolder, unsigned owner, unsigned mode, unsigned self);

}  // namespace chengyu
