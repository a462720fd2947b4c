// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The dictionary features: the handlers behind the window's events.
///
/// - `onKeywordChanged`, search as you type: lists the idioms that begin with the keyword. A keyword
///   of odd byte length is sought in the first L bytes of `initials`; one of even length in the first
///   L bytes of `name` followed by the first L bytes of `initials`. No match gives the entry
///   "没有找到匹配的成语。" (item value 0) in a disabled list; one match is selected and shown.
/// - `onSearchClicked`, containment search: lists every idiom whose `name` followed by its `initials`
///   contains the keyword, and empties the content box.
/// - `onIdiomSelected`, detail view: writes the selected idiom's entry to the content box.
/// - `onIdiomDoubleClicked`, chaining: appends the idiom to the chain behind "--→ " when its first
///   character equals the chain's last one, else starts a new chain; then searches for its last
///   character.
/// - `onClearClicked`: empties the keyword, content and chain boxes, in that order.
///
/// Where the basic rules list nothing, and only there, the two searches try further ways before they
/// answer (extended_search.h): the search as you type three or four initials typed in capitals as
/// lower case, then
/// a full-pinyin keyword, then a wildcard pattern, before the no-match entry; the containment search
/// a meaning (the explanation for Chinese text, the English for a phrase of three or more letters with
/// spaces and hyphens: "dog", "single-minded"), then three or four initials in capitals as lower case. A
/// result the basic rules give is never changed, and those further ways cost nothing when the basic
/// rules find something.
///
/// The handlers reach the window only through `MainWindowView` and the records only through the
/// `IdiomTable` by idiom index. Matching is by bytes, exactly: no trimming, no case folding.
///
/// Example:
///   DictionaryFeatures features(view, table);
///   view.setEvents(&features);
///   view.setBoxText(Box::keyword, "yxyy");   // runs onKeywordChanged: 一心一意, 一薰一莸
///   view.setBoxText(Box::keyword, "yxyyy");  // the no-match entry, list disabled

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "features/entry_history.h"
#include "features/extended_search.h"
#include "store/idiom_table.h"
#include "text/text.h"
#include "view/main_window_view.h"

namespace chengyu {

/// The no-match entry's text, GBK: "没有找到匹配的成语。".
inline constexpr std::string_view kNoMatchText =
    "\xC3\xBB\xD3\xD0\xD5\xD2\xB5\xBD\xC6\xA5\xC5\xE4\xB5\xC4\xB3\xC9\xD3\xEF\xA1\xA3";
/// The chain separator, GBK: "--→ " (2D 2D A1 FA 20).
inline constexpr std::string_view kChainSeparator = "--\xA1\xFA ";
/// The chain box keeps at most this many bytes: when a fitting idiom would make the chain longer,
/// the oldest links are dropped (whole links, at a separator) so that the box stays quick to redraw
/// and to read. 65,536 bytes hold several thousand idioms.
inline constexpr std::int32_t kMaxChainBytes = 65536;

/// Decides whether an idiom matches a keyword in the search as you type. The match text is: for
/// an odd keyword length L the first L bytes of `initials`, for an even one the first L bytes of
/// `name` followed by the first L bytes of `initials`; the idiom matches when the keyword occurs in it
/// (`findText`). The match text is searched in place, never built, and the keyword's length and
/// parity are taken once per scan.
///   TypedKeywordMatcher("心yx")("一心一意", "yxyy") == true
class TypedKeywordMatcher {
public:
    explicit TypedKeywordMatcher(std::string_view keyword)
        : m_keyword(keyword), m_length(textLength(keyword)), m_odd(isOddLength(m_length)) {}

    bool operator()(std::string_view name, std::string_view initials) const {
        if (m_odd) {
            return findText(prefix(initials), m_keyword) != -1;
        }
        return findTextInJoin(prefix(name), prefix(initials), m_keyword) != -1;
    }

private:
    std::string_view prefix(std::string_view text) const {
        return text.substr(0, static_cast<std::size_t>(m_length));
    }

