// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The loader copies the database once into the table's memory and walks the copy once, finding
// every separator: "*" between fields and CR LF between lines. Each line becomes a record whose
// fields are byte ranges of the copy, so no field is copied on its own and nothing is allocated per
// record beyond its entry in the table.
//
// The walk finds the candidates, "*" and CR, sixteen bytes at a time. A candidate is a separator
// only where a character begins, as the splitting into lines and then into fields (`forEachPiece`)
// decides: every byte below 0x80 ends a character, so a candidate is at a character boundary exactly
// when the run of bytes of 0x80 and above just before it, counted back no further than the previous
// candidate, has even length. A line's boundaries are the text's own (a line starts where CR LF
// ended, at a boundary), so the one walk cuts the fields exactly as splitting each line would: the
// first 13 pieces of a line are its fields, a trailing "*" gives no empty last field, and a line with
// fewer pieces gets empty texts for the rest.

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

}  // namespace

void loadIdiomDatabase(IdiomTable& table, std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    const std::string_view source = nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
    if (source.empty()) {
        return;
    }
    const auto lines = static_cast<std::int32_t>(std::min<std::size_t>(
        static_cast<std::size_t>(std::count(source.begin(), source.end(), '\n')) + 1, INT32_MAX / 2));
    table.reserve(table.count() + lines);
    const std::string_view text = table.ownCopy(source);
    const char* const data = text.data();
    const std::size_t n = text.size();

    LineCutter cutter(table, data);
    std::size_t start = 0;  // where the current line begins
    std::size_t fence = 0;  // a character boundary no later than the next candidate
    const auto candidate = [&](std::size_t q) {
        const bool atBoundary = leadRunBefore(data + fence, data + q) % 2 == 0;
        fence = q + 1;  // a byte below 0x80 ends a character either way
        if (!atBoundary) {
            return;
        }
        if (data[q] == '*') {
            cutter.field(q);
        } else if (n - q >= 2 && data[q + 1] == '\n') {
            cutter.line(q);
            start = q + 2;
            fence = start;
            cutter.startLine(start);
        }
    };

    std::size_t p = 0;
#if defined(__SSE2__)
    const __m128i star = _mm_set1_epi8('*');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; n - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
        auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, star), _mm_cmpeq_epi8(block, cr))));
        while (found != 0) {
            const std::size_t q = p + static_cast<std::size_t>(std::countr_zero(found));
            found &= found - 1;
            // A CR LF found as the last candidate of one block may have moved the line on past q.
            if (q >= fence) {
                candidate(q);
            }
        }
    }
#endif
    for (; p < n; ++p) {
        if ((data[p] == '*' || data[p] == '\r') && p >= fence) {
            candidate(p);
        }
    }
    if (start < n) {
        cutter.line(n);
    }
}

}  // namespace chengyu
