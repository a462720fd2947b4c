#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Counts the instructions of one keystroke's scan (ours over the packed keys, the same rule over the
# records' texts, the literal way, the floor) with callgrind,
# for each keyword kind. Needs the release build: cmake --build --preset release.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bench/core/scan_instructions
rounds=20
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin" "$1" "$2" 2>&1 |
        sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
printf '%-8s %14s %14s %14s %14s %9s\n' keyword ours records literal floor ours/rec
for k in 0 1 2 3 4; do
    base=$(count none "$k")
    ours=$(( ($(count ours "$k") - base) / rounds ))
    records=$(( ($(count records "$k") - base) / rounds ))
    literal=$(( ($(count literal "$k") - base) / rounds ))
    floor=$(( ($(count floor "$k") - base) / rounds ))
    printf '%-8s %14d %14d %14d %14d %9s\n' "$k" "$ours" "$records" "$literal" "$floor" \
        "$(awk -v a="$ours" -v b="$records" 'BEGIN { printf "%.2f", a / b }')"
done
