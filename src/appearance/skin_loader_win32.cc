// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The file is checked through a handle that shares reading only, and loaded while that handle is
// held: no Windows program can write, rename or delete it between the check and the load, nor
// afterwards while the engine is in use; a file that another system's process (a Unix process under
// Wine) renamed over it all the same is recognised when mapped, before any of its code runs
// (checked_load_win32.h). A place's failure is a value (`StepResult`) with the system's error number;
// skin_places.cc turns it into words, with the Windows words defined at the end of this file.

#include "appearance/skin_loader_win32.h"

#include <aclapi.h>
#include <bcrypt.h>
#include <sddl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "appearance/checked_load_win32.h"
#include "appearance/folder_rights_win32.h"
#include "platform/system_library_win32.h"

namespace chengyu {

const std::string_view kSkinEngineFile = "SkinEngine.dll";

namespace {

constexpr DWORD kLargestEngine = 64u << 20;

StepResult failure(PlaceProblem problem, DWORD error = 0, std::string detail = {}) {
    return {problem, static_cast<int>(error), std::move(detail)};
}

std::wstring joinWide(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') {
        path += L'\\';
    }
    return path + std::wstring(name);
}

// Makes `path` as a private folder: ERROR_SUCCESS, or the system's error (ERROR_ALREADY_EXISTS when
// something has the name). The folder is never made with the rights it would inherit: a system that
// refuses the user as the owner named gets the same private rights with the token's default owner.
DWORD makePrivateFolder(const std::wstring& path) {
    PrivateSecurity security;
    if (security.attributes() == nullptr) {
        return ERROR_INVALID_SECURITY_DESCR;
    }
    if (::CreateDirectoryW(path.c_str(), security.attributes())) {
        return ERROR_SUCCESS;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_INVALID_OWNER) {
        return error;
    }
    PrivateSecurity withoutOwner(false);
    if (withoutOwner.attributes() != nullptr && ::CreateDirectoryW(path.c_str(), withoutOwner.attributes())) {
        return ERROR_SUCCESS;
    }
    return ::GetLastError();
}

// Opens an existing folder and judges it against `owners`.
FolderOpening openAndJudge(std::wstring path, const std::vector<std::wstring>& owners) {
    FolderOpening opening;
    opening.path = std::move(path);
    FileHandle folder(::CreateFileW(opening.path.c_str(),
                                    FILE_LIST_DIRECTORY | READ_CONTROL | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!folder) {
        const DWORD error = ::GetLastError();
        opening.result =
            failure(error == ERROR_DIRECTORY ? PlaceProblem::notAFolder : PlaceProblem::cannotCreate,
                    error == ERROR_DIRECTORY ? 0 : error);
        return opening;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(folder.get(), &information)) {
        opening.result = failure(PlaceProblem::cannotCreate, ::GetLastError());
        return opening;
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        opening.result = failure(PlaceProblem::notAFolder);
        return opening;
    }
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = ::GetSecurityInfo(folder.get(), SE_FILE_OBJECT,
                                          OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                          nullptr, &dacl, nullptr, &descriptor);
    if (error != ERROR_SUCCESS) {
        opening.result = failure(PlaceProblem::cannotCreate, error);
        return opening;
    }
    const std::wstring ownerText = sidText(owner);
    const bool ours =
        !ownerText.empty() && std::find(owners.begin(), owners.end(), ownerText) != owners.end();
    const bool open = othersMayWrite(dacl, owners);
    if (!ours) {
        opening.result = failure(PlaceProblem::foreignOwner, 0, utf8Path(accountOf(owner)));
    }
    ::LocalFree(descriptor);
    if (!ours) {
        return opening;
    }
    // Ours, but others may change what is in it: made private again, or not used.
    if (open) {
        if (const DWORD repair = makeFolderPrivate(folder.get()); repair != ERROR_SUCCESS) {
            opening.result = failure(PlaceProblem::cannotRepair, repair);
            return opening;
        }
    }
    opening.folder = std::move(folder);
    return opening;
}

DWORD parentProblem(std::wstring_view parent) {
    const DWORD attributes = ::GetFileAttributesW(std::wstring(parent).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return ::GetLastError();
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ERROR_SUCCESS : ERROR_DIRECTORY;
}

enum class FileCheck { absent, foreign, ours };

bool sameBytes(HANDLE file, std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t> buffer(65536);
    std::size_t at = 0;
    while (at < image.size()) {
        const DWORD want = static_cast<DWORD>(std::min(buffer.size(), image.size() - at));
        DWORD got = 0;
        if (!::ReadFile(file, buffer.data(), want, &got, nullptr) || got == 0 ||
            std::memcmp(buffer.data(), image.data() + at, got) != 0) {
            return false;
        }
        at += got;
    }
    // Nothing after the image either.
    std::uint8_t extra = 0;
    DWORD got = 0;
    return ::ReadFile(file, &extra, 1, &got, nullptr) && got == 0;
}

// Opens `path` for reading, sharing reading only, without following a reparse point, and checks it
// holds `image`. `held` receives the handle when it does. `error` tells why a file could not be
// opened (ERROR_SHARING_VIOLATION: another program has it open for writing or deleting).
FileCheck checkFile(const std::wstring& path, std::span<const std::uint8_t> image, FileHandle& held,
                    DWORD& error) {
    error = ERROR_SUCCESS;
    FileHandle file(::CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? FileCheck::absent : FileCheck::foreign;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        information.nFileSizeHigh != 0 || information.nFileSizeLow != image.size() ||
        !sameBytes(file.get(), image)) {
        return FileCheck::foreign;
    }
    held = std::move(file);
    return FileCheck::ours;
}

// Whether the file at `path` that is not our image is an engine of another version of the program:
// a program file, no larger than an engine could be, with the engine's marks (isOtherVersionOfEngine). This
// only chooses the words of a message; such a file is never loaded.
bool isOtherVersion(const std::wstring& path, std::string_view exportName) {
    const FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    LARGE_INTEGER size{};
    if (!file || exportName.empty() || !::GetFileSizeEx(file.get(), &size) ||
        size.QuadPart > kLargestEngine) {
        return false;
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
        return false;
    }
    bytes.resize(got);
    return bytes.starts_with("MZ") && isOtherVersionOfEngine(bytes, exportName);
}

DWORD writeAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1u << 20));
        DWORD wrote = 0;
        if (!::WriteFile(file, bytes.data() + at, want, &wrote, nullptr)) {
            return ::GetLastError();
        }
        if (wrote == 0) {
            return ERROR_DISK_FULL;
        }
        at += wrote;
    }
    return ERROR_SUCCESS;
}

