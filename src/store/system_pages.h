// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Memory taken from the system directly, for the record arena and the embedded database block.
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

/// Lets the system drop the memory pages that lie wholly inside `block`, a read-only part of the
/// executable: they are clean, so the system would read them again from the file only if they were
/// read once more. Does nothing where the system cannot do this.
void dropCleanPages(std::string_view block);

}  // namespace chengyu
