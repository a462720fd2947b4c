// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Writing and loading the skin engine's file on Windows: the places and their words, the private
// folder's checks, the write that leaves an identical file alone and replaces any other, and the
// load that takes only our own bytes, holds the file so nobody can change it, and never runs a file
// someone else put there. Wine enforces no ACL and reports one owner for every file: the owner check
// is driven with another owner for ourselves, the DACL is read back where Wine keeps it.

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <algorithm>
#include <cerrno>

#include "appearance/skin_loader_win32.h"
#include "support/process_runner.h"
#include "support/skin_test_support_win32.h"
#include "support/wait_limit.h"

namespace chengyu {
namespace {

namespace fs = std::filesystem;
using skintest::fullPath;
using skintest::readBytes;
using skintest::ScratchFolder;
using skintest::writeBytes;

const std::wstring kFile = L"SkinEngine.dll";

const std::vector<std::uint8_t>& engineImage() {
    static const std::vector<std::uint8_t> image = readBytes(fullPath(CHENGYU_SKIN_ENGINE_FILE));
    return image;
}

const std::vector<std::uint8_t>& plantedImage() {
    static const std::vector<std::uint8_t> image = readBytes(fullPath(CHENGYU_PLANTED_FILE));
    return image;
}

std::wstring plantedState() {
    std::wstring state(64, L'\0');
    state.resize(
        ::GetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", state.data(), static_cast<DWORD>(state.size())));
    return state;
}

// Whether any module of the process is loaded from `file`.
bool moduleLoadedFrom(const fs::path& file) {
    HMODULE module = ::GetModuleHandleW(file.c_str());
    return module != nullptr;
}

TEST(WindowsSkinPaths, SeparatorsRootsAndAbsoluteFolders) {
    const std::pair<const char*, const char*> joins[] = {
        {"C:\\Temp", "C:\\Temp\\SkinEngine.dll"},
        {"C:\\Temp\\", "C:\\Temp\\SkinEngine.dll"},
        {"C:\\Temp\\\\/", "C:\\Temp\\SkinEngine.dll"},
        {"C:\\", "C:\\SkinEngine.dll"},
        {"C:/Users/u", "C:/Users/u\\SkinEngine.dll"},
        {"\\\\server\\share\\", "\\\\server\\share\\SkinEngine.dll"},
        {"", "SkinEngine.dll"},
    };
    for (const auto& [folder, path] : joins) {
        EXPECT_EQ(joinPath(folder, "SkinEngine.dll"), path) << folder;
    }
    const std::pair<const char*, bool> absolute[] = {
        {"C:\\Temp", true}, {"c:/temp", true}, {"\\\\server\\share", true},
        {"C:", false},      {"C:Temp", false}, {"\\Temp", false},
        {"Temp", false},    {"", false},
    };
    for (const auto& [folder, expected] : absolute) {
        EXPECT_EQ(isAbsoluteFolder(folder), expected) << folder;
    }
}

TEST(WindowsSkinPlaces, TemporaryThenLocalApplicationDataThenFresh) {
    const PlaceEnvironment environment{"", "C:\\Users\\u\\AppData\\Local\\Temp\\",
                                       "", "C:\\Users\\u\\AppData\\Local",
                                       0,  "S-1-5-21-1-2-3-1001"};
    const std::vector<SkinPlace> places = skinPlaces(environment);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].kind, PlaceKind::temporary);
    EXPECT_EQ(joinPath(places[0].parent, places[0].name),
              "C:\\Users\\u\\AppData\\Local\\Temp\\chengyu-S-1-5-21-1-2-3-1001");
    EXPECT_EQ(places[1].kind, PlaceKind::cache);
    EXPECT_EQ(joinPath(places[1].parent, places[1].name), "C:\\Users\\u\\AppData\\Local\\chengyu");
    EXPECT_EQ(places[2].kind, PlaceKind::fresh);
    EXPECT_EQ(places[2].parent, "C:\\Users\\u\\AppData\\Local\\Temp");

