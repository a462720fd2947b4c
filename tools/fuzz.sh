#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) and runs each for
# SECONDS seconds (default 30) from the committed seed corpora. New inputs go to a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in text split loader features gbk_codec skin_format patterns database_index readings command_line \
    escape checkdb; do
    mkdir -p "$scratch/$target"
    echo "== fuzz_$target for ${seconds}s"
    status=0
    build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 \
        "$scratch/$target" "fuzz/corpus/$target" >"$scratch/$target.log" 2>&1 || status=$?
    grep -E "^stat::number_of_executed_units|^==[0-9]+==|ERROR|SUMMARY|^artifact" "$scratch/$target.log" || true
    if [[ $status -ne 0 ]]; then
        tail -40 "$scratch/$target.log" >&2
        echo "fuzz_$target found a failing input" >&2
        exit 1
    fi
done
