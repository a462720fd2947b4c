// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Windows gives large pages only to a process holding the "lock pages in memory" right, which a
// dictionary has no business asking for: the arena takes ordinary memory here. The embedded
// block's pages are dropped from the working set instead; being clean pages of the executable
// image, they are read from the file again only if they are touched once more.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>

#include "store/system_pages.h"

namespace chengyu {

bool hugePagesAvailable() {
    return false;
}

SystemPages allocateHugePages(std::size_t) {
    return {};
}

void releaseHugePages(SystemPages) {}

MappedCopy mapPrivateCopy(std::string_view) {
    return {};
}

void releaseMappedCopy(SystemPages) {}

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
