// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The searches beyond the basic keyword rules: full pinyin, wildcard and structure patterns, and
/// meaning (explanation or English). The handlers try them only where the basic rules list nothing;
/// the terminal companion offers each as a command of its own. All texts are GBK bytes.
///
/// - Full pinyin: a key of letters is compared with the start of an idiom's reading without tone
///   marks and spaces, ü written as v. `pinyinKey("yi1 xin'")` == "yixin", and 一心一意 (read
///   "yī  xīn  yī  yì", stored toneless as "yixinyiyi") begins with it.
/// - Wildcards: `?` or `？` stands for exactly one character, `*` or `＊` for any run of characters,
///   the empty run too; every other character stands for itself, and the whole name must fit.
///   WildcardPattern("*一心").matches("万众一心") == true
/// - Structures: a word such as AABB over names of as many characters as the word has letters; equal
///   letters stand for equal characters and different letters for different ones.
///   StructurePattern("ABAC").matches("一心一意") == true
/// - Meaning: Chinese characters are sought in the explanation (`findText`); a phrase of ASCII
///   letters, spaces and hyphens is sought in the English as a whole word, without regard to case.
///   EnglishPhrase("HEART and soul").foundIn("heart and soul") == true; foundIn("hearts") == false
///
/// What these searches read of the records is prepared once for a loaded table (`PreparedTexts`):
/// the toneless readings and the lower-case English packed in buffers of their own, so that a
/// search compares bytes in place.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/idiom_table.h"

namespace chengyu {

/// True when the two bytes `lead`, `trail` are a Chinese character of GBK (the ideograph areas, not
/// the symbol rows): lead 81-A0; lead B0-F7 with trail A1-FE; lead AA-FE with trail 40-A0.
bool isHanzi(unsigned char lead, unsigned char trail);

/// True when `text` is not empty and is made of Chinese characters only (`isHanzi`).
///   isChineseText("高兴") == true;  isChineseText("高x") == false;  isChineseText("，") == false
bool isChineseText(std::string_view text);

/// The toneless reading of a pinyin field: its letters in lower case, tone marks dropped and ü (with
/// or without a tone mark) written v; spaces and every other character are left out.
///   tonelessReading("lǚ  xíng") == "lvxing"
std::string tonelessReading(std::string_view pinyin);

/// The key of a full-pinyin keyword, or nothing when `keyword` is not one: it must be at least
/// `minBytes` bytes long, made only of ASCII letters, spaces, apostrophes and the tone digits 1 to
/// 5, and hold at least one letter. The key is the letters in lower case (v standing for ü).
///   pinyinKey("Yi Xin", 5) == "yixin";  pinyinKey("yxyy", 5) == std::nullopt (too short)
///   pinyinKey("yi6xin", 5) == std::nullopt (6 is no tone)
std::optional<std::string> pinyinKey(std::string_view keyword, std::size_t minBytes);

/// A name pattern with the wildcards ?/？ (one character) and */＊ (any run of characters).
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);
    // The tokens are views into the pattern's own copy: not to be copied or moved.
    WildcardPattern(const WildcardPattern&) = delete;
    WildcardPattern& operator=(const WildcardPattern&) = delete;

    /// True when `keyword` asks for a wildcard search as you type: it holds at least one wildcard
    /// and at least one Chinese character.
    static bool isWildcardKeyword(std::string_view keyword);

    /// True when the whole of `name` fits the pattern, character by character.
    bool matches(std::string_view name) const;
    /// The longest literal character of the pattern, which every fitting name holds as a whole
    /// character; empty when the pattern has none.
    std::string_view required() const { return m_required; }

private:
    enum class Kind : std::uint8_t { literal, one, any };
    struct Token {
        Kind kind;
        std::string_view text;  // the literal character, for Kind::literal
    };
    std::string m_pattern;
    std::vector<Token> m_tokens;  // runs of `any` are folded into one
    std::size_t m_fixed = 0;      // the number of characters every fitting name has at least
    std::string_view m_required;  // the longest literal character of the pattern: a fitting name holds it
};

/// A structure word of upper-case letters, such as AABB: a name fits when it has as many characters
/// as the word has letters, characters under equal letters are equal, and characters under
/// different letters differ.
class StructurePattern {
public:
    /// The seven structure words the dictionary offers.
    static bool isStructureWord(std::string_view word);

