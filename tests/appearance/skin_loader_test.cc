// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Writing and loading the skin engine's file: paths, the private folder's checks and repair, the
// write that never disturbs an identical file and never follows a link and says what is in its way,
// and the load that takes only our own bytes, through the descriptor that was checked, with the
// export of the engine itself.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <functional>

#include "appearance/skin_loader_posix.h"
#include "skin/skin_engine.h"
#include "support/skin_test_support.h"

namespace chengyu {
namespace {

namespace fs = std::filesystem;
using skintest::readBytes;
using skintest::ScratchFolder;
using skintest::ScratchMount;
using skintest::writeBytes;

const std::string kName(kSkinEngineFile);

struct stat statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

TEST(SkinPaths, ExactlyOneSeparatorBeforeTheName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp", "/tmp/SkinEngine.so"},
        {"/tmp/", "/tmp/SkinEngine.so"},
        {"/tmp///", "/tmp/SkinEngine.so"},
        {"/", "/SkinEngine.so"},
        {"//", "/SkinEngine.so"},
        {"", "SkinEngine.so"},
        {"relative/dir", "relative/dir/SkinEngine.so"},
    };
    for (const auto& [folder, path] : cases) {
        EXPECT_EQ(joinPath(folder, kName), path) << folder;
    }
}

const std::string kPrivateName = "chengyu-" + std::to_string(::geteuid());

// Restores the umask when the test ends.
class UmaskSetting {
public:
    explicit UmaskSetting(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskSetting() { ::umask(m_old); }

private:
    mode_t m_old;
};

// Until the test ends, no file may grow: writes fail (EFBIG) as on a full disk.
class NoFileGrowth {
public:
    NoFileGrowth() {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit none = {0, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    struct rlimit m_old {};
    void (*m_signal)(int) = nullptr;
};

FolderOpening openPrivate(const fs::path& parent) {
    return openPrivateFolder(parent.string(), kPrivateName, ::geteuid());
}

// Made with 0700 whatever the umask, so one start under a narrow umask cannot spoil later ones.
TEST(PrivateFolder, IsMadeWithMode0700UnderAnyUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{0277}, mode_t{0777}}) {
        const ScratchFolder scratch;
        {
            const UmaskSetting setting(mask);
            const FolderOpening first = openPrivate(scratch.path());
            ASSERT_EQ(first.result.problem, PlaceProblem::none) << std::oct << mask;
            EXPECT_EQ(first.folder.path(), (scratch.path() / kPrivateName).string());
            EXPECT_EQ(statusOf(first.folder.path()).st_mode & 07777, 0700u) << std::oct << mask;
            // The user's cache folder, made when missing, is 0700 too.
            const fs::path cache = scratch.path() / "cache";
            const FolderOpening cached = openPrivateFolder(cache.string(), "chengyu", ::geteuid(), true);
            ASSERT_EQ(cached.result.problem, PlaceProblem::none) << std::oct << mask;
            EXPECT_EQ(statusOf(cache).st_mode & 07777, 0700u) << std::oct << mask;
            EXPECT_EQ(statusOf(cache / "chengyu").st_mode & 07777, 0700u) << std::oct << mask;
        }
        // Without a trailing separator or with several, the same folder.
        const FolderOpening again =
            openPrivateFolder(scratch.path().string() + "//", kPrivateName, ::geteuid());
        EXPECT_EQ(again.folder.path(), (scratch.path() / kPrivateName).string());
    }
}

// A folder of ours with another mode (left by a start under umask 0277, or changed by hand) is set
// back to 0700 and used.
TEST(PrivateFolder, OurFolderWithABrokenModeIsRepaired) {
    for (const mode_t mode : {0500, 0000, 0770, 0703, 0777, 01700}) {
        const ScratchFolder scratch;
        const fs::path folder = scratch.path() / kPrivateName;
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
        const FolderOpening opening = openPrivate(scratch.path());
        EXPECT_EQ(opening.result.problem, PlaceProblem::none) << std::oct << mode;
        EXPECT_TRUE(opening.folder) << std::oct << mode;
        EXPECT_EQ(statusOf(folder).st_mode & 07777, 0700u) << std::oct << mode;
    }
}

TEST(PrivateFolder, LinksFilesAndUnusableParentsAreRefused) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& scratch)> prepare;  // gives the parent
        PlaceProblem problem;
        int error;
    };
    const Case cases[] = {
        {"a link to a good folder",
         [](const fs::path& t) {
             fs::create_directory(t / "elsewhere");
             ::chmod((t / "elsewhere").c_str(), 0700);
             fs::create_directory_symlink(t / "elsewhere", t / kPrivateName);
             return t;
         },
         PlaceProblem::notAFolder, 0},
        {"a file",
         [](const fs::path& t) {
             writeBytes(t / kPrivateName, {1, 2, 3});
             return t;
         },
         PlaceProblem::notAFolder, 0},
        {"parent missing", [](const fs::path& t) { return t / "missing"; }, PlaceProblem::parentUnusable,
         ENOENT},
        {"parent a file",
         [](const fs::path& t) {
             writeBytes(t / "file", {1});
             return t / "file";
         },
         PlaceProblem::parentUnusable, ENOTDIR},
    };
    for (const Case& c : cases) {
        const ScratchFolder scratch;
        const FolderOpening opening = openPrivate(c.prepare(scratch.path()));
        EXPECT_FALSE(opening.folder) << c.what;
        EXPECT_EQ(opening.result.problem, c.problem) << c.what;
        EXPECT_EQ(opening.result.error, c.error) << c.what;
    }
}