    // A relative folder (a TMP set to "tmp") is left out.
    const PlaceEnvironment relative{"", "tmp", "", "C:\\Local", 0, "S-1-5-21-9"};
    const std::vector<SkinPlace> only = skinPlaces(relative);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].kind, PlaceKind::cache);
}

TEST(WindowsSkinPlaces, ThisProcessHasATemporaryFolderAndAUser) {
    const PlaceEnvironment environment = currentPlaceEnvironment();
    EXPECT_TRUE(isAbsoluteFolder(environment.temporaryFolder)) << environment.temporaryFolder;
    EXPECT_EQ(environment.user.rfind("S-1-", 0), 0u) << environment.user;
    const std::vector<std::wstring> owners = currentOwners();
    ASSERT_FALSE(owners.empty());
    EXPECT_EQ(utf8Path(owners.front()), environment.user);
}

TEST(WindowsSkinWords, FailuresInPlainWords) {
    struct Case {
        StepResult result;
        const char* words;
    };
    const Case cases[] = {
        {{PlaceProblem::foreignFile, ERROR_SHARING_VIOLATION, {}},
         "正被另一个程序使用；为安全起见没有加载它"},
        {{PlaceProblem::foreignOwner, 0, "HOST\\someone"}, "属于另一个用户（账户 HOST\\someone）"},
        {{PlaceProblem::parentUnusable, ERROR_PATH_NOT_FOUND, {}}, "无法使用这个文件夹：不存在"},
        {{PlaceProblem::cannotWrite, ERROR_DISK_FULL, {}}, "无法写入皮肤引擎：磁盘已满"},
        // A rarer error keeps the system's own text and its number.
        {{PlaceProblem::cannotCreate, ERROR_INVALID_NAME, {}}, "（错误 123）"},
    };
    for (const Case& c : cases) {
        const PlaceAttempt attempt{
            {PlaceKind::temporary, "C:\\Temp", "chengyu-S-1"}, "C:\\Temp\\chengyu-S-1", c.result};
        const std::string words = describeAttempt(attempt);
        EXPECT_NE(words.find(c.words), std::string::npos) << words;
        EXPECT_EQ(words.find("临时文件夹（TMP）"), 0u) << words;
        EXPECT_NE(words.find(" C:\\Temp\\chengyu-S-1："), std::string::npos) << words;
    }
}

// The remedy names closing another program only when a place failed because another program had the
// engine's file in use; otherwise (missing folders, no access) only the folder to set.
TEST(WindowsSkinWords, TheRemedyNamesTheRealReason) {
    struct Case {
        const char* what;
        StepResult result;
        bool closeOther;
    };
    const Case cases[] = {
        {"held by another program", {PlaceProblem::foreignFile, ERROR_SHARING_VIOLATION, {}}, true},
        {"an engine of another version in use",
         {PlaceProblem::otherVersion, ERROR_SHARING_VIOLATION, {}},
         true},
        {"no such folder", {PlaceProblem::parentUnusable, ERROR_PATH_NOT_FOUND, {}}, false},
        {"no access", {PlaceProblem::foreignFile, ERROR_ACCESS_DENIED, {}}, false},
    };
    for (const Case& c : cases) {
        EngineInstall none;
        none.attempts.push_back({{PlaceKind::cache, "C:\\L", "chengyu"}, "C:\\L\\chengyu", c.result});
        const std::string message = describeInstallFailure(none, "SkinAttachResource");
        EXPECT_EQ(message.find("关闭正在使用") != std::string::npos, c.closeOther) << c.what << "\n"
                                                                                   << message;
        EXPECT_NE(message.find("set \"TMP=%USERPROFILE%\\tmp\""), std::string::npos) << c.what;
    }
}

