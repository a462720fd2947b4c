// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The loader copies the database once into the table's memory and walks the copy once, finding
// every separator: "*" between fields and CR LF between lines. Each line becomes a record whose
// fields are byte ranges of the copy, so no field is copied on its own and nothing is allocated per
// record beyond its entry in the table.
//
// The walk takes 64 bytes at a time and makes two bit masks of them: the bytes of 0x80 and above,
// and the candidates, "*" and CR. A candidate is a separator only where a character begins, as the
// splitting into lines and then into fields (`forEachPiece`) decides. Every byte below 0x80 ends a
// character (as a one-byte character or as the second byte of a pair), so a candidate begins a
// character exactly when the run of bytes of 0x80 and above just before it has even length: the
// run's lead bytes pair up from its start. The second bytes of a whole block are found from its
// mask with a few word operations (`secondBytes`), so the walk never steps byte by byte. A line starts where
// CR LF ended, at a boundary of the whole text, so the one walk cuts the fields exactly as splitting each
// line would: the first 13 pieces of a line are its fields, a trailing "*" gives no empty last field, and a
// line with fewer pieces gets empty texts for the rest.

#include "store/database.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chengyu {

namespace {

// Collects the fields of the line being walked and appends its record at the line's end.
class LineCutter {
public:
    LineCutter(IdiomTable& table, const char* text) : m_table(table), m_text(text) {}

    void field(std::size_t at) {
        if (m_fields < kFieldCount) {
            m_ends[static_cast<std::size_t>(m_fields++)] = static_cast<std::uint32_t>(at - m_start);
        }
    }

    void line(std::size_t end) {
        // The piece after the last "*" is a field only when it holds a byte; a field the line lacks
        // ends where the one before it ends.
        const bool lastPiece =
            m_fields == 0 || m_ends[static_cast<std::size_t>(m_fields - 1)] + 1 < end - m_start;
        if (lastPiece) {
            field(end);
        }
        const std::uint32_t last = m_fields == 0 ? 0 : m_ends[static_cast<std::size_t>(m_fields - 1)];
        std::fill(m_ends.begin() + m_fields, m_ends.end(), last);
        m_table.appendLine(m_text + m_start, m_ends);
        m_fields = 0;
    }

    void startLine(std::size_t at) { m_start = at; }

private:
    IdiomTable& m_table;
    const char* m_text;
    std::size_t m_start = 0;
    int m_fields = 0;
    IdiomTable::FieldEnds m_ends{};
};

// Bit i of `high`: byte i of the block is 0x80 or above; of `candidates`: it is "*" or CR; of
// `nul`: it is NUL, where the text ends.
struct BlockMasks {
    std::uint64_t high = 0;
    std::uint64_t candidates = 0;
    std::uint64_t nul = 0;
};

constexpr std::size_t kBlock = 64;

BlockMasks masksOf(const char* block) {
    BlockMasks masks;
#if defined(__SSE2__)
    const __m128i star = _mm_set1_epi8('*');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t k = 0; k < kBlock / 16; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
        const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(bytes));
        const auto found = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, star), _mm_cmpeq_epi8(bytes, cr))));
        const auto nul = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
        masks.high |= std::uint64_t{high} << (16 * k);
        masks.candidates |= std::uint64_t{found} << (16 * k);
        masks.nul |= std::uint64_t{nul} << (16 * k);
    }
#else
    for (std::size_t i = 0; i < kBlock; ++i) {
        const char c = block[i];
        masks.high |= std::uint64_t{isLeadByte(static_cast<unsigned char>(c))} << i;
        masks.candidates |= std::uint64_t{c == '*' || c == '\r'} << i;
        masks.nul |= std::uint64_t{c == '\0'} << i;
    }
#endif
    return masks;
}

// Bit i: byte i of the block is the second byte of a character. `high` marks the bytes of 0x80 and
// above; `firstIsTrail` is 1 when the block's first byte is the second byte of a character begun in
// the block before, and becomes the same for the next block. In each run of bytes of 0x80 and above
// the lead bytes pair up from the run's start, so a byte is a second byte when it follows a run of
// odd length: the runs that start on odd bits are moved onto even bits by one addition, after which
// the second bytes are the odd bits of runs that start on even bits (and the even bits of the rest).
std::uint64_t secondBytes(std::uint64_t high, std::uint64_t& firstIsTrail) {
    constexpr std::uint64_t kEvenBits = 0x5555555555555555ULL;
    const std::uint64_t leads = high & ~firstIsTrail;
    const std::uint64_t followsLead = leads << 1 | firstIsTrail;
    const std::uint64_t oddStarts = leads & ~kEvenBits & ~followsLead;
    const std::uint64_t evenRuns = oddStarts + leads;
    firstIsTrail = evenRuns < leads ? 1 : 0;  // the addition carried out of the block
    return (kEvenBits ^ (evenRuns << 1)) & followsLead;
}

// Appends one record per line of the bytes of `text` before its first NUL; they stay where they are
// for as long as the table.
void cutLines(IdiomTable& table, std::string_view text) {
    const char* const data = text.data();
    std::size_t n = text.size();
    LineCutter cutter(table, data);
    std::size_t start = 0;           // where the current line begins
    std::uint64_t firstIsTrail = 0;  // 1 when the previous block ended in a lone lead byte
    for (std::size_t base = 0; base < n; base += kBlock) {
        BlockMasks masks;
        if (n - base >= kBlock) {
            masks = masksOf(data + base);
        } else {
            std::array<char, kBlock> tail{};
            std::memcpy(tail.data(), data + base, n - base);
            masks = masksOf(tail.data());
        }
        std::uint64_t candidates = masks.candidates;
        if (masks.nul != 0) {
            // The text ends at the NUL: nothing from it on is read.
            const int end = std::countr_zero(masks.nul);
            n = base + static_cast<std::size_t>(end);
            candidates &= (std::uint64_t{1} << end) - 1;
        }
        for (std::uint64_t found = candidates & ~secondBytes(masks.high, firstIsTrail); found != 0;
             found &= found - 1) {
            const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(found));
            if (data[at] == '*') {
                cutter.field(at);
            } else if (n - at >= 2 && data[at + 1] == '\n') {
                cutter.line(at);
                start = at + 2;
                cutter.startLine(start);
            }
        }
        if (masks.nul != 0) {
            break;
        }
    }
    if (start < n) {
        cutter.line(n);
    }
}

// Room for the lines of `bytes`: the shipped database's lines average over 200 bytes, so this is
// enough for it at once, and the table grows for a text of shorter lines.
std::int32_t linesExpected(std::string_view bytes) {
    return static_cast<std::int32_t>(std::min<std::size_t>(bytes.size() / 160 + 1, INT32_MAX / 2));
}

}  // namespace

void loadIdiomDatabase(IdiomTable& table, std::string_view bytes, void (*copied)(std::string_view)) {
    if (bytes.empty() || bytes[0] == '\0') {
        return;
    }
    table.reserve(table.count() + linesExpected(bytes));
    cutLines(table, table.ownCopy(bytes, copied));
}

void viewIdiomDatabase(IdiomTable& table, std::string_view bytes) {
    table.reserve(table.count() + linesExpected(bytes));
    cutLines(table, bytes);
}

}  // namespace chengyu
