// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The main window "成语词典" on native Windows controls, created with the "W" functions: its
/// fourteen controls built from the window description (view/window_layout.h: places, texts, fonts,
/// Tab order, screen-reader names and the window's keys; control_ids.h gives their identifiers), and
/// the `MainWindowView` operations with their firing rules.
///
/// Building the window raises nothing. `raiseCreated` runs `onWindowCreated` once; after it the
/// controls raise their events to the bound `MainWindowEvents`:
/// - the keyword box's text-changed for every change the user makes (EN_CHANGE), and exactly once per
///   `setBoxText` on it, before `setBoxText` returns (the box's own EN_CHANGE of that write is not
///   counted);
/// - item-selected when the user moves the selection of the enabled list to another entry (click,
///   arrows, Page Up/Down, Home, End), never for `setListSelectedIndex`, `listClear`, `listAddItem`;
/// - double-click for a left double-click anywhere in the enabled list's entry area, below the last
///   entry too;
/// - search click for the button and for Enter (without Ctrl, Shift or Alt) in any control; Enter
///   types nothing and never clicks the clear button. Esc closes the window.
///
/// Beyond them, Ctrl+L and F6 put the focus in the keyword box with its text selected, Ctrl+C in
/// the list puts the selected idiom's name on the clipboard (as UTF-16 text), and F1 opens the help
/// window (ui/win32/help_window.h). An entry too long to be seen whole shows its full name as a
/// tooltip when the pointer rests on it; an entry that fits shows none. Ctrl+J in the list raises the
/// double-click event for the selected entry; Alt+Left, Alt+Right and Ctrl+R raise their own events
/// (main_window_view.h). Ctrl+=, Ctrl++, Ctrl+-, Ctrl+0 and Ctrl+wheel over the content box zoom its
/// text in the steps of view/zoom.h; only the text's size changes, and `setOnContentZoomed` hears of
/// each change. The keyword box holds
/// at most `kKeywordMaxLength` units, and a typed character that GBK cannot hold reads as
/// `kKeywordUnheldCharacter`.
///
/// The idiom list is an owner-drawn list box that holds no strings: the entries and their item values
/// are kept here, and the control learns only their number, at the latest when it next paints or is
/// asked, so a refill of 30,000 entries costs a few milliseconds. A refill shows its first entry at
/// the top; a disabled list is drawn grey; only the left button selects.
///
/// Geometry and fonts follow the window's DPI (96 is 100%): every place of the description is scaled
/// by dpi / 96, at creation and when the window moves to a monitor of another DPI.
///
/// Example:
///   MainWindow window(&events);
///   window.create();                 // hidden; nothing raised
///   window.raiseCreated();           // events.onWindowCreated()
///   window.showCentred();            // 590 x 597 outer size, centred on the screen
///   window.setBoxText(Box::keyword, "yx");   // events.onKeywordChanged() ran before this returned
///   // the message loop: if (!window.preTranslate(msg)) { TranslateMessage(&msg); DispatchMessageW(&msg); }

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/win32/control_ids.h"
#include "ui/win32/help_window.h"
#include "ui/win32/hyperlink.h"
#include "view/box_texts.h"
#include "view/list_entries.h"
#include "view/main_window_view.h"
#include "view/window_layout.h"
#include "view/zoom.h"

namespace chengyu {

class MainWindow final : public MainWindowView {
public:
    static constexpr wchar_t kClassName[] = L"ChengyuMainWindow";

    /// `events` is not owned and may be null.
    explicit MainWindow(MainWindowEvents* events = nullptr);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    /// Destroys the window if it still exists; nothing is raised while it goes.
    ~MainWindow() override;

    /// Builds the window and its controls, hidden. False when any of them cannot be created.
    bool create();
    HWND handle() const { return m_window; }
    /// The control with an id of control_ids.h, or nullptr.
    HWND control(int id) const;
    Hyperlink& link1() { return *m_link1; }
    /// The tooltip control of the idiom list, which shows a long entry's full name.
    HWND listTip() const { return m_tip; }
    Hyperlink& link2() { return *m_link2; }

    void setEvents(MainWindowEvents* events) { m_events = events; }
    /// Called once the window has been destroyed (by its close box, its system menu or Esc).
    void setOnDestroyed(std::function<void()> onDestroyed) { m_onDestroyed = std::move(onDestroyed); }
    /// Runs `task` once from the message loop, after the window and its controls have first been
    /// painted.
    void whenFirstPainted(std::function<void()> task) { m_afterFirstPaint = std::move(task); }

