#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# check_package.sh SOURCE_DIR PACKAGE_BUILD_DIR EXPECTED_LIST [HOOKED_BINARY]
# Builds the release package with tools/package.sh (a Release build with the test-only hooks off,
# kept in PACKAGE_BUILD_DIR so that later runs are incremental) and checks it: the control fields
# (dependencies computed from the shared libraries, the CJK font recommended), exactly the expected
# files, working programs, and no test hook in the window program. HOOKED_BINARY, a program built
# with the hooks, shows that the hook check can see them.
set -uo pipefail
here=$(dirname "$0")
source "$here/common.sh"
need cmake cpack dpkg-deb dpkg-shlibdeps file

source_dir=$1
build=$2
list=$3
hooked=${4:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! deb=$(bash "$source_dir/tools/package.sh" "$build" "$out/packages"); then
    fail "tools/package.sh failed"
    finish
fi
echo "package: $(basename "$deb")"

info=$(dpkg-deb -I "$deb") || fail "dpkg-deb -I failed"
echo "$info"
field() {
    dpkg-deb -f "$deb" "$1"
}
version=$(sed -n 's/^project(chengyu VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ $(field Package) == chengyu ]] || fail "Package is '$(field Package)', not chengyu"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] ||
    fail "Architecture is '$(field Architecture)'"
[[ $(field Maintainer) == "The chengyu authors" ]] || fail "Maintainer is '$(field Maintainer)'"
[[ -n $(field Section) ]] || fail "no Section"
[[ -n $(field Description) ]] || fail "no Description"
[[ $(field Recommends) == *fonts-noto-cjk* ]] || fail "Recommends lacks fonts-noto-cjk"
[[ $(field Recommends) == *qt6-translations-l10n* ]] || fail "Recommends lacks qt6-translations-l10n"
# dpkg-shlibdeps names the library packages with their minimum versions (names match literally:
# + is plain in a basic regular expression).
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    tr ',' '\n' <<<"$depends" | grep -q "^ *$lib (>= [^)]*)$" ||
        fail "Depends lacks a versioned $lib: $depends"
done

found=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort)
check_file_list "$list" "$found" "the package (under /usr)"
dpkg-deb -c "$deb" | awk '$2 != "root/root" {bad = 1} END {exit bad}' ||
    fail "the package holds files not owned by root/root"

dpkg-deb -x "$deb" "$out/root" || fail "dpkg-deb -x failed"
check_tree "$out/root/usr"

# The hooks read variables named CHENGYU_TEST_*; a release program holds none of those names.
marker=CHENGYU_TEST_
if [[ -n $hooked ]] && ! grep -q "$marker" "$hooked"; then
    fail "$hooked is built with hooks but holds no $marker name: the hook check below would see nothing"
fi
if grep -q "$marker" "$out/root/usr/bin/chengyu"; then
    fail "the packaged chengyu carries test hooks ($marker names)"
fi
finish
