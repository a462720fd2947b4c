// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "store/record_arena.h"

#include <algorithm>
#include <new>

#include "platform/system_pages.h"

// Under AddressSanitizer every buffer is a heap block of its own, so reads past a record are caught.
#if defined(__SANITIZE_ADDRESS__)
#define CHENGYU_ARENA_PER_BUFFER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHENGYU_ARENA_PER_BUFFER 1
#endif
#endif
#if !defined(CHENGYU_ARENA_PER_BUFFER)
#define CHENGYU_ARENA_PER_BUFFER 0
#endif

namespace chengyu {

namespace {

constexpr bool kBufferPerAllocation = CHENGYU_ARENA_PER_BUFFER != 0;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kSmallBlock = std::size_t{64} << 10;

std::size_t roundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

}  // namespace

RecordArena::~RecordArena() {
    for (const Block& block : m_blocks) {
        switch (block.source) {
            case Source::hugePages:
                releaseHugePages({block.base, block.size});
                break;
            case Source::mappedCopy:
                releaseMappedCopy({block.base, block.size});
                break;
            case Source::heap:
                ::operator delete(block.base);
                break;
        }
    }
}

void RecordArena::addBlock(std::size_t bytes) {
    Block block{nullptr, 0, Source::heap};
    if (!kBufferPerAllocation && bytes >= kHugePage / 2) {
        const SystemPages pages = allocateHugePages(bytes);
        if (pages.base != nullptr) {
            block = Block{pages.base, pages.size, Source::hugePages};
        }
    }
    if (block.base == nullptr) {
        block.size = kBufferPerAllocation ? bytes : std::max(bytes, kSmallBlock);
        block.base = static_cast<char*>(::operator new(block.size));
    }
    m_blocks.push_back(block);
    m_next = block.base;
    m_left = block.size;
}

void RecordArena::reserve(std::size_t bytes) {
    if (!kBufferPerAllocation && bytes > m_left) {
        addBlock(bytes);
    }
}

const char* RecordArena::mapCopy(std::string_view bytes) {
    if (kBufferPerAllocation) {
        return nullptr;
    }
    const MappedCopy copy = mapPrivateCopy(bytes);
    if (copy.data == nullptr) {
        return nullptr;
    }
    // Only released with the arena: buffers go on coming from the current block.
    m_blocks.push_back(Block{copy.pages.base, copy.pages.size, Source::mappedCopy});
    return copy.data;
}

char* RecordArena::allocate(std::size_t bytes) {
    bytes = roundUp(std::max<std::size_t>(bytes, 1), 4);
    if (kBufferPerAllocation || bytes > m_left) {
        addBlock(bytes);
    }
    char* buffer = m_next;
    m_next += bytes;
    m_left -= bytes;
    return buffer;
}

namespace {

// Whether a large buffer of `bytes` comes from ordinary memory rather than huge pages; allocation
// and release decide the same way.
bool ordinaryMemory(std::size_t bytes) {
    return kBufferPerAllocation || bytes < kHugePage / 2 || !hugePagesAvailable();
}

}  // namespace

void* allocateLarge(std::size_t bytes) {
    if (ordinaryMemory(bytes)) {
        return ::operator new(bytes);
    }
    for (;;) {
        const SystemPages pages = allocateHugePages(bytes);
        if (pages.base != nullptr) {
            return pages.base;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void releaseLarge(void* memory, std::size_t bytes) {
    if (ordinaryMemory(bytes)) {
        ::operator delete(memory);
        return;
    }
    // allocateHugePages mapped whole huge pages: the same rounding gives back the same range.
    releaseHugePages({static_cast<char*>(memory), roundUp(bytes, kHugePage)});
}

}  // namespace chengyu
