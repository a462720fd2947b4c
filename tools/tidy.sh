#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Runs clang-tidy with the repository's .clang-tidy over every C++ source under src/, with the debug
# build's compile commands; any finding fails. Needs the debug build (tools/test.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset debug >/dev/null
# The generated sources (moc, resources) must exist for the window's files to be read.
cmake --build --preset debug
mapfile -t sources < <(git ls-files 'src/*.cc')
run-clang-tidy -quiet -p build/debug -j "$(nproc)" "${sources[@]/#/$PWD/}" >build/debug/clang-tidy.log 2>&1 || status=$?
if grep -E '(error|warning): .*\[[a-z]' build/debug/clang-tidy.log; then
    echo "clang-tidy found the problems above" >&2
    exit 1
fi
if [[ ${status:-0} -ne 0 ]]; then
    tail -40 build/debug/clang-tidy.log >&2
    exit 1
fi
echo "clang-tidy: no findings in ${#sources[@]} files"
