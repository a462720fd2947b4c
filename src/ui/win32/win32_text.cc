// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/win32/win32_text.h"

#include <optional>

#include "text/gbk_codec.h"

namespace chengyu {

// wchar_t is a UTF-16 unit on Windows, so the program's own codec converts in place of the system's
// code page 936 converters; both agree on every double-byte code.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring wideFromGbk(std::string_view gbk) {
    const std::u16string utf16 = gbkToUtf16(gbk);
    return {reinterpret_cast<const wchar_t*>(utf16.data()), utf16.size()};
}

std::string gbkFromWide(std::wstring_view wide, std::string_view unrepresentable) {
    return utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()),
                      unrepresentable);
}

std::wstring wideFromUtf8(std::string_view utf8) {
    const std::optional<std::u16string> utf16 = utf8ToUtf16(utf8);
    return utf16 ? std::wstring(reinterpret_cast<const wchar_t*>(utf16->data()), utf16->size())
                 : std::wstring();
}

std::wstring nativeText(std::string_view utf8) {
    std::wstring text;
    for (const wchar_t c : wideFromUtf8(utf8)) {
        if (c == L'\n') {
            text += L'\r';
        }
        text += c;
    }
    return text;
}

}  // namespace chengyu
