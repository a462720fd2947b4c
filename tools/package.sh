#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Builds the release Debian package: a Release build with the test-only hooks compiled out (no
# tests, no benchmarks), then CPack's DEB generator. Prints the path of the package.
#
#   bash tools/package.sh [BUILD_DIR [OUTPUT_DIR]]    # defaults: build/package, BUILD_DIR/packages
#   sudo apt-get install ./build/package/packages/chengyu_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/package}
out=${2:-$build/packages}

generator=()
if [[ ! -f $build/CMakeCache.txt ]]; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCHENGYU_TEST_HOOKS=OFF \
    -DCHENGYU_BUILD_TESTS=OFF \
    -DCHENGYU_BUILD_BENCH=OFF \
    -DCHENGYU_FUZZ=OFF \
    -DCHENGYU_SANITIZE= >&2
cmake --build "$build" -j2 >&2
mkdir -p "$out"
rm -f "$out"/chengyu_*.deb
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >&2
debs=("$out"/chengyu_*.deb)
if [[ ! -f ${debs[0]} ]]; then
    echo "package.sh: CPack made no package in $out" >&2
    exit 1
fi
echo "${debs[0]}"
