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
#
# The installer's test needs an X display, as every Windows program that makes a window does under
# Wine: a virtual X server of the run's own, on a display number it picks and reports once it takes
# clients (-displayfd), is started before the prefix and stopped by its process id at the end.
# Wine's menu builder is kept out, so that the installer's Start-menu shortcuts stay inside the
# prefix and never reach the desktop menus of the machine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh cmake ninja-build libgtest-dev locales g++-mingw-w64-x86-64-posix wine64 wine \
    nsis xvfb file binutils

cmake --preset windows >/dev/null
cmake --build --preset windows

# A private prefix, in the C.UTF-8 locale, on the run's own display; none of the desktop's is used.
# Mono and Gecko are not wanted: their installers would ask.
work=$(mktemp -d "${TMPDIR:-/tmp}/chengyu-wine.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
xvfb_pid=
stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_wine EXIT

mkfifo "$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r display_number <"$work/display" || display_number=
if [[ -z $display_number ]]; then
    echo "test-windows.sh: the virtual X server did not start" >&2
    exit 1
fi
export DISPLAY=:$display_number

wineserver -p
"$(grep -s '^CHENGYU_WINE:' build/windows/CMakeCache.txt | cut -d= -f2-)" wineboot --init </dev/null >/dev/null 2>&1

ctest --preset windows -j2
