#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT
"""Generates src/text/gbk_table.inc, the GBK (Windows code page 936) double-byte table.

How the committed table was made (Debian 12, glibc 2.36, Python 3.11):

    python3 tools/gen_gbk_table.py > src/text/gbk_table.inc

The build never runs this script; rerun it only to regenerate the table.

The table has one UTF-16 code unit for every lead byte 0x81..0xFE and every byte 0x40..0xFF after it,
(0xFE - 0x81 + 1) * 192 = 24192 entries, row by row: entry (lead - 0x81) * 192 + (trail - 0x40).
Trail bytes 0x7F and 0xFF do not make a character and hold 0. Every other code has a character:

1. Standard GBK: what glibc iconv's "CP936" converter gives (21791 codes). glibc's "GBK" and
   Python's "cp936" codec give the same table (checked below). Like Windows it maps A1A4 to U+00B7
   (middle dot) and A1AA to U+2014 (em dash).
2. The three user-defined areas, to the Private Use Area as Windows does, row by row:
       AAA1..AFFE -> U+E000..U+E233   (trail A1..FE, 94 a row)
       F8A1..FEFE -> U+E234..U+E4C5   (trail A1..FE, 94 a row)
       A140..A7A0 -> U+E4C6..U+E765   (trail 40..7E and 80..A0, 96 a row)
3. The 255 remaining codes that iconv rejects (A2AB.., A6D9.., A8BC.., A989.., FE50..FEA0, ...):
   in byte order to U+E766..U+E864, one after another. These are the PUA code points GB18030-2000
   (and Windows' cp936 table) give them; the script checks that against iconv's "GB18030" and
   Python's "gb18030" wherever those give a PUA character. (Newer GB18030 editions give some of
   them real characters such as U+20AC for A2E3, U+FE10 for A6D9 or U+2E81 for FE50; the program
   keeps the PUA values so that U+20AC stays the single byte 0x80 and every code round-trips.)

The mapping is one-to-one: no two codes share a character, none is a surrogate, and none of the
PUA values collides with a standard GBK character.
"""

import ctypes
import ctypes.util
import sys

LEADS = range(0x81, 0xFF)
TRAILS = [t for t in range(0x40, 0x100) if t not in (0x7F, 0xFF)]

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
_ICONV_ERROR = ctypes.c_size_t(-1).value


def iconv_decoder(encoding):
    """A function that decodes one byte string with glibc iconv, or returns None when iconv rejects it."""
    cd = _libc.iconv_open(b"UTF-32LE", encoding.encode())
    if cd == _ICONV_ERROR or cd is None:
        sys.exit(f"iconv does not know {encoding}")

    def decode(data):
        _libc.iconv(cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(32)
        inptr = ctypes.c_void_p(ctypes.addressof(inbuf))
        inleft = ctypes.c_size_t(len(data))
        outptr = ctypes.c_void_p(ctypes.addressof(outbuf))
        outleft = ctypes.c_size_t(32)
        result = _libc.iconv(cd, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr),
                             ctypes.byref(outleft))
        if result == _ICONV_ERROR or inleft.value != 0:
            return None
        # Flush any pending state; a complete double-byte code leaves none.
        if _libc.iconv(cd, None, None, ctypes.byref(outptr), ctypes.byref(outleft)) == _ICONV_ERROR:
            return None
        return outbuf.raw[: 32 - outleft.value].decode("utf-32-le")

    return decode


def user_defined(lead, trail):
    """The PUA character of a user-defined code, or None."""
    if 0xAA <= lead <= 0xAF and trail >= 0xA1:
        return 0xE000 + (lead - 0xAA) * 94 + (trail - 0xA1)
    if 0xF8 <= lead <= 0xFE and trail >= 0xA1:
        return 0xE234 + (lead - 0xF8) * 94 + (trail - 0xA1)
    if 0xA1 <= lead <= 0xA7 and trail <= 0xA0:
        return 0xE4C6 + (lead - 0xA1) * 96 + (trail - 0x40 if trail < 0x7F else trail - 0x41)
    return None


