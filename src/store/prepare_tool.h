// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The body of the build's preparing programs (chengyu-prepare-index, chengyu-prepare-readings):
/// `<program> <database> <output>` reads the database file whole, writes what `prepare` makes of its
/// bytes to the output file, and says on standard error what failed.
///
/// Example:
///   int main(int argc, char** argv) { return runPreparingTool(argc, argv, "chengyu-prepare-index",
///   prepareDatabaseIndex); }

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace chengyu {

template <typename Prepare>
int runPreparingTool(int argc, char** argv, const char* name, Prepare&& prepare) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <database> <output>\n", name);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string database((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "%s: cannot read %s\n", name, argv[1]);
        return 1;
    }
    const std::string prepared = prepare(std::string_view(database));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(prepared.data(), static_cast<std::streamsize>(prepared.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", name, argv[2]);
        return 1;
    }
    return 0;
}

}  // namespace chengyu
