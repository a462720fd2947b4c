// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The skin data format: the shipped skin, what the reader refuses, and what it passes over.

#include <gtest/gtest.h>

#include <functional>

#include "skin/skin_format.h"
#include "support/skin_files.h"

namespace chengyu::skin {
namespace {

using skintest::readBytes;

// Reads the skin data file that ships with the program; several tests below use it as a known-good
// input to damage or compare against.
std::vector<std::uint8_t> shippedSkin() {
    return readBytes(CHENGYU_SKIN_DATA_FILE);
}

// Writes the low 16 bits of `value` little-endian at `at`: 0x1234 becomes 0x34 then 0x12; the
// caller must leave room for two bytes.
void set16(std::vector<std::uint8_t>& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Low half first, then high half, so 0x00010002 becomes the bytes 02 00 01 00, a 32-bit
// little-endian field.
void set32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    set16(bytes, at, value & 0xFFFF);
    set16(bytes, at + 2, value >> 16);
}

// After a change to the records: the length and checksum fields made right again, so that only
// the change itself can be what the reader refuses.
void reseal(std::vector<std::uint8_t>& bytes) {
    // Offset 8 holds the whole buffer's length in bytes, header included.
    set32(bytes, 8, static_cast<std::uint32_t>(bytes.size()));
    // Offset 16 holds the checksum of everything after the header, so it has to be recomputed
    // after the length field is written only if that field lies after the header; here both fields
    // are header fields and the order does not matter.
    set32(bytes, 16, checksum(std::span<const std::uint8_t>(bytes).subspan(kHeaderSize)));
}

Skin smallSkin() {
    Skin skin;
    skin.scope(Scope::application).colours[Item::window] = Colour{236, 242, 248};
    skin.scope(Scope::label).font = Font{12, 400, {"Noto Sans CJK SC"}};
    return skin;
}

TEST(SkinFormat, ShippedSkinReadsAndIsInCanonicalForm) {
    const std::vector<std::uint8_t> bytes = shippedSkin();
    const std::optional<Skin> skin = parseSkin(bytes);
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->scope(Scope::application).colours[Item::window], (Colour{0xEE, 0xF3, 0xF8}));
    EXPECT_EQ(skin->scope(Scope::label).colours[Item::windowText], (Colour{0x00, 0x3C, 0x73}));
    ASSERT_TRUE(skin->scope(Scope::list).font.has_value());
    EXPECT_EQ(skin->scope(Scope::list).font->pixelSize, 14);
    EXPECT_EQ(skin->scope(Scope::list).font->families.front(), "SimSun");
    EXPECT_EQ(skin->scope(Scope::list).font->families.at(1), "宋体");
    // The generator and this writer agree byte for byte.
    EXPECT_EQ(encodeSkin(*skin), bytes);
}

// The example of the format's description.
TEST(SkinFormat, DescribedExampleReads) {
    std::vector<std::uint8_t> bytes = {
        0x43, 0x59, 0x53, 0x4B, 0x01, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x03, 0x00, 0xEC, 0xF2, 0xF8,
    };
    // The checksum field is left as zeros in the table and filled in here, so the table need not
    // carry a precomputed value.
    set32(bytes, 16, checksum(std::span<const std::uint8_t>(bytes).subspan(kHeaderSize)));
    Skin expected;
    expected.scope(Scope::application).colours[Item::window] = Colour{236, 242, 248};
    EXPECT_EQ(parseSkin(bytes), expected);
}

TEST(SkinFormat, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> bytes = shippedSkin();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // Each length from 0 up to one byte short is tried, so a cut inside the header, inside a
        // record and just before the end all have to be refused.
        EXPECT_FALSE(parseSkin(std::span<const std::uint8_t>(bytes).first(length))) << length;
    }
}

// A changed byte anywhere is caught, except in the minor version, which readers accept whatever it is.
TEST(SkinFormat, EveryChangedByteButTheMinorVersionIsRefused) {
    const std::vector<std::uint8_t> bytes = shippedSkin();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 0x5A;
        // XOR with 0x5A changes every byte it touches, so each offset is really altered; only
        // offsets 6 and 7, the minor version, may still parse.
        EXPECT_EQ(parseSkin(changed).has_value(), at == 6 || at == 7) << at;
    }
}

