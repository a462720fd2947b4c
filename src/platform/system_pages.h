// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Memory taken from the system directly, for the record arena and the embedded database block.
/// Example of a mapped copy:
///   MappedCopy copy = mapPrivateCopy(embeddedDatabase());  // copy.data: the same bytes, not yet read
///   releaseMappedCopy(copy.pages);
/// Each platform gives what it has (system_pages_posix.cc, system_pages_win32.cc); a platform
/// without huge pages answers "none" and the arena falls back to ordinary allocation.
///
/// Example:
///   SystemPages pages = allocateHugePages(5'000'000);  // {base, 6 MiB} 2 MiB-aligned, or {nullptr, 0}
///   ...
///   releaseHugePages(pages);

#include <cstddef>
#include <string_view>

namespace chengyu {

struct SystemPages {
    char* base = nullptr;
    std::size_t size = 0;
};

/// Whether this system gives huge pages at all. Where it does not, `allocateHugePages` always answers
/// {nullptr, 0} and callers take ordinary memory instead; where it does, that answer means memory
/// ran out.
bool hugePagesAvailable();

/// Whole huge pages covering at least `bytes`, aligned to 2 MiB, readable and writable; {nullptr, 0}
/// when the system cannot give them.
SystemPages allocateHugePages(std::size_t bytes);

/// Gives back what `allocateHugePages` returned.
void releaseHugePages(SystemPages pages);

/// A private copy of `block` made by mapping it again from the executable's file.
struct MappedCopy {
    SystemPages pages;           // what `releaseMappedCopy` gives back
    const char* data = nullptr;  // where the copy of the block begins inside them
};

/// A private, read-only copy of `block`, which must lie in a read-only part of the executable's own
/// file: the system maps the same bytes of the file once more and fills each page of the copy from
/// the file when it is first read. Nothing is copied up front, and pages that are never read take no
/// memory. {} where `block` lies anywhere else (the heap, a writable part, a library) or the system
/// cannot map it so; callers then copy the bytes themselves.
MappedCopy mapPrivateCopy(std::string_view block);

/// Gives back what `mapPrivateCopy` returned.
void releaseMappedCopy(SystemPages pages);

/// Lets the system drop the memory pages that lie wholly inside `block`, a read-only part of the
/// executable: they are clean, so the system would read them again from the file only if they were
/// read once more. Does nothing where the system cannot do this.
void dropCleanPages(std::string_view block);

}  // namespace chengyu
