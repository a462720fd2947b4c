// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// chengyu-prepare-readings <database> <readings>: writes the toneless readings of the database file's
// records (PreparedTexts::readingsBlock), for the build, which carries them in the programs.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "features/extended_search.h"
#include "store/database.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: chengyu-prepare-readings <database> <readings>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string database((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "chengyu-prepare-readings: cannot read %s\n", argv[1]);
        return 1;
    }
    chengyu::IdiomTable table;
    chengyu::viewIdiomDatabase(table, database);
    const std::string block = chengyu::PreparedTexts::readingsBlock(table, database.size());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "chengyu-prepare-readings: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