    std::string_view m_keyword;
    std::int32_t m_length;
    bool m_odd;
};

/// The search as you type over the whole table: calls `found(i)` for every idiom index i, ascending,
/// whose record `TypedKeywordMatcher` accepts, and for no other.
///
/// It reads the table's packed keys (`IdiomTable::typedKeys`) instead of the records wherever the
/// key tells the answer exactly, which is for a keyword of 1 to 8 bytes without a NUL byte and a
/// record whose key is plain; the records listed in `unplainKeys`, and every record for any other
/// keyword, go through `TypedKeywordMatcher` itself. Over a plain key the match text is simple:
/// the name's first L bytes are whole double-byte characters and the initials are ASCII, so the
/// keyword can only match as its double-byte characters (c bytes, read from its start) closing the
/// name prefix, followed by its remaining bytes, all ASCII, opening the initials; for an odd L, as the
/// initials' first L bytes. That is two masked compares of the key's words, set up once per keyword.
///   TypedKeywordScan("心yx").run(table, f)  // f(i) for 野心勃勃, 一心一意, ...
class TypedKeywordScan {
public:
    explicit TypedKeywordScan(std::string_view keyword);

    template <typename Found>
    void run(const IdiomTable& table, Found&& found) const {
        const std::int32_t count = table.count();
        if (!m_usesKeys) {
            for (std::int32_t i = 1; i <= count; ++i) {
                if (m_exact(table.name(i), table.initials(i))) {
                    found(i);
                }
            }
            return;
        }
        const std::span<const TypedKey> keys = table.typedKeys();
        const std::span<const std::int32_t> unplain = table.unplainKeys();
        std::int32_t from = 1;
        for (std::size_t u = 0; u <= unplain.size(); ++u) {
            const std::int32_t until = u < unplain.size() ? unplain[u] : count + 1;
            if (m_plainCanMatch) {
                for (std::int32_t i = from; i < until; ++i) {
                    if (matchesPlain(keys[static_cast<std::size_t>(i - 1)])) {
                        found(i);
                    }
                }
            }
            if (until <= count && m_exact(table.name(until), table.initials(until))) {
                found(until);
            }
            from = until + 1;
        }
    }

private:
    static constexpr int kNameBytes = 8;
    static constexpr int kInitialBytes = 4;

    bool matchesPlain(const TypedKey& key) const {
        std::uint32_t initials;
        std::memcpy(&initials, key.initials, sizeof initials);
        if ((initials & m_initialsMask) != m_initialsPattern) {
            return false;
        }
        if (m_odd) {
            return true;
        }
        std::uint64_t name;
        std::memcpy(&name, key.name, sizeof name);
        // The name prefix is min(name length, L) bytes; only a name shorter than L is padded there.
        std::size_t slot = static_cast<std::size_t>(m_length) / 2;
        if (key.name[m_length - 1] == '\0') {
            slot = static_cast<std::size_t>(std::find(key.name, key.name + kNameBytes, '\0') - key.name) / 2;
        }
        return m_nameFits[slot] && (name & m_nameMask[slot]) == m_namePattern[slot];
    }

    TypedKeywordMatcher m_exact;
    std::int32_t m_length;
    bool m_odd;
    bool m_usesKeys = false;       // the keyword can be answered from plain keys
    bool m_plainCanMatch = false;  // some plain key could match at all
    std::uint32_t m_initialsMask = 0;
    std::uint32_t m_initialsPattern = 0;
    // By half the length of the name prefix (0 to 4 characters): whether the keyword's characters fit
    // in it, and the mask and the bytes that its last characters must show.
    std::array<bool, kNameBytes / 2 + 1> m_nameFits{};
    std::array<std::uint64_t, kNameBytes / 2 + 1> m_nameMask{};
    std::array<std::uint64_t, kNameBytes / 2 + 1> m_namePattern{};
};

/// One-off form of `TypedKeywordMatcher`.
inline bool matchesTypedKeyword(std::string_view name, std::string_view initials, std::string_view keyword) {
    return TypedKeywordMatcher(keyword)(name, initials);
}

/// True when `keyword` occurs in `name` followed by `initials` (the containment search).
inline bool matchesContainedKeyword(std::string_view name, std::string_view initials,
                                    std::string_view keyword) {
    return findTextInJoin(name, initials, keyword) != -1;
}
/// The content box's text for a record: the title line 【name】 and the non-blank sections.
std::string composeDetail(const IdiomRecordView& record);
/// The chain after a double-click on an idiom named `selected`, given the chain `chain`.
std::string nextChain(std::string_view chain, std::string_view selected);
/// `chain`, "--→ " and `name` joined, with the chain's oldest links dropped (whole links) so that the
/// result stays within kMaxChainBytes; `name` alone when `chain` is empty or no link can go.
std::string appendToChain(std::string_view chain, std::string_view name);

/// The keywords of the search as you type that the further ways take up: a full-pinyin keyword is at
/// least this many bytes long (no record has more than four initials, so such a keyword never
/// matches initials).
inline constexpr std::size_t kMinSpelledBytes = 5;
/// The English phrases of the containment search hold at least this many letters ("dog", "war").
inline constexpr std::size_t kMinEnglishLetters = 3;

/// `keyword` in lower case when it is a whole set of initials typed in capitals: three or four ASCII
/// letters with an upper-case one ("YXYY", with Shift or Caps Lock); nothing otherwise. Shorter
/// keywords are left to the basic rules, under which upper-case letters (Y, YX) list nothing.
///   loweredInitials("YXYY") == "yxyy";  loweredInitials("yxyy") == std::nullopt;
///   loweredInitials("YX") == std::nullopt
std::optional<std::string> loweredInitials(std::string_view keyword);

/// An idiom index from 1 to `count` drawn from the 64-bit Mersenne Twister seeded with `seed`, whose
/// output the language fixes, so a seed names the same idiom on every system; draws that would make
/// some indexes likelier than others are thrown back. `count` must be 1 or more.
///   pickIdiomIndex(7, table.count())   // the same index on every run and system
std::int32_t pickIdiomIndex(std::uint64_t seed, std::int32_t count);

class DictionaryFeatures : public MainWindowEvents {
public:
    DictionaryFeatures(MainWindowView& view, const IdiomTable& table) : m_view(view), m_table(table) {}

