#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Cross-builds the Windows programs and their tests (the windows preset: MinGW-w64, GoogleTest built
# from Debian's sources for the target) and runs the tests under Wine, in a Wine prefix of its own
# that is thrown away at the end. Installs what a fresh Debian 12 machine lacks; uses sudo when not
# run as root.
#
# Wine's background services inherit the standard streams of the program that starts them, and
# ctest would wait for them to close: so the Wine server is started first and kept running
# (wineserver -p) and the prefix is booted with its streams on /dev/null before any test runs.
# Every Wine process of the prefix is stopped at the end (wineserver -k), whatever happened.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh cmake ninja-build libgtest-dev locales g++-mingw-w64-x86-64-posix wine64 wine

cmake --preset windows >/dev/null
cmake --build --preset windows

# A private prefix, in the C.UTF-8 locale; no display is needed by console programs, and none of the
# desktop's is used. Mono and Gecko are not wanted: their installers would ask.
work=$(mktemp -d "${TMPDIR:-/tmp}/chengyu-wine.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$work"
}
trap stop_wine EXIT

wineserver -p
"$(grep -s '^CHENGYU_WINE:' build/windows/CMakeCache.txt | cut -d= -f2-)" wineboot --init </dev/null >/dev/null 2>&1

ctest --preset windows -j2
