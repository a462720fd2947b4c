// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Start-up: from starting the process to its first painted frame, and the process's peak resident
// memory, for the dictionary (which loads the whole idiom database before it shows its window)
// beside a bare 590 x 597 QWidget program, in the same run, the two started in turn. Each child
// writes "first-paint" on stderr after its first frame and then quits; the parent times the marker
// and reads the child's peak memory from wait4(). Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration starts both programs, the dictionary and the bare window, one after the other, the
// one that goes first changing from iteration to iteration: a machine that grows busier or quieter
// during the run weighs on both alike. The iteration's time is the dictionary's; the counters give
// both medians, their ratio (the goal: within 1.6 times) and both peaks.
void BM_StartupBesideBareWindow(benchmark::State& state) {
    std::vector<double> ours;
    std::vector<double> bare;
    std::vector<double> ratios;
    double oursPeak = 0;
    double barePeak = 0;
    for (auto _ : state) {
        Start dictionary;
        Start window;
        if (ours.size() % 2 == 0) {
            dictionary = startOnce(CHENGYU_PROGRAM);
            window = startOnce(CHENGYU_BARE_WINDOW);
        } else {
            window = startOnce(CHENGYU_BARE_WINDOW);
            dictionary = startOnce(CHENGYU_PROGRAM);
        }
        if (!dictionary.ok || !window.ok) {
            state.SkipWithError("a program did not report its first frame");
            return;
        }
        state.SetIterationTime(dictionary.seconds);
        ours.push_back(dictionary.seconds * 1000);
        bare.push_back(window.seconds * 1000);
        ratios.push_back(dictionary.seconds / window.seconds);
        oursPeak = std::max(oursPeak, dictionary.peakMegabytes);
        barePeak = std::max(barePeak, window.peakMegabytes);
    }
    state.counters["ours_ms"] = median(ours);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_low"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_high"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["peak_MB"] = oursPeak;
    state.counters["bare_peak_MB"] = barePeak;
    state.counters["peak_ratio"] = oursPeak / barePeak;
}

BENCHMARK(BM_StartupBesideBareWindow)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
