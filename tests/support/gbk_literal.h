// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// Tests write their Chinese literals in UTF-8 and turn them into GBK with the system's converter,
// which is independent of the program's own code page tables.

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace chengyu::testdata {

inline std::string gbk(std::string_view utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no GBK converter");
    }
    std::string in(utf8);
    std::string out(in.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("not representable in GBK: " + in);
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace chengyu::testdata