    void onKeywordChanged() override;
    void onSearchClicked() override;
    void onIdiomSelected() override;
    void onIdiomDoubleClicked() override;
    void onClearClicked() override;
    /// The keys' events: `showPreviousEntry`, `showNextEntry`, and `showRandomIdiom` with a seed drawn
    /// from the system's random source.
    void onPreviousEntryRequested() override { showPreviousEntry(); }
    void onNextEntryRequested() override { showNextEntry(); }
    void onRandomIdiomRequested() override;

    /// Prepares what the further searches read of the loaded table (toneless readings, English). Runs by
    /// itself on the first search that needs it; calling it once the table is loaded moves that work
    /// out of the first keystroke.
    void prepareSearches() { m_texts.prepare(m_table); }
    /// Takes the readings of the loaded table from a block prepared ahead
    /// (`PreparedTexts::readingsBlock`), which must outlive these features, instead of preparing them;
    /// false, and nothing taken, when the block does not fit the table (see `adoptReadings`).
    bool adoptReadings(std::string_view block, std::uint64_t databaseBytes) {
        return m_texts.adoptReadings(m_table, block, databaseBytes);
    }
    const IdiomTable& table() const { return m_table; }

    // The additions behind keys of their own. Each acts only when its key is pressed.

    /// A random idiom (Ctrl+R), as the companion's `random`: the list holds that one idiom, enabled
    /// and selected, and the content box shows its entry; the keyword and the chain are left as they
    /// are. Nothing happens when the table is empty.
    void showRandomIdiom(std::uint64_t seed);
    /// Back (Alt+Left) and forward (Alt+Right) through the idioms whose entries were shown in this
    /// run (`EntryHistory`): the content box shows that idiom's entry; the list, the keyword and the
    /// chain are left as they are. At either end nothing happens and false is answered.
    bool showPreviousEntry();
    bool showNextEntry();
    const EntryHistory& history() const { return m_history; }
    /// What the further searches read of the table's records, prepared: the readings, and with
    /// `meanings` the explanations and the English too.
    const PreparedTexts& texts(bool meanings = false) {
        if (meanings) {
            m_texts.prepareMeanings(m_table);
        } else {
            m_texts.prepare(m_table);
        }
        return m_texts;
    }

private:
    // The further ways of each search, tried when the basic rules listed nothing.
    void listBeyondTyped(std::string_view keyword);
    void listBeyondContained(std::string_view keyword);
    void listContained(std::string_view keyword);
    template <typename Matches>
    void listWhere(Matches&& matches);

    // Writes record `index`'s entry to the content box; false when there is no such record.
    bool showEntry(std::int32_t index);

    MainWindowView& m_view;
    const IdiomTable& m_table;
    PreparedTexts m_texts;
    EntryHistory m_history;
};

}  // namespace chengyu
