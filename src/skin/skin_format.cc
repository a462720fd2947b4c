// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Reading checks every length against what is left before it reads, so that a truncated or
// hostile file is refused rather than read past its end.

#include "skin/skin_format.h"

#include <algorithm>

namespace chengyu::skin {

namespace {

// Little-endian, low byte first: bytes 0x34 0x12 give 0x1234. Callers must already know both bytes
// are in range.
std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Only the low 16 bits of value are kept.
void put16(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::size_t value) {
    put16(out, value & 0xFFFF);
    put16(out, (value >> 16) & 0xFFFF);
}

// Overwrites four bytes already reserved in the header, for fields known only once every record is
// written.
void set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

// A font payload is a 16-bit pixel size, a 16-bit weight, then family names separated by commas;
// five bytes is the least that can hold one name.
std::optional<Font> parseFont(std::span<const std::uint8_t> payload) {
    if (payload.size() < 5) {
        return std::nullopt;
    }
    Font font;
    font.pixelSize = read16(payload, 0);
    font.weight = read16(payload, 2);
    if (font.pixelSize < 1 || font.pixelSize > 200 || font.weight < 1 || font.weight > 1000) {
        return std::nullopt;
    }
    const std::string names(payload.begin() + 4, payload.end());
    std::size_t start = 0;
    // The loop runs to start == size so that the last name, with no comma after it, is taken.
    // Empty names are dropped: "A,,B" gives {A, B}, and "," alone gives no family and is refused.
    while (start <= names.size()) {
        const std::size_t comma = std::min(names.find(',', start), names.size());
        if (comma > start) {
            font.families.push_back(names.substr(start, comma - start));
        }
        start = comma + 1;
    }
    if (font.families.empty()) {
        return std::nullopt;
    }
    return font;
}

}  // namespace

std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
    // Each byte is xor-ed in and then multiplied, wrapping modulo 2^32; empty input returns the
    // starting value.
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 16777619u;
    }
    return hash;
}

std::optional<Skin> parseSkin(std::span<const std::uint8_t> data) {
    if (data.size() < kHeaderSize || !std::equal(kSignature.begin(), kSignature.end(), data.begin())) {
        return std::nullopt;
    }
    // Any minor version is accepted. The stored total length must equal the span's size, so
    // trailing or missing bytes are refused.
    if (read16(data, 4) != kMajorVersion || read32(data, 8) != data.size()) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> records = data.subspan(kHeaderSize);
    // The checksum covers only the records after the header, not the header fields themselves.
    if (read32(data, 16) != checksum(records)) {
        return std::nullopt;
    }

    Skin skin;
    skin.minorVersion = read16(data, 6);
    // The header's record count must match exactly: an extra record is refused inside the loop
    // once count reaches it, too few records after it.
    const std::uint32_t expected = read32(data, 12);
    std::uint32_t count = 0;
    std::size_t at = 0;
    while (at < records.size()) {
        // Fewer bytes left than a record header means the data is truncated.
        if (records.size() - at < kRecordHeaderSize || count == expected) {
            return std::nullopt;
        }
        const std::uint8_t scope = records[at];
        const std::uint8_t item = records[at + 1];
        const std::size_t length = read16(records, at + 2);
        at += kRecordHeaderSize;
        if (records.size() - at < length) {
            return std::nullopt;
        }
        const std::span<const std::uint8_t> payload = records.subspan(at, length);
        at += length;
        ++count;

        // Records of scope 0 or an unknown scope are counted but skipped, as are items that are
        // neither a colour nor the font. A later record for the same scope and item replaces an
        // earlier one.
        if (scope == 0 || scope >= kScopeCount) {
            continue;
        }
        ScopeStyle& style = skin.scopes[scope];
        if (item >= 1 && item <= Item::lastColour) {
            // A colour payload is exactly three bytes: red, green, blue.
            if (length != 3) {
                return std::nullopt;
            }
            style.colours[item] = Colour{payload[0], payload[1], payload[2]};
        } else if (item == Item::font) {
            std::optional<Font> font = parseFont(payload);
            if (!font) {
                return std::nullopt;
            }
            style.font = std::move(font);
        }
    }
    if (count != expected) {
        return std::nullopt;
    }
    return skin;
}

// The header is written with zero length, count and checksum, then for each scope its colour
// records in item order and its font record; the three header fields are filled last, the checksum
// over the finished records.
std::vector<std::uint8_t> encodeSkin(const Skin& skin) {
    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    put16(out, kMajorVersion);
    put16(out, kMinorVersion);
    put32(out, 0);  // total length, set below
    put32(out, 0);  // record count, set below
    put32(out, 0);  // checksum, set below

    std::uint32_t count = 0;
    for (std::size_t scope = 1; scope < kScopeCount; ++scope) {
        const ScopeStyle& style = skin.scopes[scope];
        for (std::uint8_t item = 1; item <= Item::lastColour; ++item) {
            if (const auto& colour = style.colours[item]) {
                // Record header: scope, item, then the length 3 as a little-endian 16-bit value.
                out.insert(out.end(), {static_cast<std::uint8_t>(scope), item, 3, 0});
                out.insert(out.end(), {colour->red, colour->green, colour->blue});
                ++count;
            }
        }
        if (style.font) {
            std::string names;
            for (const std::string& family : style.font->families) {
                names += (names.empty() ? "" : ",") + family;
            }
            out.push_back(static_cast<std::uint8_t>(scope));
            out.push_back(Item::font);
            // The length counts the four bytes of pixel size and weight before the names.
            put16(out, 4 + names.size());
            put16(out, static_cast<std::size_t>(style.font->pixelSize));
            put16(out, static_cast<std::size_t>(style.font->weight));
            out.insert(out.end(), names.begin(), names.end());
            ++count;
        }
    }
    set32(out, 8, static_cast<std::uint32_t>(out.size()));
    set32(out, 12, count);
    set32(out, 16, checksum(std::span<const std::uint8_t>(out).subspan(kHeaderSize)));
    return out;
}

}  // namespace chengyu::skin
