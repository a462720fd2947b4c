// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The notification comes on the loading thread, with the loader's lock held, after the library is
// mapped (and, under Wine, after its imports are bound) and before its TLS callbacks and its entry
// point are called. The library's code cannot have run yet; what it would run is reached from three
// places, all disarmed for a foreign file: the loader's record of the entry point (the one it calls,
// which for a managed library can be a runtime's entry rather than the image's), the entry code
// itself (should a loader take the entry from the image again), and the TLS directory's list of
// callbacks.

#include "appearance/checked_load_win32.h"

#include <winternl.h>

#include <cstring>

#include "platform/system_library_win32.h"

namespace chengyu {

namespace {

constexpr ULONG kLibraryLoaded = 1;  // LDR_DLL_NOTIFICATION_REASON_LOADED

// LDR_DLL_LOADED_NOTIFICATION_DATA (the notification's data for a library mapped).
struct LoadedLibrary {
    ULONG flags;
    const UNICODE_STRING* fullName;
    const UNICODE_STRING* baseName;
    void* base;
    ULONG size;
};

using NotificationFunction = VOID(NTAPI*)(ULONG reason, const void* data, void* context);
using RegisterFunction = NTSTATUS NTAPI(ULONG flags, NotificationFunction notify, void* context,
                                        void** cookie);
using UnregisterFunction = NTSTATUS NTAPI(void* cookie);
// STATUS_SUCCESS when the image mapped at `image` and the view at `view` come from the same file.
using SameFilesFunction = NTSTATUS NTAPI(void* image, void* view);

// What the notification needs to know of the load in progress, and what it found.
struct Watch {
    DWORD thread = 0;
    std::wstring name;  // the library's file name
    void* checkedView = nullptr;
    SameFilesFunction* sameFiles = nullptr;
    bool swapped = false;
};

// The entry point the loader calls for a disarmed library: it refuses to attach, so the load fails.
BOOL WINAPI refuseToAttach(HINSTANCE, DWORD, LPVOID) {
    return FALSE;
}

bool sameName(const UNICODE_STRING* given, const std::wstring& name) {
    return given != nullptr && given->Buffer != nullptr &&
           ::CompareStringOrdinal(given->Buffer, static_cast<int>(given->Length / sizeof(wchar_t)),
                                  name.c_str(), static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

// Writes `bytes` at `at` in the mapped image, whatever the page's protection.
void overwrite(void* at, const void* bytes, std::size_t size) {
    DWORD before = 0;
    if (::VirtualProtect(at, size, PAGE_EXECUTE_READWRITE, &before)) {
        std::memcpy(at, bytes, size);
        ::VirtualProtect(at, size, before, &before);
        ::FlushInstructionCache(::GetCurrentProcess(), at, size);
    }
}

// The NT headers of the image mapped at `base`, when they lie inside its `size` bytes.
IMAGE_NT_HEADERS* imageHeaders(BYTE* base, ULONG size) {
    if (size < sizeof(IMAGE_DOS_HEADER)) {
        return nullptr;
    }
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto offset = static_cast<ULONG>(dos->e_lfanew);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || offset > size || size - offset < sizeof(IMAGE_NT_HEADERS)) {
        return nullptr;
    }
    auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(base + offset);
    return headers->Signature == IMAGE_NT_SIGNATURE &&
                   headers->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR_MAGIC
               ? headers
               : nullptr;
}

// Makes sure nothing of the library mapped at `base` is ever called (see the top of the file).
void disarm(void* base, ULONG size) {
    // The loader's record: LDR_DATA_TABLE_ENTRY begins with three lists, the base and the entry point
    // (winternl.h names the base and keeps the entry point as Reserved3[0]).
    static auto* const queryProcess =
        systemFunction<decltype(::NtQueryInformationProcess)>(L"ntdll.dll", "NtQueryInformationProcess");
    PROCESS_BASIC_INFORMATION process{};
    if (queryProcess != nullptr && queryProcess(::GetCurrentProcess(), ProcessBasicInformation, &process,
                                                sizeof process, nullptr) == 0) {
        LIST_ENTRY* const head = &process.PebBaseAddress->Ldr->InMemoryOrderModuleList;
        for (LIST_ENTRY* link = head->Flink; link != head; link = link->Flink) {
            auto* entry = CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
            if (entry->DllBase == base) {
                entry->Reserved3[0] = reinterpret_cast<void*>(&refuseToAttach);
            }
        }
    }
    auto* image = static_cast<BYTE*>(base);
    IMAGE_NT_HEADERS* headers = imageHeaders(image, size);
    if (headers == nullptr) {
        return;
    }
    // The entry code: "xor eax, eax; ret", a DllMain that returns FALSE.
    static constexpr BYTE kReturnFalse[] = {0x31, 0xC0, 0xC3};
    const DWORD entry = headers->OptionalHeader.AddressOfEntryPoint;
    if (entry != 0 && entry < size && size - entry >= sizeof kReturnFalse) {
        overwrite(image + entry, kReturnFalse, sizeof kReturnFalse);
    }
    // The TLS callbacks: the directory's list is read when they are due.
    const IMAGE_DATA_DIRECTORY& tls = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
    if (tls.VirtualAddress != 0 && tls.VirtualAddress < size &&
        size - tls.VirtualAddress >= sizeof(IMAGE_TLS_DIRECTORY)) {
        auto* directory = reinterpret_cast<IMAGE_TLS_DIRECTORY*>(image + tls.VirtualAddress);
        const ULONGLONG none = 0;
        overwrite(&directory->AddressOfCallBacks, &none, sizeof none);
    }
}

VOID NTAPI onLibraryMapped(ULONG reason, const void* data, void* context) {
    auto* watch = static_cast<Watch*>(context);
    const auto* library = static_cast<const LoadedLibrary*>(data);
    if (reason != kLibraryLoaded || library == nullptr || ::GetCurrentThreadId() != watch->thread ||
        !sameName(library->baseName, watch->name)) {
        return;  // another thread's load, or a library the one loaded depends on
    }
    if (watch->sameFiles(library->base, watch->checkedView) != 0) {
        watch->swapped = true;
        disarm(library->base, library->size);
    }
}

// A read-only view of the checked file, for comparing mappings with it.
class FileView {
public:
    explicit FileView(HANDLE file) {
        m_mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (m_mapping != nullptr) {
            m_view = ::MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, 0);
        }
    }
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    ~FileView() {
        if (m_view != nullptr) {
            ::UnmapViewOfFile(m_view);
        }
        if (m_mapping != nullptr) {
            ::CloseHandle(m_mapping);
        }
    }
    void* get() const { return m_view; }

private:
    HANDLE m_mapping = nullptr;
    void* m_view = nullptr;
};

}  // namespace

CheckedLoad loadCheckedLibrary(const std::wstring& path, HANDLE checked) {
    CheckedLoad load;
    static auto* const registerNotification =
        systemFunction<RegisterFunction>(L"ntdll.dll", "LdrRegisterDllNotification");
    static auto* const unregisterNotification =
        systemFunction<UnregisterFunction>(L"ntdll.dll", "LdrUnregisterDllNotification");
    static auto* const sameFiles = systemFunction<SameFilesFunction>(L"ntdll.dll", "NtAreMappedFilesTheSame");
    const FileView view(checked);
    if (registerNotification == nullptr || unregisterNotification == nullptr || sameFiles == nullptr) {
        load.error = ERROR_PROC_NOT_FOUND;
        return load;
    }
    if (view.get() == nullptr) {
        load.error = ::GetLastError();
        return load;
    }
    Watch watch;
    watch.thread = ::GetCurrentThreadId();
    const std::size_t separator = path.find_last_of(L"\\/");
    watch.name = separator == std::wstring::npos ? path : path.substr(separator + 1);
    watch.checkedView = view.get();
    watch.sameFiles = sameFiles;
    void* cookie = nullptr;
    if (registerNotification(0, &onLibraryMapped, &watch, &cookie) != 0) {
        load.error = ERROR_NOT_SUPPORTED;
        return load;
    }
    // A full path: the library comes from there, what it imports from System32 only.
    HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const DWORD error = ::GetLastError();
    unregisterNotification(cookie);
    // No notification comes for a library of that name loaded before: the module is compared too.
    if (watch.swapped || (module != nullptr && sameFiles(module, view.get()) != 0)) {
        if (module != nullptr) {
            ::FreeLibrary(module);
        }
        load.swapped = true;
        return load;
    }
    load.module = module;
    load.error = module == nullptr ? error : ERROR_SUCCESS;
    return load;
}

}  // namespace chengyu
