// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The idiom database that the executable carries as one constant block, assembled from
/// resources/idioms.txt at build time.
///
/// Example:
///   IdiomTable table;
///   loadEmbeddedDatabase(table);   // table.count() == number of lines of resources/idioms.txt
///   embeddedDatabase().substr(0, 8) == "阿党比周"

#include <optional>
#include <string_view>

#include "store/idiom_table.h"

namespace chengyu {

/// The block's bytes: the database exactly as the file holds it.
std::string_view embeddedDatabase();

/// The database's prepared index (store/database_index.h) that the executable carries beside the
/// block, checked against the block; none when the check fails.
std::optional<PreparedIndex> embeddedIndex();

/// Appends one record per line of the block to `table` (see `loadIdiomDatabase`), then lets the
/// system drop the block's pages, which the table no longer needs. The table owns a copy of the
/// block; an empty table takes its records from the prepared index instead of walking the copy.
void loadEmbeddedDatabase(IdiomTable& table);

/// The same records, whose texts stay in the block (see `viewIdiomDatabase`), from the prepared index
/// where there is one: for a short-lived process that reads a few records.
void viewEmbeddedDatabase(IdiomTable& table);

}  // namespace chengyu
