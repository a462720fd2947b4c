// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "store/idiom_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/text.h"

namespace chengyu {

// The record's texts are gathered as views and copied by the span overload, so the stored record
// points only into the table's arena.
void IdiomTable::append(const IdiomRecord& record) {
    std::array<std::string_view, kFieldCount> fields;
    for (int k = 0; k < kFieldCount; ++k) {
        fields[static_cast<std::size_t>(k)] = record.field(k);
    }
    append(std::span<const std::string_view, kFieldCount>(fields));
}

void IdiomTable::append(std::span<const std::string_view, kFieldCount> fields) {
    const Line line = copyLine(fields);
    appendLine(line.start, line.ends);
}

IdiomTable::Line IdiomTable::copyLine(std::span<const std::string_view, kFieldCount> fields) {
    // The texts are laid out as a line would hold them, one separator byte apart.
    std::size_t total = kFieldCount - 1;
    for (std::string_view f : fields) {
        total += f.size();
    }
    char* line = m_arena->allocate(total);
    FieldEnds ends{};
    std::uint32_t offset = 0;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) {
            line[offset++] = '*';
        }
        // An empty field skips memcpy, whose source pointer may then be null.
        if (!fields[k].empty()) {
            std::memcpy(line + offset, fields[k].data(), fields[k].size());
        }
        offset += static_cast<std::uint32_t>(fields[k].size());
        // Ends are offsets from the line's start: with first fields "ab" and "c", ends are 2 and
        // 4, and the "*" lies at offset 2.
        ends[k] = offset;
    }
    return Line{line, ends};
}

std::string_view IdiomTable::ownCopy(std::string_view bytes, void (*copied)(std::string_view)) {
    // When the arena maps a copy, it is returned at once and `copied` is never called.
    if (const char* mapped = m_arena->mapCopy(bytes)) {
        return {mapped, bytes.size()};
    }
    // A 2.5 MiB text is copied as pieces of 1, 1 and 0.5 MiB, the last clipped by substr, each
    // handed to `copied` right after its copy is made.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    m_arena->reserve(bytes.size());
    char* copy = m_arena->allocate(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::string_view piece = bytes.substr(at, kPiece);
        std::memcpy(copy + at, piece.data(), piece.size());
        if (copied != nullptr) {
            copied(piece);
        }
    }
    return {copy, bytes.size()};
}

void IdiomTable::appendLine(const char* line, const FieldEnds& ends) {
    // An indexed table first turns its indexed records into stored ones, so the new record follows
    // them and takes the next index.
    if (m_indexed) {
        leaveIndex();
    }
    m_records.push_back(Line{line, ends});
    // After the push, count() is the new record's 1-based index; its fields 0 and 5 make its key.
    addKey(text(count(), 0), text(count(), 5));
    ++m_revision;
}

void IdiomTable::addKey(std::string_view name, std::string_view initials) {
    // Fixed-size loops over the key's bytes, so that each is a few instructions per record.
    TypedKey key{};
    // A record is plain only when its initials fit the key and its name either fills the key or
    // has even length.
    bool plain =
        initials.size() <= sizeof key.initials && (name.size() >= sizeof key.name || name.size() % 2 == 0);
    for (std::size_t i = 0; i < sizeof key.name; ++i) {
        if (i < name.size()) {
            const char c = name[i];
            key.name[i] = c;
            // Only the bytes that fit in the key are checked: each even position must be a lead
            // byte, and no byte may be NUL.
            plain = plain && c != '\0' && (i % 2 == 1 || isLeadByte(static_cast<unsigned char>(c)));
        }
    }
    for (std::size_t i = 0; i < sizeof key.initials; ++i) {
        if (i < initials.size()) {
            const char c = initials[i];
            key.initials[i] = c;
            // Each initial must be one byte that is neither a lead byte nor NUL.
            plain = plain && c != '\0' && !isLeadByte(static_cast<unsigned char>(c));
        }
    }
    m_keys.push_back(key);
    if (!plain) {
        // count() only grows, so the unplain list stays ascending, as readDatabaseIndex requires.
        m_unplain.push_back(count());
    }
}

void IdiomTable::adoptIndex(const char* base, const PreparedIndex& index) {
    // The arena stays: `base` may be the table's own copy of the bytes.
    m_records.clear();
    m_keys.clear();
    m_unplain.clear();
    ++m_revision;
    m_indexBase = base;
    m_indexed = true;
    m_index = index;
}

void IdiomTable::leaveIndex() {
    // Index and base are taken out first, so the table is no longer indexed while its records are
    // rebuilt from the local copies.
    const PreparedIndex index = std::exchange(m_index, {});
    const char* const base = std::exchange(m_indexBase, nullptr);
    m_indexed = false;
    m_records.reserve(index.lines.size());
    for (std::size_t at = 0; at < index.lines.size(); ++at) {
        const IndexedLine& line = index.lines[at];
        // start is checked before the ends, so index.bytes - line.start cannot wrap.
        const bool fits = line.start <= index.bytes &&
                          std::all_of(line.ends.begin(), line.ends.end(),
                                      [&](std::uint32_t end) { return end <= index.bytes - line.start; });
        if (fits) {
            m_records.push_back(Line{base + line.start, line.ends});
            continue;
        }
        // A line reaching past the bytes is read field by field through indexedText and copied
        // into the arena.
        std::array<std::string_view, kFieldCount> fields;
        for (int k = 0; k < kFieldCount; ++k) {
            fields[static_cast<std::size_t>(k)] = indexedText(base, index, at, k);
        }
        m_records.push_back(copyLine(fields));
    }
    m_keys.assign(index.keys.begin(), index.keys.end());
    m_unplain.assign(index.unplain.begin(), index.unplain.end());
}

std::optional<IdiomRecordView> IdiomTable::record(std::int32_t index) const {
    // Indexes are 1-based: 0, negatives and anything past count() give nullopt.
    if (index < 1 || index > count()) {
        return std::nullopt;
    }
    IdiomRecordView view;
    for (int k = 0; k < kFieldCount; ++k) {
        view.field(k) = text(index, k);
    }
    return view;
}

void IdiomTable::reserve(std::int32_t count, std::size_t textBytes) {
    // The index is left only when the table is to grow, since appending needs the stored lists.
    if (m_indexed && count > this->count()) {
        leaveIndex();
    }
    if (count > this->count()) {
        m_records.reserve(static_cast<std::size_t>(count));
        m_keys.reserve(static_cast<std::size_t>(count));
        if (textBytes > 0) {
            const auto added = static_cast<std::size_t>(count - this->count());
            // One extra byte per field of each added record covers the separators: 10 more records
            // with 5000 text bytes reserve 5000 + 10 × kFieldCount bytes.
            m_arena->reserve(textBytes + added * kFieldCount);
        }
    }
}

void IdiomTable::clear() {
    m_indexed = false;
    m_indexBase = nullptr;
    m_index = {};
    m_records.clear();
    m_records.shrink_to_fit();
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_unplain.clear();
    // A new arena releases every copied text, so views taken earlier no longer hold; the revision
    // changes.
    m_arena = std::make_unique<RecordArena>();
    ++m_revision;
}

}  // namespace chengyu