// A new place is made private: owned by the user, a protected DACL with one entry for the user.
TEST(WindowsPrivateFolder, IsMadeForTheUserAlone) {
    const ScratchFolder scratch;
    const FolderOpening opening =
        openPrivateFolder(scratch.path().wstring(), L"chengyu-test", currentOwners());
    ASSERT_EQ(opening.result.problem, PlaceProblem::none) << opening.result.error;
    EXPECT_TRUE(opening.folder);
    EXPECT_EQ(opening.path, (scratch.path() / L"chengyu-test").wstring());

    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(::GetNamedSecurityInfoW(opening.path.c_str(), SE_FILE_OBJECT,
                                      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                                      &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    wchar_t* ownerText = nullptr;
    ASSERT_TRUE(::ConvertSidToStringSidW(owner, &ownerText));
    EXPECT_EQ(std::wstring(ownerText), currentOwners().front());
    ::LocalFree(ownerText);
    // Only the user, and the system itself, may use it: Windows keeps the one entry given, Wine
    // derives its entries from the folder's mode 0700 and adds LocalSystem.
    ASSERT_NE(dacl, nullptr);
    bool userHasAll = false;
    for (WORD index = 0; index < dacl->AceCount; ++index) {
        void* ace = nullptr;
        ASSERT_TRUE(::GetAce(dacl, index, &ace));
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        wchar_t* who = nullptr;
        ASSERT_TRUE(::ConvertSidToStringSidW(const_cast<DWORD*>(&allowed->SidStart), &who));
        const std::wstring whom(who);
        ::LocalFree(who);
        EXPECT_TRUE(whom == currentOwners().front() || whom == L"S-1-5-18") << utf8Path(whom);
        userHasAll = userHasAll || (whom == currentOwners().front() &&
                                    (allowed->Mask & FILE_ALL_ACCESS) == FILE_ALL_ACCESS);
    }
    EXPECT_TRUE(userHasAll);
    ::LocalFree(descriptor);

    // Opened again, the same folder is used.
    const FolderOpening again =
        openPrivateFolder(scratch.path().wstring() + L"\\", L"chengyu-test", currentOwners());
    EXPECT_EQ(again.result.problem, PlaceProblem::none);
}

TEST(WindowsPrivateFolder, FilesLinksOtherOwnersAndMissingParentsAreRefused) {
    const ScratchFolder scratch;
    writeBytes(scratch.path() / L"a-file", {1, 2, 3});
    const FolderOpening file = openPrivateFolder(scratch.path().wstring(), L"a-file", currentOwners());
    EXPECT_FALSE(file.folder);
    EXPECT_EQ(file.result.problem, PlaceProblem::notAFolder);

    const FolderOpening missing =
        openPrivateFolder((scratch.path() / L"missing").wstring(), L"x", currentOwners());
    EXPECT_EQ(missing.result.problem, PlaceProblem::parentUnusable);
    EXPECT_TRUE(missing.result.error == ERROR_FILE_NOT_FOUND || missing.result.error == ERROR_PATH_NOT_FOUND)
        << missing.result.error;

    // Our own folder, judged as if we were another user (LocalSystem): refused, and not held.
    const FolderOpening foreign = openPrivateFolder(scratch.path().wstring(), L"ours", {L"S-1-5-18"});
    EXPECT_FALSE(foreign.folder);
    EXPECT_EQ(foreign.result.problem, PlaceProblem::foreignOwner);
    EXPECT_FALSE(foreign.result.detail.empty());
}

// A link where the folder should be, where the system makes one it reports as a reparse point
// (Wine 8 does not).
TEST(WindowsPrivateFolder, ALinkIsRefused) {
    const ScratchFolder scratch;
    fs::create_directory(scratch.path() / L"elsewhere");
    const bool linked =
        ::CreateSymbolicLinkW((scratch.path() / L"linked").c_str(), (scratch.path() / L"elsewhere").c_str(),
                              SYMBOLIC_LINK_FLAG_DIRECTORY);
    const DWORD attributes = ::GetFileAttributesW((scratch.path() / L"linked").c_str());
    if (!linked || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        GTEST_SKIP() << "this system makes no directory link that it reports as a reparse point";
    }
    const FolderOpening link = openPrivateFolder(scratch.path().wstring(), L"linked", currentOwners());
    EXPECT_FALSE(link.folder);
    EXPECT_EQ(link.result.problem, PlaceProblem::notAFolder);
}

// Whether the folder's access list, as the system gives it, lets others write in it.
bool othersMayWriteIn(const std::wstring& path) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        ADD_FAILURE() << "no access list for " << utf8Path(path);
        return true;
    }
    const bool others = othersMayWrite(dacl, currentOwners());
    ::LocalFree(descriptor);
    return others;
}

