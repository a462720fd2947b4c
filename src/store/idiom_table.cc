// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "store/idiom_table.h"

#include <cstring>

namespace chengyu {

namespace {

// Buffer slot -> field number. Name and initials first (the keyword scans read them), then the rest.
constexpr std::array<int, kFieldCount> kBufferOrder = {0, 5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
}  // namespace

void IdiomTable::append(const IdiomRecord& record) {
    std::array<std::string_view, kFieldCount> fields;
    for (int k = 0; k < kFieldCount; ++k) {
        fields[static_cast<std::size_t>(k)] = record.field(k);
    }
    append(std::span<const std::string_view, kFieldCount>(fields));
}

void IdiomTable::append(std::span<const std::string_view, kFieldCount> fields) {
    std::size_t total = 0;
    for (std::string_view f : fields) {
        total += f.size();
    }
    char* buffer = m_arena->allocate(kTextsAt + total);
    std::uint32_t offset = 0;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        const std::string_view f =
            fields[static_cast<std::size_t>(kBufferOrder[static_cast<std::size_t>(slot)])];
        if (!f.empty()) {
            std::memcpy(buffer + kTextsAt + offset, f.data(), f.size());
        }
        offset += static_cast<std::uint32_t>(f.size());
        std::memcpy(buffer + static_cast<std::size_t>(slot) * sizeof(std::uint32_t), &offset, sizeof offset);
    }
    m_records.push_back(buffer);
    ++m_revision;
}

std::optional<IdiomRecordView> IdiomTable::record(std::int32_t index) const {
    const char* buffer = find(index);
    if (buffer == nullptr) {
        return std::nullopt;
    }
    IdiomRecordView view;
    std::uint32_t begin = 0;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        const std::uint32_t stop = end(buffer, slot);
        view.field(kBufferOrder[static_cast<std::size_t>(slot)]) =
            std::string_view(buffer + kTextsAt + begin, stop - begin);
        begin = stop;
    }
    return view;
}

void IdiomTable::reserve(std::int32_t count, std::size_t textBytes) {
    if (count > this->count()) {
        m_records.reserve(static_cast<std::size_t>(count));
        const auto added = static_cast<std::size_t>(count - this->count());
        m_arena->reserve(textBytes + added * (kTextsAt + 4));
    }
}

void IdiomTable::clear() {
    m_records.clear();
    m_records.shrink_to_fit();
    m_arena = std::make_unique<RecordArena>();
    ++m_revision;
}

}  // namespace chengyu
