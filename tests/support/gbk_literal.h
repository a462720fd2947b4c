// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// Tests write their Chinese literals in UTF-8 and turn them into GBK with the system's converter,
// which is independent of the program's own code page tables.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/system_text.h"

namespace chengyu::testdata {

inline std::string gbk(std::string_view utf8) {
    std::optional<std::string> text = test::systemUtf8ToGbk(utf8);
    if (!text) {
        throw std::runtime_error("not representable in GBK: " + std::string(utf8));
    }
    return *std::move(text);
}

}  // namespace chengyu::testdata
