#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
"""Writes skin data (the format of src/skin/skin_format.h) from a readable description.

Usage: make_skin.py [DESCRIPTION [OUTPUT]]
Defaults: tools/skin/default.txt -> resources/skin/default.skin, relative to the repository.
Records are written in the canonical order (scope, then item), so the output depends only on the
settings, not on the order of the lines.
"""

import pathlib
import re
import struct
import sys

SIGNATURE = b"CYSK"
MAJOR, MINOR = 1, 0
SCOPES = {"application": 1, "list": 2, "label": 3}
COLOUR_ITEMS = {
    "window": 1, "window-text": 2, "base": 3, "alternate-base": 4, "text": 5,
    "button": 6, "button-text": 7, "highlight": 8, "highlighted-text": 9, "link": 10,
}
FONT_ITEM = 32


def fnv1a(data: bytes) -> int:
    value = 2166136261
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def payload_of(item: str, value: str, where: str) -> tuple[int, bytes]:
    if item in COLOUR_ITEMS:
        if not re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            sys.exit(f"{where}: colour must be #RRGGBB, not {value!r}")
        return COLOUR_ITEMS[item], bytes.fromhex(value[1:])
    if item == "font":
        match = re.fullmatch(r"(\d+)\s+(\d+)\s+(.+)", value)
        if not match:
            sys.exit(f"{where}: font must be '<pixel size> <weight> <families>'")
        size, weight = int(match[1]), int(match[2])
        families = ",".join(name.strip() for name in match[3].split(",") if name.strip())
        if not 1 <= size <= 200 or not 1 <= weight <= 1000 or not families:
            sys.exit(f"{where}: font size 1..200, weight 1..1000 and a family are needed")
        return FONT_ITEM, struct.pack("<HH", size, weight) + families.encode("utf-8")
    sys.exit(f"{where}: unknown item {item!r}")


def build(text: str, source: str) -> bytes:
    records = {}
    for number, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        where = f"{source}:{number}"
        key, sep, value = line.partition("=")
        scope, dot, item = key.strip().partition(".")
        if not sep or not dot or scope not in SCOPES:
            sys.exit(f"{where}: expected <scope>.<item> = <value>")
        code, payload = payload_of(item, value.strip(), where)
        records[(SCOPES[scope], code)] = payload
    body = b"".join(struct.pack("<BBH", scope, code, len(payload)) + payload
                    for (scope, code), payload in sorted(records.items()))
    header = SIGNATURE + struct.pack("<HHIII", MAJOR, MINOR, 20 + len(body), len(records), fnv1a(body))
    return header + body


def main() -> None:
    root = pathlib.Path(__file__).resolve().parents[2]
    source = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "tools/skin/default.txt"
    target = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else root / "resources/skin/default.skin"
    target.write_bytes(build(source.read_text(encoding="utf-8"), str(source)))


if __name__ == "__main__":
    main()
