// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "support/process_runner.h"
#include "support/wait_limit.h"

// Handed to posix_spawnp so the child starts with this process's environment.
extern char** environ;

namespace chengyu::test {

// Reads both pipes with poll until each reaches end of file, then reaps the child. The status
// stays -1 when spawning fails, the time limit runs out or the child does not exit normally.
ChildRun runProgram(const std::string& program, const std::vector<std::string>& args, Output output) {
    ChildRun run;
    std::array<int, 2> outPipe{};
    std::array<int, 2> errPipe{};
    // O_CLOEXEC keeps these ends out of other children; the dup2 copies on descriptors 1 and 2
    // lack the flag, so the child keeps only those.
    if (pipe2(outPipe.data(), O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed";
        return run;
    }
    if (pipe2(errPipe.data(), O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed";
        close(outPipe[0]);
        close(outPipe[1]);
        return run;
    }
    // With no read end left, the child's writes to standard output fail, raising SIGPIPE; -1 also
    // makes poll skip the slot and the final close skip it.
    if (output == Output::readerGone) {
        close(outPipe[0]);
        outPipe[0] = -1;
    }
    // SIGPIPE at its default action in the child, whatever this process does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent's write ends must close, or reading would never see end of file and the loop
    // would run until the time limit.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimitMs());
        std::array<pollfd, 2> fds{pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
        std::array<std::string*, 2> sinks{&run.out, &run.err};
        // Counts the pipes still read: 1 when standard output has no reader.
        int open = output == Output::readerGone ? 1 : 2;
        bool stopped = false;
        while (open > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // The wait shrinks on each pass: with a 5000 ms limit and 4990 ms gone, poll waits at
            // most 10 ms; at zero, ready is 0 and the child is killed.
            const int ready =
                left.count() > 0 ? poll(fds.data(), fds.size(), static_cast<int>(left.count())) : 0;
            if (ready == 0) {
                ADD_FAILURE() << program << " did not finish within the test's time limit: stopped";
                kill(pid, SIGKILL);
                stopped = true;
                break;
            }
            if (ready < 0) {
                continue;  // interrupted by a signal
            }
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (fds[i].fd < 0 || fds[i].revents == 0) {
                    continue;
                }
                char buffer[65536];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                // A read of 0 at end of file, or a failed read, retires the slot.
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
        int wstatus = 0;
        // The child is reaped even after SIGKILL.
        if (waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus) && !stopped) {
            run.status = WEXITSTATUS(wstatus);
        }
    } else {
        ADD_FAILURE() << "cannot start " << program;
    }
    if (outPipe[0] >= 0) {
        close(outPipe[0]);
    }
    close(errPipe[0]);
    return run;
}

// posix_spawnp receives each argument as its raw bytes.
bool argumentsAreBytes() {
    return true;
}

}  // namespace chengyu::test
