// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The readings of the database write pinyin with tone marks, syllables two spaces apart:
// "yī  xīn  yī  yì". The marked vowels are the GBK characters of row A8 (A8A1 ā ... A8B8 ǜ, A8B9 ü,
// A8BA ê, ...), so a reading is made toneless by mapping the trail byte of each such character to
// its plain letter and keeping the ASCII letters; anything else separates syllables.
//
// A wildcard pattern is cut into characters once. A name is matched in place, character by
// character, with the usual greedy scan that remembers the last `*` and, on a mismatch, lets that
// star take one more character; runs of stars are folded into one first, so the scan is at most the
// name's length times the pattern's, and a pasted pattern of more characters than the name has bytes
// is refused at once.

#include "features/extended_search.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "store/database.h"
#include "text/split.h"
#include "text/text.h"

namespace chengyu {

namespace {

constexpr unsigned char kToneRow = 0xA8;

// The plain letter of the row-A8 character with trail byte `trail`, or 0 when it is not a letter.
char toneRowLetter(unsigned char trail) {
    static constexpr std::array<char, 0x20> kLetters = {
        0,   'a', 'a', 'a', 'a', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', 'o', 'o', 'o',  // A0..AF
        'o', 'u', 'u', 'u', 'u', 'v', 'v', 'v', 'v', 'v', 'e', 'a', 'm', 'n', 'n', 'n',  // B0..BF
    };
    if (trail >= 0xA0 && trail <= 0xBF) {
        return kLetters[trail - 0xA0];
    }
    return trail == 0xC0 ? 'g' : 0;
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiWordByte(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

// The length of the character that begins at `text[p]`: 2 for a lead byte with a byte after it,
// else 1.
std::size_t characterLength(std::string_view text, std::size_t p) {
    return isLeadByte(static_cast<unsigned char>(text[p])) && p + 1 < text.size() ? 2 : 1;
}

constexpr std::string_view kFullWidthQuestion = "\xA3\xBF";  // ？
constexpr std::string_view kFullWidthStar = "\xA3\xAA";      // ＊

// Calls `letter(char)` for each letter of the pinyin text and `gap()` where syllables part.
template <typename Letter, typename Gap>
void forEachReadingLetter(std::string_view pinyin, Letter&& letter, Gap&& gap) {
    for (std::size_t p = 0; p < pinyin.size();) {
        const auto byte = static_cast<unsigned char>(pinyin[p]);
        const std::size_t length = characterLength(pinyin, p);
        char plain = 0;
        if (length == 1 && isAsciiLetter(pinyin[p])) {
            plain = lowerAscii(pinyin[p]);
        } else if (length == 2 && byte == kToneRow) {
            plain = toneRowLetter(static_cast<unsigned char>(pinyin[p + 1]));
        }
        if (plain != 0) {
            letter(plain);
        } else {
            gap();
        }
        p += length;
    }
}

}  // namespace

bool isHanzi(unsigned char lead, unsigned char trail) {
    if (trail == 0x7F || trail < 0x40 || trail == 0xFF) {
        return false;
    }
    if (lead >= 0x81 && lead <= 0xA0) {
        return true;
    }
    if (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1) {
        return true;
    }
    return lead >= 0xAA && lead <= 0xFE && trail <= 0xA0;
}

bool isChineseText(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0) {
        return false;
    }
    for (std::size_t p = 0; p < text.size(); p += 2) {
        if (!isHanzi(static_cast<unsigned char>(text[p]), static_cast<unsigned char>(text[p + 1]))) {
            return false;
        }
    }
    return true;
}

std::string tonelessReading(std::string_view pinyin) {
    std::string letters;
    forEachReadingLetter(
        pinyin, [&](char c) { letters += c; }, [] {});
    return letters;
}

std::optional<std::string> pinyinKey(std::string_view keyword, std::size_t minBytes) {
    if (keyword.size() < minBytes) {
        return std::nullopt;
    }
    std::string key;
    for (const char c : keyword) {
        if (isAsciiLetter(c)) {
            key += lowerAscii(c);
        } else if (c != ' ' && c != '\'' && !(c >= '1' && c <= '5')) {
            return std::nullopt;
        }
    }
    if (key.empty()) {
        return std::nullopt;
    }
    return key;
}

void PreparedTexts::prepare(const IdiomTable& table) {
    if (m_table == &table && m_revision == table.revision()) {
        return;
    }
    bindTo(table);
    const auto records = static_cast<std::size_t>(table.count());
    std::vector<Entry>& entries = m_ownEntries;
    std::string& letters = m_ownLetters;
    entries.clear();
    entries.reserve(records);
    letters.clear();
    letters.reserve(records * 13);  // the shipped readings average 12.6 letters
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        const std::string_view pinyin = table.record(i)->pinyin;
        const auto offset = static_cast<std::uint32_t>(letters.size());
        std::size_t syllable = 0;  // letters of the syllable being read
        std::size_t first = 0;     // the first syllable's length, once it has ended
        std::size_t last = 0;      // the latest syllable's length
        bool firstDone = false;
        const auto endSyllable = [&] {
            if (syllable > 0) {
                if (!firstDone) {
                    first = syllable, firstDone = true;
                }
                last = syllable;
                syllable = 0;
            }
        };
        forEachReadingLetter(
            pinyin,
            [&](char c) {
                letters.push_back(c);
                ++syllable;
            },
            endSyllable);
        endSyllable();
        // Readings are short; a longer one (a damaged record) is cut so that the counts fit.
        std::size_t length = letters.size() - offset;
        if (length > 0xFFFF) {
            letters.resize(offset + 0xFFFF);
            length = 0xFFFF, last = 0;
        }
        entries.push_back(Entry{offset, static_cast<std::uint16_t>(length),
                                static_cast<std::uint8_t>(std::min<std::size_t>(first, 0xFF)),
                                static_cast<std::uint8_t>(std::min<std::size_t>(last, 0xFF))});
    }
    m_letters = letters;
    m_entries = entries;
}

void PreparedTexts::bindTo(const IdiomTable& table) {
    m_table = &table;
    m_revision = table.revision();
    m_meanings = false;
    m_explanations.clear();
    m_explanationRecords.clear();
    m_english.clear();
    m_englishRecords.clear();
    m_searchTextsState = 0;
    m_searchTexts.clear();
    m_searchRecords.clear();
}

bool PreparedTexts::isPackedKeyword(std::string_view keyword) {
    return isChineseText(keyword) ||
           (!keyword.empty() &&
            std::all_of(keyword.begin(), keyword.end(), [](char c) { return isAsciiLetter(c); }));
}

bool PreparedTexts::prepareSearchTexts(const IdiomTable& table) {
    prepare(table);
    if (m_searchTextsState != 0) {
        return m_searchTextsState > 0;
    }
    std::size_t bytes = 0;
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        const std::string_view name = table.name(i);
        const std::string_view initials = table.initials(i);
        if (name.find('\n') != std::string_view::npos || initials.find('\n') != std::string_view::npos) {
            m_searchTextsState = -1;
            return false;
        }
        bytes += name.size() + initials.size() + 1;
    }
    m_searchTexts.reserve(bytes);
    m_searchRecords.reserve(static_cast<std::size_t>(table.count()));
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        m_searchRecords.push_back(Packed{static_cast<std::uint32_t>(m_searchTexts.size()), i});
        m_searchTexts.append(table.name(i)).append(table.initials(i)).push_back('\n');
    }
    m_searchTextsState = 1;
    return true;
}

