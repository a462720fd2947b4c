// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The Windows terminal of chengyu-cli. Only "W" functions are used and GBK is always code page 936,
// named explicitly: the "A" functions and the C runtime's argv follow the system's code page, which
// turns Chinese arguments into "?" on a Windows set to code page 1252.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/terminal.h"

namespace chengyu {

namespace {

constexpr UINT kGbk = 936;

// `text` in code page `codePage` (UTF-8 or GBK) as UTF-16; std::nullopt when `strict` and it holds a
// byte sequence that is no character of the code page.
std::optional<std::wstring> toWide(UINT codePage, std::string_view text, bool strict) {
    std::wstring wide;
    if (text.empty()) {
        return wide;
    }
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    wide.resize(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
    return wide;
}

// UTF-16 as code page `codePage`. For GBK, a character without an exact code becomes "?" and sets
// *unrepresentable (no "best fit" look-alike is taken); UTF-8 takes every character.
std::string fromWide(UINT codePage, std::wstring_view wide, bool* unrepresentable) {
    std::string text;
    if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) {
        return text;
    }
    const bool gbk = codePage == kGbk;
    const DWORD flags = gbk ? WC_NO_BEST_FIT_CHARS : 0;
    BOOL usedDefault = FALSE;
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0,
                                             gbk ? "?" : nullptr, gbk ? &usedDefault : nullptr);
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        ::WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), length, gbk ? "?" : nullptr,
                              gbk ? &usedDefault : nullptr);
    }
    if (unrepresentable != nullptr) {
        *unrepresentable = usedDefault != FALSE;
    }
    return text;
}

// UTF-8 -> GBK by code page 936, with the contract of utf8ToGbk.
std::optional<std::string> utf8ToCodePage936(std::string_view utf8, bool* unrepresentable) {
    if (unrepresentable != nullptr) {
        *unrepresentable = false;
    }
    const std::optional<std::wstring> wide = toWide(CP_UTF8, utf8, true);
    if (!wide) {
        return std::nullopt;
    }
    return fromWide(kGbk, *wide, unrepresentable);
}

Written writeBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
            // The reader closed its end of the pipe: the system's word for it is one of these two.
            const DWORD error = ::GetLastError();
            return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ? Written::readerGone
                                                                        : Written::failed;
        }
        if (written == 0) {
            return Written::failed;
        }
        bytes.remove_prefix(written);
    }
    return Written::whole;
}

bool writeConsole(HANDLE handle, std::wstring_view text) {
    while (!text.empty()) {
        // Pieces of a few thousand characters, never splitting a surrogate pair.
        std::size_t chunk = std::min<std::size_t>(text.size(), 8192);
        if (chunk < text.size() && text[chunk - 1] >= 0xD800 && text[chunk - 1] <= 0xDBFF) {
            --chunk;
        }
        DWORD written = 0;
        if (!::WriteConsoleW(handle, text.data(), static_cast<DWORD>(chunk), &written, nullptr) ||
            written == 0) {
            return false;
        }
        text.remove_prefix(std::min<std::size_t>(written, chunk));
    }
    return true;
}

}  // namespace

CommandLine readCommandLine(int, char**) {
    CommandLine commandLine;
    commandLine.unicode = true;
    commandLine.toGbk = utf8ToCodePage936;
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (args == nullptr) {
        return commandLine;
    }
    // A lone surrogate becomes U+FFFD, which GBK cannot hold: the companion then says so.
    for (int i = 1; i < count; ++i) {
        commandLine.args.push_back(fromWide(CP_UTF8, args[i], nullptr));
    }
    ::LocalFree(args);
    return commandLine;
}

Written writeText(Stream stream, std::string_view text, bool gbk) {
    const HANDLE handle = ::GetStdHandle(stream == Stream::out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return text.empty() ? Written::whole : Written::failed;
    }
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) {
        return writeBytes(handle, text);  // a pipe or a file: the bytes, unchanged
    }
    const std::optional<std::wstring> wide = toWide(gbk ? kGbk : CP_UTF8, text, false);
    return wide && writeConsole(handle, *wide) ? Written::whole : Written::failed;
}

bool linesEndInCrLf() {
    return true;
}

}  // namespace chengyu
