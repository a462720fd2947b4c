// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The idiom database and its loader.
///
/// The database is GBK text: one record per line, every line ending in CR LF, 13 fields per line
/// separated by "*", a field without content held as one space. The executable carries it as one
/// constant block (`embeddedDatabase`). Loading makes one record per line, in line order, so that a
/// record's idiom index is its line number.
///
/// Example:
///   IdiomTable table;
///   loadIdiomDatabase(table, "一心一意*yī  xīn  yī  yì*...*yxyy* * * * * * * \r\n");
///   table.count() == 1;  table.record(1)->initials == "yxyy"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/idiom_table.h"
#include "text/text.h"

namespace chengyu {

/// A new text made of the bytes before the first NUL of the block, or all of them when there is none.
///   bytesToText("ab\0c", 4) == "ab";  bytesToText(nullptr, 0) == ""
std::string bytesToText(const char* bytes, std::size_t count);

/// Calls `piece(std::string_view)` for each piece of `text` cut at `delimiter`:
/// - the empty text gives no piece; an empty delimiter gives the whole text as one piece;
/// - a delimiter is recognised only where a character begins (a lead byte takes the next byte along),
///   and a lead byte that is the text's last byte ends the scan;
/// - a leading delimiter gives an empty first piece, two in a row an empty piece between them, and a
///   trailing delimiter no empty last piece.
/// The pieces are views into `text`. Returns nothing; `splitText` collects them.
template <typename Piece>
void forEachPiece(std::string_view text, std::string_view delimiter, Piece&& piece) {
    if (text.empty()) {
        return;
    }
    if (delimiter.empty()) {
        piece(text);
        return;
    }
    const std::size_t n = text.size();
    const std::size_t m = delimiter.size();
    std::size_t start = 0;
    std::size_t p = 0;
    while (n - p >= m) {
        if (text.compare(p, m, delimiter) == 0) {
            piece(text.substr(start, p - start));
            p += m;
            start = p;
        } else if (isLeadByte(static_cast<unsigned char>(text[p]))) {
            if (p + 1 == n) {
                break;
            }
            p += 2;
        } else {
            p += 1;
        }
    }
    if (start < n) {
        piece(text.substr(start));
    }
}

/// The pieces of `text` cut at `delimiter` by the rules of `forEachPiece`, each a new text.
///   splitText("*a**b*", "*") == {"", "a", "", "b"};  splitText("", "*") == {}
std::vector<std::string> splitText(std::string_view text, std::string_view delimiter);

/// Appends one record per line of `bytes` to `table`. The bytes before the first NUL are used; lines
/// are cut at CR LF and fields at "*". The first 13 fields of a line are taken as they are; a line
/// with fewer (an empty line too) gets empty texts for the fields it lacks.
void loadIdiomDatabase(IdiomTable& table, std::string_view bytes);

/// The idiom database that the executable carries.
std::string_view embeddedDatabase();

/// Loads the embedded database into the process-wide table (`idiomTable()`).
void loadIdiomDatabase();

}  // namespace chengyu
