// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Start-up: from starting the process to its first painted frame, and the process's peak resident
// memory, for the dictionary (which loads the whole idiom database before it shows its window)
// beside a bare 590 x 597 QWidget program, in the same run. Each iteration starts one child; the
// child writes "first-paint" on stderr after its first frame and then quits; the parent times the
// marker and reads the child's peak memory from wait4(). Offscreen unless QT_QPA_PLATFORM says
// otherwise.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Start {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

Start startOnce(const char* program) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

    std::vector<std::string> variables = {"CHENGYU_TEST_QUIT=first-paint"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "CHENGYU_TEST_", 13) != 0) {
            variables.emplace_back(*variable);
        }
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};

    const auto began = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return {};
    }

    Start result;
    std::string seen;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<std::size_t>(got));
        if (!result.ok && seen.find("first-paint\n") != std::string::npos) {
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            result.ok = true;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    result.ok = result.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

void measure(benchmark::State& state, const char* program) {
    double peak = 0;
    for (auto _ : state) {
        const Start start = startOnce(program);
        if (!start.ok) {
            state.SkipWithError("the program did not report its first frame");
            return;
        }
        state.SetIterationTime(start.seconds);
        peak = std::max(peak, start.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

void BM_StartupChengyu(benchmark::State& state) {
    measure(state, CHENGYU_PROGRAM);
}
void BM_StartupBareWindow(benchmark::State& state) {
    measure(state, CHENGYU_BARE_WINDOW);
}

BENCHMARK(BM_StartupBareWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupChengyu)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
