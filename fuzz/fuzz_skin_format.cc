// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The skin data format on arbitrary bytes: parseSkin never reads outside the data, and whatever it
// accepts encodes to canonical data that reads back as the same skin and encodes to the same bytes.
// The same bytes also build a skin directly (colours and fonts within their limits), which must
// survive encodeSkin then parseSkin unchanged.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "skin/skin_format.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Reads the input from the front, giving zeros once it runs out.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    bool empty() const { return m_at >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

chengyu::skin::Skin skinFrom(Reader& in) {
    using namespace chengyu::skin;
    Skin skin;
    for (std::size_t scope = 1; scope < kScopeCount; ++scope) {
        ScopeStyle& style = skin.scopes[scope];
        for (std::uint8_t item = 1; item <= Item::lastColour; ++item) {
            if (in.byte() & 1) {
                style.colours[item] = Colour{in.byte(), in.byte(), in.byte()};
            }
        }
        if (in.byte() & 1) {
            Font font;
            font.pixelSize = 1 + in.byte() % 200;
            font.weight = 1 + (in.byte() | (in.byte() << 8)) % 1000;
            const int families = 1 + in.byte() % 3;
            for (int f = 0; f < families; ++f) {
                std::string name;
                for (int length = 1 + in.byte() % 12; length > 0; --length) {
                    const char c = static_cast<char>(in.byte());
                    name += (c == ',' || c == '\0') ? 'x' : c;  // a family name holds no separator
                }
                font.families.push_back(name);
            }
            style.font = font;
        }
    }
    return skin;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chengyu::skin;
    // Parsed exactly as given: a copy of the right size, so any read beyond it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (std::optional<Skin> skin = parseSkin(bytes)) {
        skin->minorVersion = kMinorVersion;  // encodeSkin writes the current version
        const std::vector<std::uint8_t> encoded = encodeSkin(*skin);
        const std::optional<Skin> again = parseSkin(encoded);
        check(again.has_value() && *again == *skin);
        check(encodeSkin(*again) == encoded);
    }

    Reader in(data, size);
    const Skin built = skinFrom(in);
    const std::vector<std::uint8_t> encoded = encodeSkin(built);
    const std::optional<Skin> read = parseSkin(encoded);
    check(read.has_value() && *read == built);
    // One byte more or less is never accepted.
    std::vector<std::uint8_t> longer = encoded;
    longer.push_back(0);
    check(!parseSkin(longer));
    check(!parseSkin(std::span<const std::uint8_t>(encoded).first(encoded.size() - 1)));
    return 0;
}
