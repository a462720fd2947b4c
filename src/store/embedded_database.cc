// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The database bytes are assembled into the executable from resources/idioms.txt at build time
// (see embedded_block.S.in); these symbols mark where the block begins and ends.

#include "store/embedded_database.h"

#include "store/database.h"
#include "store/system_pages.h"

extern "C" const char chengyu_idiom_database[];
extern "C" const char chengyu_idiom_database_end[];

namespace chengyu {

std::string_view embeddedDatabase() {
    return {chengyu_idiom_database,
            static_cast<std::size_t>(chengyu_idiom_database_end - chengyu_idiom_database)};
}

void loadEmbeddedDatabase(IdiomTable& table) {
    // The block is clean pages of the executable: once the table holds its copy of a piece, the
    // system may drop that piece's pages, so that the block and the copy are never resident whole
    // at the same time and the program's resident memory stays the table's alone.
    loadIdiomDatabase(table, embeddedDatabase(), dropCleanPages);
    dropCleanPages(embeddedDatabase());
}

}  // namespace chengyu
