// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// GBK texts to and from the UTF-16 of the Windows "W" functions, always by code page 936, named
/// explicitly: the window shows and reads Chinese correctly whatever the system's own code page is
/// (1252 on a Western Windows). Every text that crosses the window goes through these two.
///
/// A character that GBK cannot hold becomes "?", one per character (a surrogate pair is one
/// character); no "best fit" look-alike is taken.
///
/// Example:
///   wideFromGbk("\xD2\xBB\xD0\xC4") == L"一心"
///   gbkFromWide(L"一心") == "\xD2\xBB\xD0\xC4";  gbkFromWide(L"한") == "?";  gbkFromWide(L"é") == "?"

#include <string>
#include <string_view>

namespace chengyu {

std::wstring wideFromGbk(std::string_view gbk);
std::string gbkFromWide(std::wstring_view wide);

}  // namespace chengyu