// Another user's folder is never used, nor its mode touched, however it is set. The owner check is
// run with another user id for ourselves (the same check a folder of another owner meets), and, as
// root, with a folder really given to another user.
TEST(PrivateFolder, AnotherUsersFolderIsNeverUsed) {
    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / kPrivateName;
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const FolderOpening seen = openPrivateFolder(scratch.path().string(), kPrivateName, ::geteuid() + 1);
    EXPECT_FALSE(seen.folder);
    EXPECT_EQ(seen.result.problem, PlaceProblem::foreignOwner);
    EXPECT_EQ(seen.result.detail, std::to_string(::geteuid()));
    EXPECT_EQ(statusOf(folder).st_mode & 07777, 0777u);

    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root; the owner check ran above";
    }
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    const FolderOpening foreign = openPrivate(scratch.path());
    EXPECT_FALSE(foreign.folder);
    EXPECT_EQ(foreign.result.problem, PlaceProblem::foreignOwner);
    EXPECT_EQ(foreign.result.detail, "65534");
    EXPECT_EQ(statusOf(folder).st_mode & 07777, 0777u);
}

TEST(FreshFolder, UnpredictableNameMode0700) {
    const ScratchFolder scratch;
    const UmaskSetting setting(0277);
    const FolderOpening first = openFreshFolder(scratch.path().string(), "chengyu-XXXXXX", ::geteuid());
    const FolderOpening second = openFreshFolder(scratch.path().string(), "chengyu-XXXXXX", ::geteuid());
    ASSERT_TRUE(first.folder);
    ASSERT_TRUE(second.folder);
    EXPECT_NE(first.folder.path(), second.folder.path());
    EXPECT_EQ(fs::path(first.folder.path()).parent_path(), scratch.path());
    EXPECT_EQ(statusOf(first.folder.path()).st_mode & 07777, 0700u);
    const FolderOpening missing = openFreshFolder((scratch.path() / "missing").string(), "chengyu-XXXXXX", 0);
    EXPECT_EQ(missing.result.problem, PlaceProblem::parentUnusable);
}

class EngineFiles : public ::testing::Test {
protected:
    const std::vector<std::uint8_t> m_engine = readBytes(CHENGYU_SKIN_ENGINE_FILE);
    const std::vector<std::uint8_t> m_planted = readBytes(CHENGYU_PLANTED_FILE);
    ScratchFolder m_scratch;

