// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The skin data format read by the skin engine: a small binary file of colours and fonts for the
/// application, the idiom list and the labels. All numbers are little-endian.
///
/// Layout (offsets in bytes):
///
///   0   4  signature "CYSK" (0x43 0x59 0x53 0x4B)
///   4   2  major version: 1. Another major version is refused.
///   6   2  minor version: any. Readers of an older minor skip the records they do not know.
///   8   4  total length of the data, header included; must equal the length handed over
///   12  4  number of records
///   16  4  FNV-1a (32-bit) of the bytes from offset 20 to the end
///   20  ... records, one after another, nothing between or after them
///
/// A record is `scope` (1 byte), `item` (1 byte), `payload length` (2 bytes), then the payload:
///
///   scope:   1 application (every widget), 2 list boxes, 3 labels
///   item:    1 window, 2 window text, 3 base, 4 alternate base, 5 text, 6 button, 7 button text,
///            8 highlight, 9 highlighted text, 10 link   -> payload: 3 bytes R, G, B
///            32 font -> payload: pixel size (2 bytes, 1..200), weight (2 bytes, 1..1000),
///                       then font family names in UTF-8 separated by ',' (at least one byte)
///
/// Records with an unknown scope or item are skipped; a known item with a payload of the wrong
/// size, a count or length that does not match, or a wrong checksum makes the whole data invalid.
/// A later record for the same scope and item replaces the earlier one.
///
/// Example (a skin that paints the application's window colour RGB(236, 242, 248)):
///   43 59 53 4B | 01 00 | 00 00 | 1B 00 00 00 | 01 00 00 00 | <FNV-1a of the 7 bytes below>
///   01 01 03 00 EC F2 F8
///   std::optional<Skin> skin = parseSkin(bytes);
///   skin->scope(Scope::application).colours[Item::window] == Colour{236, 242, 248}

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace chengyu::skin {

inline constexpr std::array<std::uint8_t, 4> kSignature = {0x43, 0x59, 0x53, 0x4B};  // "CYSK"
inline constexpr std::uint16_t kMajorVersion = 1;
inline constexpr std::uint16_t kMinorVersion = 0;
inline constexpr std::size_t kHeaderSize = 20;
inline constexpr std::size_t kRecordHeaderSize = 4;

enum class Scope : std::uint8_t { application = 1, list = 2, label = 3 };
inline constexpr std::size_t kScopeCount = 4;  // indices 0 (unused) .. 3

/// Colour items are numbered 1..10; `font` carries a font.
namespace Item {
inline constexpr std::uint8_t window = 1;
inline constexpr std::uint8_t windowText = 2;
inline constexpr std::uint8_t base = 3;
inline constexpr std::uint8_t alternateBase = 4;
inline constexpr std::uint8_t text = 5;
inline constexpr std::uint8_t button = 6;
inline constexpr std::uint8_t buttonText = 7;
inline constexpr std::uint8_t highlight = 8;
inline constexpr std::uint8_t highlightedText = 9;
inline constexpr std::uint8_t link = 10;
inline constexpr std::uint8_t lastColour = 10;
inline constexpr std::uint8_t font = 32;
}  // namespace Item

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

struct Font {
    int pixelSize = 0;
    int weight = 0;
    std::vector<std::string> families;
    bool operator==(const Font&) const = default;
};

/// What one scope of the skin sets; an empty optional leaves that colour or the font alone.
struct ScopeStyle {
    std::array<std::optional<Colour>, Item::lastColour + 1> colours;  // index 0 unused
    std::optional<Font> font;
    bool operator==(const ScopeStyle&) const = default;
};

struct Skin {
    std::uint16_t minorVersion = kMinorVersion;
    std::array<ScopeStyle, kScopeCount> scopes;

    ScopeStyle& scope(Scope which) { return scopes[static_cast<std::size_t>(which)]; }
    const ScopeStyle& scope(Scope which) const { return scopes[static_cast<std::size_t>(which)]; }
    bool operator==(const Skin&) const = default;
};

/// FNV-1a, 32 bits, as stored at offset 16.
std::uint32_t checksum(std::span<const std::uint8_t> bytes);

/// Reads skin data; nullopt when it is not valid by the rules above. Never reads outside `data`.
std::optional<Skin> parseSkin(std::span<const std::uint8_t> data);

/// Writes `skin` in the canonical order (scopes ascending, colours by item, then the font), with
/// the current version. `parseSkin(encodeSkin(s)) == s` for every skin whose fonts are valid.
std::vector<std::uint8_t> encodeSkin(const Skin& skin);

}  // namespace chengyu::skin
