// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Every keystroke scans the whole table in table order. The match text of a record is never built:
// the scan reads the table's packed keys (the first bytes of every name and initials in one array)
// and, where a key cannot tell, the record's prefixes as views, which `findTextInJoin` searches with
// the same boundary rules as `findText` on the joined text. So a scan allocates nothing per record;
// only the list entries it adds are copied, by the view.

#include "features/features.h"

#include <algorithm>
#include <limits>
#include <random>

#include "text/text.h"

namespace chengyu {

namespace {

struct Section {
    int field;  // 0-based field number
    std::string_view heading;
};

// The sections of the detail view, in order, with their headings (GBK). Each heading opens with
// "{" and closes with "]".
constexpr Section kSections[] = {
    {1, "\r\n\r\n{\xC6\xB4\xD2\xF4]\r\n"},          // {拼音]
    {2, "\r\n\r\n{\xBD\xE2\xCA\xCD]\r\n"},          // {解释]
    {3, "\r\n\r\n{\xB3\xF6\xB4\xA6]\r\n"},          // {出处]
    {4, "\r\n\r\n{\xCA\xBE\xC0\xFD]\r\n"},          // {示例]
    {6, "\r\n\r\n{\xBD\xFC\xD2\xE5\xB4\xCA]\r\n"},  // {近义词]
    {7, "\r\n\r\n{\xB7\xB4\xD2\xE5\xB4\xCA]\r\n"},  // {反义词]
    {8, "\r\n\r\n{\xD0\xAA\xBA\xF3\xD3\xEF]\r\n"},  // {歇后语]
    {9, "\r\n\r\n{\xB5\xC6\xC3\xD5\xC3\xE6]\r\n"},  // {灯谜面]
    {10, "\r\n\r\n{\xD3\xC3\xB7\xA8]\r\n"},         // {用法]
    {11, "\r\n\r\n{\xD3\xA2\xCE\xC4]\r\n"},         // {英文]
    {12, "\r\n\r\n{\xB9\xCA\xCA\xC2]\r\n"},         // {故事]
};

constexpr std::string_view kTitleOpen = "\xA1\xBE";       // 【
constexpr std::string_view kTitleClose = "\xA1\xBF\r\n";  // 】 and a line break

}  // namespace

std::string composeDetail(const IdiomRecordView& record) {
    std::size_t size = kTitleOpen.size() + record.name.size() + kTitleClose.size();
    for (const Section& s : kSections) {
        size += s.heading.size() + record.field(s.field).size();
    }
    std::string text;
    text.reserve(size);
    text.append(kTitleOpen).append(record.name).append(kTitleClose);
    for (const Section& s : kSections) {
        const std::string_view value = record.field(s.field);
        if (!isBlankText(value)) {
            text.append(s.heading).append(value);
        }
    }
    return text;
}

std::string nextChain(std::string_view chain, std::string_view selected) {
    if (compareText(chain, "") == 0) {
        return std::string(selected);
    }
    if (compareText(textLeft(selected, 2), textRight(chain, 2)) != 0) {
        return std::string(selected);
    }
    return appendToChain(chain, selected);
}

std::string appendToChain(std::string_view chain, std::string_view name) {
    if (chain.empty()) {
        return std::string(name);
    }
    // Keep the chain within kMaxChainBytes by dropping its oldest links.
    const std::size_t added = kChainSeparator.size() + name.size();
    std::string_view kept = chain;
    while (kept.size() + added > static_cast<std::size_t>(kMaxChainBytes)) {
        const std::size_t cut = kept.find(kChainSeparator);
        if (cut == std::string_view::npos) {
            return std::string(name);
        }
        kept.remove_prefix(cut + kChainSeparator.size());
    }
    return concatText(kept, kChainSeparator, name);
}

TypedKeywordScan::TypedKeywordScan(std::string_view keyword)
    : m_exact(keyword), m_length(textLength(keyword)), m_odd(isOddLength(m_length)) {
    const auto length = static_cast<std::size_t>(m_length);
    m_usesKeys = m_length > 0 && m_length <= kNameBytes && keyword.find('\0') == std::string_view::npos;
    if (!m_usesKeys) {
        return;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(keyword[i]); };
    // The keyword's double-byte characters from its start (none for an odd length): over a plain key
    // they can only meet the name, and the rest only the initials.
    std::size_t characters = 0;
    if (!m_odd) {
        while (characters < length && isLeadByte(byte(characters))) {
            characters += 2;
        }
    }
    const std::size_t letters = length - characters;
    m_plainCanMatch = letters <= static_cast<std::size_t>(kInitialBytes);
    for (std::size_t i = characters; i < length; ++i) {
        m_plainCanMatch = m_plainCanMatch && !isLeadByte(byte(i));
    }
    if (!m_plainCanMatch) {
        return;
    }
    std::array<unsigned char, sizeof m_initialsMask> mask{};
    std::array<unsigned char, sizeof m_initialsMask> pattern{};
    for (std::size_t i = 0; i < letters; ++i) {
        mask[i] = 0xFF;
        pattern[i] = byte(characters + i);
    }
    std::memcpy(&m_initialsMask, mask.data(), mask.size());
    std::memcpy(&m_initialsPattern, pattern.data(), pattern.size());
    if (m_odd) {
        return;
    }
    for (std::size_t slot = 0; slot < m_nameFits.size() && 2 * slot <= length; ++slot) {
        const std::size_t prefix = 2 * slot;  // the name prefix: min(name length, L) bytes
        if (prefix < characters) {
            continue;
        }
        std::array<unsigned char, sizeof(std::uint64_t)> nameMask{};
        std::array<unsigned char, sizeof(std::uint64_t)> namePattern{};
        for (std::size_t i = 0; i < characters; ++i) {
            nameMask[prefix - characters + i] = 0xFF;
            namePattern[prefix - characters + i] = byte(i);
        }
        m_nameFits[slot] = true;
        std::memcpy(&m_nameMask[slot], nameMask.data(), nameMask.size());
        std::memcpy(&m_namePattern[slot], namePattern.data(), namePattern.size());
    }
}

template <typename Matches>
void DictionaryFeatures::listWhere(Matches&& matches) {
    const std::int32_t count = m_table.count();
    for (std::int32_t i = 1; i <= count; ++i) {
        if (matches(i)) {
            m_view.listAddItem(m_table.name(i), i);
        }
    }
}

std::optional<std::string> loweredInitials(std::string_view keyword) {
    if (keyword.size() < 3 || keyword.size() > 4) {
        return std::nullopt;
    }
    bool upper = false;
    std::string lowered(keyword);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            upper = true;
            c = static_cast<char>(c - 'A' + 'a');
        } else if (c < 'a' || c > 'z') {
            return std::nullopt;
        }
    }
    if (!upper) {
        return std::nullopt;
    }
    return lowered;
}