namespace {

// The readings block: a header, one Entry per record, then the letters (little-endian, as the
// programs that carry it run).
constexpr char kReadingsSignature[4] = {'C', 'Y', 'R', 'D'};
constexpr std::uint32_t kReadingsVersion = 1;

struct ReadingsHeader {
    char signature[4];
    std::uint32_t version;
    std::uint32_t count;
    std::uint32_t reserved;
    std::uint64_t databaseBytes;
    std::uint64_t letterBytes;
};
static_assert(sizeof(ReadingsHeader) == 32);

}  // namespace

std::string PreparedTexts::readingsBlock(const IdiomTable& table, std::uint64_t databaseBytes) {
    PreparedTexts texts;
    texts.prepare(table);
    const ReadingsHeader header{
        {kReadingsSignature[0], kReadingsSignature[1], kReadingsSignature[2], kReadingsSignature[3]},
        kReadingsVersion,
        static_cast<std::uint32_t>(texts.m_entries.size()),
        0,
        databaseBytes,
        texts.m_letters.size()};
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block.append(reinterpret_cast<const char*>(texts.m_entries.data()), texts.m_entries.size_bytes());
    block.append(texts.m_letters);
    return block;
}

bool PreparedTexts::adoptReadings(const IdiomTable& table, std::string_view block,
                                  std::uint64_t databaseBytes) {
    static_assert(sizeof(Entry) == 8 && alignof(Entry) == 4);
    if (block.size() < sizeof(ReadingsHeader) ||
        reinterpret_cast<std::uintptr_t>(block.data()) % alignof(Entry) != 0) {
        return false;
    }
    ReadingsHeader header;
    std::memcpy(&header, block.data(), sizeof header);
    const std::uint64_t entryBytes = std::uint64_t{header.count} * sizeof(Entry);
    if (std::memcmp(header.signature, kReadingsSignature, sizeof kReadingsSignature) != 0 ||
        header.version != kReadingsVersion || header.databaseBytes != databaseBytes ||
        header.count != static_cast<std::uint64_t>(table.count()) ||
        entryBytes > block.size() - sizeof header ||
        header.letterBytes != block.size() - sizeof header - entryBytes) {
        return false;
    }
    bindTo(table);
    m_ownEntries = {};
    m_ownLetters = {};
    m_entries = {reinterpret_cast<const Entry*>(block.data() + sizeof header), header.count};
    m_letters = block.substr(sizeof header + entryBytes);
    return true;
}