// Why a file cannot be replaced: a refusal of access is told apart from a file that another
// program holds open without letting it be deleted, which the system reports as the same refusal.
DWORD replaceError(const std::wstring& target, DWORD error) {
    if (error != ERROR_ACCESS_DENIED) {
        return error;
    }
    const FileHandle probe(::CreateFileW(target.c_str(), DELETE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return !probe && ::GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : error;
}

DWORD moveIntoPlace(const std::wstring& fresh, const std::wstring& target) {
    if (::MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return ERROR_SUCCESS;
    }
    DWORD error = replaceError(target, ::GetLastError());
    // A read-only file in our own folder is replaced all the same: clear the attribute, move again.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        ::SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
        if (::MoveFileExW(fresh.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return ERROR_SUCCESS;
        }
        error = replaceError(target, ::GetLastError());
        ::SetFileAttributesW(target.c_str(), attributes);
    }
    return error;
}

// Whether `address` lies inside the image of `module`, as its headers give its size.
bool insideImage(HMODULE module, const void* address) {
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto* at = static_cast<const BYTE*>(address);
    return at >= base && at < base + headers->OptionalHeader.SizeOfImage;
}

std::wstring randomName(std::wstring_view pattern) {
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::wstring name(pattern);
    std::array<std::uint8_t, 64> random{};
    // bcrypt is no known DLL: it is loaded from System32 when first needed, not imported. Without
    // random bytes there is no name that others cannot foresee, and no fresh folder.
    static auto* const generate =
        systemFunction<decltype(::BCryptGenRandom)>(L"bcrypt.dll", "BCryptGenRandom");
    if (generate == nullptr ||
        !BCRYPT_SUCCESS(generate(nullptr, random.data(), static_cast<ULONG>(random.size()),
                                 BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
        return {};
    }
    std::size_t next = 0;
    for (auto at = name.size(); at > 0 && name[at - 1] == L'X' && next < random.size(); --at) {
        name[at - 1] = kLetters[random[next++] % (std::size(kLetters) - 1)];
    }
    return name;
}

// The engines loaded and the files held for them, until they are unloaded.
struct HeldEngine {
    HMODULE module = nullptr;
    HANDLE file = INVALID_HANDLE_VALUE;
    std::wstring freshFolder;  // removed after unloading, when the engine came from a fresh place
};

std::vector<HeldEngine>& heldEngines() {
    static std::vector<HeldEngine> held;
    return held;
}

}  // namespace

bool restrictLibrarySearch() {
    return ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != 0;
}

std::wstring widePath(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                             static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), length);
    return wide;
}

std::string utf8Path(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                             0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
    if (length > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                              nullptr, nullptr);
    }
    return utf8;
}

