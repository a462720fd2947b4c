# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Sourced by tools/test-windows.sh and tools/bench-windows.sh after the windows preset is built:
#   source tools/wine-session.sh
# Sets up a Wine session that is thrown away at the end: a private prefix in a temporary folder, in
# the C.UTF-8 locale (code page 1252), with the Wine server started and the prefix booted, on a
# virtual X server of its own, every window shown inside one Wine virtual desktop. Sets WINE to the
# 64-bit loader. Stops all of it when the sourcing script exits, whatever happened.
#
# Wine's background services inherit the standard streams of the program that starts them, and
# ctest would wait for them to close: so the Wine server is started first and kept running
# (wineserver -p) and the prefix is booted with its streams on /dev/null before any program runs.
#
# Programs that make windows need an X display under Wine: the virtual X server runs on a display
# number it picks and reports once it takes clients (-displayfd), and is stopped by its process id.
# Wine shows every window inside one virtual desktop of 1024 x 768 on it, so that windows are shown
# without waiting on an X window manager (there is none) and frames and captions are drawn as
# Windows draws them.
#
# Mono and Gecko are not wanted (their installers would ask), and Wine's menu builder is kept out,
# so that an installer's Start-menu shortcuts stay inside the prefix and never reach the desktop
# menus of the machine.

wine_work=$(mktemp -d "${TMPDIR:-/tmp}/chengyu-wine.XXXXXX")
export WINEPREFIX=$wine_work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
wine_xvfb_pid=
stop_wine_session() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if [[ -n $wine_xvfb_pid ]]; then
        kill "$wine_xvfb_pid" 2>/dev/null || true
        wait "$wine_xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$wine_work"
}
trap stop_wine_session EXIT

mkfifo "$wine_work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$wine_work/display" </dev/null >/dev/null 2>&1 &
wine_xvfb_pid=$!
read -r wine_display <"$wine_work/display" || wine_display=
if [[ -z $wine_display ]]; then
    echo "the virtual X server did not start" >&2
    exit 1
fi
export DISPLAY=:$wine_display

# The 64-bit loader the windows preset found (the `wine` launcher would add a warning about a
# missing 32-bit Wine to every output).
WINE=$(grep -s '^CHENGYU_WINE:' build/windows/CMakeCache.txt | cut -d= -f2-)
WINE=${WINE:-wine}
wineserver -p
"$WINE" wineboot --init </dev/null >/dev/null 2>&1
"$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
"$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
# The session's Chinese faces are fixed, whatever else the machine has installed: 宋体 and SimSun,
# which the window asks for and Wine lacks, stand for Noto Sans CJK SC (fonts-noto-cjk, among the
# set-up packages), which has Latin letters and digits too. Left to Wine's fallback, a face without
# Latin (Droid Sans Fallback, which common packages pull in) can be taken, and every letter of the
# help text and the links drawn as a box.
for face in 宋体 SimSun NSimSun; do
    "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d 'Noto Sans CJK SC' /f </dev/null >/dev/null 2>&1
done
# Whatever desktop process the boot started gives way to the virtual desktop: a new server and boot.
wineserver -k
wineserver -w
wineserver -p
"$WINE" wineboot </dev/null >/dev/null 2>&1

# Programs that make windows need the desktop process (explorer /desktop). Started by the first such
# program it would hold that program's output pipe, it takes up to 10 s to start (it waits for the
# RPC service), and it ends whenever no program of the prefix runs: so it is started here, with its
# streams on /dev/null, and one idle console program (cmd waiting on a pipe nobody writes to) keeps
# it alive between programs.
mkfifo "$wine_work/idle"
exec 7<>"$wine_work/idle"
"$WINE" cmd.exe <&7 >/dev/null 2>&1 &
"$WINE" explorer.exe /desktop </dev/null >/dev/null 2>&1 &