void PreparedTexts::prepareMeanings(const IdiomTable& table) {
    prepare(table);
    if (m_meanings) {
        return;
    }
    m_meanings = true;
    const auto records = static_cast<std::size_t>(table.count());
    std::size_t explanationBytes = 0;
    std::size_t englishBytes = 0;
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        const std::optional<IdiomRecordView> record = table.record(i);
        explanationBytes += record->explanation.size() + 1;
        englishBytes += record->english.size() + 1;
    }
    m_explanations.reserve(explanationBytes);
    m_english.reserve(englishBytes);
    m_explanationRecords.reserve(records);
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        const std::optional<IdiomRecordView> record = table.record(i);
        m_explanationRecords.push_back(Packed{static_cast<std::uint32_t>(m_explanations.size()), i});
        m_explanations.append(record->explanation).push_back('\n');
        if (!isBlankText(record->english)) {
            m_englishRecords.push_back(Packed{static_cast<std::uint32_t>(m_english.size()), i});
            const std::size_t at = m_english.size();
            m_english.append(record->english).push_back('\n');
            std::transform(m_english.begin() + static_cast<std::ptrdiff_t>(at), m_english.end(),
                           m_english.begin() + static_cast<std::ptrdiff_t>(at), lowerAscii);
        }
    }
}

const PreparedTexts::Entry* PreparedTexts::find(std::int32_t index) const {
    if (index < 1 || index > count()) {
        return nullptr;
    }
    const Entry* entry = &m_entries[static_cast<std::size_t>(index - 1)];
    // An adopted block is checked here, entry by entry: a reading must lie in the letters, and its
    // syllables in the reading.
    if (std::size_t{entry->offset} + entry->length > m_letters.size() || entry->firstLength > entry->length ||
        entry->lastLength > entry->length) {
        return nullptr;
    }
    return entry;
}

std::string_view PreparedTexts::reading(std::int32_t index) const {
    const Entry* entry = find(index);
    return entry == nullptr ? std::string_view() : m_letters.substr(entry->offset, entry->length);
}

std::string_view PreparedTexts::firstSyllable(std::int32_t index) const {
    const Entry* entry = find(index);
    return entry == nullptr ? std::string_view() : m_letters.substr(entry->offset, entry->firstLength);
}

std::string_view PreparedTexts::lastSyllable(std::int32_t index) const {
    const Entry* entry = find(index);
    return entry == nullptr
               ? std::string_view()
               : m_letters.substr(entry->offset + entry->length - entry->lastLength, entry->lastLength);
}

std::size_t PreparedTexts::nextHit(std::string_view buffer, std::string_view wanted, std::size_t from,
                                   bool chinese) {
    // Each line feed between the texts is a one-byte character and no letter, so a hit that counts
    // never runs from one text into the next, and its edges are tested as within one text. `from`
    // is always where a text begins or where a character begins, which the boundary test counts
    // back to.
    std::size_t fence = from;
    while (true) {
        const std::size_t q = findBytes(buffer, wanted, from);
        if (q == std::string_view::npos) {
            return q;
        }
        if (chinese) {
            if (leadRunBefore(buffer.data() + fence, buffer.data() + q) % 2 == 0) {
                return q;
            }
            fence = q + 1;  // q is the second byte of a character
        } else {
            const std::size_t end = q + wanted.size();
            if ((q == 0 || !isAsciiWordByte(buffer[q - 1])) &&
                (end == buffer.size() || !isAsciiWordByte(buffer[end]))) {
                return q;
            }
        }
        from = q + 1;
    }
}

WildcardPattern::WildcardPattern(std::string_view pattern) : m_pattern(pattern) {
    const std::string_view text = m_pattern;
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t length = characterLength(text, p);
        const std::string_view character = text.substr(p, length);
        if (character == "?" || character == kFullWidthQuestion) {
            m_tokens.push_back(Token{Kind::one, {}});
            ++m_fixed;
        } else if (character == "*" || character == kFullWidthStar) {
            if (m_tokens.empty() || m_tokens.back().kind != Kind::any) {
                m_tokens.push_back(Token{Kind::any, {}});
            }
        } else {
            m_tokens.push_back(Token{Kind::literal, character});
            ++m_fixed;
            if (character.size() > m_required.size()) {
                m_required = character;
            }
        }
        p += length;
    }
}

