// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "view/memory_view.h"

namespace chengyu {

// Dropping the selection along with the entries keeps listSelectedIndex from naming a position the
// emptied list no longer has.
void MemoryView::listClear() {
    m_entries.clear();
    m_selected = -1;
}

std::int32_t MemoryView::listAddItem(std::string_view text, std::int32_t value) {
    return m_entries.append(text, value);
}

std::int32_t MemoryView::listItemCount() const {
    return m_entries.count();
}

std::string MemoryView::listItemText(std::int32_t position) const {
    return std::string(m_entries.text(position));
}

std::int32_t MemoryView::listItemValue(std::int32_t position) const {
    return m_entries.value(position);
}

std::int32_t MemoryView::listSelectedIndex() const {
    return m_selected;
}

void MemoryView::setListSelectedIndex(std::int32_t position) {
    // Clamps into -1..count-1 and raises no event. With three entries, 7 becomes 2 and -5 becomes
    // -1. With no entries, count-1 is -1, so every position ends as -1.
    if (position > listItemCount() - 1) {
        position = listItemCount() - 1;
    }
    m_selected = position < -1 ? -1 : position;
}

void MemoryView::setListEnabled(bool enabled) {
    m_listEnabled = enabled;
}

std::string MemoryView::boxText(Box which) const {
    return m_boxes.text(which);
}

void MemoryView::setBoxText(Box which, std::string_view text) {
    m_boxes.store(which, text);
    // Unlike typeKeyword, this raises onKeywordChanged for the keyword box even when the stored
    // text is the same.
    if (which == Box::keyword && m_events != nullptr) {
        m_events->onKeywordChanged();
    }
}

void MemoryView::typeKeyword(std::string_view text) {
    // A user's edit raises text-changed only when it changes the text.
    if (m_boxes.text(Box::keyword) == text) {
        return;
    }
    m_boxes.store(Box::keyword, text);
    if (m_events != nullptr) {
        m_events->onKeywordChanged();
    }
}

void MemoryView::clickSearch() {
    if (m_events != nullptr) {
        m_events->onSearchClicked();
    }
}

void MemoryView::clickClear() {
    if (m_events != nullptr) {
        m_events->onClearClicked();
    }
}

void MemoryView::selectEntry(std::int32_t position) {
    // Position -1 is refused here, so a user's selection never clears the selection; only
    // setListSelectedIndex or listClear set -1.
    if (!m_listEnabled || position < 0 || position >= listItemCount()) {
        return;
    }
    m_selected = position;
    if (m_events != nullptr) {
        m_events->onIdiomSelected();
    }
}

void MemoryView::doubleClick(std::int32_t position) {
    if (!m_listEnabled) {
        return;
    }
    // The first click of the pair selects an entry it lands on.
    if (position >= 0 && position < listItemCount()) {
        selectEntry(position);
    }
    // Raised even when position lies outside the entries, with the selection left as it was.
    if (m_events != nullptr) {
        m_events->onIdiomDoubleClicked();
    }
}

}  // namespace chengyu
