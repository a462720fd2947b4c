// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/win32/win32_text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <climits>

namespace chengyu {

namespace {

constexpr UINT kGbk = 936;

bool isHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// One run of characters that may all have GBK codes, converted; the unrepresentable become "?".
void appendConverted(std::string& gbk, std::wstring_view run) {
    if (run.empty()) {
        return;
    }
    const int size = static_cast<int>(run.size());
    const int length =
        ::WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, run.data(), size, nullptr, 0, "?", nullptr);
    if (length <= 0) {
        gbk.append(run.size(), '?');
        return;
    }
    const std::size_t at = gbk.size();
    gbk.resize(at + static_cast<std::size_t>(length));
    ::WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, run.data(), size, gbk.data() + at, length, "?",
                          nullptr);
}

}  // namespace

std::wstring wideFromGbk(std::string_view gbk) {
    std::wstring wide;
    if (gbk.empty() || gbk.size() > static_cast<std::size_t>(INT_MAX)) {
        return wide;
    }
    const int size = static_cast<int>(gbk.size());
    const int length = ::MultiByteToWideChar(kGbk, 0, gbk.data(), size, nullptr, 0);
    if (length <= 0) {
        return wide;
    }
    wide.resize(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(kGbk, 0, gbk.data(), size, wide.data(), length);
    return wide;
}

std::string gbkFromWide(std::wstring_view wide) {
    // Characters outside the Basic Multilingual Plane have no GBK code: each pair becomes one "?"
    // here, where the converter would give one per half.
    std::string gbk;
    gbk.reserve(wide.size() * 2);
    std::size_t start = 0;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (!isHighSurrogate(wide[i]) && !isLowSurrogate(wide[i])) {
            continue;
        }
        appendConverted(gbk, wide.substr(start, i - start));
        gbk += '?';
        if (isHighSurrogate(wide[i]) && i + 1 < wide.size() && isLowSurrogate(wide[i + 1])) {
            ++i;
        }
        start = i + 1;
    }
    appendConverted(gbk, wide.substr(start));
    return gbk;
}

}  // namespace chengyu
