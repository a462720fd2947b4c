// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// chengyu-cli: reads its command line, loads the embedded idiom database only when a command needs
// it, runs the command and writes its output, then its message, if any.

#include <string_view>
#include <vector>

#include "cli/companion.h"
#include "features/embedded_readings.h"
#include "platform/terminal.h"
#include "store/database.h"
#include "store/embedded_database.h"

int main(int argc, char** argv) {
    using namespace chengyu;
    const CommandLine commandLine = readCommandLine(argc, argv);
    const std::vector<std::string_view> args(commandLine.args.begin(), commandLine.args.end());
    std::variant<CompanionRequest, CompanionOutcome> parsed =
        parseCommandLine(args, ArgumentSource{commandLine.unicode, commandLine.toGbk});
    // The encodings written: GBK under --gbk, except a JSON document, which is UTF-8 always.
    bool gbkErr = asksForGbk(args);
    bool gbkOut = gbkErr;
    CompanionOutcome outcome;
    if (CompanionRequest* request = std::get_if<CompanionRequest>(&parsed)) {
        request->crlf = linesEndInCrLf();
        IdiomTable table;
        viewEmbeddedDatabase(table);
        outcome = runRequest(*request, table, embeddedReadings(), embeddedDatabase().size());
        gbkErr = request->gbk;
        gbkOut = request->gbk && !request->json;
    } else {
        outcome = std::get<CompanionOutcome>(std::move(parsed));
    }
    switch (writeText(Stream::out, outcome.out, gbkOut)) {
        case Written::whole:
            break;
        case Written::readerGone:
            return outcome.status;  // the reader has what it wanted: nothing to complain of
        case Written::failed:
            writeText(Stream::err, "chengyu-cli: cannot write the output\n", gbkErr);
            return 2;
    }
    writeText(Stream::err, outcome.err, gbkErr);
    return outcome.status;
}
