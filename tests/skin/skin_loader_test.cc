// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Writing and loading the skin engine's file: paths, the private folder's checks, the write that
// never disturbs an identical file and never follows a link, and the lookup that loads only our
// own bytes, through the descriptor that was checked.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "app/skin_loader.h"
#include "skin/skin_engine.h"
#include "skin_test_support.h"

namespace chengyu {
namespace {

namespace fs = std::filesystem;
using skintest::readBytes;
using skintest::ScratchFolder;
using skintest::writeBytes;

// Equal to "SkinEngine.so" here, as the path cases below show.
const std::string kName(kSkinEngineFile);

// Sets an environment variable for one scope; nullptr unsets it.
class EnvironmentSetting {
public:
    // The old value, if any, is kept so the destructor can put it back; if there was none, the
    // variable is unset again. `name` is only pointed to, so it must outlive this object.
    EnvironmentSetting(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvironmentSetting() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// lstat describes a link itself rather than what it points to, so the mode and inode checks below
// see the entry as it is.
struct stat statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

TEST(SkinPaths, ExactlyOneSeparatorBeforeTheName) {
    // Any run of trailing separators collapses to one, "/" and "//" included; an empty folder
    // gives the bare name.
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

TEST(SkinPaths, TemporaryFolderIsAnAbsoluteTmpdirOrTmp) {
    // Unset, empty or relative TMPDIR values fall back to "/tmp"; an absolute one is kept as it
    // stands, trailing separator included.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "/tmp"}, {"", "/tmp"}, {"relative/tmp", "/tmp"}, {"/var/tmp/x", "/var/tmp/x"},
        {"/x/", "/x/"},
    };
    for (const auto& [tmpdir, folder] : cases) {
        const EnvironmentSetting setting("TMPDIR", tmpdir);
        EXPECT_EQ(temporaryFolder(), folder) << (tmpdir ? tmpdir : "(unset)");
    }
}

// Built from the effective user id, the same value the code under test is expected to use for the
// folder's name.
const std::string kPrivateName = "chengyu-" + std::to_string(::geteuid());

TEST(PrivateFolder, IsMadeWithMode0700AndOpenedAgain) {
    const ScratchFolder scratch;
    const SkinFolder first = openPrivateFolder(scratch.path().string());
    ASSERT_TRUE(first);
    EXPECT_EQ(first.path(), (scratch.path() / kPrivateName).string());
    // Masking with 07777 drops the file-type bits, leaving just the permission bits to compare
    // with 0700.
    EXPECT_EQ(statusOf(first.path()).st_mode & 07777, 0700u);
    // Without a trailing separator or with several, the same folder.
    EXPECT_TRUE(openPrivateFolder(scratch.path().string() + "//"));
    // A second open of the existing folder must succeed and give the same path as the one that
    // created it.
    EXPECT_EQ(openPrivateFolder(scratch.path().string() + "//").path(), first.path());
}

TEST(PrivateFolder, UnsafeOrUnusableFoldersAreRefused) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& temporary)> prepare;
    };
    const Case cases[] = {
        {"writable by group",
         [](const fs::path& t) {
             // Group write permission alone is enough to refuse the folder.
             fs::create_directory(t / kPrivateName), ::chmod((t / kPrivateName).c_str(), 0770);
         }},
        {"writable by others",
         [](const fs::path& t) {
             // Write permission for others alone is enough to refuse the folder.
             fs::create_directory(t / kPrivateName), ::chmod((t / kPrivateName).c_str(), 0703);
         }},
        {"a link to a good folder",
         [](const fs::path& t) {
             fs::create_directory(t / "elsewhere");
             ::chmod((t / "elsewhere").c_str(), 0700);
             // The target is itself a correct 0700 folder, so only the link is refused, not its
             // target's mode.
             fs::create_directory_symlink(t / "elsewhere", t / kPrivateName);
         }},
        {"a file",
         [](const fs::path& t) {
             writeBytes(t / kPrivateName, {1, 2, 3});
         }},
    };
    for (const Case& c : cases) {
        // Each case gets its own scratch folder, so one case's preparation cannot affect the next.
        const ScratchFolder scratch;
        c.prepare(scratch.path());
        EXPECT_FALSE(openPrivateFolder(scratch.path().string())) << c.what;
    }
    // A temporary folder that does not exist, and an empty one, are refused as well.
    EXPECT_FALSE(openPrivateFolder("/nonexistent/chengyu/temporary"));
    EXPECT_FALSE(openPrivateFolder(""));
}

TEST(PrivateFolder, AnotherUsersFolderIsRefused) {
    // Only root can give a folder to another user id, so other users skip the test.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a folder to another user";
    }
    const ScratchFolder scratch;
    const fs::path folder = scratch.path() / kPrivateName;
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
    // The folder has the right name and mode 0700 but another owner, so the owner check alone must
    // refuse it.
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(openPrivateFolder(scratch.path().string()));
}