// An access list lets others change the folder when an entry that applies to the folder itself
// allows someone but the owners, SYSTEM and the Administrators group to write, delete or change its
// rights.
TEST(WindowsFolderRights, OthersMayWriteWhenAnEntryLetsThem) {
    const std::wstring user = currentOwners().front();
    struct Entry {
        const wchar_t* sid;
        ACCESS_MASK mask;
        BYTE flags;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        bool othersMayWrite;
    };
    const Case cases[] = {
        {"the user alone", {{user.c_str(), FILE_ALL_ACCESS, 0}}, false},
        {"the user, SYSTEM and Administrators",
         {{user.c_str(), FILE_ALL_ACCESS, 0},
          {L"S-1-5-18", FILE_ALL_ACCESS, 0},
          {L"S-1-5-32-544", GENERIC_ALL, 0}},
         false},
        {"Everyone may read",
         {{user.c_str(), FILE_ALL_ACCESS, 0}, {L"S-1-1-0", FILE_GENERIC_READ, 0}},
         false},
        {"Everyone may add files",
         {{user.c_str(), FILE_ALL_ACCESS, 0}, {L"S-1-1-0", FILE_ADD_FILE, 0}},
         true},
        {"Users may delete what is inside", {{L"S-1-5-32-545", FILE_DELETE_CHILD, 0}}, true},
        {"Authenticated Users may change the rights", {{L"S-1-5-11", WRITE_DAC, 0}}, true},
        {"Everyone, for what is made inside only",
         {{L"S-1-1-0", GENERIC_WRITE, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE | INHERIT_ONLY_ACE}},
         false},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<BYTE>> sids;
        DWORD size = sizeof(ACL);
        for (const Entry& entry : c.entries) {
            PSID sid = nullptr;
            ASSERT_TRUE(::ConvertStringSidToSidW(entry.sid, &sid)) << c.what;
            const auto* bytes = static_cast<const BYTE*>(sid);
            sids.emplace_back(bytes, bytes + ::GetLengthSid(sid));
            ::LocalFree(sid);
            size += sizeof(ACCESS_ALLOWED_ACE) + static_cast<DWORD>(sids.back().size());
        }
        std::vector<BYTE> memory(size);
        auto* acl = reinterpret_cast<PACL>(memory.data());
        ASSERT_TRUE(::InitializeAcl(acl, size, ACL_REVISION));
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            ASSERT_TRUE(::AddAccessAllowedAceEx(acl, ACL_REVISION, c.entries[i].flags, c.entries[i].mask,
                                                sids[i].data()))
                << c.what;
        }
        EXPECT_EQ(othersMayWrite(acl, currentOwners()), c.othersMayWrite) << c.what;
    }
    EXPECT_TRUE(othersMayWrite(nullptr, currentOwners())) << "a null access list lets everyone in";
}

// A folder of ours whose rights let others write in it is made private before it is used; where the
// system keeps such rights at all (Wine keeps them as the folder's mode bits).
TEST(WindowsPrivateFolder, OursWithRightsForOthersIsMadePrivate) {
    const ScratchFolder scratch;
    const std::wstring path = (scratch.path() / L"chengyu-open").wstring();
    SECURITY_ATTRIBUTES open{sizeof open, nullptr, FALSE};
    PSECURITY_DESCRIPTOR everyone = nullptr;
    // The user and Everyone with full control.
    const std::wstring sddl = L"O:" + currentOwners().front() + L"D:P(A;OICI;FA;;;" +
                              currentOwners().front() + L")(A;OICI;FA;;;WD)";
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                       &everyone, nullptr));
    open.lpSecurityDescriptor = everyone;
    ASSERT_TRUE(::CreateDirectoryW(path.c_str(), &open));
    ::LocalFree(everyone);
    if (!othersMayWriteIn(path)) {
        GTEST_SKIP() << "this system did not keep the rights for Everyone";
    }

    const FolderOpening opening =
        openPrivateFolder(scratch.path().wstring(), L"chengyu-open", currentOwners());
    ASSERT_EQ(opening.result.problem, PlaceProblem::none) << opening.result.error;
    EXPECT_TRUE(opening.folder);
    EXPECT_FALSE(othersMayWriteIn(path));
}