PlaceEnvironment currentPlaceEnvironment() {
    PlaceEnvironment environment;
    // Windows 11 gives processes of SYSTEM a temporary folder of their own through GetTempPath2W;
    // older systems (and Wine 8) lack it.
    using GetTempPathFunction = DWORD(WINAPI*)(DWORD, LPWSTR);
    auto getTempPath = reinterpret_cast<GetTempPathFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetTempPath2W")));
    if (getTempPath == nullptr) {
        getTempPath = &::GetTempPathW;
    }
    std::array<wchar_t, MAX_PATH + 1> temporary{};
    const DWORD length = getTempPath(static_cast<DWORD>(temporary.size()), temporary.data());
    if (length > 0 && length < temporary.size()) {
        environment.temporaryFolder = utf8Path({temporary.data(), length});
    }
    const DWORD needed = ::GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (needed > 1) {
        std::wstring local(needed, L'\0');
        const DWORD got = ::GetEnvironmentVariableW(L"LOCALAPPDATA", local.data(), needed);
        if (got > 0 && got < needed) {
            local.resize(got);
            environment.cacheFolder = utf8Path(local);
        }
    }
    const TokenSids sids = tokenSids();
    if (!sids.user.empty()) {
        environment.user = utf8Path(sidText(const_cast<BYTE*>(sids.user.data())));
    }
    return environment;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (*this) {
            ::CloseHandle(m_handle);
        }
        m_handle = std::exchange(other.m_handle, INVALID_HANDLE_VALUE);
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (*this) {
        ::CloseHandle(m_handle);
    }
}

FolderOpening openPrivateFolder(std::wstring_view parent, std::wstring_view name,
                                const std::vector<std::wstring>& owners) {
    if (const DWORD problem = parentProblem(parent); problem != ERROR_SUCCESS) {
        FolderOpening opening;
        opening.result = failure(PlaceProblem::parentUnusable, problem);
        return opening;
    }
    const std::wstring path = joinWide(parent, name);
    const DWORD made = makePrivateFolder(path);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS) {
        FolderOpening opening;
        opening.path = path;
        opening.result = failure(PlaceProblem::cannotCreate, made);
        return opening;
    }
    return openAndJudge(path, owners);
}