def is_pua(u):
    return 0xE000 <= u <= 0xF8FF


def python_decode(data, encoding):
    try:
        return data.decode(encoding)
    except UnicodeDecodeError:
        return None


def main():
    cp936 = iconv_decoder("CP936")
    gbk = iconv_decoder("GBK")
    gb18030 = iconv_decoder("GB18030")

    table = {}
    rest = []
    counts = {"standard": 0, "user": 0, "rest": 0}
    for lead in LEADS:
        for trail in TRAILS:
            code = bytes((lead, trail))
            text = cp936(code)
            if text != gbk(code) or text != python_decode(code, "cp936"):
                sys.exit(f"{code.hex()}: iconv CP936, iconv GBK and Python cp936 disagree")
            if text is not None:
                if len(text) != 1 or ord(text) > 0xFFFF or is_pua(ord(text)):
                    sys.exit(f"{code.hex()}: unexpected standard character {text!r}")
                if user_defined(lead, trail) is not None:
                    sys.exit(f"{code.hex()}: standard character inside a user-defined area")
                table[(lead, trail)] = ord(text)
                counts["standard"] += 1
            elif user_defined(lead, trail) is not None:
                table[(lead, trail)] = user_defined(lead, trail)
                counts["user"] += 1
            else:
                rest.append((lead, trail))

    for index, (lead, trail) in enumerate(rest):
        u = 0xE766 + index
        code = bytes((lead, trail))
        for name, other in (("iconv GB18030", gb18030(code)), ("Python gb18030", python_decode(code, "gb18030"))):
            if other is not None and len(other) == 1 and is_pua(ord(other)) and ord(other) != u:
                sys.exit(f"{code.hex()}: {name} gives U+{ord(other):04X}, the table U+{u:04X}")
        table[(lead, trail)] = u
        counts["rest"] += 1
    # The user areas must also agree with GB18030's PUA assignment.
    for (lead, trail), u in table.items():
        if user_defined(lead, trail) is not None:
            other = gb18030(bytes((lead, trail)))
            if other is None or ord(other) != u:
                sys.exit(f"{bytes((lead, trail)).hex()}: GB18030 disagrees on the user-defined area")

    values = list(table.values())
    if len(set(values)) != len(values):
        sys.exit("two codes share a character")
    if any(0xD800 <= u <= 0xDFFF or u < 0x80 or u in (0x20AC, 0xF8F5, 0xFFFD) for u in values):
        sys.exit("a code maps to a surrogate, ASCII, U+20AC, U+F8F5 or U+FFFD")
    if counts != {"standard": 21791, "user": 1894, "rest": 255}:
        sys.exit(f"unexpected counts {counts}")

    out = sys.stdout
    out.write("// SPDX-FileCopyrightText: 2026 The chengyu authors\n")
    out.write("// SPDX-License-Identifier: MIT\n")
    out.write("// Generated by tools/gen_gbk_table.py from glibc iconv CP936; do not edit.\n")
    out.write("// GBK double-byte code -> UTF-16: entry (lead - 0x81) * 192 + (trail - 0x40); 0 = no character.\n")
    out.write(f"// {counts['standard']} standard codes, {counts['user']} user-defined, "
              f"{counts['rest']} other codes in U+E766..U+{0xE766 + counts['rest'] - 1:04X}.\n")
    out.write("// clang-format off\n")
    for lead in LEADS:
        row = [table.get((lead, trail), 0) for trail in range(0x40, 0x100)]
        out.write(f"// lead 0x{lead:02X}\n")
        for start in range(0, 192, 12):
            out.write(",".join(f"0x{u:04X}" for u in row[start:start + 12]) + ",\n")
    out.write("// clang-format on\n")


if __name__ == "__main__":
    main()
