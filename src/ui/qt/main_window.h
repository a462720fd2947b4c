// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The main window "成语词典" on Qt Widgets: its fourteen controls at their places, the keyboard of
/// the whole window, and the `MainWindowView` operations with their firing rules.
///
/// Building the window raises nothing. `raiseCreated` runs `onWindowCreated` once; after it the
/// controls raise their events to the bound `MainWindowEvents`:
/// - the keyword box's text-changed for every user edit, and exactly once per `setBoxText` on it,
///   before `setBoxText` returns (the line edit's own change signal is not counted for that write);
/// - item-selected when the user moves the selection of the enabled list (click, arrows, Page Up/Down,
///   Home, End), never for `setListSelectedIndex`, `listClear` or `listAddItem`;
/// - double-click for a left double-click anywhere in the enabled list's entry area;
/// - search click for the button and for Enter (without Ctrl, Shift or Alt) in any control; Enter
///   types nothing and never clicks the clear button. Esc closes the window.
///
/// The controls, their places, texts, fonts, Tab order, accessible names and the window's keys come
/// from the window description (view/window_layout.h). Controls carry the description's names as
/// their object names (`成语列表框`, `关键字编辑框`, ..., `标签1`..`标签6`, `超级链接框1`,
/// `超级链接框2`), so tests find them with `findChild`.
///
/// The list behaves as a list box: a refill shows its first entries, a disabled list is drawn grey,
/// only the left button selects, Ctrl+C copies the selected idiom's name, and an entry too long to be
/// seen whole shows its full name as a tooltip. Ctrl+L and F6 put the focus in the keyword box with
/// its text selected; F1 opens the help window (ui/qt/help_window.h). Ctrl+J in the list raises the
/// double-click event for the selected entry; Alt+Left, Alt+Right and Ctrl+R raise their own events
/// (main_window_view.h). Ctrl+=, Ctrl++, Ctrl+-, Ctrl+0 and Ctrl+wheel over the content box zoom its
/// text in the steps of view/zoom.h; only the text's size changes, and `setOnContentZoomed` hears of
/// each change. The keyword box holds at most `kKeywordMaxLength` units, and a typed character that
/// GBK cannot hold reads as `kKeywordUnheldCharacter`.
///
/// Example:
///   MainWindow window(&events);     // hidden; nothing raised
///   window.raiseCreated();          // events.onWindowCreated()
///   window.showCentred();           // 590 x 597 outer size, centred on the screen
///   window.setBoxText(Box::keyword, "yx");   // events.onKeywordChanged() ran before this returned

#include <QColor>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "view/box_texts.h"
#include "view/main_window_view.h"
#include "view/window_layout.h"
#include "view/zoom.h"

class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace chengyu {

class HelpWindow;
class IdiomListModel;
class IdiomListView;

class MainWindow final : public QWidget, public MainWindowView {
public:
    /// The window's outer size, frame and caption included.
    static constexpr QSize kOuterSize{kOuterWidth, kOuterHeight};
    /// The colour of a disabled list's entries (the system's grey text).
    static inline const QColor kGreyText{128, 128, 128};

    /// Builds the window and its controls, hidden. `events` is not owned and may be null.
    explicit MainWindow(MainWindowEvents* events = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setEvents(MainWindowEvents* events) { m_events = events; }

    /// The content box's text size in percent (view/zoom.h), 100 at first.
    int contentZoom() const { return m_zoom; }
    /// Sets it, kept within the zoom's steps; tells no one (a remembered size being put back).
    void setContentZoom(int percent);
    /// Called with the new size after each zoom the user makes with the keys or the wheel.
    void setOnContentZoomed(std::function<void(int)> zoomed) { m_onZoomed = std::move(zoomed); }

    /// Raises the created event: `onWindowCreated` runs to its end. Call once, before showing.
    void raiseCreated();
    /// Shows the window normally with its outer frame centred on its screen. Where a window manager
    /// draws a frame, the client area shrinks so that the frame still measures 590 x 597.
    void showCentred();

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeControl(const ControlDescription& described);
    void buildControls();
    void connectEvents();
    /// The control of the description with `id`, or nullptr for `ControlId::none`.
    QWidget* control(ControlId id) const;
    /// The description's id of `control`; `ControlId::none` for the window or anything else.
    ControlId idOf(const QObject* control) const;
    void carryOut(WindowCommand command);
    void fitOuterFrame();
    void fire(void (MainWindowEvents::*handler)());
    void zoomTo(int percent);
    // Ctrl+wheel over a read-only box: the content box zooms, the chain box keeps its size.
    bool onBoxWheel(QObject* watched, QEvent* event);

    MainWindowEvents* m_events;
    bool m_eventsLive = false;      // false while building: nothing fires
    bool m_quietSelection = false;  // true while the view itself moves the selection
    bool m_writingKeyword = false;  // true while setBoxText replaces the keyword box's text

    std::array<QWidget*, kControls.size()> m_controls{};
    IdiomListModel* m_model = nullptr;
    IdiomListView* m_list = nullptr;
    QLineEdit* m_keyword = nullptr;
    QPlainTextEdit* m_content = nullptr;
    QPlainTextEdit* m_chain = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_clear = nullptr;
    HelpWindow* m_help = nullptr;  // made on the first F1

    BoxTexts m_boxes;
    int m_zoom;
    WheelZoom m_wheel;
    std::function<void(int)> m_onZoomed;
};

}  // namespace chengyu