FolderOpening openFreshFolder(std::wstring_view parent, std::wstring_view pattern,
                              const std::vector<std::wstring>& owners) {
    if (const DWORD problem = parentProblem(parent); problem != ERROR_SUCCESS) {
        FolderOpening opening;
        opening.result = failure(PlaceProblem::parentUnusable, problem);
        return opening;
    }
    DWORD made = ERROR_ALREADY_EXISTS;
    std::wstring path;
    for (int attempt = 0; attempt < 16 && made == ERROR_ALREADY_EXISTS; ++attempt) {
        const std::wstring name = randomName(pattern);
        if (name.empty()) {
            made = ERROR_DLL_NOT_FOUND;  // the system's random numbers cannot be had
            break;
        }
        path = joinWide(parent, name);
        made = makePrivateFolder(path);
    }
    if (made != ERROR_SUCCESS) {
        FolderOpening opening;
        opening.result = failure(PlaceProblem::cannotCreate, made);
        return opening;
    }
    FolderOpening opening = openAndJudge(path, owners);
    if (opening.result.problem != PlaceProblem::none) {
        ::RemoveDirectoryW(path.c_str());
    }
    return opening;
}

StepResult writeEngineFile(std::wstring_view folder, std::wstring_view name,
                           std::span<const std::uint8_t> image, std::string_view exportName) {
    const std::wstring target = joinWide(folder, name);
    FileHandle existing;
    DWORD openError = ERROR_SUCCESS;
    const FileCheck before = checkFile(target, image, existing, openError);
    if (before == FileCheck::ours) {
        // Already in place; a running copy that has it loaded keeps its file untouched.
        return {};
    }
    existing = FileHandle();
    const std::wstring fresh = target + L"." + std::to_wstring(::GetCurrentProcessId()) + L".new";
    ::DeleteFileW(fresh.c_str());  // left over by an earlier process of the same id
    DWORD error = ERROR_SUCCESS;
    {
        FileHandle file(::CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            error = ::GetLastError();
        } else {
            error = writeAll(file.get(), image);
            if (error == ERROR_SUCCESS && !::FlushFileBuffers(file.get())) {
                error = ::GetLastError();
            }
        }
    }
    if (error == ERROR_SUCCESS) {
        error = moveIntoPlace(fresh, target);
    }
    if (error == ERROR_SUCCESS) {
        return {};
    }
    ::DeleteFileW(fresh.c_str());
    if (before == FileCheck::absent) {
        return failure(PlaceProblem::cannotWrite, error);
    }
    return failure(
        isOtherVersion(target, exportName) ? PlaceProblem::otherVersion : PlaceProblem::foreignFile, error);
}

StepResult loadEngineFile(std::wstring_view folder, std::wstring_view name,
                          std::span<const std::uint8_t> image, const char* exportName, EngineModule& loaded,
                          const std::function<void()>& betweenCheckAndLoad) {
    loaded = EngineModule();
    const std::wstring path = joinWide(folder, name);
    FileHandle held;
    DWORD openError = ERROR_SUCCESS;
    const FileCheck check = checkFile(path, image, held, openError);
    if (check == FileCheck::absent) {
        return failure(PlaceProblem::cannotWrite, ERROR_FILE_NOT_FOUND);
    }
    if (check == FileCheck::foreign) {
        return failure(PlaceProblem::foreignFile, openError == ERROR_SHARING_VIOLATION ? openError : 0);
    }
    if (betweenCheckAndLoad) {
        betweenCheckAndLoad();
    }
    // The file mapped must be the file checked, not another put in its place nor one of the same
    // name loaded before; that is decided before any code of the file mapped can run.
    const CheckedLoad checkedLoad = loadCheckedLibrary(path, held.get());
    if (checkedLoad.swapped) {
        return failure(PlaceProblem::swappedFile);
    }
    const HMODULE module = checkedLoad.module;
    if (module == nullptr) {
        return failure(PlaceProblem::loadFailed, checkedLoad.error,
                       errorWords(static_cast<int>(checkedLoad.error)));
    }
    // A forwarded export would lead into another library.
    void* function = reinterpret_cast<void*>(::GetProcAddress(module, exportName));
    if (function == nullptr || !insideImage(module, function)) {
        ::FreeLibrary(module);
        return failure(PlaceProblem::missingExport);
    }
    loaded.module = module;
    loaded.function = function;
    loaded.file = std::move(held);
    return {};
}

