// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// chengyu-cli: loads the embedded idiom database only when a command needs it, runs the command and
// writes its output.

#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/companion.h"
#include "store/database.h"
#include "store/embedded_database.h"

namespace {

bool writeAll(std::FILE* stream, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace chengyu;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::variant<CompanionRequest, CompanionOutcome> parsed = parseCommandLine(args);
    CompanionOutcome outcome;
    if (const CompanionRequest* request = std::get_if<CompanionRequest>(&parsed)) {
        IdiomTable table;
        viewIdiomDatabase(table, embeddedDatabase());
        outcome = runRequest(*request, table);
    } else {
        outcome = std::get<CompanionOutcome>(std::move(parsed));
    }
    if (!writeAll(stdout, outcome.out)) {
        writeAll(stderr, "chengyu-cli: cannot write the output\n");
        return 2;
    }
    writeAll(stderr, outcome.err);
    return outcome.status;
}
