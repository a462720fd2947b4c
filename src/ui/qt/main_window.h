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
/// Controls carry the names of the window description as their object names (`成语列表框`,
/// `关键字编辑框`, `成语内容编辑框`, `成语接龙编辑框`, `搜索按钮`, `清除按钮`, `标签1`..`标签6`,
/// `超级链接框1`, `超级链接框2`), so tests find them with `findChild`. The six controls of the view
/// give the same names to assistive technology, with a short description; labels and links give their
/// captions.
///
/// The list behaves as a list box: a refill shows its first entries, a disabled list is drawn grey,
/// only the left button selects, and Ctrl+C copies the selected idiom's name. Ctrl+L and F6 put the
/// focus in the keyword box with its text selected.
///
/// Example:
///   MainWindow window(&events);     // hidden; nothing raised
///   window.raiseCreated();          // events.onWindowCreated()
///   window.showCentred();           // 590 x 597 outer size, centred on the screen
///   window.setBoxText(Box::keyword, "yx");   // events.onKeywordChanged() ran before this returned

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <string>

#include "view/main_window_view.h"

class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace chengyu {

class IdiomListModel;
class IdiomListView;

class MainWindow final : public QWidget, public MainWindowView {
public:
    /// The window's outer size, frame and caption included.
    static constexpr QSize kOuterSize{590, 597};
    /// The colour of a disabled list's entries (the system's grey text).
    static inline const QColor kGreyText{128, 128, 128};

    /// Builds the window and its controls, hidden. `events` is not owned and may be null.
    explicit MainWindow(MainWindowEvents* events = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setEvents(MainWindowEvents* events) { m_events = events; }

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
    void buildControls();
    void connectEvents();
    void fitOuterFrame();
    void fire(void (MainWindowEvents::*handler)());

    MainWindowEvents* m_events;
    bool m_eventsLive = false;      // false while building: nothing fires
    bool m_quietSelection = false;  // true while the view itself moves the selection
    bool m_writingKeyword = false;  // true while setBoxText replaces the keyword box's text

    IdiomListModel* m_model = nullptr;
    IdiomListView* m_list = nullptr;
    QLineEdit* m_keyword = nullptr;
    QPlainTextEdit* m_content = nullptr;
    QPlainTextEdit* m_chain = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_clear = nullptr;

    // The read-only boxes hold exactly what was last written; the keyword box's GBK text is decoded
    // from the line edit on first read after a change, so the search loops read it cheaply.
    std::string m_contentText;
    std::string m_chainText;
    mutable std::string m_keywordText;
    mutable bool m_keywordTextValid = true;
};

}  // namespace chengyu
