// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/qt/idiom_list_model.h"

#include <QMetaObject>

#include "ui/qt/qt_text.h"

namespace chengyu {

IdiomListModel::IdiomListModel(std::int32_t capacity, QObject* parent)
    : QAbstractListModel(parent), m_entries(capacity) {}

std::int32_t IdiomListModel::append(std::string_view text, std::int32_t value) {
    // The entry store returns -1 when the list is full or its text buffer cannot grow, and nothing
    // is then scheduled, so a rejected append never queues a publish.
    const std::int32_t position = m_entries.append(text, value);
    if (position >= 0) {
        schedulePublish();
    }
    return position;
}

void IdiomListModel::clear() {
    if (m_publishedRows == 0) {
        // No view has seen a row: dropping the unpublished ones needs no notification.
        m_entries.clear();
        return;
    }
    // A reset rather than a row removal, so attached views drop their selection and current index
    // together with the rows.
    beginResetModel();
    m_entries.clear();
    // Set between begin and end so `rowCount` already reports 0 when `endResetModel` notifies the
    // views.
    m_publishedRows = 0;
    endResetModel();
}

void IdiomListModel::publish() {
    const int rows = count();
    // Nothing stored since the last call; this also covers a list cleared before it was ever
    // published.
    if (rows <= m_publishedRows) {
        return;
    }
    // With 3 rows published and 5 stored, this announces rows 3..4, and `rowCount` then reports 5.
    beginInsertRows(QModelIndex(), m_publishedRows, rows - 1);
    m_publishedRows = rows;
    endInsertRows();
}

void IdiomListModel::schedulePublish() {
    // The flag keeps appends from queueing more than one call until the queued call has run.
    if (m_publishScheduled) {
        return;
    }
    // Runs once the handler that appended has returned to the event loop.
    m_publishScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_publishScheduled = false;
            publish();
        },
        Qt::QueuedConnection);
}

int IdiomListModel::rowCount(const QModelIndex& parent) const {
    // Reports only the published rows, never `count()`, so a view never sees a row it has not been
    // told about.
    return parent.isValid() ? 0 : m_publishedRows;
}

QModelIndex IdiomListModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || row >= m_publishedRows || parent.isValid()) {
        return {};
    }
    return createIndex(row, 0);
}

QVariant IdiomListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || index.parent().isValid() || index.row() < 0 ||
        index.row() >= m_publishedRows) {
        return {};
    }
    return fromGbk(text(index.row()));
}

}  // namespace chengyu
