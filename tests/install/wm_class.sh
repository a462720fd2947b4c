#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# wm_class.sh PROGRAM DESKTOP_ENTRY
# Starts the window on a virtual X server and checks that the class in its WM_CLASS is the desktop
# entry's StartupWMClass, by which a desktop ties the running window to the entry and its icon.
set -uo pipefail

if [[ ${1:-} == --inside ]]; then
    # On a virtual server: start the program and print the WM_CLASS of its main window, found by
    # its title once the server reports that a window was mapped. The wait for the window has no
    # clock: it ends with the window, with the program's end, or with the test's own time limit.
    program=$2
    scratch=$(mktemp -d)
    pids=()
    trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
    # A virtual server of our own on a display number it chooses itself and reports once it
    # accepts clients (no race with another server starting at the same time), and xev watching
    # its root window. xev reports events only once it has chosen them: a property is set on the
    # root window until xev reports the change, so that no map of the program's window can come
    # before it listens. Returns 1, with the reason on standard error, when the server does not
    # start or xev ends or stays silent through 30 settings of the property.
    start_server() {
        if ((${#pids[@]} > 0)); then
            kill "${pids[@]}" 2>/dev/null
            wait 2>/dev/null
        fi
        pids=()
        rm -f "$scratch/display" "$scratch/events"
        mkfifo "$scratch/display"
        Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$scratch/display" 2>/dev/null &
        pids+=($!)
        read -r number <"$scratch/display" || number=
        if [[ -z $number ]]; then
            echo "the virtual X server did not start" >&2
            return 1
        fi
        export DISPLAY=:$number
        mkfifo "$scratch/events"
        exec 3<>"$scratch/events"
        xev -root -event substructure -event property >&3 2>"$scratch/xev.err" &
        local watcher=$!
        pids+=("$watcher")
        local probe line
        for ((probe = 0; probe < 30; probe++)); do
            kill -0 "$watcher" 2>/dev/null || break
            xprop -root -f _CHENGYU_PROBE 8s -set _CHENGYU_PROBE ready 2>>"$scratch/xev.err"
            # Every line xev has written so far: an event takes several lines.
            while IFS= read -r -t 1 -u 3 line; do
                [[ $line == *_CHENGYU_PROBE* ]] && return 0
            done
        done
        echo "xev did not report the root window's changes: $(cat "$scratch/xev.err")" >&2
        return 1
    }
    # A server or watcher that fails is started afresh, three times at most.
    started=0
    for attempt in 1 2 3; do
        if start_server; then
            started=1
            break
        fi
    done
    if ((!started)); then
        exit 0
    fi
    "$program" >/dev/null &
    program_pid=$!
    pids+=("$program_pid")
    { tail --pid="$program_pid" -f /dev/null && echo "program-ended"; } >&3 &
    pids+=($!)
    while IFS= read -r -u 3 line; do
        case $line in
        MapNotify*)
            id=$(xwininfo -root -tree | awk '/"成语词典": \(/ {print $1; exit}')
            if [[ -n $id ]] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
                xprop -id "$id" WM_CLASS
                break
            fi
            ;;
        program-ended)
            echo "the program ended before its window was shown" >&2
            break
            ;;
        esac
    done
    exit 0
fi

source "$(dirname "$0")/common.sh"
need Xvfb xwininfo xprop xev timeout
program=$1
entry=$2

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $expected ]] || fail "$entry has no StartupWMClass"
# The whole run gets most of the test's own time limit, so that the virtual server and the program
# are stopped before ctest would stop the test.
limit=${CHENGYU_TEST_TIMEOUT:-600}
line=$(QT_QPA_PLATFORM=xcb timeout --kill-after=5 $((limit * 9 / 10)) bash "$0" --inside "$program")
echo "window: ${line:-none found}"
# WM_CLASS(STRING) = "instance", "class"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$line")
if [[ -z $class ]]; then
    fail "no window titled 成语词典 with a WM_CLASS appeared"
elif [[ $class != "$expected" ]]; then
    fail "the window's class is '$class' but StartupWMClass is '$expected'"
fi
finish