TEST(WindowsFreshFolder, UnpredictableNames) {
    const ScratchFolder scratch;
    const FolderOpening first = openFreshFolder(scratch.path().wstring(), L"chengyu-XXXXXX", currentOwners());
    const FolderOpening second =
        openFreshFolder(scratch.path().wstring(), L"chengyu-XXXXXX", currentOwners());
    ASSERT_TRUE(first.folder);
    ASSERT_TRUE(second.folder);
    EXPECT_NE(first.path, second.path);
    const std::wstring name = fs::path(first.path).filename().wstring();
    EXPECT_EQ(name.size(), 14u);
    EXPECT_EQ(name.rfind(L"chengyu-", 0), 0u);
    EXPECT_NE(name, L"chengyu-XXXXXX");
}

// The engine is written whole; identical bytes are left alone, even while another copy holds them.
TEST(WindowsEngineFile, WrittenOnceAndLeftAloneWhenIdentical) {
    const ScratchFolder scratch;
    const fs::path file = scratch.path() / kFile;
    ASSERT_EQ(writeEngineFile(scratch.path().wstring(), kFile, engineImage(), kSkinEngineExport).problem,
              PlaceProblem::none);
    EXPECT_EQ(readBytes(file), engineImage());
    EXPECT_FALSE(
        fs::exists(scratch.path() / (kFile + L"." + std::to_wstring(::GetCurrentProcessId()) + L".new")));

    // A running copy holds it open, reading only: no write is needed, so none fails.
    const FileHandle running(
        ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(running);
    EXPECT_EQ(writeEngineFile(scratch.path().wstring(), kFile, engineImage(), kSkinEngineExport).problem,
              PlaceProblem::none);
    EXPECT_EQ(readBytes(file), engineImage());
}

// Other bytes are replaced, a read-only file of other bytes too; an engine of another version is
// told apart from a foreign file when it cannot be replaced.
TEST(WindowsEngineFile, OtherBytesAreReplacedOrNamed) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool readOnly;
        bool heldByAnother;
        PlaceProblem problem;
    };
    std::vector<std::uint8_t> older = engineImage();
    older[older.size() / 2] ^= 0xFF;
    std::vector<std::uint8_t> foreignExport = plantedImage();
    const std::string_view exportName("SkinAttachResource", sizeof "SkinAttachResource");
    foreignExport.insert(foreignExport.end(), exportName.begin(), exportName.end());
    const Case cases[] = {
        {"a planted library", plantedImage(), false, false, PlaceProblem::none},
        {"a read-only planted library", plantedImage(), true, false, PlaceProblem::none},
        {"a truncated engine",
         {engineImage().begin(), engineImage().begin() + 100},
         false,
         false,
         PlaceProblem::none},
        {"a held planted library", plantedImage(), false, true, PlaceProblem::foreignFile},
        {"a held library of another's that exports the engine's function", foreignExport, false, true,
         PlaceProblem::foreignFile},
        {"a held engine of another version", older, false, true, PlaceProblem::otherVersion},
    };
    for (const Case& c : cases) {
        const ScratchFolder scratch;
        const fs::path file = scratch.path() / kFile;
        writeBytes(file, c.bytes);
        if (c.readOnly) {
            ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
        }
        // Another program holds it open without letting it be deleted or renamed.
        FileHandle other;
        if (c.heldByAnother) {
            other = FileHandle(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(other) << c.what;
        }
        const StepResult result =
            writeEngineFile(scratch.path().wstring(), kFile, engineImage(), kSkinEngineExport);
        EXPECT_EQ(result.problem, c.problem) << c.what;
        if (c.problem == PlaceProblem::none) {
            EXPECT_EQ(readBytes(file), engineImage()) << c.what;
        } else {
            EXPECT_TRUE(result.error == ERROR_SHARING_VIOLATION || result.error == ERROR_ACCESS_DENIED)
                << c.what << ": " << result.error;
            EXPECT_EQ(readBytes(file), c.bytes) << c.what;
        }
    }
}

