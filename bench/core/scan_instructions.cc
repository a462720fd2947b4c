// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// One keystroke's scan of the shipped table, run a fixed number of times, for counting instructions
// under callgrind (tools/scan_instructions.sh runs it and prints the counts side by side):
//   scan_instructions ours|literal|floor KEYWORD-NUMBER
// The table is loaded first in every mode, so the difference between modes is the scan alone.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "features/features.h"
#include "store/database.h"
#include "store/embedded_database.h"
#include "text/text.h"

namespace chengyu {
namespace {

// 0: y, 1: yx, 2: 一, 3: 一心, 4: 心yx (GBK)
const std::string kKeywords[] = {"y", "yx", "\xD2\xBB", "\xD2\xBB\xD0\xC4", "\xD0\xC4yx"};
constexpr int kRounds = 20;

int run(const char* mode, const std::string& keyword) {
    IdiomTable table;
    loadIdiomDatabase(table, embeddedDatabase());
    const std::int32_t length = textLength(keyword);
    long matches = 0;
    const TypedKeywordMatcher matcher(keyword);
    if (std::strcmp(mode, "ours") == 0) {
        const TypedKeywordScan scan(keyword);
        for (int round = 0; round < kRounds; ++round) {
            scan.run(table, [&](std::int32_t) { ++matches; });
        }
    } else if (std::strcmp(mode, "records") == 0) {
        for (int round = 0; round < kRounds; ++round) {
            for (std::int32_t i = 1; i <= table.count(); ++i) {
                matches += matcher(table.name(i), table.initials(i));
            }
        }
    } else if (std::strcmp(mode, "literal") == 0) {
        for (int round = 0; round < kRounds; ++round) {
            for (std::int32_t i = 1; i <= table.count(); ++i) {
                const auto record = table.record(i);
                const std::string matchText =
                    isOddLength(length)
                        ? textLeft(record->initials, length)
                        : concatText(textLeft(record->name, length), textLeft(record->initials, length));
                matches += findText(matchText, keyword) != -1;
            }
        }
    } else if (std::strcmp(mode, "floor") == 0) {
        const bool byName = isLeadByte(static_cast<unsigned char>(keyword[0]));
        for (int round = 0; round < kRounds; ++round) {
            for (std::int32_t i = 1; i <= table.count(); ++i) {
                const std::string_view key = byName ? table.name(i) : table.initials(i);
                matches += !key.empty() && key[0] == keyword[0];
            }
        }
    }
    std::printf("%s %ld\n", mode, matches / kRounds);
    return 0;
}

}  // namespace
}  // namespace chengyu

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) < 0 || std::atoi(argv[2]) > 4) {
        std::fprintf(stderr, "usage: scan_instructions none|ours|records|literal|floor 0-4\n");
        return 2;
    }
    return chengyu::run(argv[1], chengyu::kKeywords[std::atoi(argv[2])]);
}
