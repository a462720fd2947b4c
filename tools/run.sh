#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the release configuration and starts the dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [[ -x build/release/src/app/chengyu ]]; then
    exec build/release/src/app/chengyu
fi
echo "The window is not built yet: the core libraries and their tests are built in build/release."
