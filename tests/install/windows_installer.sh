#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# windows_installer.sh SOURCE_DIR WINE EXPECTED_LIST SESSION_PROGRAM [HOOKED_PROGRAM]
# Builds the Windows installer and the zip with tools/package-windows.sh (the windows-release
# preset: test hooks off), then, in the Wine prefix of the test run ($WINEPREFIX, with its X display
# $DISPLAY: tools/test-windows.sh sets up both): installs silently into a fresh folder; checks the
# files, the licences, the Start-menu shortcuts and the uninstall entry; runs the installed
# companion, and a sitting with the installed window program driven by SESSION_PROGRAM
# (installed_session_win32.cc); checks that the zip holds the same files; uninstalls silently and
# checks that the folder, the shortcuts and the registry entries are gone; in between, installs
# again over the install, as an upgrade does. HOOKED_PROGRAM, a chengyu.exe built with the test
# hooks, shows that the check for hooks can see them.
set -uo pipefail
here=$(dirname "$0")
source "$here/common.sh"
need cmake cpack makensis file strings iconv

source_dir=$1
wine=$2
list=$3
session=$4
hooked=${5:-}
if [[ -z ${WINEPREFIX:-} || -z ${DISPLAY:-} || ! -x $wine ]]; then
    echo "skipped: needs Wine, a private WINEPREFIX and an X display (bash tools/test-windows.sh sets them up)"
    exit 77
fi
version=$(sed -n 's/^project(chengyu VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
scratch=$(mktemp -d)
drive_c=$WINEPREFIX/drive_c
# A folder name of this run only, without spaces: NSIS takes /D= unquoted, to the end of the line.
name=chengyu-install-test-$$
folder_win="C:\\$name\\chengyu"
folder=$drive_c/$name/chengyu
trap 'rm -rf "$scratch" "${drive_c:?}/$name" "$drive_c/$name.reg"' EXIT

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\chengyu'
vendor_key='HKLM\Software\The chengyu authors'
menus=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/成语词典"
    "$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/成语词典")

wine_run() {
    "$wine" "$@" </dev/null
}
key_exists() {
    wine_run reg query "$1" >/dev/null 2>&1
}
# without_bom_cr FILE: the text of a Windows text file as the sources hold it.
without_bom_cr() {
    sed '1s/^\xEF\xBB\xBF//' "$1" | tr -d '\r'
}

for menu in "${menus[@]}"; do
    [[ ! -e $menu ]] || fail "the prefix already holds $menu before the install"
done
key_exists "$uninstall_key" && fail "the prefix already holds $uninstall_key before the install"

if ! made=$(bash "$source_dir/tools/package-windows.sh" "$scratch/packages"); then
    fail "tools/package-windows.sh failed"
    finish
fi
installer=$(sed -n 1p <<<"$made")
zip=$(sed -n 2p <<<"$made")
echo "installer: $(basename "$installer"), zip: $(basename "$zip")"
[[ $(basename "$installer") == "chengyu-$version-win64.exe" ]] || fail "installer named $(basename "$installer")"
file -b "$installer" | grep -q '^PE32+ executable (GUI) x86-64' ||
    fail "the installer is not a 64-bit Windows program: $(file -b "$installer")"

# Install.
if ! wine_run "$installer" /S "/D=$folder_win"; then
    fail "the silent install failed"
    finish
