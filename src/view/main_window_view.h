// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The main window as the dictionary features see it: the idiom list, the three edit boxes, and the
/// events that the window raises. No toolkit header is included here, so the features and other
/// front ends (the terminal companion, an in-memory view for tests) share this one interface.
///
/// Texts crossing the view are GBK bytes; the view copies what it is given and returns new texts.
///
/// Firing rules every implementation keeps:
/// - `setBoxText` raises the box's text-changed event exactly once, after the new text is in place
///   and before it returns, also when the text is unchanged; only the keyword box's has a handler.
/// - item-selected fires only when the user moves the selection in an enabled list, never because of
///   `setListSelectedIndex`, `listClear` or `listAddItem`.
/// - double-click fires for a double-click anywhere in the enabled list's entry area.
/// - Enter (without Ctrl, Shift or Alt) clicks the search button wherever the focus is.
/// - nothing fires while the window is built; created fires once, before the window is shown.
///
/// Example (a handler refilling the list):
///   view.setListEnabled(true);
///   view.listClear();
///   view.listAddItem("一心一意", 42) == 0;   // position of the new entry
///   view.listItemValue(0) == 42;  view.listItemValue(1) == -1;
///   view.setListSelectedIndex(5);            // clamped to 0; raises no event

#include <cstdint>
#include <string>
#include <string_view>

namespace chengyu {

/// The three edit boxes that the features read and write.
enum class Box {
    keyword,  ///< 关键字编辑框: single line, typed by the user
    content,  ///< 成语内容编辑框: multi-line, read-only for the user
    chain,    ///< 成语接龙编辑框: multi-line, read-only for the user
};

/// The handlers of the window's events. Each takes no argument: it learns what happened by reading
/// the view. The defaults do nothing, so a front end binds only what it has.
///
/// Beyond the controls' events, three keys of the window ask for an entry of their own, and raise
/// one event each, only when pressed: Alt+Left (`onPreviousEntryRequested`), Alt+Right
/// (`onNextEntryRequested`) and Ctrl+R (`onRandomIdiomRequested`). Ctrl+J in the list raises the
/// double-click event, as a double-click on the selected entry does.
class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    virtual void onWindowCreated() {}
    virtual void onKeywordChanged() {}
    virtual void onSearchClicked() {}
    virtual void onClearClicked() {}
    virtual void onIdiomSelected() {}
    virtual void onIdiomDoubleClicked() {}
    virtual void onPreviousEntryRequested() {}
    virtual void onNextEntryRequested() {}
    virtual void onRandomIdiomRequested() {}
};

/// The ten operations on the window's controls.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    /// Removes every entry; no selection remains. Raises no event.
    virtual void listClear() = 0;
    /// Appends an entry; returns its position (the number of entries before the call), or -1 when
    /// the list cannot take it (nothing is added). The selection stays. Raises no event.
    virtual std::int32_t listAddItem(std::string_view text, std::int32_t value = 0) = 0;
    /// The number of entries.
    virtual std::int32_t listItemCount() const = 0;
    /// The text of the entry at `position`; the empty text outside 0..count-1.
    virtual std::string listItemText(std::int32_t position) const = 0;
    /// The item value of the entry at `position`; -1 outside 0..count-1.
    virtual std::int32_t listItemValue(std::int32_t position) const = 0;
    /// The position of the selected entry, or -1.
    virtual std::int32_t listSelectedIndex() const = 0;
    /// Selects min(position, count-1), or nothing when that is below 0; scrolls it into view.
    /// Raises no event; works on a disabled list.
    virtual void setListSelectedIndex(std::int32_t position) = 0;
    /// Enables or disables the list. A disabled list raises no event; its entries and selection stay.
    virtual void setListEnabled(bool enabled) = 0;
    /// The box's whole current text.
    virtual std::string boxText(Box box) const = 0;
    /// Replaces the box's text, puts the caret at the start, shows the first line, then raises the
    /// box's text-changed event once before returning.
    virtual void setBoxText(Box box, std::string_view text) = 0;
};

}  // namespace chengyu
