#!/bin/sh
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Usage: check_imports.sh <objdump> <program or DLL> [<further allowed DLL>...]
# The file imports at load time (and delay-loads) only libraries that Windows always takes from
# System32: the known DLLs, which the loader maps from its own section of them and never looks for
# beside the program. Any other name would be looked for in the program's folder first, so a file of
# that name placed there (a Downloads folder, an unpacked zip) would run before the program does.
# Further names are allowed for one file only where the caller says why (comctl32 through the
# common-controls manifest).
set -eu
objdump=$1
file=$2
shift 2
# The KnownDLLs of Windows 10 and 11 (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs),
# and ntdll, which is always the system's.
known="advapi32.dll clbcatq.dll combase.dll comdlg32.dll coml2.dll difxapi.dll gdi32.dll gdiplus.dll
imagehlp.dll imm32.dll kernel32.dll msctf.dll msvcrt.dll normaliz.dll nsi.dll ntdll.dll ole32.dll
oleaut32.dll psapi.dll rpcrt4.dll sechost.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll
wldap32.dll ws2_32.dll"
allowed=$(printf '%s\n' $known "$@" | tr 'A-Z' 'a-z')

headers=$("$objdump" -p "$file")
imports=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
if [ -z "$imports" ]; then
    echo "$file: no import table found" >&2
    exit 1
fi
status=0
for name in $imports; do
    if ! printf '%s\n' "$allowed" | grep -qx "$name"; then
        echo "$file imports $name at load time, which Windows looks for beside the program first" >&2
        status=1
    fi
done
echo "$(basename "$file") imports: $(echo $imports)"
exit $status
