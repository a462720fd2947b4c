// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "support/system_text.h"

namespace chengyu::test {

namespace {

// Code page 936, the system's GBK code page, used for both conversions.
constexpr UINT kGbk = 936;

std::optional<std::wstring> toWide(UINT codePage, std::string_view text) {
    std::wstring wide;
    // MultiByteToWideChar fails on a zero-length input, so empty text is answered here as an empty
    // result instead of becoming std::nullopt.
    if (text.empty()) {
        return wide;
    }
    const int size = static_cast<int>(text.size());
    // The first call passes no buffer and only reports the needed length; MB_ERR_INVALID_CHARS
    // makes invalid bytes fail the call instead of being replaced, so they give std::nullopt.
    const int length = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    // The second call fills a buffer of exactly the reported length.
    wide.resize(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::optional<std::string> systemUtf8ToGbk(std::string_view utf8) {
    const std::optional<std::wstring> wide = toWide(CP_UTF8, utf8);
    if (!wide) {
        return std::nullopt;
    }
    std::string gbk;
    // The same guard as in toWide: a zero-length input would make WideCharToMultiByte fail.
    if (wide->empty()) {
        return gbk;
    }
    const int size = static_cast<int>(wide->size());
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS stops look-alike substitutes, so a character with no GBK code falls
    // back to the "?" default, and usedDefault reports that fallback, which turns the text into
    // std::nullopt.
    const int length =
        ::WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide->data(), size, nullptr, 0, "?", &usedDefault);
    if (length <= 0 || usedDefault) {
        return std::nullopt;
    }
    gbk.resize(static_cast<std::size_t>(length));
    ::WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide->data(), size, gbk.data(), length, "?", nullptr);
    return gbk;
}

std::optional<std::u16string> systemCp936ToUtf16(std::string_view gbk) {
    const std::optional<std::wstring> wide = toWide(kGbk, gbk);
    if (!wide) {
        return std::nullopt;
    }
    // wchar_t is 16 bits on Windows, so the units are copied one for one.
    return std::u16string(wide->begin(), wide->end());
}

int systemCp936Codes() {
    // Windows decodes every double-byte code, so the system count is the full 23940.
    return 23940;
}

unsigned systemCodePage() {
    // The process's ANSI code page, as GetACP reports it.
    return ::GetACP();
}

}  // namespace chengyu::test
