// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The further searches' matchers on arbitrary bytes, each held against a plain reference:
// - WildcardPattern against a recursive match over the characters of pattern and name;
// - EnglishPhrase against a case-folded search that checks the bytes around every place;
// - pinyinKey against its contract (the letters of the keyword, lower case).
// Input: a pattern and a name separated at a position chosen by the first byte.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "features/extended_search.h"
#include "text/text.h"

namespace {

std::vector<std::string_view> charactersOf(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t length =
            chengyu::isLeadByte(static_cast<unsigned char>(text[p])) && p + 1 < text.size() ? 2 : 1;
        characters.push_back(text.substr(p, length));
        p += length;
    }
    return characters;
}

// Whether name[c..] fits pattern[t..], by a table filled from the ends: fits[t][c].
bool referenceFits(const std::vector<std::string_view>& pattern, const std::vector<std::string_view>& name) {
    const std::size_t tokens = pattern.size();
    const std::size_t characters = name.size();
    std::vector<std::vector<char>> fits(tokens + 1, std::vector<char>(characters + 1, 0));
    fits[tokens][characters] = 1;
    for (std::size_t t = tokens; t-- > 0;) {
        const std::string_view token = pattern[t];
        const bool any = token == "*" || token == "\xA3\xAA";
        const bool one = token == "?" || token == "\xA3\xBF";
        for (std::size_t c = characters + 1; c-- > 0;) {
            if (any) {
                // The star takes nothing, or one character more.
                fits[t][c] = fits[t + 1][c] || (c < characters && fits[t][c + 1]);
            } else {
                fits[t][c] = c < characters && (one || token == name[c]) && fits[t + 1][c + 1];
            }
        }
    }
    return fits[0][0] != 0;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool referenceFoundIn(std::string_view phrase, std::string_view english) {
    const std::size_t begin = phrase.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return false;
    }
    phrase = phrase.substr(begin, phrase.find_last_not_of(' ') - begin + 1);
    for (std::size_t p = 0; p + phrase.size() <= english.size(); ++p) {
        bool same = true;
        for (std::size_t k = 0; k < phrase.size() && same; ++k) {
            same = lower(english[p + k]) == lower(phrase[k]);
        }
        const bool before = p == 0 || !isWordByte(english[p - 1]);
        const bool after = p + phrase.size() == english.size() || !isWordByte(english[p + phrase.size()]);
        if (same && before && after) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 256) {
        return 0;
    }
    const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = data[0] % (all.size() + 1);
    const std::string_view pattern = all.substr(0, cut);
    const std::string_view name = all.substr(cut);
    using namespace chengyu;

    const std::vector<std::string_view> nameCharacters = charactersOf(name);
    if (WildcardPattern(pattern).matches(name) != referenceFits(charactersOf(pattern), nameCharacters)) {
        std::abort();
    }
    if (EnglishPhrase::isPhrase(pattern, 1) &&
        EnglishPhrase(pattern).foundIn(name) != referenceFoundIn(pattern, name)) {
        std::abort();
    }
    if (const std::optional<std::string> key = pinyinKey(pattern, 1)) {
        std::string letters;
        for (const char c : pattern) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                letters += lower(c);
            }
        }
        if (*key != letters || key->empty()) {
            std::abort();
        }
    }
    return 0;
}