bool WildcardPattern::isWildcardKeyword(std::string_view keyword) {
    bool wildcard = false;
    bool chinese = false;
    for (std::size_t p = 0; p < keyword.size();) {
        const std::size_t length = characterLength(keyword, p);
        const std::string_view character = keyword.substr(p, length);
        if (character == "?" || character == "*" || character == kFullWidthQuestion ||
            character == kFullWidthStar) {
            wildcard = true;
        } else if (length == 2 && isHanzi(static_cast<unsigned char>(character[0]),
                                          static_cast<unsigned char>(character[1]))) {
            chinese = true;
        }
        p += length;
    }
    return wildcard && chinese;
}

bool WildcardPattern::matches(std::string_view name) const {
    // A name has at most as many characters as bytes: a longer pattern is refused at once.
    if (m_fixed > name.size() || (!m_required.empty() && name.find(m_required) == std::string_view::npos)) {
        return false;
    }
    std::size_t c = 0;            // byte offset of the name's next character
    std::size_t t = 0;            // next token of the pattern
    std::size_t star = SIZE_MAX;  // the token after the last star seen
    std::size_t starEnd = 0;      // where that star's run ends now
    while (c < name.size()) {
        const std::size_t length = characterLength(name, c);
        if (t < m_tokens.size() && m_tokens[t].kind == Kind::any) {
            star = ++t;
            starEnd = c;
        } else if (t < m_tokens.size() &&
                   (m_tokens[t].kind == Kind::one || m_tokens[t].text == name.substr(c, length))) {
            ++t;
            c += length;
        } else if (star != SIZE_MAX) {
            // Let the last star take one more character and try again from there.
            starEnd += characterLength(name, starEnd);
            t = star;
            c = starEnd;
        } else {
            return false;
        }
    }
    while (t < m_tokens.size() && m_tokens[t].kind == Kind::any) {
        ++t;
    }
    return t == m_tokens.size();
}

bool StructurePattern::isStructureWord(std::string_view word) {
    constexpr std::string_view kWords[] = {"AABB", "ABAB", "ABAC", "AABC", "ABCC", "ABCA", "ABBA"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

bool StructurePattern::matches(std::string_view name) const {
    constexpr std::size_t kMostCharacters = 16;
    const std::size_t n = m_word.size();
    if (n == 0 || n > kMostCharacters) {
        return false;
    }
    std::array<std::string_view, kMostCharacters> characters;
    std::size_t count = 0;
    for (std::size_t p = 0; p < name.size();) {
        if (count == n) {
            return false;  // more characters than letters
        }
        const std::size_t length = characterLength(name, p);
        characters[count++] = name.substr(p, length);
        p += length;
    }
    if (count != n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if ((m_word[i] == m_word[j]) != (characters[i] == characters[j])) {
                return false;
            }
        }
    }
    return true;
}

bool EnglishPhrase::isPhrase(std::string_view keyword, std::size_t minLetters) {
    std::size_t letters = 0;
    for (const char c : keyword) {
        if (isAsciiLetter(c)) {
            ++letters;
        } else if (c != ' ' && c != '-') {
            return false;
        }
    }
    return letters > 0 && letters >= minLetters;
}

EnglishPhrase::EnglishPhrase(std::string_view keyword) {
    const std::size_t begin = keyword.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return;
    }
    const std::size_t end = keyword.find_last_not_of(' ');
    for (const char c : keyword.substr(begin, end - begin + 1)) {
        m_lower += lowerAscii(c);
    }
}

bool EnglishPhrase::foundIn(std::string_view english) const {
    const std::size_t m = m_lower.size();
    if (m == 0 || english.size() < m) {
        return false;
    }
    for (std::size_t p = 0; p + m <= english.size(); ++p) {
        if (p > 0 && isAsciiWordByte(english[p - 1])) {
            continue;
        }
        std::size_t k = 0;
        while (k < m && lowerAscii(english[p + k]) == m_lower[k]) {
            ++k;
        }
        if (k == m && (p + m == english.size() || !isAsciiWordByte(english[p + m]))) {
            return true;
        }
    }
    return false;
}

bool explanationContains(std::string_view explanation, std::string_view keyword) {
    if (keyword.empty()) {
        return findText(explanation, keyword) != -1;
    }
    // Candidates come from the library's search; one counts where a character begins there, which
    // is where the run of lead-range bytes just before it has even length (see forEachPiece). Each
    // candidate moves the known boundary up, so no byte is counted twice.
    std::size_t fence = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t q = explanation.find(keyword, from);
        if (q == std::string_view::npos) {
            return false;
        }
        const bool atBoundary = leadRunBefore(explanation.data() + fence, explanation.data() + q) % 2 == 0;
        if (atBoundary) {
            return true;
        }
        fence = q + 1;
        from = q + 1;
    }
}

}  // namespace chengyu
