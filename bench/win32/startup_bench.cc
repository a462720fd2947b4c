// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Start-up: from starting the process to its first painted frame, for chengyu.exe (which loads the
// whole idiom database before it shows its window) beside bare_window.exe (an empty window of the
// same size), alternating, in the same run; with each process's peak working set where the system
// keeps it. Both programs lie beside this one. chengyu.exe is started with CHENGYU_TEST_QUIT=first-paint, a
// test hook (the windows preset builds it in): it writes "first-paint" on stderr after its first frame and
// closes. A child that has not ended within a minute is stopped and the run fails. Goal: within 1.6 times
// the bare window, as on Linux.
//
// The end of a child is learnt from its process, not from the end of its output: a service that
// the child makes the system start (under Wine, its background services) inherits the child's
// standard streams and keeps the pipe open long after the child has gone. A watcher thread waits
// for the process and then writes an end line of its own into the pipe, which ends the reading.
//
//   startup_bench.exe [ROUNDS]     (default 12)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/win32/rounds.h"

namespace {

constexpr DWORD kChildLimitMs = 60000;
constexpr char kEndLine[] = "\n-- child ended --\n";

struct Start {
    double milliseconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
    DWORD status = 1;
    std::string output;  // what the child wrote, for the message when it fails
};

std::wstring besideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

Start startOnce(const std::wstring& program) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        return {};
    }
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION child = {};
    std::wstring commandLine = L"\"" + program + L"\"";

    const auto began = std::chrono::steady_clock::now();
    const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, nullptr, &startup, &child);
    if (!started) {
        ::CloseHandle(writeEnd);
        ::CloseHandle(readEnd);
        return {};
    }
    // Once the child has ended (or been stopped, when it hangs), the end line follows its output.
    std::thread watcher([process = child.hProcess, writeEnd] {
        if (::WaitForSingleObject(process, kChildLimitMs) == WAIT_TIMEOUT) {
            ::TerminateProcess(process, 3);
            ::WaitForSingleObject(process, INFINITE);
        }
        DWORD written = 0;
        ::WriteFile(writeEnd, kEndLine, sizeof kEndLine - 1, &written, nullptr);
    });

    Start result;
    std::string seen;
    char buffer[4096];
    DWORD got = 0;
    while (seen.find(kEndLine) == std::string::npos &&
           ::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        seen.append(buffer, got);
        // The child's stderr is in text mode: its line may end with CR LF.
        if (!result.ok && seen.find("first-paint") != std::string::npos) {
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
            result.milliseconds = spent.count();
            result.ok = true;
        }
    }
    watcher.join();
    ::CloseHandle(writeEnd);
    ::CloseHandle(readEnd);
    ::GetExitCodeProcess(child.hProcess, &result.status);
    result.output = seen.substr(0, seen.find(kEndLine));
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    if (::GetProcessMemoryInfo(child.hProcess, &memory, sizeof memory)) {
        result.peakMegabytes = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    }
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    result.ok = result.ok && result.status == 0;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    ::SetConsoleOutputCP(CP_UTF8);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 12;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: startup_bench [ROUNDS]\n");
        return 2;
    }
    ::SetEnvironmentVariableW(L"CHENGYU_TEST_QUIT", L"first-paint");
    const std::wstring programs[] = {besideThisProgram(L"chengyu.exe"),
                                     besideThisProgram(L"bare_window.exe")};
    std::printf(
        "Start-up to the first painted frame: chengyu.exe against a bare 590 x 597 window program;\n"
        "%d interleaved rounds, one start each\n\n",
        rounds);
    chengyu::bench::Rounds ours, bare;
    double oursPeak = 0;
    double barePeak = 0;
    // One start of each first, not counted: the system's caches then hold both programs.
    for (const std::wstring& program : programs) {
        startOnce(program);
    }
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const Start start = startOnce(programs[side]);
            if (!start.ok) {
                std::fprintf(
                    stderr,
                    "startup_bench: %ls did not report its first frame and exit with 0 (exit code %lu); "
                    "it wrote:\n%s\n",
                    programs[side].c_str(), start.status, start.output.c_str());
                return 1;
            }
            (side == 0 ? ours : bare).add(start.milliseconds);
            double& peak = side == 0 ? oursPeak : barePeak;
            peak = std::max(peak, start.peakMegabytes);
        }
    }
    chengyu::bench::printHeader("chengyu.exe: median (range)", "bare window: median (range)");
    // Wine keeps no memory counters of a process that has ended: the peaks show where Windows does.
    char peaks[64] = "";
    if (oursPeak > 0 && barePeak > 0) {
        std::snprintf(peaks, sizeof peaks, "peak %.1f/%.1f MB", oursPeak, barePeak);
    }
    chengyu::bench::printRow("start to first frame", peaks, ours, bare, 1.6);
    return 0;
}
