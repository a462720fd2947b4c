#!/bin/sh
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Usage: planted_libraries.sh <wine> <objdump> <chengyu.exe> <marker DLL> <scratch folder>
# A copy of the program in a folder of its own, with the marker library placed beside it under the
# name of every library it imports that is not a known DLL, and of every library it loads at run
# time (msimg32, bcrypt, and comctl32, which the common-controls manifest redirects). Wine is told
# to prefer a library beside the program for those names, as Windows does for a name it looks up
# in the program's folder. The program starts, shows its window and closes it; the marker must not
# have run under any name (it leaves "<its path>.ran" when it does).
#
# Wine keeps no list of known DLLs: it would take kernel32 or user32 from beside the program where
# Windows never does, so those names are shown by the import listing (check_imports.sh), not here.
set -eu
wine=$1
objdump=$2
program=$3
marker=$4
folder=$5

known="advapi32 clbcatq combase comdlg32 coml2 difxapi gdi32 gdiplus imagehlp imm32 kernel32 msctf msvcrt
normaliz nsi ntdll ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32 shlwapi user32 wldap32 ws2_32"
imported=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sed 's/\.dll$//')
names="msimg32 bcrypt comctl32"
for name in $imported; do
    if ! printf '%s\n' $known $names | grep -qx "$name"; then
        names="$names $name"
    fi
done

rm -rf "$folder"
mkdir -p "$folder"
cp "$program" "$folder/"
overrides=
for name in $names; do
    cp "$marker" "$folder/$name.dll"
    overrides="$overrides${overrides:+,}$name"
done

status=0
WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}$overrides=n,b" CHENGYU_TEST_TRACE=1 CHENGYU_TEST_QUIT=esc \
    "$wine" "$folder/$(basename "$program")" 2>"$folder/trace.txt" || status=$?
ran=$(cd "$folder" && ls | sed -n 's/\.dll\.ran$//p' | tr 'A-Z' 'a-z')
if [ -n "$ran" ]; then
    echo "a library placed beside the program ran: $(echo $ran)" >&2
    exit 1
fi
if [ "$status" -ne 0 ] || ! grep -q '^shown' "$folder/trace.txt"; then
    echo "the program did not start and end normally (exit $status):" >&2
    cat "$folder/trace.txt" >&2
    exit 1
fi
echo "planted beside the program, none ran: $names"
