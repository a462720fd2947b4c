// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Where the companion's arguments come from and where its output goes: the platform's part of
/// `chengyu-cli` (terminal_posix.cc, terminal_win32.cc). cli/main.cc states the order once.
///
/// POSIX: the arguments are argv's bytes as typed; the output is written byte for byte.
/// Windows: the arguments are the Unicode command line (GetCommandLineW), handed over as UTF-8 whatever
/// the system's code page (the companion turns them into GBK with its own codec); a pipe or a file
/// gets the output's bytes unchanged (no CR added), a console gets the text as UTF-16
/// (WriteConsoleW), so it reads right whatever the console's code page. GBK text reaches the console
/// through the decoder the companion hands in: this room converts no GBK itself.
///
/// Example (Windows, system code page 1252): `chengyu-cli.exe show 一心一意 > entry.txt` finds the
/// idiom and writes its entry to entry.txt in UTF-8, with the entry's own CR LF and one LF after it;
/// `chengyu-cli.exe type yx | more` ended early ends the companion quietly.

#include <string>
#include <string_view>
#include <vector>

namespace chengyu {

/// The arguments after the program's name, and how they are encoded (the companion's
/// `ArgumentSource` is made of `unicode`).
struct CommandLine {
    std::vector<std::string> args;
    /// False where the arguments are the bytes as typed (POSIX); true where the system hands them
    /// over as Unicode, here turned into UTF-8 (Windows).
    bool unicode = false;
};

/// Reads the command line; `argc` and `argv` are main's.
CommandLine readCommandLine(int argc, char** argv);

enum class Stream { out, err };

/// How a write ended: the text is out; the reader of a pipe has closed it (`... | head -c1`),
/// which a program answers by ending quietly; or it could not be written.
enum class Written { whole, readerGone, failed };

/// GBK text -> UTF-16, for a terminal that takes characters rather than bytes (the companion's
/// `gbkToUtf16`).
using GbkDecoder = std::u16string (*)(std::string_view gbk);

/// Writes `text` whole to standard output or standard error and flushes it. The text is GBK when
/// `gbk` is given, which then decodes it for such a terminal, and UTF-8 when it is null. (On POSIX
/// the bytes are written as they are, and a closed pipe ends the process by SIGPIPE before the write
/// returns.)
///   writeText(Stream::out, "\xD2\xBB\n", gbkToUtf16)  // a Windows console shows 一
Written writeText(Stream stream, std::string_view text, GbkDecoder gbk);

/// Whether this system's text lines end in CR LF (Windows) rather than LF alone.
bool linesEndInCrLf();

}  // namespace chengyu
