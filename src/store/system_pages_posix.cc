// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "store/system_pages.h"

namespace chengyu {

namespace {

// The huge-page size, and the alignment of every range allocateHugePages returns.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::uintptr_t roundUp(std::uintptr_t n, std::uintptr_t to) {
    return (n + to - 1) / to * to;
}

}  // namespace

bool hugePagesAvailable() {
    return true;
}

SystemPages allocateHugePages(std::size_t bytes) {
    // Map one huge page more than needed, then trim to a 2 MiB-aligned range of whole huge pages.
    const std::size_t size = roundUp(bytes, kHugePage);
    // The extra huge page leaves room to slide the start to a 2 MiB boundary: 5,000,000 bytes give
    // size 6 MiB and 8 MiB mapped; a mapping 1 MiB past a boundary loses 1 MiB at each end.
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return {};
    }
    auto* start = static_cast<char*>(raw);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    char* aligned = start + (roundUp(address, kHugePage) - address);
    if (aligned > start) {
        ::munmap(start, static_cast<std::size_t>(aligned - start));
    }
    // The rest of the extra page lies after the aligned range; an already aligned mapping loses
    // the whole extra page here.
    const std::size_t tail = kHugePage - static_cast<std::size_t>(aligned - start);
    if (tail > 0) {
        ::munmap(aligned + size, tail);
    }
#if defined(MADV_HUGEPAGE)
    ::madvise(aligned, size, MADV_HUGEPAGE);
#endif
    return {aligned, size};
}

void releaseHugePages(SystemPages pages) {
    if (pages.base != nullptr) {
        ::munmap(pages.base, pages.size);
    }
}

void dropCleanPages(std::string_view block) {
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto address = reinterpret_cast<std::uintptr_t>(block.data());
    const std::uintptr_t begin = roundUp(address, page);
    // Only pages wholly inside the block are dropped: with 4 KiB pages, 0x3000 bytes at 0x1100
    // drop 0x2000..0x4000, keeping the partly shared edge pages.
    const std::uintptr_t end = (address + block.size()) / page * page;
    if (end > begin) {
        // madvise takes a writable pointer, but dropping clean pages writes nothing.
        ::madvise(const_cast<char*>(block.data()) + (begin - address), end - begin, MADV_DONTNEED);
    }
}

}  // namespace chengyu