class WindowsEngineLoad : public ::testing::Test {
protected:
    StepResult load(EngineModule& loaded, std::span<const std::uint8_t> image) {
        return loadEngineFile(m_scratch.path().wstring(), kFile, image, "SkinAttachResource", loaded);
    }
    fs::path file() const { return m_scratch.path() / kFile; }

    ScratchFolder m_scratch;
};

// Loaded from the checked file, which nobody can write or delete while it is held.
TEST_F(WindowsEngineLoad, OurBytesLoadAndTheFileIsLocked) {
    writeBytes(file(), engineImage());
    EngineModule loaded;
    ASSERT_EQ(load(loaded, engineImage()).problem, PlaceProblem::none);
    ASSERT_NE(loaded.module, nullptr);
    EXPECT_NE(loaded.function, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(::GetProcAddress(loaded.module, "SkinAttachResource")),
              loaded.function);

    const HANDLE writer =
        ::CreateFileW(file().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(::DeleteFileW(file().c_str()));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(::MoveFileExW(file().c_str(), (m_scratch.path() / L"moved.dll").c_str(), 0));

    // A second loader meanwhile (another start of the program) finds the same bytes and loads them.
    ASSERT_EQ(writeEngineFile(m_scratch.path().wstring(), kFile, engineImage(), kSkinEngineExport).problem,
              PlaceProblem::none);
    EngineModule second;
    ASSERT_EQ(load(second, engineImage()).problem, PlaceProblem::none);
    EXPECT_EQ(second.module, loaded.module);

    ::FreeLibrary(second.module);
    ::FreeLibrary(loaded.module);
}

// Anything but our image is never loaded, however it differs.
TEST_F(WindowsEngineLoad, OtherBytesAreNeverLoaded) {
    std::vector<std::uint8_t> longer = engineImage();
    longer.push_back(0);
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"a planted library", plantedImage()},
        {"our engine with a byte more", longer},
    };
    for (const auto& [what, bytes] : cases) {
        writeBytes(file(), bytes);
        ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", nullptr);
        EngineModule loaded;
        EXPECT_EQ(load(loaded, engineImage()).problem, PlaceProblem::foreignFile) << what;
        EXPECT_EQ(loaded.module, nullptr) << what;
        EXPECT_EQ(plantedState(), L"") << what;
        EXPECT_FALSE(moduleLoadedFrom(file())) << what;
    }
    // Missing: nothing to load.
    ::DeleteFileW(file().c_str());
    EngineModule loaded;
    EXPECT_EQ(load(loaded, engineImage()).problem, PlaceProblem::cannotWrite);
}

// A library that is exactly the image but lacks the export is unloaded again.
TEST_F(WindowsEngineLoad, MissingExportUnloadsIt) {
    writeBytes(file(), plantedImage());
    ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", nullptr);
    EngineModule loaded;
    EXPECT_EQ(load(loaded, plantedImage()).problem, PlaceProblem::missingExport);
    EXPECT_EQ(loaded.module, nullptr);
    EXPECT_EQ(plantedState(), L"unloaded");
    EXPECT_FALSE(moduleLoadedFrom(file()));
}

// The Unix path of a Windows path under Wine, empty on Windows.
std::string unixPath(const fs::path& path) {
    using UnixFileName = char* CDECL(const wchar_t*);
    auto* const unixFileName = reinterpret_cast<UnixFileName*>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* name = unixFileName != nullptr ? unixFileName(path.c_str()) : nullptr;
    const std::string unix = name != nullptr ? name : "";
    ::HeapFree(::GetProcessHeap(), 0, name);
    return unix;
}

