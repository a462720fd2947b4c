// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The database checker's rules on arbitrary bytes: the whole-file check, the kept-names table and
// each single-value rule must read only the bytes they are given (the sanitizers see any read past
// them), whatever the lines, fields and GBK sequences look like, and the report never lists more
// than its limit.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "checkdb_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input's own bytes as a heap copy of exactly its size, so that a read one past the end is
    // seen by the address sanitizer.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view text(bytes);

    // The first line, when there is one, also serves as a kept-names table.
    const auto cut = text.find('\n');
    const std::set<std::string> kept =
        chengyu::checkdb::parseKeptNames(cut == std::string_view::npos ? text : text.substr(0, cut));

    chengyu::checkdb::Report report;
    chengyu::checkdb::checkDatabase(text, kept, report);
    if (report.violations.size() > chengyu::checkdb::kMaxListed || report.total < report.violations.size()) {
        std::abort();
    }

    for (const bool flag : {false, true}) {
        (void)chengyu::checkdb::repairableQuote(text, flag);
        (void)chengyu::checkdb::holdsStandInSymbol(text, flag);
        (void)chengyu::checkdb::holdsLostPairSymbol(text, flag);
    }
    (void)chengyu::checkdb::holdsLostMark(text);
    (void)chengyu::checkdb::misplacedColon(text);
    (void)chengyu::checkdb::nameOutsideGb2312(text);
    (void)chengyu::checkdb::locatorInQuote(text, text, chengyu::checkdb::namePrefixes(text));
    (void)chengyu::checkdb::spaceBeforeSemicolon(text);
    return 0;
}