    explicit StructurePattern(std::string_view word) : m_word(word) {}
    bool matches(std::string_view name) const;

private:
    std::string m_word;
};

/// An English phrase made of ASCII letters, spaces and hyphens, sought as a whole word (or words).
class EnglishPhrase {
public:
    /// True when `keyword` is made of ASCII letters, spaces and hyphens and holds at least
    /// `minLetters` letters (and at least one).
    ///   isPhrase("single-minded", 3) == true;  isPhrase("a b", 3) == false;  isPhrase("dog!", 3) == false
    static bool isPhrase(std::string_view keyword, std::size_t minLetters);

    /// The phrase, without the spaces at its ends, in lower case.
    explicit EnglishPhrase(std::string_view keyword);
    const std::string& lower() const { return m_lower; }

    /// True when `english` holds the phrase, without regard to case, with no letter or digit
    /// directly before or after it.
    bool foundIn(std::string_view english) const;

private:
    std::string m_lower;
};

/// True when the explanation `explanation` contains the Chinese text `keyword` where a character
/// begins: the same answer as findText(explanation, keyword) != -1, found at memchr speed.
bool explanationContains(std::string_view explanation, std::string_view keyword);

/// What the further searches read of every record of a table, prepared once and packed:
/// - the toneless readings, one after another in one buffer, with where each first syllable ends
///   and each last one begins (`prepare`, once the table is loaded: every full-pinyin keystroke
///   needs them);
/// - the explanations, and the English texts in lower case, each set in one buffer of its own with a
///   line feed after each text (`prepareMeanings`, on the first meaning search: only the search
///   button needs them, so the start-up does not pay for them).
/// A meaning search is then one pass of the library's substring search over one buffer.
class PreparedTexts {
public:
    PreparedTexts() = default;
    // The views may point into the object's own buffers: it is neither copied nor moved.
    PreparedTexts(const PreparedTexts&) = delete;
    PreparedTexts& operator=(const PreparedTexts&) = delete;

    /// Prepares the readings of `table`'s records, unless they are prepared for this table as it is
    /// (its revision); the meanings are dropped when the table has changed.
    void prepare(const IdiomTable& table);
    /// Prepares the readings and the meanings of `table`'s records, unless they are prepared.
    void prepareMeanings(const IdiomTable& table);

    /// The readings of `table`'s records as a block (the readings' layout below) that `adoptReadings`
    /// takes back: for the build, which carries the block of the embedded database in the programs.
    /// `databaseBytes` is the length of the database the table was loaded from.
    static std::string readingsBlock(const IdiomTable& table, std::uint64_t databaseBytes);
    /// Takes the readings of `table` as they are now from `block` (made by `readingsBlock`), without
    /// reading a record: the block stays where it is and must outlive this object or its next
    /// `prepare`. False, and nothing taken, when the block is not one of readings for as many
    /// records, of a database of `databaseBytes` bytes. A reading said to lie beyond the block reads
    /// as empty.
    ///   PreparedTexts texts;  texts.adoptReadings(table, block, database.size());  // no prepare() work
    bool adoptReadings(const IdiomTable& table, std::string_view block, std::uint64_t databaseBytes);
    /// The number of records the readings are prepared for.
    std::int32_t count() const { return static_cast<std::int32_t>(m_entries.size()); }

    /// Record `index`'s toneless reading (1..count()); the empty text for any other index.
    std::string_view reading(std::int32_t index) const;
    /// Its first and its last syllable, toneless; the empty text when the reading has no letter.
    std::string_view firstSyllable(std::int32_t index) const;
    std::string_view lastSyllable(std::int32_t index) const;

    /// True when record `index`'s reading begins with `key` (a `pinyinKey`).
    bool beginsWith(std::int32_t index, std::string_view key) const {
        const std::string_view r = reading(index);
        return !key.empty() && r.size() >= key.size() && r.compare(0, key.size(), key) == 0;
    }