// Renames `from` over `to` as a Unix process does under Wine: the share mode of the loader's handle,
// which binds Windows programs, does not stop it. Wine starts a Unix program given by its path but
// hands back no handle to wait on: the rename is done when `from` is gone.
void renameAsUnixProcess(const fs::path& from, const fs::path& to) {
    std::wstring line =
        L"Z:\\bin\\mv -f \"" + widePath(unixPath(from)) + L"\" \"" + widePath(unixPath(to)) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &child))
        << ::GetLastError();
    for (const ULONGLONG deadline = ::GetTickCount64() + test::waitLimitMs();
         fs::exists(from) && ::GetTickCount64() < deadline;) {
        ::Sleep(5);
    }
    EXPECT_FALSE(fs::exists(from)) << "mv did not rename the file";
}

// A file renamed over the checked one between the check and the load is never run: under Wine, the
// only system where another program can do so while the file is held.
TEST_F(WindowsEngineLoad, AFileSwappedInAfterTheCheckNeverRuns) {
    if (unixPath(m_scratch.path()).empty()) {
        GTEST_SKIP() << "no Windows program can rename a file over one the loader holds";
    }
    writeBytes(file(), engineImage());
    const fs::path planted = m_scratch.path() / L"planted.dll";
    writeBytes(planted, plantedImage());
    ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", nullptr);
    EngineModule loaded;
    const StepResult result =
        loadEngineFile(m_scratch.path().wstring(), kFile, engineImage(), "SkinAttachResource", loaded,
                       [&] { renameAsUnixProcess(planted, file()); });
    ASSERT_EQ(readBytes(file()), plantedImage()) << "the swap did not happen";
    EXPECT_EQ(result.problem, PlaceProblem::swappedFile);
    EXPECT_EQ(loaded.module, nullptr);
    EXPECT_EQ(plantedState(), L"") << "the planted library's code ran";
    EXPECT_FALSE(moduleLoadedFrom(file()));

    // Our engine at the path again: it loads, so the check stands in the way of the swapped file only.
    writeBytes(file(), engineImage());
    ASSERT_EQ(load(loaded, engineImage()).problem, PlaceProblem::none);
    EXPECT_NE(loaded.function, nullptr);
    ::FreeLibrary(loaded.module);
}

