// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/system_text.h"

namespace chengyu {
namespace {

// Every double-byte code: lead 0x81..0xFE, trail 0x40..0x7E or 0x80..0xFE.
std::vector<std::string> allDoubleByteCodes() {
    std::vector<std::string> codes;
    // 126 lead bytes times 190 trail bytes (0x40..0xFE minus 0x7F) gives 23940 codes, in
    // lead-then-trail order.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F) {
                codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
    }
    return codes;
}

// Uppercase hex with no separators, so failures show bytes readably; "\xD2\xBB" becomes "D2BB".
std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// Each UTF-16 unit written as "U+" followed by its high and then its low byte; u"一" becomes
// "U+4E00 ".
std::string units(std::u16string_view text) {
    std::string out;
    for (char16_t u : text) {
        out += "U+" + hex(std::string{static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)}) + " ";
    }
    return out;
}

// One decoding case: the GBK input together with the UTF-16 and UTF-8 it must decode to.
struct DecodeCase {
    const char* name;
    std::string gbk;
    std::u16string utf16;
    std::string utf8;
};

// googletest finds this overload by argument-dependent lookup and uses it to print a case in its
// output, here as its name only.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ToUtf16AndUtf8) {
    const DecodeCase& c = GetParam();
    // Comparing the readable forms makes a failure show code points rather than raw units.
    EXPECT_EQ(units(gbkToUtf16(c.gbk)), units(c.utf16)) << c.name;
    EXPECT_EQ(hex(gbkToUtf8(c.gbk)), hex(c.utf8)) << c.name;
}

