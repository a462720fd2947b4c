// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace chengyu::test {

/// How long, in milliseconds, a test may wait for something it started: a child process to end, a
/// window to be shown, a marker line on a child's output. It is most of the test's own time limit,
/// which ctest hands over in CHENGYU_TEST_TIMEOUT (seconds, already scaled for slow builds), so a
/// busy machine or a sanitized build only makes the test slower, while a real hang is still stopped,
/// with the test's own message, a little before ctest would kill it. Run by hand without the
/// variable, the wait is ten minutes.
/// Example: CHENGYU_TEST_TIMEOUT=120 gives 108000.
inline int waitLimitMs() {
    const char* text = std::getenv("CHENGYU_TEST_TIMEOUT");
    long seconds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    if (seconds <= 0) {
        seconds = 600;
    }
    return static_cast<int>(std::min(seconds * 900L, static_cast<long>(INT_MAX)));
}

}  // namespace chengyu::test
