// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The Windows terminal of chengyu-cli. Only "W" functions are used: the "A" functions and the C
// runtime's argv follow the system's code page, which turns Chinese arguments into "?" on a Windows
// set to code page 1252. Text goes between UTF-8 and UTF-16 here; GBK is the companion's, converted
// with its own codec (the decoder writeText is given).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <algorithm>
#include <climits>

#include "platform/terminal.h"

namespace chengyu {

namespace {

// UTF-8 as UTF-16; a byte sequence that is no character becomes U+FFFD.
std::wstring utf8ToWide(std::string_view text) {
    std::wstring wide;
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return wide;
    }
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (length > 0) {
        wide.resize(static_cast<std::size_t>(length));
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    }
    return wide;
}

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string wideToUtf8(std::wstring_view wide) {
    std::string text;
    if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) {
        return text;
    }
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    }
    return text;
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
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (args == nullptr) {
        return commandLine;
    }
    // A lone surrogate becomes U+FFFD, which GBK cannot hold: the companion then says so.
    for (int i = 1; i < count; ++i) {
        commandLine.args.push_back(wideToUtf8(args[i]));
    }
    ::LocalFree(args);
    return commandLine;
}

Written writeText(Stream stream, std::string_view text, GbkDecoder gbk) {
    const HANDLE handle = ::GetStdHandle(stream == Stream::out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return text.empty() ? Written::whole : Written::failed;
    }
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) {
        return writeBytes(handle, text);  // a pipe or a file: the bytes, unchanged
    }
    if (gbk != nullptr) {
        // wchar_t is a UTF-16 unit on Windows.
        const std::u16string decoded = gbk(text);
        const std::wstring_view wide(reinterpret_cast<const wchar_t*>(decoded.data()), decoded.size());
        return writeConsole(handle, wide) ? Written::whole : Written::failed;
    }
    return writeConsole(handle, utf8ToWide(text)) ? Written::whole : Written::failed;
}

bool linesEndInCrLf() {
    return true;
}

}  // namespace chengyu