// Covers ASCII, embedded NULs, double-byte codes, 0x80 and 0xFF as single bytes, the private-use
// ranges and cut characters. A lead byte without a valid trail becomes U+FFFD and the next byte is
// then read on its own, so "\xB0\x3F\xB0\xA1" gives U+FFFD, "?" and then 啊.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decode,
    ::testing::Values(
        DecodeCase{"empty", "", u"", ""}, DecodeCase{"ascii", "Ab1 *\r\n~", u"Ab1 *\r\n~", "Ab1 *\r\n~"},
        DecodeCase{"nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        DecodeCase{"yi D2BB", "\xD2\xBB", u"\u4E00", "一"}, DecodeCase{"xin D0C4", "\xD0\xC4", u"心", "心"},
        DecodeCase{"yixin", "\xD2\xBB\xD0\xC4", u"一心", "一心"},
        DecodeCase{"lenticular bracket A1BE", "\xA1\xBE", u"\u3010", "【"},
        DecodeCase{"fullwidth tilde A1AB", "\xA1\xAB", u"\uFF5E", "～"},
        DecodeCase{"arrow A1FA", "\xA1\xFA", u"\u2192", "→"},
        DecodeCase{"ideographic space A1A1", "\xA1\xA1", u"\u3000", "\u3000"},
        DecodeCase{"a macron A8A1", "\xA8\xA1", u"\u0101", "ā"},
        DecodeCase{"middle dot A1A4", "\xA1\xA4", u"\u00B7", "·"},
        DecodeCase{"em dash A1AA", "\xA1\xAA", u"\u2014", "—"},
        DecodeCase{"horizontal bar A844", "\xA8\x44", u"\u2015", "―"},
        DecodeCase{"first code 8140", "\x81\x40", u"\u4E02", "丂"},
        DecodeCase{"trail 80 8180", "\x81\x80", u"\u4E90", "亐"},
        DecodeCase{"euro 80", "\x80", u"\u20AC", "€"}, DecodeCase{"byte FF", "\xFF", u"\uF8F5", "\uF8F5"},
        DecodeCase{"euro between ascii", "a\x80z", u"a€z", "a€z"},
        DecodeCase{"user area AAA1", "\xAA\xA1", u"\uE000", "\uE000"},
        DecodeCase{"user area AFFE", "\xAF\xFE", u"\uE233", "\uE233"},
        DecodeCase{"user area F8A1", "\xF8\xA1", u"\uE234", "\uE234"},
        DecodeCase{"user area FEFE", "\xFE\xFE", u"\uE4C5", "\uE4C5"},
        DecodeCase{"user area A140", "\xA1\x40", u"\uE4C6", "\uE4C6"},
        DecodeCase{"user area A3 80", "\xA3\x80", u"\uE5C5", "\uE5C5"},
        DecodeCase{"user area A7A0", "\xA7\xA0", u"\uE765", "\uE765"},
        DecodeCase{"empty code A2AB", "\xA2\xAB", u"\uE766", "\uE766"},
        DecodeCase{"empty code A2E3", "\xA2\xE3", u"\uE76C", "\uE76C"},
        DecodeCase{"empty code A6D9", "\xA6\xD9", u"\uE78D", "\uE78D"},
        DecodeCase{"empty code FE50", "\xFE\x50", u"\uE815", "\uE815"},
        DecodeCase{"empty code FEA0", "\xFE\xA0", u"\uE864", "\uE864"},
        DecodeCase{"lone lead at end", "a\xD2", u"a\uFFFD", "a\uFFFD"},
        DecodeCase{"only a lead", "\x81", u"\uFFFD", "\uFFFD"},
        DecodeCase{"cut character", "\xD2\xBB\xD0", u"一\uFFFD", "一\uFFFD"},
        DecodeCase{"lead before star", "\xD2*x", u"\uFFFD*x", "\uFFFD*x"},
        DecodeCase{"lead before CR LF", "\xD2\r\n", u"\uFFFD\r\n", "\uFFFD\r\n"},
        DecodeCase{"lead before NUL", std::string("\xD2\0", 2), std::u16string(u"\uFFFD\0", 2),
                   std::string("\xEF\xBF\xBD\0", 4)},
        DecodeCase{"lead before 3F", "\xFE?", u"\uFFFD?", "\uFFFD?"},
        DecodeCase{"lead before 7F", "\xB0\x7F", u"\uFFFD\x7F", "\uFFFD\x7F"},
        DecodeCase{"lead before FF", "\xB0\xFF", u"\uFFFD\uF8F5", "\uFFFD\uF8F5"},
        DecodeCase{"lead before 3F then a code", "\xB0\x3F\xB0\xA1", u"\uFFFD?啊", "\uFFFD?啊"},
        DecodeCase{"code then lone lead", "\xB0\xB0\xA1", u"\u978D\uFFFD", "鞍\uFFFD"},
        DecodeCase{"two bytes 80", "\x80\x80", u"€€", "€€"}));

// One encoding case: the UTF-16 input and the GBK bytes it must encode to.
struct EncodeCase {
    const char* name;
    std::u16string utf16;
    std::string gbk;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, FromUtf16) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(hex(utf16ToGbk(c.utf16)), hex(c.gbk)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Encode,
    ::testing::Values(
        EncodeCase{"empty", u"", ""}, EncodeCase{"ascii", u"Ab1 *\r\n?", "Ab1 *\r\n?"},
        EncodeCase{"nul", std::u16string(u"\0a", 2), std::string("\0a", 2)},
        EncodeCase{"idiom", u"一心一意", "\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2"},
        EncodeCase{"euro", u"€", "\x80"}, EncodeCase{"F8F5", u"\uF8F5", "\xFF"},
        EncodeCase{"ideographic space", u"\u3000", "\xA1\xA1"},
        EncodeCase{"middle dot", u"\u00B7", "\xA1\xA4"}, EncodeCase{"em dash", u"\u2014", "\xA1\xAA"},
        EncodeCase{"horizontal bar", u"\u2015", "\xA8\x44"}, EncodeCase{"PUA E000", u"\uE000", "\xAA\xA1"},
        EncodeCase{"PUA E5C5", u"\uE5C5", "\xA3\x80"}, EncodeCase{"PUA E234", u"\uE234", "\xF8\xA1"},
        EncodeCase{"PUA E864", u"\uE864", "\xFE\xA0"}, EncodeCase{"PUA E865 has no code", u"\uE865", "?"},
        EncodeCase{"c cedilla has no code", u"\u00E7", "?"},
        EncodeCase{"thai has no code", u"a\u0E01b", "a?b"},
        EncodeCase{"replacement char has no code", u"\uFFFD", "?"},
        EncodeCase{"emoji gives one ?", u"\U0001F600", "?"},
        EncodeCase{"CJK extension B gives one ?", u"\U00020087x", "?x"},
        EncodeCase{"lone high surrogate",
                   u"a\xD83D"
                   u"b",
                   "a?b"},
        EncodeCase{"lone low surrogate",
                   u"a\xDE00"
                   u"b",
                   "a?b"},
        EncodeCase{"high surrogate at end", u"\x4E00\xD83D", "\xD2\xBB?"},
        EncodeCase{"two high surrogates then low", u"\xD83D\xD83D\xDE00", "??"},
        EncodeCase{"low then high", u"\xDE00\xD83D", "??"}));

