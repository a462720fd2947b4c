#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# wm_class.sh PROGRAM DESKTOP_ENTRY
# Starts the window on a virtual X server and checks that the class in its WM_CLASS is the desktop
# entry's StartupWMClass, by which a desktop ties the running window to the entry and its icon.
set -uo pipefail

if [[ ${1:-} == --inside ]]; then
    # On the virtual server: print the WM_CLASS of the main window, found by its title.
    "$2" &
    pid=$!
    id=
    for _ in $(seq 150); do
        id=$(xwininfo -root -tree 2>/dev/null | awk '/"成语词典": \(/ {print $1; exit}')
        [[ -n $id ]] && break
        sleep 0.1
    done
    [[ -n $id ]] && xprop -id "$id" WM_CLASS
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 0
fi

source "$(dirname "$0")/common.sh"
need xvfb-run xwininfo xprop
program=$1
entry=$2

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $expected ]] || fail "$entry has no StartupWMClass"
line=$(QT_QPA_PLATFORM=xcb xvfb-run -a bash "$0" --inside "$program" 2>/dev/null)
echo "window: ${line:-none found}"
# WM_CLASS(STRING) = "instance", "class"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$line")
if [[ -z $class ]]; then
    fail "no window titled 成语词典 with a WM_CLASS appeared"
elif [[ $class != "$expected" ]]; then
    fail "the window's class is '$class' but StartupWMClass is '$expected'"
fi
finish