TEST(SkinFormat, MalformedDataIsRefused) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> change;
    };
    const Case cases[] = {
        {"another signature", [](auto& b) { b[3] = 'X'; }},
        {"major version 2", [](auto& b) { set16(b, 4, 2); }},
        {"major version 0", [](auto& b) { set16(b, 4, 0); }},
        {"length field too large", [](auto& b) { set32(b, 8, static_cast<std::uint32_t>(b.size() + 1)); }},
        {"a byte after the records", [](auto& b) { b.push_back(0), reseal(b); }},
        {"one record more counted", [](auto& b) { set32(b, 12, 3); }},
        {"one record fewer counted", [](auto& b) { set32(b, 12, 1); }},
        {"record running past the end", [](auto& b) { set16(b, kHeaderSize + 2, 200), reseal(b); }},
        {"colour of two bytes", [](auto& b) { set16(b, kHeaderSize + 2, 2), b.pop_back(), reseal(b); }},
        {"font size 0",
         [](auto& b) {
             // In smallSkin's encoding the font record starts 7 bytes after the header, behind the
             // colour record; its size field is 4 bytes into it.
             set16(b, kHeaderSize + 7 + 4, 0);
             reseal(b);
         }},
        {"font weight 1001",
         [](auto& b) {
             // The weight field follows the size field, 6 bytes into the font record.
             set16(b, kHeaderSize + 7 + 6, 1001);
             reseal(b);
         }},
        {"font with only commas for families",
         [](auto& b) {
             // The families start 8 bytes into the font record; cutting the buffer there drops the
             // real names before the commas are appended.
             const std::size_t names = kHeaderSize + 7 + 8;
             b.resize(names);
             b.insert(b.end(), {',', ','});
             // The record's length becomes 6: two bytes each for size and weight, plus the two
             // commas.
             set16(b, kHeaderSize + 7 + 2, 6);
             reseal(b);
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = encodeSkin(smallSkin());
        // Each case starts from a fresh encoding that must parse, so a refusal can only come from
        // that case's change.
        ASSERT_TRUE(parseSkin(bytes)) << c.what;
        c.change(bytes);
        EXPECT_FALSE(parseSkin(bytes)) << c.what;
    }
}

// Later minor versions may add scopes and items: this reader passes over them.
TEST(SkinFormat, UnknownRecordsAreSkipped) {
    std::vector<std::uint8_t> bytes = encodeSkin(smallSkin());
    const std::vector<std::uint8_t> unknown = {9, 1, 3, 0, 1, 2, 3, 1, 99, 1, 0, 7, 0, 0, 0, 0};
    bytes.insert(bytes.end(), unknown.begin(), unknown.end());
    // Offset 6 is the minor version: 7 stands for a later writer that may know records this reader
    // does not.
    set16(bytes, 6, 7);
    // The record count covers smallSkin's two records plus the appended ones.
    set32(bytes, 12, 5);
    reseal(bytes);
    const std::optional<Skin> skin = parseSkin(bytes);
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->minorVersion, 7);
    Skin expected = smallSkin();
    expected.minorVersion = 7;
    // The unknown records leave no trace: apart from the minor version, the result equals
    // smallSkin.
    EXPECT_EQ(*skin, expected);
}

TEST(SkinFormat, EveryItemSurvivesWritingAndReading) {
    Skin skin;
    for (const Scope scope : {Scope::application, Scope::list, Scope::label}) {
        for (std::uint8_t item = 1; item <= Item::lastColour; ++item) {
            // Each colour differs by item and by scope, so a value written to or read back from
            // the wrong slot would show.
            skin.scope(scope).colours[item] = Colour{item, static_cast<std::uint8_t>(scope), 200};
        }
        // The family names include one with a space and one outside ASCII; sizes 10, 11 and 12
        // follow the scope's value.
        skin.scope(scope).font = Font{10 + static_cast<int>(scope), 700, {"A", "B C", "宋体"}};
    }
    EXPECT_EQ(parseSkin(encodeSkin(skin)), skin);
}

}  // namespace
}  // namespace chengyu::skin
