#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# screenshot-windows.sh OUTPUT.png [CODE_PAGE]
# Runs the cross-built chengyu.exe under Wine in a 1024 x 768 virtual desktop on a private Xvfb,
# types "yxyy" into the keyword box and selects the first idiom through window messages
# (tools/windows/window_driver.cc), and saves the screen. CODE_PAGE is 1252 (default) or 936. Build
# first with the windows preset; needs imagemagick for `import`.
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "$1")
code_page=${2:-1252}
bin=build/windows/bin
wine=$(grep -s '^CHENGYU_WINE:' build/windows/CMakeCache.txt | cut -d= -f2-)

work=$(mktemp -d "${TMPDIR:-/tmp}/chengyu-shot.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset LC_ALL LC_CTYPE WAYLAND_DISPLAY
if [[ $code_page == 936 ]]; then
    localedef -c -i zh_CN -f UTF-8 "$work/zh_CN.UTF-8" 2>/dev/null || true
    export LANG=zh_CN.UTF-8 LOCPATH=$work
else
    export LANG=C.UTF-8
fi
mkdir -p "$WINEPREFIX"
xvfb_pid=
finish() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
mkfifo "$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
read -r number <"$work/display"
export DISPLAY=:$number

wineserver -p
"$wine" wineboot --init </dev/null >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
# The desktop process that the boot started is replaced by the virtual desktop: a new server, a new
# boot, with the streams on /dev/null, so that the desktop never holds a test's output open.
wineserver -k
wineserver -w
wineserver -p
"$wine" wineboot </dev/null >/dev/null 2>&1

"$wine" "$bin/chengyu.exe" </dev/null >/dev/null 2>&1 &
"$wine" "$bin/window_driver.exe" type yxyy </dev/null
"$wine" "$bin/window_driver.exe" select 0 </dev/null
sleep 1
import -window root "$output"
# The program is stopped with the prefix's other processes on the way out.