    fs::path place(const std::string& folder) {
        const fs::path path = m_scratch.path() / folder;
        fs::create_directories(path);
        return path;
    }
    SkinFolder folder(const std::string& name) {
        return openPrivateFolder(m_scratch.path().string(), name, ::geteuid()).folder;
    }
    StepResult write(const SkinFolder& into) {
        return writeEngineFile(into, kName, m_engine, kSkinEngineExport);
    }
    StepResult load(const SkinFolder& from, EngineModule& loaded,
                    std::string_view descriptors = "/proc/self/fd") {
        return loadEngineFile(from, kName, m_engine, "SkinAttachResource", loaded, descriptors);
    }
};

TEST_F(EngineFiles, WritesIdenticalBytes) {
    ASSERT_GT(m_engine.size(), 1000u);
    const SkinFolder into = folder(kPrivateName);
    ASSERT_EQ(write(into).problem, PlaceProblem::none);
    const fs::path file = fs::path(into.path()) / kName;
    EXPECT_EQ(readBytes(file), m_engine);
    EXPECT_EQ(statusOf(file).st_mode & (S_IWGRP | S_IWOTH), 0u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(into.path()), fs::directory_iterator()), 1);
}

// A copy that is running has the file mapped: an identical file is left exactly as it is, even when
// nothing could be written.
TEST_F(EngineFiles, IdenticalFileIsNotRewritten) {
    const SkinFolder into = folder(kPrivateName);
    ASSERT_EQ(write(into).problem, PlaceProblem::none);
    const fs::path file = fs::path(into.path()) / kName;
    const struct stat before = statusOf(file);
    {
        const NoFileGrowth full;
        ASSERT_EQ(write(into).problem, PlaceProblem::none);
    }
    const struct stat after = statusOf(file);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST_F(EngineFiles, ForeignFileIsReplacedAndLinkIsNotFollowed) {
    const SkinFolder into = folder(kPrivateName);
    const fs::path file = fs::path(into.path()) / kName;

    writeBytes(file, m_planted);
    ASSERT_EQ(write(into).problem, PlaceProblem::none);
    EXPECT_EQ(readBytes(file), m_engine);

    // A link in its place is replaced by a file; what it pointed to is untouched.
    const fs::path victim = place("victim") / "precious";
    writeBytes(victim, {1, 2, 3});
    fs::remove(file);
    fs::create_symlink(victim, file);
    ASSERT_EQ(write(into).problem, PlaceProblem::none);
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readBytes(file), m_engine);
    EXPECT_EQ(readBytes(victim), (std::vector<std::uint8_t>{1, 2, 3}));

    EXPECT_EQ(write(SkinFolder()).problem, PlaceProblem::cannotWrite);
}

// When the file cannot be written (here: no file may grow, as on a full disk), the result says what
// was in the way: nothing, an engine of ours of another version, or someone else's file.
TEST_F(EngineFiles, FailedWriteSaysWhatIsInTheWay) {
    std::vector<std::uint8_t> otherVersion = m_engine;
    otherVersion.insert(otherVersion.end(), {'v', '2'});
    // Someone else's library that exports a function of the engine's name, without the engine's mark.
    std::vector<std::uint8_t> foreignExport = m_planted;
    const std::string_view exportName("SkinAttachResource", sizeof "SkinAttachResource");
    foreignExport.insert(foreignExport.end(), exportName.begin(), exportName.end());
    struct Case {
        const char* what;
        std::optional<std::vector<std::uint8_t>> present;
        mode_t mode;
        PlaceProblem problem;
    };
    const Case cases[] = {
        {"nothing", std::nullopt, 0644, PlaceProblem::cannotWrite},
        {"an engine of another version", otherVersion, 0644, PlaceProblem::otherVersion},
        {"another library", m_planted, 0644, PlaceProblem::foreignFile},
        {"a library that exports the engine's function", foreignExport, 0644, PlaceProblem::foreignFile},
        {"another version that others may change", otherVersion, 0666, PlaceProblem::foreignFile},
    };
    int index = 0;
    for (const Case& c : cases) {
        const SkinFolder into = folder("place" + std::to_string(index++));
        const fs::path file = fs::path(into.path()) / kName;
        if (c.present) {
            writeBytes(file, *c.present);
            ::chmod(file.c_str(), c.mode);
        }
        const NoFileGrowth full;
        const StepResult result = write(into);
        EXPECT_EQ(result.problem, c.problem) << c.what;
        EXPECT_EQ(result.error, EFBIG) << c.what;
    }
}

