// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// A `MainWindowView` that keeps the idiom list and the boxes in memory, with the window's firing
/// rules, and lets a caller act as the user would (`typeKeyword`, `clickSearch`, `selectEntry`,
/// `doubleClick`...). The terminal companion, the feature tests and the fuzzers drive the handlers
/// through it.
///
/// Example:
///   MemoryView view;
///   view.setEvents(&features);
///   view.typeKeyword("yxyy");        // text-changed -> onKeywordChanged
///   view.listItemText(0) == "一心一意";

#include <string>

#include "view/box_texts.h"
#include "view/list_entries.h"
#include "view/main_window_view.h"

namespace chengyu {

class MemoryView final : public MainWindowView {
public:
    /// The handlers to call; may be null (then nothing is called). Not owned.
    void setEvents(MainWindowEvents* events) { m_events = events; }

    /// The most entries the list takes; listAddItem answers -1 beyond it.
    static constexpr std::int32_t kMaxEntries = ListEntries::kMaxEntries;

    void listClear() override;
    std::int32_t listAddItem(std::string_view text, std::int32_t value = 0) override;
    std::int32_t listItemCount() const override;
    std::string listItemText(std::int32_t position) const override;
    std::int32_t listItemValue(std::int32_t position) const override;
    std::int32_t listSelectedIndex() const override;
    void setListSelectedIndex(std::int32_t position) override;
    void setListEnabled(bool enabled) override;
    std::string boxText(Box box) const override;
    void setBoxText(Box box, std::string_view text) override;

    bool listEnabled() const { return m_listEnabled; }

    // What the user does. Each raises the events that the real window raises for it.
    /// Replaces the keyword box's text as a user's edit would (a paste over the whole text).
    void typeKeyword(std::string_view text);
    /// A click on the search button, or Enter anywhere.
    void clickSearch();
    /// A click on the clear button.
    void clickClear();
    /// Moves the selection to `position` by mouse or keys; ignored when disabled or out of range.
    void selectEntry(std::int32_t position);
    /// A double-click on the entry at `position`, or below the entries when it is out of range.
    void doubleClick(std::int32_t position);

private:
    MainWindowEvents* m_events = nullptr;
    ListEntries m_entries;
    std::int32_t m_selected = -1;
    bool m_listEnabled = true;
    BoxTexts m_boxes;
};

}  // namespace chengyu
