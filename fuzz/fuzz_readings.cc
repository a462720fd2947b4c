// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The readings block's reader on arbitrary bytes, for the small test database's table. Whatever the
// bytes, `adoptReadings` either refuses them (and the readings stay as they were) or takes them so
// that every record's reading and its first and last syllables are pieces of the block, or empty.
// The block lies in a buffer of exactly its size, so that any read past it is seen by the address
// sanitizer.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "features/extended_search.h"
#include "store/database.h"

extern "C" const char chengyu_fuzz_fixture[];
extern "C" const char chengyu_fuzz_fixture_end[];

namespace chengyu {
namespace {

const std::string_view kFixture(chengyu_fuzz_fixture,
                                static_cast<std::size_t>(chengyu_fuzz_fixture_end - chengyu_fuzz_fixture));

const IdiomTable& table() {
    static const IdiomTable* loaded = [] {
        auto* t = new IdiomTable;
        loadIdiomDatabase(*t, kFixture);
        return t;
    }();
    return *loaded;
}

void checkWithin(std::string_view piece, std::string_view within) {
    if (!piece.empty() &&
        (piece.data() < within.data() || piece.data() + piece.size() > within.data() + within.size())) {
        std::abort();
    }
}

}  // namespace
}  // namespace chengyu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chengyu;
    const std::vector<char> block(data, data + size);
    const std::string_view view(block.data(), block.size());

    PreparedTexts texts;
    if (!texts.adoptReadings(table(), view, kFixture.size())) {
        // Nothing taken: the readings are still those of no table.
        if (texts.count() != 0) {
            std::abort();
        }
        return 0;
    }
    if (texts.count() != table().count()) {
        std::abort();
    }
    static constexpr std::array<std::string_view, 3> kKeys = {"yi", "yixin", "a"};
    for (std::int32_t i = 0; i <= texts.count() + 1; ++i) {
        const std::string_view reading = texts.reading(i);
        const std::string_view first = texts.firstSyllable(i);
        const std::string_view last = texts.lastSyllable(i);
        checkWithin(reading, view);
        checkWithin(first, reading);
        checkWithin(last, reading);
        if ((i < 1 || i > texts.count()) && !(reading.empty() && first.empty() && last.empty())) {
            std::abort();
        }
        for (const std::string_view key : kKeys) {
            if (texts.beginsWith(i, key) != (reading.substr(0, key.size()) == key)) {
                std::abort();
            }
        }
    }
    return 0;
}
