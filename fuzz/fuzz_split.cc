// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// splitText against the plain reference. Input: the first byte chooses the delimiter's length
// (0 to 3 bytes, taken from the input's start), the rest is the text.

#include <cstdint>
#include <cstdlib>

#include "reference.h"
#include "text/split.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t delimiterLength = std::min<std::size_t>(data[0] % 4, rest.size());
    const std::string_view delimiter = rest.substr(0, delimiterLength);
    const std::string_view text = rest.substr(delimiterLength);
    for (std::string_view d : {delimiter, std::string_view("*"), std::string_view("\r\n")}) {
        if (chengyu::splitText(text, d) != chengyu::reference::splitText(text, d)) {
            std::abort();
        }
    }
    return 0;
}
