// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The prepared index of the idiom database: what loading the database derives from its bytes (each
/// record's line and field ends, the typed keys, the unplain records), computed once when the program
/// is built and carried beside the database, so that a table can hold the records without walking
/// six megabytes of text at every start.
///
/// Layout (little-endian, 4-byte aligned):
///   0   4  signature "CYIX"
///   4   4  version: 1
///   8   4  number of records n
///   12  4  number of unplain records u
///   16  8  length of the database bytes it was prepared from
///   24  8  reserved, 0
///   32     n IndexedLine (56 bytes each), then n TypedKey (12 bytes each), then u int32 indexes
///
/// Example:
///   std::string index = prepareDatabaseIndex(bytes);
///   std::optional<PreparedIndex> prepared = readDatabaseIndex(index, bytes);
///   table.adoptIndex(bytes.data(), *prepared);   // the same records as loadIdiomDatabase(table, bytes)

#include <optional>
#include <string>
#include <string_view>

#include "store/idiom_table.h"

namespace chengyu {

/// The index of `database`, as `loadIdiomDatabase` would cut it.
std::string prepareDatabaseIndex(std::string_view database);

/// The index in `index`, checked against the `database` it must describe: the signature, the version,
/// the sizes, the unplain records. No index (nothing to adopt) when any of that fails, or when `index`
/// is not 4-byte aligned in memory. A record said to lie beyond `database` reads as empty texts.
std::optional<PreparedIndex> readDatabaseIndex(std::string_view index, std::string_view database);

}  // namespace chengyu