WindowsEnginePlaces::WindowsEnginePlaces(std::span<const std::uint8_t> image, std::string exportName)
    : m_image(image), m_export(std::move(exportName)), m_owners(currentOwners()) {}

StepResult WindowsEnginePlaces::open(const SkinPlace& place, std::string& folder) {
    close();
    m_fresh = place.kind == PlaceKind::fresh;
    const std::wstring parent = widePath(place.parent);
    const std::wstring name = widePath(place.name);
    if (parent.empty() || name.empty()) {
        return failure(PlaceProblem::parentUnusable, ERROR_INVALID_NAME);
    }
    FolderOpening opening =
        m_fresh ? openFreshFolder(parent, name, m_owners) : openPrivateFolder(parent, name, m_owners);
    if (!opening.path.empty()) {
        folder = utf8Path(opening.path);
    } else if (opening.result.problem == PlaceProblem::parentUnusable) {
        folder = place.parent;
    }
    if (opening.result.problem == PlaceProblem::none) {
        m_folder = std::move(opening.folder);
        m_path = std::move(opening.path);
    }
    return opening.result;
}

StepResult WindowsEnginePlaces::write() {
    if (!m_folder) {
        return failure(PlaceProblem::cannotWrite, ERROR_INVALID_HANDLE);
    }
    return writeEngineFile(m_path, widePath(kSkinEngineFile), m_image, m_export);
}

StepResult WindowsEnginePlaces::load() {
    if (!m_folder) {
        return failure(PlaceProblem::cannotWrite, ERROR_INVALID_HANDLE);
    }
    EngineModule loaded;
    StepResult result = loadEngineFile(m_path, widePath(kSkinEngineFile), m_image, m_export.c_str(), loaded,
                                       m_betweenCheckAndLoad);
    if (result.problem == PlaceProblem::none) {
        m_module = loaded.module;
        m_function = loaded.function;
        m_file = utf8Path(joinWide(m_path, widePath(kSkinEngineFile)));
        m_loadedHere = true;
        heldEngines().push_back({loaded.module, loaded.file.release(), m_fresh ? m_path : std::wstring()});
    }
    return result;
}

void WindowsEnginePlaces::close() {
    if (m_fresh && m_folder && !m_loadedHere) {
        ::DeleteFileW(joinWide(m_path, widePath(kSkinEngineFile)).c_str());
        m_folder = FileHandle();
        ::RemoveDirectoryW(m_path.c_str());
    }
    m_folder = FileHandle();
    m_path.clear();
    m_fresh = false;
    m_loadedHere = false;
}

namespace platform {

PlaceEnvironment placeEnvironment() {
    return currentPlaceEnvironment();
}

std::unique_ptr<EngineLoader> engineLoader(std::span<const std::uint8_t> image, std::string exportName) {
    restrictLibrarySearch();
    return std::make_unique<WindowsEnginePlaces>(image, std::move(exportName));
}

void unloadEngine(void* module) {
    if (module == nullptr) {
        return;
    }
    const auto handle = static_cast<HMODULE>(module);
    ::FreeLibrary(handle);
    std::vector<HeldEngine>& held = heldEngines();
    const auto found = std::find_if(held.begin(), held.end(),
                                    [handle](const HeldEngine& engine) { return engine.module == handle; });
    if (found == held.end()) {
        return;
    }
    ::CloseHandle(found->file);
    if (!found->freshFolder.empty()) {
        ::DeleteFileW(joinWide(found->freshFolder, widePath(kSkinEngineFile)).c_str());
        ::RemoveDirectoryW(found->freshFolder.c_str());
    }
    held.erase(found);
}

}  // namespace platform

