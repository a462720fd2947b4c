// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The entries of the idiom list, as every view keeps them: each a GBK text and its item value, in
/// the order added. The texts lie one after another in one growing buffer, so a refill of 30,000
/// entries costs a few allocations, not one per entry; the windows hand the toolkit a text only
/// when it draws the entry.
///
/// Example:
///   ListEntries entries;
///   entries.append("\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2" /* 一心一意 */, 42) == 0;
///   entries.count() == 1;  entries.value(0) == 42;  entries.value(1) == -1;  entries.text(-1) == ""

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chengyu {

class ListEntries {
public:
    /// The most entries a list takes by default; `append` answers -1 beyond its capacity.
    static constexpr std::int32_t kMaxEntries = 1 << 24;

    explicit ListEntries(std::int32_t capacity = kMaxEntries) : m_capacity(capacity) {}

    /// Appends an entry and returns its position, or -1 (nothing added) when the list is full or its
    /// text buffer cannot grow by `text`.
    std::int32_t append(std::string_view text, std::int32_t value);
    /// Removes every entry.
    void clear();

    std::int32_t count() const { return static_cast<std::int32_t>(m_entries.size()); }
    /// The text at `position`; the empty text outside 0..count()-1.
    std::string_view text(std::int32_t position) const;
    /// The item value at `position`; -1 outside 0..count()-1.
    std::int32_t value(std::int32_t position) const;

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
        std::int32_t value;
    };
    std::int32_t m_capacity;
    std::string m_bytes;
    std::vector<Entry> m_entries;
};

}  // namespace chengyu
