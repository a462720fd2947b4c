#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Measures the Windows program under Wine: one keystroke in the window (handler + refill + paint)
# against a plain repaint of the same list, and start-up to the first painted frame against a bare
# window program, each printing ours beside its baseline in the same run (bench/win32). Builds them
# with the windows preset (its chengyu.exe carries the test hook that reports the first frame) and
# runs them in a Wine session of its own (tools/wine-session.sh). Installs what a fresh Debian 12
# machine lacks. Arguments go to both programs: the number of rounds (and the keystroke bench's
# runs per round).
#
#   bash tools/bench-windows.sh [ROUNDS [RUNS_PER_ROUND]]
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh cmake ninja-build g++ libgtest-dev g++-mingw-w64-x86-64-posix wine64 wine xvfb

cmake --preset windows >/dev/null
cmake --build --preset windows --target keystroke_bench startup_bench

source tools/wine-session.sh
bin=build/windows/bin
"$WINE" "$bin/keystroke_bench.exe" "$@" </dev/null
echo
"$WINE" "$bin/startup_bench.exe" ${1:+"$1"} </dev/null
