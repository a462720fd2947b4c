#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Makes the Windows program's icon, resources/icons/chengyu.ico, from the 32-pixel render of the
# drawing: one 32 x 32 image with its alpha channel, stored as a bitmap (not PNG) so that every
# Windows version loads it. Run after changing the drawing's renders; the result is committed.
# Needs ImageMagick (Debian: imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
convert resources/icons/chengyu-32.png -background none -define icon:auto-resize=32 \
    -define icon:format=bmp resources/icons/chengyu.ico
