// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "view/memory_view.h"

#include <utility>

namespace chengyu {

void MemoryView::listClear() {
    m_entries.clear();
    m_selected = -1;
}

std::int32_t MemoryView::listAddItem(std::string_view text, std::int32_t value) {
    if (listItemCount() >= kMaxEntries) {
        return -1;
    }
    m_entries.push_back(Entry{std::string(text), value});
    return listItemCount() - 1;
}

std::int32_t MemoryView::listItemCount() const {
    return static_cast<std::int32_t>(m_entries.size());
}

std::string MemoryView::listItemText(std::int32_t position) const {
    if (position < 0 || position >= listItemCount()) {
        return {};
    }
    return m_entries[static_cast<std::size_t>(position)].text;
}

std::int32_t MemoryView::listItemValue(std::int32_t position) const {
    if (position < 0 || position >= listItemCount()) {
        return -1;
    }
    return m_entries[static_cast<std::size_t>(position)].value;
}

std::int32_t MemoryView::listSelectedIndex() const {
    return m_selected;
}

void MemoryView::setListSelectedIndex(std::int32_t position) {
    if (position > listItemCount() - 1) {
        position = listItemCount() - 1;
    }
    m_selected = position < -1 ? -1 : position;
}

void MemoryView::setListEnabled(bool enabled) {
    m_listEnabled = enabled;
}

const std::string& MemoryView::box(Box which) const {
    switch (which) {
        case Box::keyword:
            return m_keyword;
        case Box::content:
            return m_content;
        case Box::chain:
            break;
    }
    return m_chain;
}

std::string& MemoryView::box(Box which) {
    return const_cast<std::string&>(std::as_const(*this).box(which));
}

std::string MemoryView::boxText(Box which) const {
    return box(which);
}

void MemoryView::setBoxText(Box which, std::string_view text) {
    box(which).assign(text);
    if (which == Box::keyword && m_events != nullptr) {
        m_events->onKeywordChanged();
    }
}

void MemoryView::typeKeyword(std::string_view text) {
    // A user's edit raises text-changed only when it changes the text.
    if (m_keyword == text) {
        return;
    }
    m_keyword.assign(text);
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
    if (m_events != nullptr) {
        m_events->onIdiomDoubleClicked();
    }
}

}  // namespace chengyu
