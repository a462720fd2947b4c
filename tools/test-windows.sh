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
# Tests that make windows need an X display under Wine: a private Xvfb on a display number the server
# picks itself (-displayfd), stopped by its process id at the end.
# Wine is told to show every window inside one virtual desktop of 1024 x 768 on it, so that windows
# are shown without waiting on an X window manager (there is none) and frames and captions are drawn
# as Windows draws them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh cmake ninja-build libgtest-dev locales g++-mingw-w64-x86-64-posix wine64 wine xvfb

cmake --preset windows >/dev/null
cmake --build --preset windows

# A private prefix, in the C.UTF-8 locale, on a private display; none of the desktop's is used.
# Mono and Gecko are not wanted: their installers would ask.
work=$(mktemp -d "${TMPDIR:-/tmp}/chengyu-wine.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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

# The server writes its display number once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
read -r display_number <"$work/display" || display_number=
if [[ -z $display_number ]]; then
    echo "the virtual X server did not start" >&2
    exit 1
fi
export DISPLAY=:$display_number

wine=$(grep -s '^CHENGYU_WINE:' build/windows/CMakeCache.txt | cut -d= -f2-)
wineserver -p
"$wine" wineboot --init </dev/null >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
# Whatever desktop process the boot started gives way to the virtual desktop: a new server and boot.
wineserver -k
wineserver -w
wineserver -p
"$wine" wineboot </dev/null >/dev/null 2>&1

# Programs that make windows need the desktop process (explorer /desktop). Started by the first such
# test it would hold ctest's output pipe, it takes up to 10 s to start (it waits for the RPC
# service), and it ends whenever no program of the prefix runs: so it is started here, with its
# streams on /dev/null, and one idle console program (cmd waiting on a pipe nobody writes to) keeps
# it alive between tests.
mkfifo "$work/idle"
exec 7<>"$work/idle"
"$wine" cmd.exe <&7 >/dev/null 2>&1 &
"$wine" explorer.exe /desktop </dev/null >/dev/null 2>&1 &

ctest --preset windows -j2
