// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The database bytes are assembled into the executable from resources/idioms.txt at build time
// (see embedded_block.S.in); these symbols mark where the block begins and ends. The prepared index
// is a second block made from the first by the build.

#include "store/embedded_database.h"

#include "platform/system_pages.h"
#include "store/database.h"
#include "store/database_index.h"

extern "C" const char chengyu_idiom_database[];
extern "C" const char chengyu_idiom_database_end[];
extern "C" const char chengyu_idiom_index[];
extern "C" const char chengyu_idiom_index_end[];

namespace chengyu {

std::string_view embeddedDatabase() {
    return {chengyu_idiom_database,
            static_cast<std::size_t>(chengyu_idiom_database_end - chengyu_idiom_database)};
}

std::optional<PreparedIndex> embeddedIndex() {
    return readDatabaseIndex(
        {chengyu_idiom_index, static_cast<std::size_t>(chengyu_idiom_index_end - chengyu_idiom_index)},
        embeddedDatabase());
}

void loadEmbeddedDatabase(IdiomTable& table) {
    if (table.count() == 0) {
        if (const std::optional<PreparedIndex> index = embeddedIndex()) {
            const std::string_view copy = table.ownCopy(embeddedDatabase(), dropCleanPages);
            table.adoptIndex(copy.data(), *index);
            dropCleanPages(embeddedDatabase());
            return;
        }
    }
    // The block is clean pages of the executable: once the table holds its copy of a piece, the
    // system may drop that piece's pages, so that the block and the copy are never resident whole
    // at the same time and the program's resident memory stays the table's alone.
    loadIdiomDatabase(table, embeddedDatabase(), dropCleanPages);
    dropCleanPages(embeddedDatabase());
}

void viewEmbeddedDatabase(IdiomTable& table) {
    if (table.count() == 0) {
        if (const std::optional<PreparedIndex> index = embeddedIndex()) {
            table.adoptIndex(embeddedDatabase().data(), *index);
            return;
        }
    }
    viewIdiomDatabase(table, embeddedDatabase());
}

}  // namespace chengyu
