// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// GBK texts to and from the UTF-16 of the Windows "W" functions, by the program's own GBK codec
/// (text/gbk_codec.h, code page 936 as Windows converts it): the window shows and reads Chinese
/// correctly whatever the system's own code page is (1252 on a Western Windows). Every text that
/// crosses the window goes through these.
///
/// A character that GBK cannot hold becomes "?" (or the given stand-in), one per character (a
/// surrogate pair is one character); no "best fit" look-alike is taken.
///
/// Example:
///   wideFromGbk("\xD2\xBB\xD0\xC4") == L"一心"
///   gbkFromWide(L"一心") == "\xD2\xBB\xD0\xC4";  gbkFromWide(L"한") == "?";  gbkFromWide(L"é") == "?"
///   wideFromUtf8("成语") == L"成语"

#include <string>
#include <string_view>

namespace chengyu {

std::wstring wideFromGbk(std::string_view gbk);
std::string gbkFromWide(std::wstring_view wide, std::string_view unrepresentable = "?");
/// The window description's UTF-8 texts as UTF-16; the empty text for invalid UTF-8.
std::wstring wideFromUtf8(std::string_view utf8);
/// A UTF-8 text whose lines are separated by "\n" as the native controls show it: CR LF between lines.
std::wstring nativeText(std::string_view utf8);

}  // namespace chengyu
