#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# check_install.sh BUILD_DIR EXPECTED_LIST
# Installs the build into a temporary DESTDIR with prefix /usr and checks the tree: exactly the
# expected files, icons of their sizes, working programs, and a desktop entry and metainfo that
# validate together.
set -uo pipefail
here=$(dirname "$0")
source "$here/common.sh"
need cmake file desktop-file-validate appstreamcli

build=$1
list=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

if ! log=$(DESTDIR=$stage cmake --install "$build" --prefix /usr 2>&1); then
    echo "$log" >&2
    fail "cmake --install failed"
    finish
fi

prefix=$stage/usr
found=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
check_file_list "$list" "$found" "DESTDIR/usr"
# Nothing lands outside the prefix.
outside=$(cd "$stage" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z $outside ]] || fail "files installed outside the prefix: $outside"

check_tree "$prefix"
bash "$here/validate.sh" desktop "$prefix/share/applications/io.github.chengyu_dict.chengyu.desktop" ||
    fail "installed desktop entry does not validate"
bash "$here/validate.sh" tree "$stage" || fail "installed tree does not validate"
finish