TEST(GbkCodec, EveryDoubleByteCodeRoundTrips) {
    // Unit values already produced, which shows that no two codes decode to the same character.
    std::set<char16_t> seen;
    std::string all;
    for (const std::string& code : allDoubleByteCodes()) {
        const std::u16string text = gbkToUtf16(code);
        // Each code must decode to exactly one unit that is neither a replacement, a surrogate nor
        // ASCII.
        ASSERT_EQ(text.size(), 1u) << hex(code);
        EXPECT_NE(text[0], u'\uFFFD') << hex(code);
        EXPECT_FALSE(text[0] >= 0xD800 && text[0] <= 0xDFFF) << hex(code);
        EXPECT_GE(text[0], 0x80) << hex(code);
        EXPECT_TRUE(seen.insert(text[0]).second) << hex(code) << " shares its character";
        EXPECT_EQ(hex(utf16ToGbk(text)), hex(code));
        const std::string utf8 = gbkToUtf8(code);
        // Set to true in advance, so the test fails unless utf8ToGbk clears the flag.
        bool lost = true;
        const std::optional<std::string> back = utf8ToGbk(utf8, &lost);
        ASSERT_TRUE(back.has_value()) << hex(code);
        EXPECT_EQ(hex(*back), hex(code));
        EXPECT_FALSE(lost);
        all += code;
    }
    EXPECT_EQ(seen.size(), 23940u);
    // The same, as one text: characters never merge across code boundaries.
    EXPECT_EQ(utf16ToGbk(gbkToUtf16(all)), all);
    EXPECT_EQ(utf8ToGbk(gbkToUtf8(all)), all);
}

TEST(GbkCodec, SingleBytesRoundTrip) {
    // Every byte below 0x80 must decode to the unit of the same value and encode back unchanged.
    for (int b = 0; b < 0x80; ++b) {
        const std::string text(1, static_cast<char>(b));
        EXPECT_EQ(gbkToUtf16(text), std::u16string(1, static_cast<char16_t>(b)));
        EXPECT_EQ(utf16ToGbk(gbkToUtf16(text)), text);
        EXPECT_EQ(utf8ToGbk(gbkToUtf8(text)), text);
    }
    // 0x80 and 0xFF must round-trip alone and side by side; "\x80\xFF" must come back as two
    // single bytes, not be read as one double-byte code.
    for (const char* text : {"\x80", "\xFF", "\x80\xFF", "\xFF\x80"}) {
        EXPECT_EQ(hex(utf16ToGbk(gbkToUtf16(text))), hex(text));
        EXPECT_EQ(utf8ToGbk(gbkToUtf8(text)), std::string(text));
    }
}

