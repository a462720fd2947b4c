// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The feature handlers driven by random sequences of user actions through the in-memory view, over
// the small test database. After every action the window must be in a state the features can leave
// it in:
// - the list is disabled exactly when it holds only the no-match entry;
// - every other entry's value is a valid idiom index whose name is the entry's text;
// - the chain box holds what it held, a name, nothing, or what it held followed by "--→ " and a name
//   (with its oldest links dropped when it grows too long);
// - the content box holds nothing, what it held, or the detail text of a record.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "features/features.h"
#include "store/database.h"
#include "view/memory_view.h"

extern "C" const char chengyu_fuzz_fixture[];
extern "C" const char chengyu_fuzz_fixture_end[];

namespace chengyu {
namespace {

const IdiomTable& table() {
    static const IdiomTable* t = [] {
        auto* loaded = new IdiomTable;
        loadIdiomDatabase(*loaded, std::string_view(chengyu_fuzz_fixture,
                                                    static_cast<std::size_t>(chengyu_fuzz_fixture_end -
                                                                             chengyu_fuzz_fixture)));
        return loaded;
    }();
    return *t;
}

// Pieces that keywords are made of: initials, characters of the fixture's names (GBK), a lone lead
// byte, a space, an upper-case letter, the full-width space; syllables, a tone digit and the wildcards
// of the further searches.
constexpr std::array<std::string_view, 22> kPieces = {"y",
                                                      "x",
                                                      "a",
                                                      "j",
                                                      "b",
                                                      "\xD2\xBB" /* 一 */,
                                                      "\xD0\xC4" /* 心 */,
                                                      "\xD2\xE2" /* 意 */,
                                                      "\xBE\xAB" /* 精 */,
                                                      "\xB7\xA2" /* 发 */,
                                                      "\xB4\xF3" /* 大 */,
                                                      "\xD2",
                                                      " ",
                                                      "Y",
                                                      "\xA1\xA1",
                                                      "\xC4\xD1" /* 难 */,
                                                      "yi",
                                                      "xin",
                                                      "1",
                                                      "?",
                                                      "*",
                                                      "\xA3\xBF" /* ？ */};

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool isName(std::string_view text) {
    for (std::int32_t i = 1; i <= table().count(); ++i) {
        if (table().name(i) == text) {
            return true;
        }
    }
    return false;
}

bool isDetailText(std::string_view text) {
    for (std::int32_t i = 1; i <= table().count(); ++i) {
        if (composeDetail(*table().record(i)) == text) {
            return true;
        }
    }
    return false;
}

void check(const MemoryView& view, const std::string& oldChain, const std::string& oldContent) {
    const std::int32_t count = view.listItemCount();
    const bool noMatchOnly = count == 1 && view.listItemText(0) == kNoMatchText && view.listItemValue(0) == 0;
    if (view.listEnabled() == noMatchOnly) {
        std::abort();
    }
    for (std::int32_t p = 0; p < count && !noMatchOnly; ++p) {
        const std::int32_t value = view.listItemValue(p);
        if (value < 1 || value > table().count() || view.listItemText(p) != table().name(value)) {
            std::abort();
        }
    }
    const std::string chain = view.boxText(Box::chain);
    if (chain != oldChain && !chain.empty() && !isName(chain)) {
        bool grew = false;
        for (std::int32_t i = 1; i <= table().count() && !grew; ++i) {
            const std::string link = std::string(kChainSeparator) + std::string(table().name(i));
            grew = endsWith(chain, link) && (oldChain + link == chain || chain.size() > kMaxChainBytes / 2);
        }
        if (!grew || chain.size() > static_cast<std::size_t>(kMaxChainBytes)) {
            std::abort();
        }
    }
    const std::string content = view.boxText(Box::content);
    if (content != oldContent && !content.empty() && !isDetailText(content)) {
        std::abort();
    }
}

}  // namespace
}  // namespace chengyu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chengyu;
    MemoryView view;
    DictionaryFeatures features(view, table());
    view.setEvents(&features);
    std::size_t at = 0;
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const std::string oldChain = view.boxText(Box::chain);
        const std::string oldContent = view.boxText(Box::content);
        const std::uint8_t op = next();
        switch (op % 6) {
            case 0:
            case 5: {
                std::string keyword;
                for (int n = next() % 6; n > 0; --n) {
                    keyword += kPieces[next() % kPieces.size()];
                }
                if (op % 6 == 0) {
                    view.typeKeyword(keyword);
                } else {
                    view.setBoxText(Box::keyword, keyword);
                }
                break;
            }
            case 1:
                view.clickSearch();
                break;
            case 2:
                view.clickClear();
                break;
            case 3:
                view.selectEntry(static_cast<std::int32_t>(next() % (view.listItemCount() + 2)) - 1);
                break;
            case 4:
                view.doubleClick(static_cast<std::int32_t>(next() % (view.listItemCount() + 2)) - 1);
                break;
        }
        check(view, oldChain, oldContent);
    }
    return 0;
}
