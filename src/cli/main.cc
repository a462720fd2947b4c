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
#include "text/gbk_codec.h"

int main(int argc, char** argv) {
    using namespace chengyu;
    const CommandLine commandLine = readCommandLine(argc, argv);
    const std::vector<std::string_view> args(commandLine.args.begin(), commandLine.args.end());
    std::variant<CompanionRequest, CompanionOutcome> parsed =
        parseCommandLine(args, ArgumentSource{commandLine.unicode});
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
    // A terminal that takes characters decodes GBK with the dictionary's own codec.
    const GbkDecoder outText = gbkOut ? gbkToUtf16 : nullptr;
    const GbkDecoder errText = gbkErr ? gbkToUtf16 : nullptr;
    switch (writeText(Stream::out, outcome.out, outText)) {
        case Written::whole:
            break;
        case Written::readerGone:
            return outcome.status;  // the reader has what it wanted: nothing to complain of
        case Written::failed:
            writeText(Stream::err, "chengyu-cli: cannot write the output\n", errText);
            return 2;
    }
    writeText(Stream::err, outcome.err, errText);
    return outcome.status;
}
