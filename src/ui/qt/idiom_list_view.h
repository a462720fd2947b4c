// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The idiom list on Qt: a list view that behaves as a list box. Single selection; a click on an
/// entry or a key (arrows, Page Up/Down, Home, End) moves it, and while nothing is selected an arrow
/// selects the entry with the focus mark (the first one in a newly focused list); only the left
/// button selects; a double-click anywhere in the entry area is reported, and presses that land on
/// no entry leave the selection alone; typing letters moves nothing.
///
/// Every entry has the same height, so the list places its rows by arithmetic: row r lies (r - top)
/// rows below the viewport's top edge, where `top` is the vertical scroll bar's value (one step per
/// entry). QListView would instead lay out every row on each refill, which for 30,000 entries costs
/// more than the search that filled them; here a refill costs the same for 10 entries or for all,
/// and a paint touches only the rows it shows.
///
/// An entry too long to be seen whole shows its full name as a tooltip when the pointer rests on it;
/// an entry that fits shows none.
///
/// Example:
///   auto* list = new IdiomListView(model, window);
///   list->onDoubleClick = [] { /* the double-click event */ };

#include <QHelpEvent>
#include <QListView>
#include <QScrollBar>
#include <algorithm>
#include <functional>

#include "ui/qt/idiom_list_model.h"

namespace chengyu {

class IdiomListView final : public QListView {
public:
    IdiomListView(IdiomListModel* model, QWidget* parent) : QListView(parent), m_model(model) {}

    /// Runs on a left double-click anywhere in the enabled list's entry area.
    std::function<void()> onDoubleClick;

    void doItemsLayout() override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void updateGeometries() override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return top() * rowHeight(); }
    void scrollContentsBy(int, int dy) override { viewport()->scroll(0, dy * rowHeight()); }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A list box selects with the left button only: the other buttons neither select nor drag.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A single-selection list box never drops its selection on Ctrl+click or Ctrl+Space.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    // Typing letters does not move the selection; only the arrows, pages, Home and End do.
    void keyboardSearch(const QString&) override {}

private:
    // The tooltip for the entry under the pointer: its name when clipped, else none.
    void showFullName(const QHelpEvent& event);
    int rows() const { return model() == nullptr ? 0 : model()->rowCount(rootIndex()); }
    int top() const { return verticalScrollBar()->value(); }
    // The delegate's height for an entry: the font's line height plus 2 pixels.
    int rowHeight() const;
    // The entries that fit whole in the viewport, at least one.
    int fullRows() const { return std::max(1, viewport()->height() / rowHeight()); }
    IdiomListModel* m_model;
};

}  // namespace chengyu
