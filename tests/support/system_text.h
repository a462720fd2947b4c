// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The system's own GBK converter, independent of the program's code page tables, for the tests to
/// check those tables and to write their Chinese literals in UTF-8: iconv on POSIX, code page 936
/// (MultiByteToWideChar / WideCharToMultiByte) on Windows (system_text_posix.cc, _win32.cc).
///
/// Example:
///   systemUtf8ToGbk("一心") == "\xD2\xBB\xD0\xC4";  systemUtf8ToGbk("😀") == std::nullopt
///   systemCp936ToUtf16("\xD2\xBB") == u"一"

#include <optional>
#include <string>
#include <string_view>

namespace chengyu::test {

/// UTF-8 -> GBK; std::nullopt when a character has no GBK code (or the text is not UTF-8).
std::optional<std::string> systemUtf8ToGbk(std::string_view utf8);

/// Code page 936 -> UTF-16; std::nullopt when the converter knows no character for the bytes.
std::optional<std::u16string> systemCp936ToUtf16(std::string_view gbk);

/// How many of GBK's 23940 double-byte codes `systemCp936ToUtf16` knows: iconv leaves out the
/// user-defined and empty codes that Windows maps into the Private Use Area.
int systemCp936Codes();

/// The system's ANSI code page, which the "A" functions and the C runtime's argv use (1252, 936, ...);
/// 0 on POSIX, which has none.
unsigned systemCodePage();

}  // namespace chengyu::test
