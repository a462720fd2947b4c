#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# validate.sh desktop FILE | metainfo FILE | tree DIR
# Runs the freedesktop and AppStream validators; warnings fail as errors do. desktop-file-validate's
# hints pass: the entry lists both Education and Office on purpose, for a dictionary of a language.
set -uo pipefail
source "$(dirname "$0")/common.sh"

case $1 in
desktop)
    need desktop-file-validate
    out=$(desktop-file-validate "$2" 2>&1)
    status=$?
    [[ -n $out ]] && echo "$out"
    if ((status != 0)) || grep -v ': hint: ' <<<"$out" | grep -q .; then
        fail "desktop-file-validate reported errors or warnings for $2"
    fi
    ;;
metainfo)
    need appstreamcli
    appstreamcli validate --no-net --pedantic "$2" || fail "appstreamcli validate failed for $2"
    ;;
tree)
    need appstreamcli
    appstreamcli validate-tree --no-net --pedantic "$2" || fail "appstreamcli validate-tree failed for $2"
    ;;
*)
    echo "usage: validate.sh desktop FILE | metainfo FILE | tree DIR" >&2
    exit 2
    ;;
esac
finish
