// SPDX-License-Identifier: MIT
// chengyu-checkdb: verifies the idiom database format.
//
// Usage: chengyu-checkdb PATH [KEPT_NAMES [KEPT_QUOTES]]
//
// Checks the database at PATH by the rules of checkdb_rules.h; KEPT_NAMES is the builder's table of
// names that may hold a character outside GB2312 (without it, no name may), KEPT_QUOTES its table of
// fields whose unbalanced quotation marks a reviewed row keeps (without it, none may be).
// It prints the statistics of the database (records, line lengths, longest values, blank fields) and exits 1
// listing the first 50 violations when any rule fails, 2 when a file cannot be read, 0 otherwise.
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "checkdb_rules.h"

namespace {

std::optional<std::string> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace chengyu::checkdb;
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: chengyu-checkdb PATH [KEPT_NAMES [KEPT_QUOTES]]\n";
        return 2;
    }
    const auto data = readFile(argv[1]);
    const auto kept = argc >= 3 ? readFile(argv[2]) : std::optional<std::string>(std::string());
    const auto keptQuotes = argc == 4 ? readFile(argv[3]) : std::optional<std::string>(std::string());
    if (!data || !kept || !keptQuotes) {
        std::cerr << "chengyu-checkdb: cannot read " << (!data ? argv[1] : !kept ? argv[2] : argv[3]) << "\n";
        return 2;
    }
    Report report;
    const Statistics s = checkDatabase(*data, parseKeptNames(*kept), report, parseKeptQuotes(*keptQuotes));

    std::printf("database: %s\n", argv[1]);
    std::printf("size: %zu bytes\n", data->size());
    std::printf("records: %zu\n", s.records);
    std::printf("first-character groups: %zu\n", s.groups);
    std::printf("line length without CR LF: shortest %zu (line %zu), longest %zu (line %zu)\n",
                s.shortestLine, s.shortestAt, s.longestLine, s.longestAt);
    std::printf("user-defined GBK codes: %zu in %zu lines\n", s.userCodes, s.userLines);
    std::printf("%-12s %14s %12s %14s\n", "field", "longest bytes", "at line", "single spaces");
    for (std::size_t k = 0; k < kFields; ++k) {
        std::printf("%-12s %14zu %12zu %14zu\n", kFieldNames[k], s.longestField[k], s.longestFieldAt[k],
                    s.singleSpace[k]);
    }
    if (report.total == 0) {
        std::printf("all format rules hold\n");
        return 0;
    }
    std::printf("%zu violations", report.total);
    if (report.total > report.violations.size()) {
        std::printf(" (first %zu listed)", report.violations.size());
    }
    std::printf(":\n");
    for (const auto& v : report.violations)
        std::printf("  %s\n", v.c_str());
    return 1;
}
