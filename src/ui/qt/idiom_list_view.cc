// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/qt/idiom_list_view.h"

#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace chengyu {

// Calls the grandparent's version, so QListView's own per-row layout is skipped.
void IdiomListView::doItemsLayout() {
    // No per-row layout: the geometry follows from the row count and the row height.
    QAbstractItemView::doItemsLayout();  // NOLINT(bugprone-parent-virtual-call)
}

QRect IdiomListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.row() >= rows()) {
        return {};
    }
    const int height = rowHeight();
    // The row's offset from `top` times the row height. With row 12, top 10 and height 16, y is
    // 32; a row above `top` gets a negative y.
    return {0, (index.row() - top()) * height, viewport()->width(), height};
}

QModelIndex IdiomListView::indexAt(const QPoint& point) const {
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width()) {
        return {};
    }
    // With top 10, y 40 and height 16, this gives row 10 + 2 = 12; a point below the last entry
    // gives an invalid index.
    const int row = top() + point.y() / rowHeight();
    return row < rows() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

void IdiomListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) {
        return;
    }
    const int row = index.row();
    const int visible = fullRows();
    int value = top();
    // Each hint picks the row to show at the viewport's top. With PositionAtBottom, row 20 and 8
    // visible rows, top becomes 13 and rows 13..20 are shown; EnsureVisible keeps `top` when the
    // row is already in view.
    switch (hint) {
        case PositionAtTop:
            value = row;
            break;
        case PositionAtBottom:
            value = row - visible + 1;
            break;
        case PositionAtCenter:
            value = row - visible / 2;
            break;
        case EnsureVisible:
            if (row < top()) {
                value = row;
            } else if (row >= top() + visible) {
                value = row - visible + 1;
            }
            break;
    }
    // The scroll bar clamps the value to its range, so a negative top from the hints lands on 0.
    verticalScrollBar()->setValue(value);
}

void IdiomListView::updateGeometries() {
    const int visible = fullRows();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(visible);
    // Ends at the top that fills the last page: 100 entries with 8 visible give 0..92. With fewer
    // entries than fit, the range is 0..0.
    verticalScrollBar()->setRange(0, std::max(0, rows() - visible));
    // Entries are always as wide as the viewport, so there is nothing to scroll sideways.
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();  // NOLINT(bugprone-parent-virtual-call)
}

QModelIndex IdiomListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rows();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    // With no current entry, row is -1: Up, Down and Page Down then all land on the first entry.
    const int row = current.isValid() ? current.row() : -1;
    // A list box pages by one entry less than it shows, so the entry at the edge stays in view.
    const int page = std::max(1, fullRows() - 1);
    int next = row;
    switch (action) {
        case MoveUp:
        case MovePrevious:
            next = row < 0 ? 0 : row - 1;
            break;
        case MoveDown:
        case MoveNext:
            next = row + 1;
            break;
        case MovePageUp:
            next = row - page;
            break;
        case MovePageDown:
            next = row < 0 ? 0 : row + page;
            break;
        case MoveHome:
            next = 0;
            break;
        case MoveEnd:
            next = count - 1;
            break;
        case MoveLeft:
        case MoveRight:
            // One column: sideways moves keep the current entry.
            return current;
    }
    // Keeps every move inside the list; Page Up from row 3 with a page of 7 gives -4, clamped to
    // 0.
    return model()->index(std::clamp(next, 0, count - 1), 0, rootIndex());
}

void IdiomListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    // Normalised so that a drag upwards gives the same rows as one downwards.
    const QRect area = rect.normalized();
    const int count = rows();
    if (count == 0 || area.bottom() < 0) {
        return;
    }
    const int height = rowHeight();
    // Viewport y divided by the row height plus `top`. A rectangle reaching below the last entry
    // ends at the last entry.
    const int first = std::clamp(top() + std::max(0, area.top()) / height, 0, count - 1);
    const int last = std::clamp(top() + area.bottom() / height, 0, count - 1);
    selectionModel()->select(
        QItemSelection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex())), command);
}

QRegion IdiomListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int height = rowHeight();
    for (const QItemSelectionRange& range : selection) {
        const int first = std::max(range.top(), top());
        // The last row that can show, counting a partly visible one. Rows outside the viewport add
        // nothing to the region.
        const int last = std::min(range.bottom(), top() + viewport()->height() / height + 1);
        if (first <= last) {
            region += QRect(0, (first - top()) * height, viewport()->width(), (last - first + 1) * height);
        }
    }
    return region;
}

