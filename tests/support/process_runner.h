// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Runs a program as a child process and collects what it writes: the tests' one way to start a
/// program, with a POSIX (posix_spawn) and a Windows (CreateProcessW) implementation.
///
/// Arguments are passed without a shell. On POSIX each one reaches the child as the bytes given. On
/// Windows a command line is Unicode text: each argument is read as UTF-8, quoted by the rules the
/// child's CommandLineToArgvW and C runtime undo, and handed over as UTF-16, so it must be valid
/// UTF-8 (`argumentsAreBytes()` tells the tests which case they are in).
///
/// Example:
///   const ChildRun run = runProgram(CHENGYU_CLI_PATH, {"type", "yxyy"});
///   // run.out holds the list, run.err is empty, run.status == 0

#include <string>
#include <vector>

namespace chengyu::test {

struct ChildRun {
    std::string out;  ///< standard output, byte for byte
    std::string err;  ///< standard error, byte for byte
    int status = -1;  ///< the exit status; -1 when the child did not exit normally or did not start
};

/// Who reads the child's standard output: the runner, or nobody, as when the reader at the other end
/// of a pipe has closed it before the child writes (`program | head -c0`). A child on POSIX then
/// meets SIGPIPE with its default action, as in a shell's pipeline.
enum class Output { read, readerGone };

/// Runs `program` (a path, or a name looked up as the system does) with `args` and waits for it,
/// within the test's own time limit (`waitLimitMs`); a child that does not start, or that outlives
/// the limit and is stopped, is reported as a test failure.
ChildRun runProgram(const std::string& program, const std::vector<std::string>& args,
                    Output output = Output::read);

/// True where arguments reach the child as the bytes given (POSIX), false where they travel as
/// Unicode text (Windows).
bool argumentsAreBytes();

}  // namespace chengyu::test