// Encoding is the inverse of decoding over the whole BMP: a character with a code decodes back to itself.
TEST(GbkCodec, EncodingIsTheInverseOfDecoding) {
    int represented = 0;
    // Walks the whole BMP except the surrogate range, which holds no characters on its own.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::u16string text(1, static_cast<char16_t>(c));
        const std::string gbk = utf16ToGbk(text);
        // A "?" result means the character has no code, except for "?" itself, whose code is that
        // byte.
        if (c != u'?' && gbk == "?") {
            continue;
        }
        ++represented;
        EXPECT_EQ(gbkToUtf16(gbk), text) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    // 128 + 23940 + 2 = 24070 characters have a code.
    EXPECT_EQ(represented, 0x80 + 23940 + 2);  // ASCII, the double-byte codes, 0x80 and 0xFF
}

// The committed table agrees with the system's converter (iconv's CP936, or Windows' code page 936)
// on every code it knows.
TEST(GbkCodec, AgreesWithTheSystemCp936) {
    int known = 0;
    for (const std::string& code : allDoubleByteCodes()) {
        // Asks the system converter, which shares no tables with the code under test.
        const std::optional<std::u16string> system = test::systemCp936ToUtf16(code);
        if (!system) {
            // The converter rejects it: it must be one of the private-use characters.
            const char16_t u = gbkToUtf16(code)[0];
            EXPECT_TRUE(u >= 0xE000 && u <= 0xE864) << hex(code);
            continue;
        }
        // The system must also give exactly one unit for a two-byte code.
        ASSERT_EQ(system->size(), 1u) << hex(code);
        EXPECT_EQ(units(gbkToUtf16(code)), units(*system)) << hex(code);
        ++known;
    }
    // On Windows the count is 23940, so there every double-byte code must convert and match.
    EXPECT_EQ(known, test::systemCp936Codes());
}

// Random bytes: decoding never fails, yields at most one unit per byte, and re-encoding gives the
// input back whenever the input was made of whole characters.
TEST(GbkCodec, RandomBytes) {
    // A fixed seed makes every run use the same inputs.
    std::mt19937 random(936);
    std::uniform_int_distribution<int> byte(0, 255);
    // Lengths from 0 to 40, so empty text is tried too.
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            text += static_cast<char>(byte(random));
        }
        const std::u16string utf16 = gbkToUtf16(text);
        // A double-byte code gives one unit and every other byte gives one, so there are never
        // more units than bytes.
        EXPECT_LE(utf16.size(), text.size());
        const std::string utf8 = gbkToUtf8(text);
        // The UTF-8 path and the UTF-16 path must give the same GBK bytes.
        EXPECT_EQ(utf8ToGbk(utf8), utf16ToGbk(utf16));
        // Only inputs without U+FFFD are compared, since a replacement cannot be turned back into
        // the bytes it replaced.
        if (utf16.find(u'\uFFFD') == std::u16string::npos) {
            EXPECT_EQ(hex(utf16ToGbk(utf16)), hex(text));
        }
    }
}

