// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// chengyu-prepare-index <database> <index>: writes the prepared index of the database file, for the
// build, which carries it in the programs beside the database.

#include "store/database_index.h"
#include "store/prepare_tool.h"

int main(int argc, char** argv) {
    return chengyu::runPreparingTool(argc, argv, "chengyu-prepare-index", chengyu::prepareDatabaseIndex);
}
