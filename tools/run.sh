#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the dictionary (only the program, not the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target chengyu
exec build/release/src/app/chengyu