class EngineFiles : public ::testing::Test {
protected:
    // The real engine's bytes, the image the loader must match exactly.
    const std::vector<std::uint8_t> m_engine = readBytes(CHENGYU_SKIN_ENGINE_FILE);
    // Another library, used as the file that must not be taken for the engine.
    const std::vector<std::uint8_t> m_planted = readBytes(CHENGYU_PLANTED_FILE);
    ScratchFolder m_scratch;

    // Creates a subfolder of the scratch folder (and any missing parents) and returns its path.
    fs::path place(const std::string& folder) {
        const fs::path path = m_scratch.path() / folder;
        fs::create_directories(path);
        return path;
    }
    EngineCandidate candidate(const std::string& folder) {
        // Opened with openFolder rather than openPrivateFolder, so these folders are not subject
        // to the private folder's checks.
        return {openFolder(place(folder).string()), kName};
    }
};

TEST_F(EngineFiles, WritesIdenticalBytes) {
    // Guards against a failed or trivial read, which would make the comparison below meaningless.
    ASSERT_GT(m_engine.size(), 1000u);
    const SkinFolder folder = openPrivateFolder(m_scratch.path().string());
    ASSERT_TRUE(writeEngineFile(folder, kName, m_engine));
    const fs::path file = fs::path(folder.path()) / kName;
    EXPECT_EQ(readBytes(file), m_engine);
    // Neither group nor others may write the file.
    EXPECT_EQ(statusOf(file).st_mode & (S_IWGRP | S_IWOTH), 0u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// A copy that is running has the file mapped: an identical file is left exactly as it is.
TEST_F(EngineFiles, IdenticalFileIsNotRewritten) {
    const SkinFolder folder = openPrivateFolder(m_scratch.path().string());
    ASSERT_TRUE(writeEngineFile(folder, kName, m_engine));
    const fs::path file = fs::path(folder.path()) / kName;
    const struct stat before = statusOf(file);
    ASSERT_TRUE(writeEngineFile(folder, kName, m_engine));
    const struct stat after = statusOf(file);
    // The same inode means the file was not replaced by a new one.
    EXPECT_EQ(before.st_ino, after.st_ino);
    // An unchanged modification time means it was not written in place either.
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST_F(EngineFiles, ForeignFileIsReplacedAndLinkIsNotFollowed) {
    const SkinFolder folder = openPrivateFolder(m_scratch.path().string());
    const fs::path file = fs::path(folder.path()) / kName;

    // Different bytes under the engine's name must be overwritten with the real engine.
    writeBytes(file, m_planted);
    ASSERT_TRUE(writeEngineFile(folder, kName, m_engine));
    EXPECT_EQ(readBytes(file), m_engine);

    // A link in its place is replaced by a file; what it pointed to is untouched.
    const fs::path victim = place("victim") / "precious";
    writeBytes(victim, {1, 2, 3});
    // The existing file is removed first so the link can take its name.
    fs::remove(file);
    fs::create_symlink(victim, file);
    ASSERT_TRUE(writeEngineFile(folder, kName, m_engine));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readBytes(file), m_engine);
    EXPECT_EQ(readBytes(victim), (std::vector<std::uint8_t>{1, 2, 3}));

    // A default SkinFolder, never opened, cannot be written to.
    EXPECT_FALSE(writeEngineFile(SkinFolder(), kName, m_engine));
}

TEST_F(EngineFiles, LoadsOurImageThroughTheFirstCandidateThatHasIt) {
    writeBytes(place("second") / kName, m_engine);
    std::vector<EngineCandidate> candidates;
    // Each candidate is tried in order; this one has no file.
    candidates.push_back(candidate("first"));     // empty
    candidates.push_back({SkinFolder(), kName});  // a folder that could not be opened
    candidates.push_back(candidate("second"));
    const EngineLoad load = loadSkinEngine(candidates, m_engine, "SkinAttachResource");
    ASSERT_EQ(load.failure, EngineLoadFailure::none);
    EXPECT_EQ(load.file, (m_scratch.path() / "second" / kName).string());
    // The export was found, so the module stays open and must be closed at the end.
    ASSERT_NE(load.function, nullptr);
    // It is the engine's export: without a QApplication it declines politely.
    auto* attach = reinterpret_cast<SkinAttachResourceFunction*>(load.function);
    // With null data and no QApplication, the export's answer shows the real engine was loaded.
    EXPECT_EQ(attach(nullptr, 0, "", 0, 0, 0), skin::kSkinNoApplication);
    ::dlclose(load.module);
}

// Anything other than our exact bytes, in a regular file that only we may change, stops the search
// at that place: the later candidate holding the real engine is not reached, and nothing is loaded.
TEST_F(EngineFiles, ForeignFilesAreNeverLoaded) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> plant;
    };
    // Local copies so the lambdas capture plain vectors by reference.
    const std::vector<std::uint8_t> engine = m_engine;
    const std::vector<std::uint8_t> planted = m_planted;
    const Case cases[] = {
        {"another library", [&](const fs::path& f) { writeBytes(f, planted); }},
        {"our bytes and one more",
         [&](const fs::path& f) {
             auto b = engine;
             // Every byte is ours, but one extra byte is enough to refuse the file.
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
             // The link's target holds our exact bytes, so only the link itself makes the entry
             // foreign.
             writeBytes(f.parent_path() / "real", engine);
             fs::create_symlink(f.parent_path() / "real", f);
         }},
        {"a folder", [&](const fs::path& f) { fs::create_directory(f); }},
    };
    // Placed after each planted candidate; it must never be reached.
    writeBytes(place("good") / kName, m_engine);
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets its own folder, planted0, planted1 and so on, so earlier plants do not
        // linger in later cases.
        const std::string folder = "planted" + std::to_string(index++);
        c.plant(place(folder) / kName);
        std::vector<EngineCandidate> candidates;
        candidates.push_back(candidate(folder));
        candidates.push_back(candidate("good"));
        const EngineLoad load = loadSkinEngine(candidates, m_engine, "SkinAttachResource");
        // The search stops at the first candidate that has an entry, even though the good folder
        // comes next.
        EXPECT_EQ(load.failure, EngineLoadFailure::foreignFile) << c.what;
        EXPECT_EQ(load.file, (m_scratch.path() / folder / kName).string()) << c.what;
        // Nothing is left loaded after a refusal.
        EXPECT_EQ(load.module, nullptr) << c.what;
        const std::string message = describeFailure(load, kSkinEngineExport);
        EXPECT_NE(message.find(load.file), std::string::npos) << message;
    }
    // Unset means the planted library was never loaded in any case.
    EXPECT_EQ(std::getenv("CHENGYU_PLANTED_STATE"), nullptr) << "the planted library's code ran";
}

