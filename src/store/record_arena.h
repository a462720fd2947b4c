// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Memory for the idiom table's record buffers.
///
/// The table gives every record a buffer of its own; the arena hands those buffers out from a few
/// large blocks instead of one heap allocation each, and releases them all together with the table.
/// Large blocks are backed by huge pages where the system offers them: loading the database touches
/// about as much new memory as the database is long, and one fault per 2 MiB instead of one per
/// 4 KiB keeps start-up quick. Under AddressSanitizer every buffer is a heap allocation of its own,
/// so that a stray read past a record is still caught.
///
/// Example:
///   RecordArena arena;
///   arena.reserve(6'400'000);            // the whole database's texts in one block
///   char* buffer = arena.allocate(120);  // 4-byte aligned, valid until the arena is destroyed

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace chengyu {

class RecordArena {
public:
    RecordArena() = default;
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;
    ~RecordArena();

    /// Makes sure that the next allocations, up to `bytes` in all, come from one block.
    void reserve(std::size_t bytes);
    /// A new buffer of `bytes` bytes, aligned to 4. Never null: running out of memory goes through
    /// the program's new-handler like any other allocation.
    char* allocate(std::size_t bytes);
    /// A copy of `bytes`, valid until the arena is destroyed, made without reading them where they lie
    /// in a read-only part of the executable's file (`mapPrivateCopy`); nullptr where they do not,
    /// and under AddressSanitizer, where every buffer is a heap block of its own.
    const char* mapCopy(std::string_view bytes);

private:
    enum class Source : unsigned char { heap, hugePages, mappedCopy };
    struct Block {
        char* base;
        std::size_t size;
        Source source;
    };
    void addBlock(std::size_t bytes);

    std::vector<Block> m_blocks;
    char* m_next = nullptr;
    std::size_t m_left = 0;
};

/// Memory for the table's arrays of one entry per record. A request of 1 MiB or more comes from huge
/// pages where the system offers them, so that filling the array faults once per 2 MiB instead of
/// once per 4 KiB; smaller ones (and all of them under AddressSanitizer) come from the heap. Running
/// out of memory goes through the program's new-handler, as for any allocation.
void* allocateLarge(std::size_t bytes);
/// Gives back what `allocateLarge(bytes)` returned.
void releaseLarge(void* memory, std::size_t bytes);

/// A standard allocator over `allocateLarge`, for std::vector.
///   std::vector<Line, LargeArrayAllocator<Line>> lines;  lines.reserve(30'000);  // huge pages
template <typename T>
struct LargeArrayAllocator {
    using value_type = T;
    LargeArrayAllocator() = default;
    template <typename U>
    explicit LargeArrayAllocator(const LargeArrayAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
    void deallocate(T* memory, std::size_t n) { releaseLarge(memory, n * sizeof(T)); }
    friend bool operator==(const LargeArrayAllocator&, const LargeArrayAllocator&) { return true; }
};

}  // namespace chengyu
