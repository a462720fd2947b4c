// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The order of the places and the words for each failure. The platform's loader file names its
// own folders and error numbers (errorWords, kindWords, ...), and spells its paths.

#include "appearance/skin_places.h"

#include "skin/skin_engine.h"
#include "text/escape.h"

namespace chengyu {

namespace {

// Text from outside the program (a folder from the environment, an account, the loader's message) as
// it may be shown: its control characters escaped, so that printing the message cannot move the
// cursor or change a terminal's title. Paths keep their backslashes.
std::string shown(std::string_view outside) {
    return escapeControls(outside, Encoding::utf8, Backslash::kept);
}

// ": <words>" for an error number, nothing without one.
std::string because(int error) {
    return error == 0 ? std::string() : "：" + errorWords(error);
}

// Turns one failed step into the reason that follows the place in a message. Only
// `parentUnusable`, `cannotCreate`, `cannotRepair`, `cannotWrite`, `otherVersion` and
// `foreignFile` append the error number's words. Only `foreignOwner` and `loadFailed` use
// `detail`, and both pass it through `shown` first.
std::string reasonWords(const StepResult& result) {
    // The platform's engine file name, used only by the `foreignFile` and `swappedFile` sentences.
    const std::string file(kSkinEngineFile);
    switch (result.problem) {
        case PlaceProblem::parentUnusable:
            return "无法使用这个文件夹" + because(result.error);
        case PlaceProblem::cannotCreate:
            return "无法创建这个文件夹" + because(result.error);
        case PlaceProblem::notAFolder:
            return "这个名字已被一个文件或符号链接占用，为安全起见不使用";
        case PlaceProblem::foreignOwner:
            return "这个文件夹属于另一个用户（" + ownerWords(shown(result.detail)) + "），为安全起见不使用";
        case PlaceProblem::cannotRepair:
            return "这个文件夹的权限不安全，且无法改为只有本人可用" + because(result.error);
        case PlaceProblem::cannotWrite:
            return "无法写入皮肤引擎" + because(result.error);
        case PlaceProblem::otherVersion:
            return "其中留有另一版本的皮肤引擎，无法换成本版本" + because(result.error);
        case PlaceProblem::foreignFile:
            return "其中的“" + file + "”不是本程序写入的文件，且无法替换" + because(result.error) +
                   "；为安全起见没有加载它";
        case PlaceProblem::noExec:
            return "所在的文件系统不允许执行程序（以 noexec 方式挂载）";
        case PlaceProblem::noProc:
            return "系统没有挂载 /proc，无法按检查过的文件加载皮肤引擎";
        case PlaceProblem::loadFailed:
            return "皮肤引擎加载失败" + (result.detail.empty() ? std::string() : "：" + shown(result.detail));
        case PlaceProblem::swappedFile:
            return "加载时“" + file + "”被换成了另一个文件，为安全起见不使用";
        case PlaceProblem::missingExport:
            return "皮肤引擎中没有所需的函数";
        // `none` has no reason, so it falls through and gives an empty string.
        case PlaceProblem::none:
            break;
    }
    return {};
}

}  // namespace

// A trailing NUL is added to the export name, so a longer symbol that merely begins with the
// export's name does not count. The mark is searched as the whole `kSkinEngineMark` array, all
// `sizeof` bytes of it. An empty export name always gives false, even though a lone NUL would be
// found in almost any binary.
bool isOtherVersionOfEngine(std::string_view bytes, std::string_view exportName) {
    // Whole names: the export's in the symbol table, the mark as a text of its own.
    std::string wanted(exportName);
    wanted += '\0';
    const std::string_view mark(skin::kSkinEngineMark, sizeof skin::kSkinEngineMark);
    return !exportName.empty() && bytes.find(wanted) != std::string_view::npos &&
           bytes.find(mark) != std::string_view::npos;
}

// `privateName` uses `user` when it is set and falls back to the uid, e.g. "chengyu-1000".
// Trailing separators are stripped before folders are compared, so `$TMPDIR` "/tmp/" and a system
// folder "/tmp" both become "/tmp" and give one `temporary` entry, not two. Each place order is
// built from `temporaries`, so a temporary folder appears at most once among the private places
// and once among the fresh ones.
std::vector<SkinPlace> skinPlaces(const PlaceEnvironment& environment) {
    std::vector<SkinPlace> places;
    const std::string privateName =
        "chengyu-" + (environment.user.empty() ? std::to_string(environment.uid) : environment.user);
    const std::string runtime = withoutTrailingSeparators(environment.runtimeFolder);
    const std::string temporary = withoutTrailingSeparators(environment.temporaryFolder);
    const std::string system = withoutTrailingSeparators(environment.systemTemporaryFolder);
    const std::string cache = withoutTrailingSeparators(environment.cacheFolder);
    std::vector<std::string> temporaries;
    if (isAbsoluteFolder(temporary)) {
        temporaries.push_back(temporary);
    }
    if (isAbsoluteFolder(system) && system != temporary) {
        temporaries.push_back(system);
    }

    if (isAbsoluteFolder(runtime)) {
        places.push_back({PlaceKind::runtime, runtime, "chengyu"});
    }
    for (const std::string& folder : temporaries) {
        // The kind is chosen by comparing with `temporary`. After the dedup above, only the system
        // folder can fail that comparison.
        places.push_back(
            {folder == temporary ? PlaceKind::temporary : PlaceKind::systemTemporary, folder, privateName});
    }
    if (isAbsoluteFolder(cache)) {
        places.push_back({PlaceKind::cache, cache, "chengyu"});
    }
    // Fresh places come after the cache place, one for each distinct temporary folder.
    for (const std::string& folder : temporaries) {
        places.push_back({PlaceKind::fresh, folder, "chengyu-XXXXXX"});
    }
    return places;
}

bool isForeignFileProblem(PlaceProblem problem) {
    return problem == PlaceProblem::foreignFile || problem == PlaceProblem::otherVersion ||
           problem == PlaceProblem::swappedFile;
}

EngineInstall installSkinEngine(const std::vector<SkinPlace>& places, EnginePlaces& steps) {
    EngineInstall install;
    for (const SkinPlace& place : places) {
        // `folder` starts as parent joined with name; `open` may replace it with the parent when
        // the parent is what failed.
        PlaceAttempt attempt{place, joinPath(place.parent, place.name), {}};
        // Each later step runs only when the one before succeeded, so `result` holds the first
        // failure.
        attempt.result = steps.open(place, attempt.folder);
        if (attempt.result.problem == PlaceProblem::none) {
            attempt.result = steps.write();
        }
        if (attempt.result.problem == PlaceProblem::none) {
            attempt.result = steps.load();
        }
        // `close` runs for every place, on success and failure alike, before the outcome is read,
        // so a fresh folder is removed either way.
        steps.close();
        const PlaceProblem problem = attempt.result.problem;
        // The attempt is recorded before any break, so the last attempt is the one that loaded, or
        // the one that lacked the export. An empty `places` gives no attempts and `loaded` false.
        install.attempts.push_back(std::move(attempt));
        if (problem == PlaceProblem::none) {
            install.loaded = true;
            break;
        }
        if (problem == PlaceProblem::missingExport) {
            break;
        }
    }
    return install;
}

std::string describeAttempt(const PlaceAttempt& attempt) {
    // For `parentUnusable` the kind's words name the parent folder, matching the parent path that
    // `open` put in `folder`.
    const bool parent = attempt.result.problem == PlaceProblem::parentUnusable;
    return kindWords(attempt.place.kind, parent) + " " + shown(attempt.folder) + "：" +
           reasonWords(attempt.result);
}

std::string describeInstallFailure(const EngineInstall& install, std::string_view exportName) {
    const std::string file(kSkinEngineFile);
    // `missingExport` can only be the last attempt, because `installSkinEngine` stops there, so
    // only `back()` is checked.
    if (!install.attempts.empty() && install.attempts.back().result.problem == PlaceProblem::missingExport) {
        return "皮肤引擎“" + shown(joinPath(install.attempts.back().folder, file)) + "”中没有函数“" +
               std::string(exportName) + "”。";
    }
    std::string message = "找不到可以写入并加载皮肤引擎“" + file + "”的位置，程序无法启动。";
    bool sawNoProc = false;
    bool sawNoExec = false;
    bool sawInUse = false;
    // Starts true only when there are attempts and is cleared by any attempt that is not `noProc`.
    // For example, `noProc` followed by `cannotWrite` gives `sawNoProc` true and `onlyNoProc`
    // false.
    bool onlyNoProc = !install.attempts.empty();
    if (install.attempts.empty()) {
        message += '\n';
        message += noPlaceWords();
    } else {
        message += "\n已尝试的位置：";
        for (const PlaceAttempt& attempt : install.attempts) {
            message += "\n· " + describeAttempt(attempt) + "。";
            const PlaceProblem problem = attempt.result.problem;
            sawNoProc = sawNoProc || problem == PlaceProblem::noProc;
            sawNoExec = sawNoExec || problem == PlaceProblem::noExec;
            onlyNoProc = onlyNoProc && problem == PlaceProblem::noProc;
            sawInUse = sawInUse || isInUseError(attempt.result.error);
        }
    }
    message += "\n\n解决办法：";
    message += remedyWords(sawNoExec, sawNoProc, onlyNoProc, sawInUse);
    return message;
}

FolderVerdict judgePrivateFolder(bool isFolder, unsigned owner, unsigned mode, unsigned self) {
    if (!isFolder) {
        return FolderVerdict::notAFolder;
    }
    if (owner != self) {
        return FolderVerdict::foreignOwner;
    }
    // Ownership is checked only once the entry is known to be a folder. The 07777 mask keeps the
    // setuid, setgid and sticky bits, so a mode of 01700 also needs repair.
    return (mode & 07777) == 0700 ? FolderVerdict::use : FolderVerdict::repair;
}

}  // namespace chengyu
