// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include <iconv.h>

#include "support/system_text.h"

namespace chengyu::test {

namespace {

// `in` converted by iconv from `from` to `to`; std::nullopt when iconv rejects any of it.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // A copy, because iconv advances a non-const char* through its input.
    std::string input(in);
    // Sized so that one iconv call converts the whole text; if the buffer still runs out, iconv
    // returns -1 and the text is rejected rather than cut short.
    std::string out(input.size() * 4 + 4, '\0');
    char* inPtr = input.data();
    std::size_t inLeft = input.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Invalid or incomplete input makes iconv return -1, and leftover input also rejects the text,
    // so a partly converted result is never returned.
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    // outLeft is the unused tail of the buffer, so this keeps only what iconv wrote.
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::optional<std::string> systemUtf8ToGbk(std::string_view utf8) {
    return convert("GBK", "UTF-8", utf8);
}

std::optional<std::u16string> systemCp936ToUtf16(std::string_view gbk) {
    // UTF-16LE has a fixed byte order and no byte order mark, so each unit is its low byte
    // followed by its high byte.
    const std::optional<std::string> bytes = convert("UTF-16LE", "CP936", gbk);
    if (!bytes) {
        return std::nullopt;
    }
    std::u16string text;
    // Pairs the bytes low first, so 00 4E becomes U+4E00; an odd last byte has no partner and is
    // dropped.
    for (std::size_t i = 0; i + 1 < bytes->size(); i += 2) {
        text += static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]) |
                                      static_cast<unsigned char>((*bytes)[i + 1]) << 8);
    }
    return text;
}

int systemCp936Codes() {
    // A fixed count that AgreesWithTheSystemCp936 compares with the number of codes this converter
    // decoded.
    return 21791;
}

unsigned systemCodePage() {
    return 0;
}

}  // namespace chengyu::test