// gbk is std::nullopt when the input is not valid UTF-8; unrepresentable says whether the lost
// flag must come back true.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::optional<std::string> gbk;
    bool unrepresentable;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class FromUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(FromUtf8, ToGbk) {
    const Utf8Case& c = GetParam();
    // Starts at the opposite of the expected value, so a function that never writes the flag fails
    // the check.
    bool lost = !c.unrepresentable;  // must be overwritten
    const std::optional<std::string> gbk = utf8ToGbk(c.utf8, &lost);
    ASSERT_EQ(gbk.has_value(), c.gbk.has_value()) << c.name;
    if (gbk) {
        EXPECT_EQ(hex(*gbk), hex(*c.gbk)) << c.name;
    }
    EXPECT_EQ(lost, c.unrepresentable) << c.name;
    // The call without a flag must give the same result.
    EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.name << " (without flag)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FromUtf8,
    ::testing::Values(
        Utf8Case{"empty", "", "", false}, Utf8Case{"ascii", "a*\r\n", "a*\r\n", false},
        Utf8Case{"idiom", "一心一意", "\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2", false},
        Utf8Case{"bracket tilde arrow", "【～→", "\xA1\xBE\xA1\xAB\xA1\xFA", false},
        Utf8Case{"euro", "€", "\x80", false}, Utf8Case{"a macron", "ā", "\xA8\xA1", false},
        Utf8Case{"thai", "x\u0E01y", "x?y", true}, Utf8Case{"c cedilla", "ç", "?", true},
        Utf8Case{"emoji", "\xF0\x9F\x98\x80!", "?!", true},
        Utf8Case{"U+10FFFF", "\xF4\x8F\xBF\xBF", "?", true}, Utf8Case{"U+FFFF", "\xEF\xBF\xBF", "?", true},
        Utf8Case{"stray continuation", "a\x80", std::nullopt, false},
        Utf8Case{"overlong slash C0AF", "\xC0\xAF", std::nullopt, false},
        Utf8Case{"overlong C1BF", "\xC1\xBF", std::nullopt, false},
        Utf8Case{"overlong E0 80 AF", "\xE0\x80\xAF", std::nullopt, false},
        Utf8Case{"overlong E0 9F BF", "\xE0\x9F\xBF", std::nullopt, false},
        Utf8Case{"overlong F0 8F BF BF", "\xF0\x8F\xBF\xBF", std::nullopt, false},
        Utf8Case{"surrogate D800", "\xED\xA0\x80", std::nullopt, false},
        Utf8Case{"surrogate DFFF", "\xED\xBF\xBF", std::nullopt, false},
        Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, false},
        Utf8Case{"F5", "\xF5\x80\x80\x80", std::nullopt, false}, Utf8Case{"FE", "\xFE", std::nullopt, false},
        Utf8Case{"FF", "\xFF", std::nullopt, false}, Utf8Case{"truncated 2", "\xC3", std::nullopt, false},
        Utf8Case{"truncated 3", "a\xE4\xB8", std::nullopt, false},
        Utf8Case{"truncated 4", "\xF0\x9F\x98", std::nullopt, false},
        Utf8Case{"bad second byte", "\xE4(\xB8", std::nullopt, false},
        Utf8Case{"bad third byte", "\xE4\xB8(", std::nullopt, false},
        Utf8Case{"bad fourth byte", "\xF0\x9F\x98(", std::nullopt, false},
        Utf8Case{"invalid after unrepresentable", "\u0E01\xC0", std::nullopt, false}));

// The worked examples of gbk_codec.h.
TEST(GbkCodec, HeaderExamples) {
    EXPECT_EQ(gbkToUtf16("\xD2\xBB\xD0\xC4"), u"一心");
    EXPECT_EQ(gbkToUtf16("\x80 \xD2"), u"€ \uFFFD");
    EXPECT_EQ(gbkToUtf16("\xD2*"), u"\uFFFD*");
    EXPECT_EQ(gbkToUtf16("\xAA\xA1"), u"\uE000");
    // 一 encodes as D2BB and € as 80, while the Thai letter and the emoji each become a single "?".
    EXPECT_EQ(utf16ToGbk(u"一€ก😀"), "\xD2\xBB\x80??");
    EXPECT_EQ(gbkToUtf8("\xA1\xBE"), "【");
    EXPECT_EQ(utf8ToGbk("心"), "\xD0\xC4");
    EXPECT_EQ(utf8ToGbk("\xC0\xAF"), std::nullopt);
}

TEST(GbkCodec, NullFlagIsAllowed) {
    // With no flag to report the loss, the text is still encoded with "?" for the missing
    // character.
    EXPECT_EQ(utf8ToGbk("\u0E01", nullptr), "?");
}

}  // namespace
}  // namespace chengyu