    /// Calls `found(index)`, in table order, for each record whose explanation contains the Chinese
    /// text `keyword` (`isChineseText`): the records for which `explanationContains` holds. Needs
    /// `prepareMeanings`; finds nothing before it.
    template <typename Found>
    void forEachExplained(std::string_view keyword, Found&& found) const {
        forEachHit(m_explanations, m_explanationRecords, keyword, true, found);
    }
    /// Calls `found(index)`, in table order, for each record whose English holds `phrase`. Needs
    /// `prepareMeanings`; finds nothing before it.
    template <typename Found>
    void forEachInEnglish(const EnglishPhrase& phrase, Found&& found) const {
        forEachHit(m_english, m_englishRecords, phrase.lower(), false, found);
    }

    /// Packs each record's name followed by its initials, the containment search's text, unless they
    /// are packed for `table` as it is. False when a name or initials holds a line feed, which the
    /// packing uses between the texts: then `forEachContaining` cannot be used for this table.
    bool prepareSearchTexts(const IdiomTable& table);
    /// True for the keywords `forEachContaining` takes: Chinese text (`isChineseText`), or ASCII
    /// letters only. (Neither holds a line feed, nor is it a single lead byte, which `findText` never
    /// finds at a text's last byte but the packed texts would find before the line feed.)
    static bool isPackedKeyword(std::string_view keyword);
    /// Calls `found(index)`, in table order, for each record whose name followed by its initials
    /// contains `keyword` (`isPackedKeyword`) where a character begins: the records that `findText`
    /// on that joined text finds it in. Needs `prepareSearchTexts` to have answered true; finds
    /// nothing before it.
    template <typename Found>
    void forEachContaining(std::string_view keyword, Found&& found) const {
        forEachHit(m_searchTexts, m_searchRecords, keyword, true, found);
    }

private:
    struct Entry {
        std::uint32_t offset;      // where the reading begins in m_letters
        std::uint16_t length;      // its length
        std::uint8_t firstLength;  // the first syllable's length
        std::uint8_t lastLength;   // the last syllable's length (it ends the reading)
    };
    // Where a record's text begins in a packed buffer.
    struct Packed {
        std::uint32_t offset;
        std::int32_t index;
    };
    // Record `index`'s entry, when it lies within the letters; nullptr otherwise.
    const Entry* find(std::int32_t index) const;
    // Binds the texts to `table` as it is now, with no meanings prepared.
    void bindTo(const IdiomTable& table);
    // The position of the next hit of `wanted` in `buffer` at or after `from` that counts: where a
    // character begins (`chinese`), or with no ASCII letter or digit on either side; npos if none.
    static std::size_t nextHit(std::string_view buffer, std::string_view wanted, std::size_t from,
                               bool chinese);

    template <typename Found>
    static void forEachHit(std::string_view buffer, const std::vector<Packed>& records,
                           std::string_view wanted, bool chinese, Found& found) {
        if (wanted.empty()) {
            return;
        }
        std::size_t from = 0;
        while (true) {
            const std::size_t q = nextHit(buffer, wanted, from, chinese);
            if (q == std::string_view::npos) {
                return;
            }
            // The record holding the hit is the last one that begins at or before it; the search
            // goes on at the next record, so that each record is found once.
            const auto after =
                std::upper_bound(records.begin(), records.end(), q,
                                 [](std::size_t at, const Packed& r) { return at < r.offset; });
            found((after - 1)->index);
            if (after == records.end()) {
                return;
            }
            from = after->offset;
        }
    }

    const IdiomTable* m_table = nullptr;  // the table and its revision the texts were prepared for
    std::uint64_t m_revision = 0;
    // The readings: prepared here into the owned buffers, or adopted from a block that stays where
    // it is; either way read through the two views.
    std::string m_ownLetters;
    std::vector<Entry> m_ownEntries;
    std::string_view m_letters;
    std::span<const Entry> m_entries;
    bool m_meanings = false;
    std::string m_explanations;  // each record's explanation and a line feed
    std::vector<Packed> m_explanationRecords;
    std::string m_english;  // each non-blank English text in lower case and a line feed
    std::vector<Packed> m_englishRecords;
    int m_searchTextsState = 0;  // 0: not packed; 1: packed; -1: a line feed in a record's texts
    std::string m_searchTexts;   // each record's name and initials and a line feed
    std::vector<Packed> m_searchRecords;
};

}  // namespace chengyu
