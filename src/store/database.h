// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The idiom database and its loader.
///
/// The database is GBK text: one record per line, every line ending in CR LF, 13 fields per line
/// separated by "*", a field without content held as one space. The executable carries it as one
/// constant block (store/embedded_database.h). Loading makes one record per line, in line order, so that a
/// record's idiom index is its line number.
///
/// Example:
///   IdiomTable table;
///   loadIdiomDatabase(table, "一心一意*yī  xīn  yī  yì*...*yxyy* * * * * * * \r\n");
///   table.count() == 1;  table.record(1)->initials == "yxyy"

#include <string_view>

#include "store/idiom_table.h"
#include "text/split.h"

namespace chengyu {

/// Appends one record per line of `bytes` to `table`. The bytes before the first NUL are used; lines
/// are cut at CR LF and fields at "*". The first 13 fields of a line are taken as they are; a line
/// with fewer (an empty line too) gets empty texts for the fields it lacks.
/// With `copied`, each piece of `bytes` is handed to it once the table holds its copy (see
/// `IdiomTable::ownCopy`).
void loadIdiomDatabase(IdiomTable& table, std::string_view bytes, void (*copied)(std::string_view) = nullptr);

/// The same records as `loadIdiomDatabase`, whose texts stay in `bytes` instead of a copy: for a
/// caller whose bytes outlive the table, such as the constant block that the executable carries.
void viewIdiomDatabase(IdiomTable& table, std::string_view bytes);

}  // namespace chengyu