// The whole search: a place whose file is someone else's and cannot be replaced is passed over,
// never loaded; the next place takes the engine. A fresh folder goes when the engine is unloaded.
TEST(WindowsEnginePlacesSearch, AHeldForeignFileIsPassedOver) {
    const ScratchFolder scratch;
    const std::string temporary = utf8Path(scratch.path().wstring());
    const PlaceEnvironment environment{"", temporary, "", "", 0, "S-1-5-21-test"};
    const fs::path firstFolder = scratch.path() / L"chengyu-S-1-5-21-test";
    fs::create_directory(firstFolder);
    writeBytes(firstFolder / kFile, plantedImage());
    const FileHandle other(::CreateFileW((firstFolder / kFile).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(other);
    ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", nullptr);

    WindowsEnginePlaces places(engineImage(), "SkinAttachResource");
    const EngineInstall install = installSkinEngine(skinPlaces(environment), places);
    ASSERT_TRUE(install.loaded);
    ASSERT_EQ(install.attempts.size(), 2u);
    EXPECT_EQ(install.attempts[0].result.problem, PlaceProblem::foreignFile);
    EXPECT_EQ(install.attempts[0].result.error, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(install.attempts[1].place.kind, PlaceKind::fresh);
    EXPECT_EQ(plantedState(), L"");
    EXPECT_EQ(readBytes(firstFolder / kFile), plantedImage());

    const fs::path loadedFile = widePath(places.file());
    EXPECT_EQ(loadedFile.parent_path().parent_path(), scratch.path());
    EXPECT_EQ(readBytes(loadedFile), engineImage());
    EXPECT_NE(places.function(), nullptr);
    EXPECT_TRUE(fs::exists(loadedFile));
    platform::unloadEngine(places.module());
    EXPECT_FALSE(fs::exists(loadedFile.parent_path()));
}

// A place whose file is swapped between the check and the load is passed over with that reason,
// which the program tells on standard error like any foreign file, and the next place takes the engine.
TEST(WindowsEnginePlacesSearch, APlaceWhoseFileIsSwappedIsPassedOver) {
    const ScratchFolder scratch;
    if (unixPath(scratch.path()).empty()) {
        GTEST_SKIP() << "no Windows program can rename a file over one the loader holds";
    }
    const std::string temporary = utf8Path(scratch.path().wstring());
    const PlaceEnvironment environment{"", temporary, "", "", 0, "S-1-5-21-test"};
    const fs::path firstFile = scratch.path() / L"chengyu-S-1-5-21-test" / kFile;
    const fs::path planted = scratch.path() / L"planted.dll";
    writeBytes(planted, plantedImage());
    ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", nullptr);

    WindowsEnginePlaces places(engineImage(), "SkinAttachResource");
    bool swapped = false;
    places.setBetweenCheckAndLoad([&] {
        if (!swapped) {
            swapped = true;
            renameAsUnixProcess(planted, firstFile);
        }
    });
    const EngineInstall install = installSkinEngine(skinPlaces(environment), places);
    ASSERT_TRUE(install.loaded);
    ASSERT_EQ(install.attempts.size(), 2u);
    EXPECT_EQ(install.attempts[0].result.problem, PlaceProblem::swappedFile);
    EXPECT_TRUE(isForeignFileProblem(install.attempts[0].result.problem));
    EXPECT_NE(describeAttempt(install.attempts[0]).find("：加载时“SkinEngine.dll”被换成了另一个文件"),
              std::string::npos)
        << describeAttempt(install.attempts[0]);
    EXPECT_EQ(install.attempts[1].place.kind, PlaceKind::fresh);
    EXPECT_EQ(plantedState(), L"");
    EXPECT_NE(places.function(), nullptr);
    platform::unloadEngine(places.module());
}

// A second start of the program while the first holds the engine: it finds the same bytes in the
// same private folder and loads that file; and no other program can write or delete it meanwhile.
TEST(WindowsEnginePlacesSearch, ASecondProgramLoadsTheSameFileAndCannotChangeIt) {
    const ScratchFolder scratch;
    const std::string temporary = utf8Path(scratch.path().wstring());
    const PlaceEnvironment environment{"", temporary, "", "", 0, "S-1-5-21-test"};
    WindowsEnginePlaces first(engineImage(), "SkinAttachResource");
    ASSERT_TRUE(installSkinEngine(skinPlaces(environment), first).loaded);

    const test::ChildRun second =
        test::runProgram(CHENGYU_SECOND_LOADER,
                         {"load", utf8Path(fullPath(CHENGYU_SKIN_ENGINE_FILE)), temporary, "S-1-5-21-test"});
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(second.out, "loaded " + first.file() + "\n");

    const test::ChildRun change = test::runProgram(CHENGYU_SECOND_LOADER, {"change", first.file()});
    EXPECT_EQ(change.out, "write 32 delete 32\n");
    platform::unloadEngine(first.module());
    EXPECT_EQ(readBytes(widePath(first.file())), engineImage());
}

// Nothing at the first place: the engine is written into the private folder and loaded there.
TEST(WindowsEnginePlacesSearch, ThePrivateFolderTakesTheEngine) {
    const ScratchFolder scratch;
    const PlaceEnvironment environment{"", utf8Path(scratch.path().wstring()), "", "", 0, "S-1-5-21-test"};
    WindowsEnginePlaces places(engineImage(), "SkinAttachResource");
    const EngineInstall install = installSkinEngine(skinPlaces(environment), places);
    ASSERT_TRUE(install.loaded);
    ASSERT_EQ(install.attempts.size(), 1u);
    const fs::path file = scratch.path() / L"chengyu-S-1-5-21-test" / kFile;
    EXPECT_EQ(widePath(places.file()), file.wstring());
    EXPECT_EQ(readBytes(file), engineImage());
    platform::unloadEngine(places.module());
    // The private folder's file stays for the next start.
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace chengyu