    /// The content box's text size in percent (view/zoom.h), 100 at first.
    int contentZoom() const { return m_zoom; }
    /// Sets it, kept within the zoom's steps; tells no one (a remembered size being put back).
    void setContentZoom(int percent);
    /// Called with the new size after each zoom the user makes with the keys or the wheel.
    void setOnContentZoomed(std::function<void(int)> zoomed) { m_onZoomed = std::move(zoomed); }
    /// The content box's font.
    HFONT contentFont() const { return m_contentFont; }

    /// Raises the created event: `onWindowCreated` runs to its end. Call once, before showing.
    void raiseCreated();
    /// Shows the window normally with its outer frame centred on the primary screen.
    void showCentred();
    /// The keyboard of the whole window, for the message loop before it dispatches `message`: the
    /// keys of the window description (Enter clicks the search button, Esc closes the window, Tab and
    /// Shift+Tab move the focus in the Tab order, the list skipped while disabled, ...). True when
    /// the message was taken and must not be dispatched.
    bool preTranslate(const MSG& message);

    /// The DPI the window is laid out for (96 at 100%).
    UINT dpi() const { return m_dpi; }
    /// Lays the window out for `dpi`: fonts, the controls' places and the outer size (its centre
    /// stays where it was unless `suggested` gives the new outer rectangle).
    void applyDpi(UINT dpi, const RECT* suggested = nullptr);
    /// The fonts: "宋体" at 14 pixels (scaled) for the list and the content box, and the default GUI
    /// font for everything else.
    HFONT entryFont() const { return m_entryFont; }
    HFONT guiFont() const { return m_guiFont; }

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

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onListMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(int id, int code);
    void drawEntry(const DRAWITEMSTRUCT& item);
    void drawLabel(const DRAWITEMSTRUCT& item);
    void onActivate(bool active);
    bool makeControl(const ControlDescription& described, HINSTANCE instance);
    void carryOut(WindowCommand command);
    void focusNext(bool backwards);
    void copySelectedIdiom();
    std::string keywordFromControl() const;
    void makeFonts();
    void placeControls();
    void publishEntries() const;
    void schedulePublishing();
    bool pointOnEntry(LPARAM point) const;
    bool makeListTip(HINSTANCE instance);
    void followPointer(LPARAM point);
    std::wstring clippedEntryName() const;
    int scale(int pixels) const;
    void fire(void (MainWindowEvents::*handler)());
    void zoomTo(int percent);
    // Ctrl+wheel with the pointer over the content box; false for any other wheel.
    bool zoomByWheel(const MSG& message);

    MainWindowEvents* m_events;
    std::function<void()> m_onDestroyed;
    bool m_eventsLive = false;      // false while building and while going away: nothing fires
    bool m_writingKeyword = false;  // true while setBoxText replaces the keyword box's text
    UINT m_dpi = 96;

    HWND m_window = nullptr;
    HWND m_list = nullptr;
    HWND m_content = nullptr;
    HWND m_chain = nullptr;
    HWND m_keyword = nullptr;
    HWND m_search = nullptr;
    HWND m_clear = nullptr;
    std::vector<HWND> m_labels;
    std::unique_ptr<Hyperlink> m_link1;
    std::unique_ptr<Hyperlink> m_link2;
    WNDPROC m_listDefault = nullptr;
    HWND m_lastFocus = nullptr;  // the control that had the focus when the window was deactivated
    HelpWindow m_help;

    // The list's tooltip. Its two tools take turns covering the entry under the pointer, so that
    // moving to another entry is a new tool to the tooltip control, which then waits and asks again.
    HWND m_tip = nullptr;
    std::int32_t m_tipEntry = -1;  // the entry under the pointer, or -1
    UINT_PTR m_tipTool = 1;        // the tool that covers it
    mutable std::wstring m_tipText;

    HFONT m_entryFont = nullptr;
    HFONT m_guiFont = nullptr;
    HFONT m_contentFont = nullptr;  // the entries' font at the content box's zoom
    int m_zoom = kDefaultZoom;
    WheelZoom m_wheel;
    std::function<void(int)> m_onZoomed;
    std::function<void()> m_afterFirstPaint;
    HBRUSH m_white = nullptr;

    // The list's entries; the control is told their number lazily (publishEntries).
    ListEntries m_entries;
    mutable std::size_t m_published = 0;
    mutable bool m_resetPending = false;  // the control still holds the entries of before listClear
    mutable bool m_publishing = false;
    bool m_publishQueued = false;  // a kPublishEntries message is on its way
    // The selection the item-selected handler last saw or the view last set: a click on the entry
    // that is already selected raises nothing again.
    std::int32_t m_knownSelection = -1;

    BoxTexts m_boxes;
};

}  // namespace chengyu