TEST_F(EngineFiles, NothingToLoadIsReportedWithFileAndExport) {
    std::vector<EngineCandidate> candidates;
    candidates.push_back(candidate("a"));
    candidates.push_back(candidate("b"));
    // Both folders are empty, so no candidate holds a file at all.
    const EngineLoad load = loadSkinEngine(candidates, m_engine, "SkinAttachResource");
    EXPECT_EQ(load.failure, EngineLoadFailure::notFound);
    EXPECT_EQ(load.module, nullptr);
    const std::string message = describeFailure(load, kSkinEngineExport);
    // The message names the engine's file and the export even though no file was found.
    EXPECT_NE(message.find("SkinEngine.so"), std::string::npos) << message;
    EXPECT_NE(message.find("SkinAttachResource"), std::string::npos) << message;
}

// A library that passes the checks but lacks the export: reported with file and export, and
// unloaded again.
TEST_F(EngineFiles, MissingExportIsReportedAndTheLibraryUnloaded) {
    writeBytes(place("lib") / kName, m_planted);
    std::vector<EngineCandidate> candidates;
    candidates.push_back(candidate("lib"));
    // The expected bytes are the planted library's, so the byte check passes and loading proceeds
    // as far as the export lookup.
    const EngineLoad load = loadSkinEngine(candidates, m_planted, "SkinAttachResource");
    EXPECT_EQ(load.failure, EngineLoadFailure::missingExport);
    EXPECT_EQ(load.module, nullptr);
    // The file that was loaded and then found to lack the export is still reported.
    EXPECT_EQ(load.file, (m_scratch.path() / "lib" / kName).string());
    // The planted library records its state in this variable when loaded and unloaded; it is unset
    // at the end so ForeignFilesAreNeverLoaded's check still means nothing ran.
    ASSERT_NE(std::getenv("CHENGYU_PLANTED_STATE"), nullptr);
    EXPECT_STREQ(std::getenv("CHENGYU_PLANTED_STATE"), "unloaded");
    const std::string message = describeFailure(load, kSkinEngineExport);
    EXPECT_NE(message.find(load.file), std::string::npos) << message;
    EXPECT_NE(message.find("SkinAttachResource"), std::string::npos) << message;
    ::unsetenv("CHENGYU_PLANTED_STATE");
}

TEST(StandardLibraryFolders, AbsoluteEntriesOfTheLibraryPathComeFirst) {
    // One absolute entry, an empty one, a relative one and another absolute one.
    const EnvironmentSetting setting("LD_LIBRARY_PATH", "/opt/a::relative:/opt/b");
    const std::vector<std::string> folders = standardLibraryFolders();
    // At least two standard folders follow the two absolute entries.
    ASSERT_GE(folders.size(), 4u);
    // The empty and relative entries are dropped; the absolute ones keep their order.
    EXPECT_EQ(folders[0], "/opt/a");
    EXPECT_EQ(folders[1], "/opt/b");
    // "/lib" comes last, after the entries from the library path.
    EXPECT_EQ(folders.back(), "/lib");
}

}  // namespace
}  // namespace chengyu
