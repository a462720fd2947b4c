#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Cross-builds the Windows programs and their tests (the windows preset: MinGW-w64, GoogleTest built
# from Debian's sources for the target) and runs the tests under Wine, in a Wine session of its own
# (tools/wine-session.sh: a private prefix and a virtual X server with a Wine virtual desktop on it,
# thrown away at the end). The installer's test builds the installer and the zip from the
# windows-release preset and installs, runs and uninstalls them in that prefix. Installs what a
# fresh Debian 12 machine lacks; uses sudo when not run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh cmake ninja-build g++ libgtest-dev locales g++-mingw-w64-x86-64-posix wine64 wine xvfb \
    nsis file binutils

cmake --preset windows >/dev/null
cmake --build --preset windows

source tools/wine-session.sh
# A test that fails is run once more: Wine here now and then ends a program right at its start, with
# no output at all, which says nothing of the program; a test that fails twice fails the run.
ctest --preset windows -j2 --repeat until-pass:2
