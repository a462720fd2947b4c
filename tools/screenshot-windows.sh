#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# screenshot-windows.sh OUTPUT.png [CODE_PAGE] [help]
# Runs the cross-built chengyu.exe under Wine in the session of tools/wine-session.sh (a private
# prefix, a 1024 x 768 virtual desktop on a private Xvfb), types "yxyy" into the keyword box and
# selects the first idiom through window messages (tools/windows/window_driver.cc), with `help` then
# presses F1 for the help window, and saves the screen. CODE_PAGE is 1252 (default) or 936. Build
# first with the windows preset; needs imagemagick for `import`.
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "$1")
code_page=${2:-1252}
afterwards=${3:-}
bin=build/windows/bin

source tools/wine-session.sh
if [[ $code_page == 936 ]]; then
    # Wine takes the program's code page from its locale: zh_CN gives 936.
    localedef -c -i zh_CN -f UTF-8 "$wine_work/zh_CN.UTF-8" 2>/dev/null || true
    export LANG=zh_CN.UTF-8 LOCPATH=$wine_work
fi

"$WINE" "$bin/chengyu.exe" </dev/null >/dev/null 2>&1 &
"$WINE" "$bin/window_driver.exe" type yxyy </dev/null
"$WINE" "$bin/window_driver.exe" select 0 </dev/null
if [[ $afterwards == help ]]; then
    "$WINE" "$bin/window_driver.exe" help </dev/null
fi
sleep 1
import -window root "$output"
# The program is stopped with the prefix's other processes on the way out.
