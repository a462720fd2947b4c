// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Windows gives large pages only to a process holding the "lock pages in memory" right, which a
// dictionary has no business asking for: the arena takes ordinary memory here. The embedded
// block's pages are dropped from the working set instead; being clean pages of the executable
// image, they are read from the file again only if they are touched once more.
//
// A mapped copy is a read-only view of the program's own file: the block's place in the file comes
// from the section headers of the running image, and the view starts at the allocation granularity
// below it.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/module_path.h"
#include "platform/system_pages.h"

namespace chengyu {

bool hugePagesAvailable() {
    return false;
}

SystemPages allocateHugePages(std::size_t) {
    return {};
}

void releaseHugePages(SystemPages) {}

namespace {

// Where `block` begins in the program's file, when it lies wholly in the bytes that the file gives
// to one read-only section of the running executable.
std::optional<std::uint64_t> offsetInExecutable(std::string_view block) {
    const auto* image = reinterpret_cast<const unsigned char*>(::GetModuleHandleW(nullptr));
    if (image == nullptr) {
        return std::nullopt;
    }
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) {
        return std::nullopt;
    }
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    if (headers->Signature != IMAGE_NT_SIGNATURE) {
        return std::nullopt;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(block.data());
    const auto start = reinterpret_cast<std::uintptr_t>(image);
    if (address < start) {
        return std::nullopt;
    }
    const std::uint64_t place = address - start;
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
    for (WORD i = 0; i < headers->FileHeader.NumberOfSections; ++i, ++section) {
        if ((section->Characteristics & IMAGE_SCN_MEM_WRITE) != 0) {
            continue;
        }
        const std::uint64_t begin = section->VirtualAddress;
        // Past its size in the file a section is zeros the file does not hold.
        const std::uint64_t fromFile =
            std::min<std::uint64_t>(section->SizeOfRawData, section->Misc.VirtualSize);
        if (place >= begin && place - begin + block.size() <= fromFile) {
            return section->PointerToRawData + (place - begin);
        }
    }
    return std::nullopt;
}

}  // namespace

MappedCopy mapPrivateCopy(std::string_view block) {
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    if (block.empty() || info.dwPageSize == 0 || info.dwAllocationGranularity == 0) {
        return {};
    }
    const std::optional<std::uint64_t> offset = offsetInExecutable(block);
    const std::wstring path = offset ? modulePath(nullptr) : std::wstring();
    if (path.empty()) {
        return {};
    }
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    LARGE_INTEGER size{};
    HANDLE mapping = nullptr;
    if (::GetFileSizeEx(file, &size) != FALSE &&
        static_cast<std::uint64_t>(size.QuadPart) >= *offset + block.size()) {
        mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    }
    ::CloseHandle(file);
    if (mapping == nullptr) {
        return {};
    }
    const std::uint64_t granularity = info.dwAllocationGranularity;
    const std::uint64_t start = *offset / granularity * granularity;
    const auto lead = static_cast<std::size_t>(*offset - start);
    // The view keeps the mapping, and the mapping the file, for as long as it lasts.
    void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                                 static_cast<DWORD>(start & 0xFFFFFFFFu), lead + block.size());
    ::CloseHandle(mapping);
    if (view == nullptr) {
        return {};
    }
    MappedCopy copy{{static_cast<char*>(view), lead + block.size()}, static_cast<char*>(view) + lead};
    // The first and the last page must hold the block's bytes: a check that the file is the one the
    // block was loaded from, which reads two pages instead of all of them.
    const std::size_t sample = std::min<std::size_t>(block.size(), info.dwPageSize);
    if (std::memcmp(copy.data, block.data(), sample) != 0 ||
        std::memcmp(copy.data + block.size() - sample, block.data() + block.size() - sample, sample) != 0) {
        releaseMappedCopy(copy.pages);
        return {};
    }
    return copy;
}

std::wstring modulePath(void* module) {
    std::wstring path(MAX_PATH, L'\0');
    // Paths are at most 32,767 characters long.
    while (path.size() <= 32768) {
        const DWORD length =
            ::GetModuleFileNameW(static_cast<HMODULE>(module), path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
    return {};
}

void releaseMappedCopy(SystemPages pages) {
    if (pages.base != nullptr) {
        ::UnmapViewOfFile(pages.base);
    }
}

void dropCleanPages(std::string_view block) {
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    const auto page = static_cast<std::uintptr_t>(info.dwPageSize);
    if (page == 0) {
        return;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(block.data());
    const std::uintptr_t begin = (address + page - 1) / page * page;
    const std::uintptr_t end = (address + block.size()) / page * page;
    if (end > begin) {
        // Unlocking pages that were never locked takes them out of the working set; the call then
        // reports ERROR_NOT_LOCKED, which is the expected answer here.
        ::VirtualUnlock(reinterpret_cast<void*>(begin), end - begin);
    }
}

}  // namespace chengyu
