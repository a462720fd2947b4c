// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "view/list_entries.h"

#include <limits>

namespace chengyu {

std::int32_t ListEntries::append(std::string_view text, std::int32_t value) {
    constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();
    // Offsets and lengths are 32-bit, so the buffer stays within 4,294,967,295 bytes; subtracting
    // from kMaxBytes cannot wrap, since this check keeps the size below it. Either refusal returns
    // -1 and changes nothing.
    if (count() >= m_capacity || text.size() > kMaxBytes - m_bytes.size()) {
        return -1;
    }
    // Read before the append, the offset is where this text starts: 8 for an entry that follows
    // the eight-byte 一心一意.
    const auto offset = static_cast<std::uint32_t>(m_bytes.size());
    m_bytes.append(text);
    m_entries.push_back(Entry{offset, static_cast<std::uint32_t>(text.size()), value});
    return count() - 1;
}

void ListEntries::clear() {
    m_bytes.clear();
    m_entries.clear();
}

std::string_view ListEntries::text(std::int32_t position) const {
    if (position < 0 || position >= count()) {
        return {};
    }
    const Entry& entry = m_entries[static_cast<std::size_t>(position)];
    // Each stored offset and length lie inside m_bytes, so substr never throws here.
    return std::string_view(m_bytes).substr(entry.offset, entry.length);
}

std::int32_t ListEntries::value(std::int32_t position) const {
    if (position < 0 || position >= count()) {
        return -1;
    }
    return m_entries[static_cast<std::size_t>(position)].value;
}

}  // namespace chengyu