fi
found=$(cd "$folder" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
check_file_list "$list" "$found" "the install folder $folder_win"
[[ $(without_bom_cr "$folder/LICENSE.txt") == "$(cat "$source_dir/LICENSE")" ]] ||
    fail "LICENSE.txt is not the program's licence"
[[ $(without_bom_cr "$folder/LICENSE-database.txt") == "$(cat "$source_dir/resources/idioms.txt.LICENSE")" ]] ||
    fail "LICENSE-database.txt is not the database's licence notice"
grep -q $'\r$' "$folder/LICENSE.txt" || fail "LICENSE.txt has no CR LF line ends"

# The shortcuts, in the start menu of every user (the installer runs as an administrator); a
# shortcut holds its target's path as plain text.
menu=${menus[0]}
shortcut_target() {
    [[ -f $1 ]] && strings -n 6 "$1" | grep -Fxq "$2"
}
if [[ -f $folder/chengyu.exe ]]; then
    shortcut_target "$menu/成语词典.lnk" "$folder_win\\chengyu.exe" ||
        fail "no shortcut 成语词典 to $folder_win\\chengyu.exe in $menu"
fi
shortcut_target "$menu/Uninstall.lnk" "$folder_win\\Uninstall.exe" ||
    fail "no shortcut Uninstall to $folder_win\\Uninstall.exe in $menu"

# The uninstall entry, read through an export (UTF-16) so that its Chinese name comes out whole.
if wine_run reg export "$uninstall_key" "C:\\$name.reg" /y >/dev/null 2>&1; then
    entry=$(iconv -f UTF-16 -t UTF-8 "$drive_c/$name.reg" | tr -d '\r')
    escaped=${folder_win//\\/\\\\}
    for line in '"DisplayName"="成语词典 (chengyu)"' "\"DisplayVersion\"=\"$version\"" \
        '"Publisher"="The chengyu authors"' "\"UninstallString\"=\"\\\"$escaped\\\\Uninstall.exe\\\"\""; do
        grep -Fxq "$line" <<<"$entry" || fail "the uninstall entry lacks $line: $entry"
    done
    if [[ -f $folder/chengyu.exe ]]; then
        grep -Fxq "\"DisplayIcon\"=\"$escaped\\\\chengyu.exe\"" <<<"$entry" ||
            fail "the uninstall entry's icon is not chengyu.exe: $entry"
    fi
else
    fail "no uninstall entry $uninstall_key"
fi

# The installed companion answers from the database it carries, away from the source tree.
expected=$'一心一德\n一心一腹\n一心一计\n一心一力\n一心一路\n一心一意\n'
if ! (cd / && wine_run "$folder/chengyu-cli.exe" type 一心一 >"$scratch/answer"); then
    fail "the installed chengyu-cli.exe type 一心一 failed"
elif ! cmp -s "$scratch/answer" <(printf '%s' "$expected"); then
    fail "the installed chengyu-cli.exe type 一心一 wrote: $(od -c "$scratch/answer" | head -5)"
fi

# The installed window program, in a sitting of typing, showing, chaining, clearing and closing.
if [[ -f $folder/chengyu.exe ]]; then
    wine_run "$session" "$folder_win\\chengyu.exe" || fail "the sitting with the installed chengyu.exe failed"
fi

# A release build carries no test hook: the hooks read variables named CHENGYU_TEST_*.
if [[ -n $hooked ]] && ! grep -q CHENGYU_TEST_ "$hooked"; then
    fail "$hooked is built with hooks but holds no CHENGYU_TEST_ name: the check below would see nothing"
fi
for program in "$folder"/*.exe; do
    if grep -q CHENGYU_TEST_ "$program"; then
        fail "the installed $(basename "$program") carries test hooks"
    fi
done

# The zip: one folder with the installed files (the uninstaller aside), byte for byte.
top=chengyu-$version-win64
mkdir -p "$scratch/zip"
if (cd "$scratch/zip" && cmake -E tar xf "$zip"); then
    in_zip=$(cd "$scratch/zip" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    expected_zip=$(grep -vx Uninstall.exe <<<"$found" | sed "s|^|$top/|")
    [[ $in_zip == "$expected_zip" ]] ||
        fail "the zip holds (< expected, > found): $(diff <(echo "$expected_zip") <(echo "$in_zip"))"
    for file in $(grep -vx Uninstall.exe <<<"$found"); do
        cmp -s "$scratch/zip/$top/$file" "$folder/$file" || fail "$file differs between the zip and the install"
    done
else
    fail "cannot extract $zip"
fi

# Installing again over the install, as an upgrade does (the installer first runs the installed
# version's uninstaller), leaves the same files, shortcuts and entry.
if wine_run "$installer" /S "/D=$folder_win"; then
    again=$(cd "$folder" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    [[ $again == "$found" ]] || fail "installing again leaves other files: $again"
    shortcut_target "$menu/Uninstall.lnk" "$folder_win\\Uninstall.exe" || fail "installing again loses a shortcut"
    if [[ -f $folder/chengyu.exe ]]; then
        shortcut_target "$menu/成语词典.lnk" "$folder_win\\chengyu.exe" || fail "installing again loses a shortcut"
    fi
    key_exists "$uninstall_key" || fail "installing again loses the uninstall entry"
else
    fail "installing again over the install failed"
fi

# Uninstall. The uninstaller copies itself to the temporary folder and goes on from there once the
# started one has ended: wait for its last steps (the shortcuts go after the folder and the keys).
if ! wine_run "$folder/Uninstall.exe" /S; then
    fail "the silent uninstall failed"
    finish
fi
deadline=$((SECONDS + 60))
while [[ -e $folder || -e ${menus[0]} || -e ${menus[1]} ]] && ((SECONDS < deadline)); do
    sleep 0.2
done
[[ ! -e $folder ]] || fail "the uninstall left $folder_win: $(cd "$folder" && ls -A)"
for menu in "${menus[@]}"; do
    [[ ! -e $menu ]] || fail "the uninstall left $menu"
done
key_exists "$uninstall_key" && fail "the uninstall left $uninstall_key"
key_exists "$vendor_key" && fail "the uninstall left $vendor_key"
finish
