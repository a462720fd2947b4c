// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The database bytes are assembled into the executable from resources/idioms.txt at build time
// (see embedded_block.S.in); these symbols mark where the block begins and ends.

#include <cstdint>

#include "store/embedded_database.h"

#include "store/database.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

extern "C" const char chengyu_idiom_database[];
extern "C" const char chengyu_idiom_database_end[];

namespace chengyu {

namespace {

// Once the table holds its own copies, the block's pages need not stay in memory: they are clean
// pages of the executable, so the system drops them and would read them again from the file only if
// the block were read once more. This keeps the program's resident memory to the table alone.
void releaseBlockPages(std::string_view block) {
#if defined(__linux__)
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto begin = (reinterpret_cast<std::uintptr_t>(block.data()) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(block.data()) + block.size()) / page * page;
    if (end > begin) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
#else
    (void)block;
#endif
}

}  // namespace

std::string_view embeddedDatabase() {
    return {chengyu_idiom_database,
            static_cast<std::size_t>(chengyu_idiom_database_end - chengyu_idiom_database)};
}

void loadEmbeddedDatabase(IdiomTable& table) {
    loadIdiomDatabase(table, embeddedDatabase());
    releaseBlockPages(embeddedDatabase());
}

}  // namespace chengyu
