// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// The small fixture database (tests/data/fixture.txt), whose records are chosen to show each rule of
// the features; the suites read it through here. CHENGYU_TEST_DATA names the folder (every test
// program's build defines it).

#include <fstream>
#include <iterator>
#include <string>

#include "store/database.h"
#include "store/idiom_table.h"

namespace chengyu::test {

/// The fixture database's bytes, exactly as the file holds them.
inline std::string fixtureBytes() {
    std::ifstream in(CHENGYU_TEST_DATA "/fixture.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Appends the fixture's records to `table`.
inline void loadFixture(IdiomTable& table) {
    loadIdiomDatabase(table, fixtureBytes());
}

}  // namespace chengyu::test
