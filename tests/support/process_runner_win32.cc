// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The child gets the write ends of two pipes as its standard output and error, and nothing else:
// only those two handles are inherited. The pipes are read without blocking while the child runs
// and drained once it has ended, so a process the child leaves behind holding a copy of a pipe
// (Wine's background services may) cannot hold the test up.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "support/process_runner.h"
#include "support/wait_limit.h"

namespace chengyu::test {

namespace {

std::wstring wide(const std::string& utf8) {
    std::wstring text;
    if (utf8.empty()) {
        return text;
    }
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) {
        ADD_FAILURE() << "an argument that is not UTF-8 cannot be passed on Windows: "
                      << ::testing::PrintToString(utf8);
        return text;
    }
    text.resize(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

// `arg` quoted so that the child's command-line parser gives it back unchanged: inside quotes,
// backslashes are literal except before a quote or the closing quote, where they are doubled.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Appends to `sink` what `pipe` holds now, without waiting; false once the pipe is closed.
bool readAvailable(HANDLE pipe, std::string& sink) {
    for (;;) {
        DWORD available = 0;
        if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) {
            return false;
        }
        if (available == 0) {
            return true;
        }
        char buffer[65536];
        DWORD got = 0;
        const DWORD want = available < sizeof buffer ? available : static_cast<DWORD>(sizeof buffer);
        if (!::ReadFile(pipe, buffer, want, &got, nullptr)) {
            return false;
        }
        sink.append(buffer, got);
    }
}

}  // namespace

ChildRun runProgram(const std::string& program, const std::vector<std::string>& args, Output output) {
    ChildRun run;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    std::array<HANDLE, 2> out{};
    std::array<HANDLE, 2> err{};
    if (!::CreatePipe(&out[0], &out[1], &inheritable, 0)) {
        ADD_FAILURE() << "CreatePipe failed: " << ::GetLastError();
        return run;
    }
    Handle outRead(out[0]);
    if (output == Output::readerGone) {
        outRead.reset();  // the child's writes now fail with ERROR_NO_DATA
    }
    Handle outWrite(out[1]);
    if (!::CreatePipe(&err[0], &err[1], &inheritable, 0)) {
        ADD_FAILURE() << "CreatePipe failed: " << ::GetLastError();
        return run;
    }
    const Handle errRead(err[0]);
    Handle errWrite(err[1]);
    if (outRead) {
        ::SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0);
    }
    ::SetHandleInformation(err[0], HANDLE_FLAG_INHERIT, 0);

    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributeSpace(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeSpace.data());
    std::array<HANDLE, 2> inherited{out[1], err[1]};
    if (!::InitializeProcThreadAttributeList(attributes, 1, 0, &size) ||
        !::UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                     sizeof inherited, nullptr, nullptr)) {
        ADD_FAILURE() << "cannot limit the inherited handles: " << ::GetLastError();
        return run;
    }
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = nullptr;
    startup.StartupInfo.hStdOutput = out[1];
    startup.StartupInfo.hStdError = err[1];
    startup.lpAttributeList = attributes;

    std::wstring line;
    appendQuoted(line, wide(program));
    for (const std::string& arg : args) {
        line += L' ';
        appendQuoted(line, wide(arg));
    }
    PROCESS_INFORMATION child{};
    // Wine, busy starting its services, now and then refuses a start with an internal error that the
    // next attempt does not meet; any other error fails at once.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0) {
            ::Sleep(200);
        }
        started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                   EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT, nullptr,
                                   nullptr, &startup.StartupInfo, &child);
        if (!started && ::GetLastError() != ERROR_INTERNAL_ERROR) {
            break;
        }
    }
    const DWORD startError = ::GetLastError();
    ::DeleteProcThreadAttributeList(attributes);
    if (!started) {
        ADD_FAILURE() << "cannot start " << program << ": error " << startError;
        return run;
    }
    const Handle process(child.hProcess);
    ::CloseHandle(child.hThread);
    // The child holds its own copies now: the pipes end when it (and whatever it passed them to) does.
    outWrite.reset();
    errWrite.reset();

    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(waitLimitMs());
    bool ended = false;
    for (;;) {
        if (outRead) {
            readAvailable(outRead.get(), run.out);
        }
        readAvailable(err[0], run.err);
        if (ended) {
            break;
        }
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) {
            ADD_FAILURE() << program << " did not finish within the test's time limit: stopped";
            ::TerminateProcess(process.get(), 1);
            ::WaitForSingleObject(process.get(), INFINITE);
            return run;
        }
        // Wake at once when the child ends, or after a moment to empty the pipes, which it may be
        // waiting on.
        ended = ::WaitForSingleObject(process.get(), 2) == WAIT_OBJECT_0;
    }
    DWORD code = 0;
    if (::GetExitCodeProcess(process.get(), &code)) {
        run.status = static_cast<int>(code);
    }
    return run;
}

bool argumentsAreBytes() {
    return false;
}

}  // namespace chengyu::test
