// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// chengyu-prepare-index <database> <index>: writes the prepared index of the database file, for the
// build, which carries it in the programs beside the database.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "store/database_index.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: chengyu-prepare-index <database> <index>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string database((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "chengyu-prepare-index: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string index = chengyu::prepareDatabaseIndex(database);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(index.data(), static_cast<std::streamsize>(index.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "chengyu-prepare-index: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
