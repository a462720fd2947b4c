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
/// The handlers reach the window only through `MainWindowView` and the records only through the
/// `IdiomTable` by idiom index. Matching is by bytes, exactly: no trimming, no case folding.
///
/// Example:
///   DictionaryFeatures features(view, table);
///   view.setEvents(&features);
///   view.setBoxText(Box::keyword, "yxyy");   // runs onKeywordChanged: 一心一意, 一薰一莸
///   view.setBoxText(Box::keyword, "yxyyy");  // the no-match entry, list disabled

#include <cstdint>
#include <string>
#include <string_view>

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

class DictionaryFeatures : public MainWindowEvents {
public:
    DictionaryFeatures(MainWindowView& view, const IdiomTable& table) : m_view(view), m_table(table) {}

    void onKeywordChanged() override;
    void onSearchClicked() override;
    void onIdiomSelected() override;
    void onIdiomDoubleClicked() override;
    void onClearClicked() override;

private:
    MainWindowView& m_view;
    const IdiomTable& m_table;
};

}  // namespace chengyu
