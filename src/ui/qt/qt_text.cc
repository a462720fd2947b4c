// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/qt/qt_text.h"

#include "text/gbk_codec.h"

namespace chengyu {

// Decodes through gbkToUtf16, then builds the QString from that buffer with its length given
// explicitly.
QString fromGbk(std::string_view gbk) {
    const std::u16string utf16 = gbkToUtf16(gbk);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

// Views the QString's UTF-16 storage as char16_t, sized by size() in code units, and passes it to
// utf16ToGbk.
std::string toGbk(const QString& text) {
    return utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<std::size_t>(text.size())));
}

}  // namespace chengyu