void DictionaryFeatures::listBeyondTyped(std::string_view keyword) {
    if (const std::optional<std::string> lowered = loweredInitials(keyword)) {
        TypedKeywordScan(*lowered).run(m_table,
                                       [&](std::int32_t i) { m_view.listAddItem(m_table.name(i), i); });
        if (m_view.listItemCount() > 0) {
            return;
        }
    }
    if (const std::optional<std::string> key = pinyinKey(keyword, kMinSpelledBytes)) {
        const PreparedTexts& readings = texts();
        listWhere([&](std::int32_t i) { return readings.beginsWith(i, *key); });
        if (m_view.listItemCount() > 0) {
            return;
        }
    }
    if (WildcardPattern::isWildcardKeyword(keyword)) {
        const WildcardPattern pattern(keyword);
        // Only the names that hold the pattern's Chinese character can fit: found at once in the
        // packed search texts, then tried one by one.
        if (isChineseText(pattern.required()) && m_texts.prepareSearchTexts(m_table)) {
            m_texts.forEachContaining(pattern.required(), [&](std::int32_t i) {
                if (pattern.matches(m_table.name(i))) {
                    m_view.listAddItem(m_table.name(i), i);
                }
            });
        } else {
            listWhere([&](std::int32_t i) { return pattern.matches(m_table.name(i)); });
        }
    }
}

void DictionaryFeatures::listBeyondContained(std::string_view keyword) {
    const auto add = [&](std::int32_t i) { m_view.listAddItem(m_table.name(i), i); };
    if (isChineseText(keyword)) {
        texts(true).forEachExplained(keyword, add);
    } else if (EnglishPhrase::isPhrase(keyword, kMinEnglishLetters)) {
        texts(true).forEachInEnglish(EnglishPhrase(keyword), add);
    }
    if (m_view.listItemCount() > 0) {
        return;
    }
    if (const std::optional<std::string> lowered = loweredInitials(keyword)) {
        listContained(*lowered);
    }
}

