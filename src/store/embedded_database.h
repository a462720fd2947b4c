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

#include <string_view>

#include "store/idiom_table.h"

namespace chengyu {

/// The block's bytes: the database exactly as the file holds it.
std::string_view embeddedDatabase();

/// Appends one record per line of the block to `table` (see `loadIdiomDatabase`), then lets the
/// system drop the block's pages, which the table no longer needs.
void loadEmbeddedDatabase(IdiomTable& table);

}  // namespace chengyu