void IdiomListView::paintEvent(QPaintEvent* event) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const int count = rows();
    const int height = rowHeight();
    const QRect area = event->rect();
    const int first = top() + std::max(0, area.top()) / height;
    // When the list is empty, last is -1 and no row is painted.
    const int last = std::min(count - 1, top() + area.bottom() / height);
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    // Kept so each row starts from the view's state and one row's selected or focus flags do not
    // carry over to the next.
    const QStyle::State state = option.state;
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    // Hover is taken from the pointer's position at paint time rather than from tracked move
    // events.
    const QModelIndex hover = viewport()->underMouse() ? indexAt(pointer) : QModelIndex();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = QRect(0, (row - top()) * height, viewport()->width(), height);
        option.state = state;
        if (selectionModel()->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (enabled) {
            // An enabled list draws in the Normal colour group, so selected rows keep the same
            // highlight when the window is inactive.
            option.palette.setCurrentColorGroup(QPalette::Normal);
        }
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

bool IdiomListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        showFullName(*static_cast<QHelpEvent*>(event));
        // Consumed here, so the base view's own tooltip never shows.
        return true;
    }
    if (event->type() == QEvent::Paint) {
        // Rows appended by the last handler are drawn in this very paint.
        m_model->publish();
        // The delayed layout runs `updateGeometries`, so the scroll range already covers the new
        // rows in this same paint.
        executeDelayedItemsLayout();
    }
    return QListView::viewportEvent(event);
}

void IdiomListView::showFullName(const QHelpEvent& event) {
    const QModelIndex index = indexAt(event.pos());
    if (index.isValid()) {
        // Where the delegate draws the entry's text; the name is clipped when it is wider.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        option.text = index.data().toString();
        option.features |= QStyleOptionViewItem::HasDisplay;
        const QRect textArea = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
        if (option.fontMetrics.horizontalAdvance(option.text) > textArea.width()) {
            // The tooltip is tied to the row's rectangle, so it goes away when the pointer leaves
            // that row.
            QToolTip::showText(event.globalPos(), option.text, viewport(), option.rect);
            return;
        }
    }
    QToolTip::hideText();
}

void IdiomListView::keyPressEvent(QKeyEvent* event) {
    // Published first, so keys such as End and Page Down reach entries appended since the last
    // paint.
    m_model->publish();
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && current.isValid() &&
        !selectionModel()->isSelected(current)) {
        // While no entry is selected, an arrow selects the entry with the focus mark (the first one
        // in a newly focused list) instead of passing over it, as a list box does.
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        // The window copies the selected idiom's name for the keys of its description; the item
        // view's own copy (of the entry with the focus mark, selected or not) is left out.
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void IdiomListView::mousePressEvent(QMouseEvent* event) {
    m_model->publish();
    // Other buttons, and presses below the last entry, are accepted and dropped, leaving the
    // selection and current entry as they were.
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void IdiomListView::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with another button held selects nothing; plain moves still track the pointer.
    if (event->buttons() != Qt::NoButton && !event->buttons().testFlag(Qt::LeftButton)) {
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void IdiomListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void IdiomListView::mouseDoubleClickEvent(QMouseEvent* event) {
    m_model->publish();
    // Accepted in every case, so the double-click never reaches a parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (indexAt(event->position().toPoint()).isValid()) {
        // The base view handles only a double-click that lands on an entry; the callback below
        // runs even when it lands below the last one.
        QListView::mouseDoubleClickEvent(event);
    }
    if (isEnabled() && onDoubleClick) {
        onDoubleClick();
    }
}

QItemSelectionModel::SelectionFlags IdiomListView::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    const auto command = QListView::selectionCommand(index, event);
    // A Ctrl+click on the selected entry would give Deselect; NoUpdate keeps it selected.
    return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : command;
}

int IdiomListView::rowHeight() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The delegate's hint is asked for with no index. The value is at least 1 because every row
    // computation divides by it.
    return std::max(1, itemDelegate()->sizeHint(option, QModelIndex()).height());
}

}  // namespace chengyu
