#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Builds the Windows installer and the portable zip: the windows-release preset (cross-built with
# MinGW-w64, Release, the test-only hooks compiled out, no tests), then CPack's NSIS and ZIP
# generators. Installs what a fresh Debian 12 machine lacks; uses sudo when not run as root.
# Prints the paths of the two files, installer first.
#
#   bash tools/package-windows.sh [OUTPUT_DIR]    # default: build/windows-release/packages
#   chengyu-<version>-win64.exe   the installer: Program Files\chengyu, Start menu 成语词典, uninstaller
#   chengyu-<version>-win64.zip   the same programs and licences in one folder, nothing to install
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows-release
out=${1:-$build/packages}

bash "$root/tools/setup.sh" cmake ninja-build g++ g++-mingw-w64-x86-64-posix nsis >&2

# The programs' time stamps come from the last commit, not from the clock: stripping writes one into
# each program's header, and the installer and the zip are made one after the other.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH

cd "$root"
cmake --preset windows-release >&2
cmake --build --preset windows-release >&2

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/chengyu-*-win64.exe "$out"/chengyu-*-win64.zip
for generator in NSIS ZIP; do
    cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$out" >&2
done
rm -rf "$out/_CPack_Packages"

made=("$out"/chengyu-*-win64.exe "$out"/chengyu-*-win64.zip)
for file in "${made[@]}"; do
    if [[ ! -f $file ]]; then
        echo "package-windows.sh: CPack made no $(basename "$file") in $out" >&2
        exit 1
    fi
done
printf '%s\n' "${made[@]}"