void DictionaryFeatures::listContained(std::string_view keyword) {
    // Chinese text, or letters, is sought in the packed search texts at once, with the same answer.
    if (PreparedTexts::isPackedKeyword(keyword) && m_texts.prepareSearchTexts(m_table)) {
        m_texts.forEachContaining(keyword, [&](std::int32_t i) { m_view.listAddItem(m_table.name(i), i); });
        return;
    }
    const std::int32_t count = m_table.count();
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string_view name = m_table.name(i);
        if (matchesContainedKeyword(name, m_table.initials(i), keyword)) {
            m_view.listAddItem(name, i);
        }
    }
}

void DictionaryFeatures::onKeywordChanged() {
    m_view.setListEnabled(true);
    m_view.listClear();
    const std::string keyword = m_view.boxText(Box::keyword);
    if (textLength(keyword) == 0) {
        m_view.setBoxText(Box::content, "");
        m_view.setBoxText(Box::chain, "");
    } else {
        TypedKeywordScan(keyword).run(m_table,
                                      [&](std::int32_t i) { m_view.listAddItem(m_table.name(i), i); });
        if (m_view.listItemCount() == 0) {
            listBeyondTyped(keyword);
        }
    }
    switch (m_view.listItemCount()) {
        case 0:
            m_view.listAddItem(kNoMatchText, 0);
            m_view.setListEnabled(false);
            break;
        case 1:
            m_view.setListSelectedIndex(0);
            onIdiomSelected();
            break;
        default:
            break;
    }
}

void DictionaryFeatures::onSearchClicked() {
    m_view.setListEnabled(true);
    m_view.listClear();
    m_view.setBoxText(Box::content, "");
    const std::string keyword = m_view.boxText(Box::keyword);
    listContained(keyword);
    if (m_view.listItemCount() == 0) {
        listBeyondContained(keyword);
    }
}

void DictionaryFeatures::onIdiomSelected() {
    const std::int32_t value = m_view.listItemValue(m_view.listSelectedIndex());
    if (showEntry(value)) {  // not for no entry, or the no-match entry: the content box stays as it is
        m_history.shown(value);
    }
}

bool DictionaryFeatures::showEntry(std::int32_t index) {
    const std::optional<IdiomRecordView> record = m_table.record(index);
    if (!record) {
        return false;
    }
    m_view.setBoxText(Box::content, composeDetail(*record));
    return true;
}

void DictionaryFeatures::showRandomIdiom(std::uint64_t seed) {
    if (m_table.count() == 0) {
        return;
    }
    const std::int32_t index = pickIdiomIndex(seed, m_table.count());
    m_view.setListEnabled(true);
    m_view.listClear();
    m_view.listAddItem(m_table.name(index), index);
    m_view.setListSelectedIndex(0);
    onIdiomSelected();
}

void DictionaryFeatures::onRandomIdiomRequested() {
    std::random_device source;
    showRandomIdiom((static_cast<std::uint64_t>(source()) << 32) ^ source());
}

bool DictionaryFeatures::showPreviousEntry() {
    const std::optional<std::int32_t> index = m_history.back();
    return index && showEntry(*index);
}

bool DictionaryFeatures::showNextEntry() {
    const std::optional<std::int32_t> index = m_history.forward();
    return index && showEntry(*index);
}

std::int32_t pickIdiomIndex(std::uint64_t seed, std::int32_t count) {
    std::mt19937_64 generator(seed);
    const auto n = static_cast<std::uint64_t>(count);
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % n;
    std::uint64_t draw = generator();
    while (draw >= limit) {
        draw = generator();
    }
    return static_cast<std::int32_t>(draw % n) + 1;
}

void DictionaryFeatures::onIdiomDoubleClicked() {
    const std::string selected = m_view.listItemText(m_view.listSelectedIndex());
    const std::string chain = m_view.boxText(Box::chain);
    m_view.setBoxText(Box::chain, nextChain(chain, selected));
    m_view.setBoxText(Box::keyword, textRight(selected, 2));
}

void DictionaryFeatures::onClearClicked() {
    m_view.setBoxText(Box::keyword, "");
    m_view.setBoxText(Box::content, "");
    m_view.setBoxText(Box::chain, "");
}

}  // namespace chengyu
