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
// run's lead bytes pair up from its start. That run is read off the mask (its parity carried from
// one block to the next), so the walk never steps byte by byte. A line starts where CR LF ended, at
// a boundary of the whole text, so the one walk cuts the fields exactly as splitting each line
// would: the first 13 pieces of a line are its fields, a trailing "*" gives no empty last field, and
// a line with fewer pieces gets empty texts for the rest.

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

// Bit i of `high`: byte i of the block is 0x80 or above; of `candidates`: it is "*" or CR.
struct BlockMasks {
    std::uint64_t high = 0;
    std::uint64_t candidates = 0;
};

constexpr std::size_t kBlock = 64;

BlockMasks masksOf(const char* block) {
    BlockMasks masks;
#if defined(__SSE2__)
    const __m128i star = _mm_set1_epi8('*');
    const __m128i cr = _mm_set1_epi8('\r');
    for (std::size_t k = 0; k < kBlock / 16; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
        const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(bytes));
        const auto found = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, star), _mm_cmpeq_epi8(bytes, cr))));
        masks.high |= std::uint64_t{high} << (16 * k);
        masks.candidates |= std::uint64_t{found} << (16 * k);
    }
#else
    for (std::size_t i = 0; i < kBlock; ++i) {
        const char c = block[i];
        masks.high |= std::uint64_t{isLeadByte(static_cast<unsigned char>(c))} << i;
        masks.candidates |= std::uint64_t{c == '*' || c == '\r'} << i;
    }
#endif
    return masks;
}

// Appends one record per line of `text`, whose bytes stay where they are for as long as the table.
void cutLines(IdiomTable& table, std::string_view text) {
    const char* const data = text.data();
    const std::size_t n = text.size();
    LineCutter cutter(table, data);
    std::size_t start = 0;      // where the current line begins
    bool runBeforeOdd = false;  // the run of bytes of 0x80 and above that ends the previous block
    for (std::size_t base = 0; base < n; base += kBlock) {
        std::array<char, kBlock> tail{};
        const char* block = data + base;
        if (n - base < kBlock) {
            std::memcpy(tail.data(), block, n - base);
            block = tail.data();
        }
        const BlockMasks masks = masksOf(block);
        for (std::uint64_t found = masks.candidates; found != 0; found &= found - 1) {
            const int q = std::countr_zero(found);
            // The run just before q: the set bits of `high` from q - 1 down, and the previous
            // block's run too when it reaches the block's first byte.
            const int run =
                q == 0 ? 0 : std::countl_one(masks.high << (kBlock - static_cast<std::size_t>(q)));
            const bool oddRun = run == q ? ((run % 2 == 1) != runBeforeOdd) : run % 2 == 1;
            if (oddRun) {
                continue;  // the second byte of a character
            }
            const std::size_t at = base + static_cast<std::size_t>(q);
            if (data[at] == '*') {
                cutter.field(at);
            } else if (n - at >= 2 && data[at + 1] == '\n') {
                cutter.line(at);
                start = at + 2;
                cutter.startLine(start);
            }
        }
        const int run = std::countl_one(masks.high);
        runBeforeOdd = run == static_cast<int>(kBlock) ? runBeforeOdd : run % 2 == 1;
    }
    if (start < n) {
        cutter.line(n);
    }
}

// The bytes before the first NUL, and the number of lines that they hold at most.
std::string_view textOf(std::string_view bytes, std::int32_t& lines) {
    const std::size_t nul = bytes.find('\0');
    const std::string_view text = nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
    lines = 1;
    for (const char* p = text.data(); lines < INT32_MAX / 2;) {
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(text.data() + text.size() - p));
        if (lf == nullptr) {
            break;
        }
        ++lines;
        p = static_cast<const char*>(lf) + 1;
    }
    return text;
}

}  // namespace

void loadIdiomDatabase(IdiomTable& table, std::string_view bytes) {
    std::int32_t lines = 0;
    const std::string_view text = textOf(bytes, lines);
    if (text.empty()) {
        return;
    }
    table.reserve(table.count() + lines);
    cutLines(table, table.ownCopy(text));
}

void viewIdiomDatabase(IdiomTable& table, std::string_view bytes) {
    std::int32_t lines = 0;
    const std::string_view text = textOf(bytes, lines);
    table.reserve(table.count() + lines);
    cutLines(table, text);
}

}  // namespace chengyu
