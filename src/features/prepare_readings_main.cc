// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// chengyu-prepare-readings <database> <readings>: writes the toneless readings of the database file's
// records (PreparedTexts::readingsBlock), for the build, which carries them in the programs.

#include "features/extended_search.h"
#include "store/database.h"
#include "store/prepare_tool.h"

int main(int argc, char** argv) {
    return chengyu::runPreparingTool(argc, argv, "chengyu-prepare-readings", [](std::string_view database) {
        chengyu::IdiomTable table;
        chengyu::viewIdiomDatabase(table, database);
        return chengyu::PreparedTexts::readingsBlock(table, database.size());
    });
}
