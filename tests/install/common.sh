# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Helpers shared by the install and package checks (sourced).

failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Exits with 77, which the tests declare as "skipped", when a tool is not installed.
need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed (bash tools/setup.sh installs it)"
            exit 77
        fi
    done
}

# expected_files FILE: the list without comments and blank lines, sorted.
expected_files() {
    grep -v -e '^#' -e '^$' "$1" | LC_ALL=C sort
}

# check_file_list EXPECTED_LIST ACTUAL_SORTED_TEXT WHERE
check_file_list() {
    local diff_text
    if ! diff_text=$(diff <(expected_files "$1") <(printf '%s\n' "$2")); then
        fail "$3 does not hold exactly the expected files (< expected, > found):"
        echo "$diff_text" >&2
    fi
}

# check_tree PREFIX_DIR: the installed programs work and the desktop files are consistent.
check_tree() {
    local prefix=$1 size png out
    for size in 32 48; do
        png=$prefix/share/icons/hicolor/${size}x${size}/apps/io.github.chengyu_dict.chengyu.png
        if [[ -f $png ]] && ! file -b "$png" | grep -q "PNG image data, $size x $size,"; then
            fail "$png is not a $size x $size PNG: $(file -b "$png")"
        fi
    done
    # The command-line program carries the database: it answers without the source tree.
    if ! out=$(cd / && "$prefix/bin/chengyu-cli" type yxyy); then
        fail "installed chengyu-cli type yxyy failed"
    elif ! grep -qx '一心一意' <<<"$out"; then
        fail "installed chengyu-cli type yxyy does not list 一心一意: $out"
    fi
    if [[ ! -x $prefix/bin/chengyu ]]; then
        fail "$prefix/bin/chengyu is not an executable"
    fi
}

finish() {
    if ((failures > 0)); then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
