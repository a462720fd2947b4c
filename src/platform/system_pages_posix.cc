// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/system_pages.h"

namespace chengyu {

namespace {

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

namespace {

struct BlockInFile {
    std::uintptr_t address;
    std::size_t size;
    bool found;
    std::uint64_t offset;  // where the block lies in the executable's file
};

// For the first object listed, the executable itself: the file offset of the block when it lies
// wholly within a loaded segment's file bytes that the program cannot write (relocated data is
// writable while it is relocated, so that is never taken).
int findInExecutable(dl_phdr_info* info, std::size_t, void* data) {
    auto* block = static_cast<BlockInFile*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) {
            continue;
        }
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (block->address >= start && block->address - start <= segment.p_filesz &&
            block->size <= segment.p_filesz - (block->address - start)) {
            block->found = true;
            block->offset = segment.p_offset + (block->address - start);
        }
    }
    return 1;  // only the executable
}

}  // namespace

MappedCopy mapPrivateCopy(std::string_view block) {
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (block.empty() || pageSize <= 0) {
        return {};
    }
    BlockInFile where{reinterpret_cast<std::uintptr_t>(block.data()), block.size(), false, 0};
    ::dl_iterate_phdr(findInExecutable, &where);
    if (!where.found) {
        return {};
    }
    // The running executable's own file, whatever its path now names.
    const int file = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return {};
    }
    struct stat status {};
    const auto page = static_cast<std::uint64_t>(pageSize);
    const std::uint64_t start = where.offset / page * page;
    const std::size_t lead = where.offset - start;
    void* mapped = MAP_FAILED;
    if (::fstat(file, &status) == 0 &&
        static_cast<std::uint64_t>(status.st_size) >= where.offset + block.size()) {
        mapped =
            ::mmap(nullptr, lead + block.size(), PROT_READ, MAP_PRIVATE, file, static_cast<off_t>(start));
    }
    ::close(file);
    if (mapped == MAP_FAILED) {
        return {};
    }
    MappedCopy copy{{static_cast<char*>(mapped), lead + block.size()}, static_cast<char*>(mapped) + lead};
    // The first and the last page must hold the block's bytes: a check that the file is the one the
    // block was loaded from, which reads two pages instead of all of them.
    const std::size_t sample = std::min<std::size_t>(block.size(), page);
    if (std::memcmp(copy.data, block.data(), sample) != 0 ||
        std::memcmp(copy.data + block.size() - sample, block.data() + block.size() - sample, sample) != 0) {
        releaseMappedCopy(copy.pages);
        return {};
    }
    return copy;
}

void releaseMappedCopy(SystemPages pages) {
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
    const std::uintptr_t end = (address + block.size()) / page * page;
    if (end > begin) {
        // madvise takes a writable pointer, but dropping clean pages writes nothing.
        ::madvise(const_cast<char*>(block.data()) + (begin - address), end - begin, MADV_DONTNEED);
    }
}

}  // namespace chengyu
