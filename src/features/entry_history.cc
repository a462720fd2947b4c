// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "features/entry_history.h"

namespace chengyu {

// Keeps shown idiom indexes as a browser history with a cursor: shown cuts everything after the
// cursor, drops the oldest at kMaxIdioms and appends, while back and forward only move the cursor,
// which current reads.
void EntryHistory::shown(std::int32_t index) {
    if (current() == index) {
        return;
    }
    // Skipped when empty, since m_current is then 0 and resize(1) would add a spurious index 0.
    if (!m_indexes.empty()) {
        m_indexes.resize(m_current + 1);  // the idioms after the current one are dropped
    }
    if (m_indexes.size() == kMaxIdioms) {
        m_indexes.erase(m_indexes.begin());
    }
    m_indexes.push_back(index);
    m_current = m_indexes.size() - 1;
}

std::optional<std::int32_t> EntryHistory::back() {
    if (m_indexes.empty() || m_current == 0) {
        return std::nullopt;
    }
    return m_indexes[--m_current];
}

std::optional<std::int32_t> EntryHistory::forward() {
    if (m_current + 1 >= m_indexes.size()) {
        return std::nullopt;
    }
    return m_indexes[++m_current];
}

std::optional<std::int32_t> EntryHistory::current() const {
    if (m_indexes.empty()) {
        return std::nullopt;
    }
    return m_indexes[m_current];
}

}  // namespace chengyu
