// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// GBK texts to and from the toolkit's strings, by code page 936 (user-defined areas <-> the Private
/// Use Area). Every text that crosses the window goes through these two.
///
/// Example:
///   fromGbk("\xD2\xBB\xD0\xC4") == u"一心"
///   toGbk(u"一心") == "\xD2\xBB\xD0\xC4";  toGbk(u"한") == "?"   // not representable in GBK

#include <QString>
#include <string>
#include <string_view>

namespace chengyu {

QString fromGbk(std::string_view gbk);
std::string toGbk(const QString& text);

}  // namespace chengyu
