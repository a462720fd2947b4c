// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "store/idiom_table.h"

#include <cstring>

namespace chengyu {

namespace {

// Buffer slot -> field number. Name and initials first (the keyword scans read them), then the rest.
constexpr std::array<int, kFieldCount> kBufferOrder = {0, 5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
// Field number -> buffer slot.
constexpr std::array<int, kFieldCount> kSlotOfField = [] {
    std::array<int, kFieldCount> slots{};
    for (int slot = 0; slot < kFieldCount; ++slot) {
        slots[static_cast<std::size_t>(kBufferOrder[static_cast<std::size_t>(slot)])] = slot;
    }
    return slots;
}();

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
    Stored stored;
    stored.bytes = std::make_unique_for_overwrite<char[]>(total == 0 ? 1 : total);
    std::uint32_t end = 0;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        const std::string_view f =
            fields[static_cast<std::size_t>(kBufferOrder[static_cast<std::size_t>(slot)])];
        if (!f.empty()) {
            std::memcpy(stored.bytes.get() + end, f.data(), f.size());
        }
        end += static_cast<std::uint32_t>(f.size());
        stored.ends[static_cast<std::size_t>(slot)] = end;
    }
    m_records.push_back(std::move(stored));
}

std::string_view IdiomTable::text(const Stored& stored, int slot) const {
    const std::uint32_t begin = slot == 0 ? 0 : stored.ends[static_cast<std::size_t>(slot - 1)];
    return {stored.bytes.get() + begin, stored.ends[static_cast<std::size_t>(slot)] - begin};
}

std::optional<IdiomRecordView> IdiomTable::record(std::int32_t index) const {
    const Stored* stored = find(index);
    if (stored == nullptr) {
        return std::nullopt;
    }
    IdiomRecordView view;
    for (int k = 0; k < kFieldCount; ++k) {
        view.field(k) = text(*stored, kSlotOfField[static_cast<std::size_t>(k)]);
    }
    return view;
}

void IdiomTable::reserve(std::int32_t count) {
    if (count > 0) {
        m_records.reserve(static_cast<std::size_t>(count));
    }
}

void IdiomTable::clear() {
    m_records.clear();
    m_records.shrink_to_fit();
}

namespace {
std::unique_ptr<IdiomTable> g_table;
}

void createIdiomTable() {
    g_table = std::make_unique<IdiomTable>();
}

void releaseIdiomTable() {
    g_table.reset();
}

IdiomTable& idiomTable() {
    if (!g_table) {
        createIdiomTable();
    }
    return *g_table;
}

}  // namespace chengyu
