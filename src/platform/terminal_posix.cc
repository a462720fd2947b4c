// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include <cstdio>

#include "platform/terminal.h"

namespace chengyu {

CommandLine readCommandLine(int argc, char** argv) {
    CommandLine commandLine;
    // argc of zero leaves argv holding only its terminating null, so nothing is skipped and no
    // arguments result; otherwise argv[0], the program's name, is left out.
    commandLine.args.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    return commandLine;
}

Written writeText(Stream stream, std::string_view text, GbkDecoder) {
    std::FILE* file = stream == Stream::out ? stdout : stderr;
    // A short write or a failed flush both count as failed; readerGone is never returned here,
    // since a closed pipe ends the process first.
    const bool whole =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    return whole ? Written::whole : Written::failed;
}

bool linesEndInCrLf() {
    return false;
}

}  // namespace chengyu