TEST_F(EngineFiles, LoadsOurImageWithItsOwnExport) {
    const SkinFolder from = folder(kPrivateName);
    ASSERT_EQ(write(from).problem, PlaceProblem::none);
    EngineModule loaded;
    ASSERT_EQ(load(from, loaded).problem, PlaceProblem::none);
    ASSERT_NE(loaded.function, nullptr);
    // It is the engine's export: without a QApplication it declines politely.
    auto* attach = reinterpret_cast<SkinAttachResourceFunction*>(loaded.function);
    EXPECT_EQ(attach(nullptr, 0, "", 0, 0, 0), skin::kSkinNoApplication);
    ::dlclose(loaded.module);
}

// Anything other than our exact bytes, in a regular file that only we may change, is never loaded.
TEST_F(EngineFiles, ForeignFilesAreNeverLoaded) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> plant;
    };
    const std::vector<std::uint8_t> engine = m_engine;
    const std::vector<std::uint8_t> planted = m_planted;
    const Case cases[] = {
        {"another library", [&](const fs::path& f) { writeBytes(f, planted); }},
        {"our bytes and one more",
         [&](const fs::path& f) {
             auto b = engine;
             b.push_back(0), writeBytes(f, b);
         }},
        {"our bytes less the last",
         [&](const fs::path& f) {
             // A copy that stops one byte short (built by range: GCC 12 misreads pop_back at -O3).
             const std::vector<unsigned char> b(engine.begin(), engine.end() - 1);
             writeBytes(f, b);
         }},
        {"our bytes, writable by group",
         [&](const fs::path& f) { writeBytes(f, engine), ::chmod(f.c_str(), 0664); }},
        {"a link to our bytes",
         [&](const fs::path& f) {
             writeBytes(f.parent_path() / "real", engine);
             fs::create_symlink(f.parent_path() / "real", f);
         }},
        {"a folder", [&](const fs::path& f) { fs::create_directory(f); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        const SkinFolder from = folder("planted" + std::to_string(index++));
        c.plant(fs::path(from.path()) / kName);
        EngineModule loaded;
        EXPECT_EQ(load(from, loaded).problem, PlaceProblem::foreignFile) << c.what;
        EXPECT_EQ(loaded.module, nullptr) << c.what;
    }
    EXPECT_EQ(std::getenv("CHENGYU_PLANTED_STATE"), nullptr) << "the planted library's code ran";
}

// A library renamed over the checked file between the check and the load is never run: the engine
// is loaded through the descriptor of the file checked, whatever the name now leads to.
TEST_F(EngineFiles, AFileSwappedInAfterTheCheckNeverRuns) {
    const SkinFolder from = folder(kPrivateName);
    ASSERT_EQ(write(from).problem, PlaceProblem::none);
    const fs::path file = fs::path(from.path()) / kName;
    const fs::path planted = fs::path(from.path()) / "planted.so";
    writeBytes(planted, m_planted);
    EngineModule loaded;
    const StepResult result = loadEngineFile(from, kName, m_engine, "SkinAttachResource", loaded,
                                             "/proc/self/fd", [&] { fs::rename(planted, file); });
    ASSERT_EQ(readBytes(file), m_planted) << "the swap did not happen";
    EXPECT_EQ(result.problem, PlaceProblem::none);
    ASSERT_NE(loaded.function, nullptr);
    auto* attach = reinterpret_cast<SkinAttachResourceFunction*>(loaded.function);
    EXPECT_EQ(attach(nullptr, 0, "", 0, 0, 0), skin::kSkinNoApplication);
    EXPECT_EQ(std::getenv("CHENGYU_PLANTED_STATE"), nullptr) << "the planted library's code ran";
    ::dlclose(loaded.module);
}

// A library that passes the checks but lacks the export is unloaded again.
TEST_F(EngineFiles, MissingExportIsReportedAndTheLibraryUnloaded) {
    const SkinFolder from = folder(kPrivateName);
    writeBytes(fs::path(from.path()) / kName, m_planted);
    EngineModule loaded;
    const StepResult result = loadEngineFile(from, kName, m_planted, "SkinAttachResource", loaded);
    EXPECT_EQ(result.problem, PlaceProblem::missingExport);
    EXPECT_EQ(loaded.module, nullptr);
    ASSERT_NE(std::getenv("CHENGYU_PLANTED_STATE"), nullptr);
    EXPECT_STREQ(std::getenv("CHENGYU_PLANTED_STATE"), "unloaded");
    ::unsetenv("CHENGYU_PLANTED_STATE");
}

// The library lacks the export, but a library it depends on has a function of that name: that
// function is not the engine's and is not taken.
TEST_F(EngineFiles, ExportOfADependencyIsNotTaken) {
    const std::vector<std::uint8_t> dependent = readBytes(CHENGYU_DEPENDENT_FILE);
    const SkinFolder from = folder(kPrivateName);
    writeBytes(fs::path(from.path()) / kName, dependent);
    EngineModule loaded;
    const StepResult result = loadEngineFile(from, kName, dependent, "SkinAttachResource", loaded);
    EXPECT_EQ(result.problem, PlaceProblem::missingExport);
    EXPECT_EQ(loaded.function, nullptr);
    // The library did load: its own function is found the same way.
    EXPECT_EQ(loadEngineFile(from, kName, dependent, "DependentFunction", loaded).problem,
              PlaceProblem::none);
    ASSERT_NE(loaded.function, nullptr);
    EXPECT_EQ(reinterpret_cast<int (*)()>(loaded.function)(), 77);
    ::dlclose(loaded.module);
}

// Without /proc the checked descriptor cannot be loaded; nothing is loaded by name instead.
TEST_F(EngineFiles, NoDescriptorFolderIsNoProc) {
    const SkinFolder from = folder(kPrivateName);
    ASSERT_EQ(write(from).problem, PlaceProblem::none);
    EngineModule loaded;
    EXPECT_EQ(load(from, loaded, "/nonexistent/proc/self/fd").problem, PlaceProblem::noProc);
    EXPECT_EQ(loaded.module, nullptr);
    // A folder of descriptors of another process (here: an empty one) is not taken either.
    EXPECT_EQ(load(from, loaded, place("fd").string()).problem, PlaceProblem::noProc);
}

// A folder on a file system mounted noexec: the write works, the load fails and says why.
TEST_F(EngineFiles, NoexecMountIsNamed) {
    const ScratchMount mount(m_scratch.path() / "noexec", MS_NOEXEC | MS_NOSUID | MS_NODEV);
    if (!mount.mounted()) {
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root); the program test injects the failure";
    }
    const FolderOpening opening =
        openPrivateFolder((m_scratch.path() / "noexec").string(), kPrivateName, ::geteuid());
    ASSERT_TRUE(opening.folder);
    ASSERT_EQ(write(opening.folder).problem, PlaceProblem::none);
    EngineModule loaded;
    EXPECT_EQ(load(opening.folder, loaded).problem, PlaceProblem::noExec);
    EXPECT_EQ(loaded.module, nullptr);
}

}  // namespace
}  // namespace chengyu
