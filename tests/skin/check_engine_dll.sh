#!/bin/sh
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
# Usage: check_engine_dll.sh <objdump> <SkinEngine.dll>
# The engine exports exactly one function, SkinAttachResource, by that plain name (no decoration, no
# ordinal only), and imports nothing but libraries of the system: no runtime DLL beside it.
set -eu
objdump=$1
dll=$2
headers=$("$objdump" -p "$dll")

exports=$(printf '%s\n' "$headers" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p')
if [ "$exports" != "SkinAttachResource" ]; then
    echo "exports: '$exports', want exactly SkinAttachResource" >&2
    exit 1
fi

imports=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
for dll_name in $imports; do
    case $dll_name in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | msvcrt.dll | advapi32.dll) ;;
        *)
            echo "imports $dll_name, which is not a library of the system" >&2
            exit 1
            ;;
    esac
done
echo "exports SkinAttachResource; imports $(echo $imports)"
