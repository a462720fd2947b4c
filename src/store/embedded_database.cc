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
    loadIdiomDatabase(table, embeddedDatabase());
    // The block is clean pages of the executable: once the table holds its copies, the system may
    // drop them, which keeps the program's resident memory to the table alone.
    dropCleanPages(embeddedDatabase());
}

}  // namespace chengyu