// The platform's part of skin_places.h. Error numbers are named in plain words for the common cases
// (no such folder, no permission, in use, full disk, write-protected); anything rarer keeps the
// system's own text, with its number.

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// The length of the root that a folder's separators must not be taken from: "C:\" or "\\".
std::size_t rootLength(std::string_view folder) {
    if (folder.size() >= 3 && folder[1] == ':' && isSeparator(folder[2])) {
        return 3;
    }
    return folder.size() >= 2 && isSeparator(folder[0]) && isSeparator(folder[1]) ? 2 : 1;
}

}  // namespace

std::string withoutTrailingSeparators(std::string_view folder) {
    const std::size_t root = rootLength(folder);
    while (folder.size() > root && isSeparator(folder.back())) {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

bool isAbsoluteFolder(std::string_view folder) {
    const bool drive = folder.size() >= 3 &&
                       ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z')) &&
                       folder[1] == ':' && isSeparator(folder[2]);
    const bool share =
        folder.size() >= 3 && isSeparator(folder[0]) && isSeparator(folder[1]) && !isSeparator(folder[2]);
    return drive || share;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    std::string path = withoutTrailingSeparators(folder);
    if (!isSeparator(path.back())) {
        path += '\\';
    }
    return path + std::string(name);
}

std::string errorWords(int error) {
    switch (static_cast<DWORD>(error)) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return "不存在";
        case ERROR_DIRECTORY:
            return "路径中有一部分不是文件夹";
        case ERROR_ACCESS_DENIED:
            return "没有权限";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "正被另一个程序使用";
        case ERROR_WRITE_PROTECT:
            return "所在的磁盘有写保护";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "磁盘已满";
        case ERROR_NOT_READY:
            return "设备未就绪";
        case ERROR_BAD_EXE_FORMAT:
            return "不是有效的程序库";
        default:
            break;
    }
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = length > 0 ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ' ||
                              words.back() == L'.' || words.back() == L'\x3002')) {
        words.pop_back();
    }
    const std::string number = "错误 " + std::to_string(static_cast<DWORD>(error));
    return words.empty() ? number : utf8Path(words) + "（" + number + "）";
}

std::string kindWords(PlaceKind kind, bool parent) {
    switch (kind) {
        case PlaceKind::runtime:
        case PlaceKind::temporary:
        case PlaceKind::systemTemporary:
            return parent ? "临时文件夹（TMP）" : "临时文件夹（TMP）中的私有文件夹";
        case PlaceKind::cache:
            return parent ? "本地应用数据文件夹（LOCALAPPDATA）"
                          : "本地应用数据文件夹（LOCALAPPDATA）中的私有文件夹";
        case PlaceKind::fresh:
            return parent ? "用于新建临时文件夹的文件夹" : "新建的临时文件夹";
    }
    return {};
}

std::string ownerWords(std::string_view detail) {
    return "账户 " + std::string(detail);
}

std::string noPlaceWords() {
    return "没有可用的位置：系统没有给出临时文件夹，LOCALAPPDATA 也没有设置。";
}

bool isInUseError(int error) {
    return static_cast<DWORD>(error) == ERROR_SHARING_VIOLATION ||
           static_cast<DWORD>(error) == ERROR_LOCK_VIOLATION;
}

std::string remedyWords(bool, bool, bool, bool sawInUse) {
    const std::string closeOther =
        sawInUse ? "关闭正在使用“" + std::string(kSkinEngineFile) + "”的其他程序；或者" : std::string();
    return closeOther +
           "把环境变量 TMP 设为一个属于您自己、可以写入的文件夹，再启动本程序，例如在命令提示符中：\n"
           "mkdir \"%USERPROFILE%\\tmp\"\nset \"TMP=%USERPROFILE%\\tmp\"\nchengyu.exe";
}

}  // namespace chengyu
