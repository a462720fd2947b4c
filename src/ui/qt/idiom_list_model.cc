// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/qt/idiom_list_model.h"

#include <QMetaObject>
#include <limits>

#include "ui/qt/qt_text.h"

namespace chengyu {

IdiomListModel::IdiomListModel(std::int32_t capacity, QObject* parent)
    : QAbstractListModel(parent), m_capacity(capacity) {}

std::int32_t IdiomListModel::append(std::string_view text, std::int32_t value) {
    constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();
    if (count() >= m_capacity || text.size() > kMaxBytes - m_bytes.size()) {
        return -1;
    }
    const auto offset = static_cast<std::uint32_t>(m_bytes.size());
    m_bytes.append(text);
    m_entries.push_back(Entry{offset, static_cast<std::uint32_t>(text.size()), value});
    schedulePublish();
    return count() - 1;
}

void IdiomListModel::clear() {
    if (m_publishedRows == 0) {
        // No view has seen a row: dropping the unpublished ones needs no notification.
        m_bytes.clear();
        m_entries.clear();
        return;
    }
    beginResetModel();
    m_bytes.clear();
    m_entries.clear();
    m_publishedRows = 0;
    endResetModel();
}

std::string_view IdiomListModel::text(std::int32_t position) const {
    if (position < 0 || position >= count()) {
        return {};
    }
    const Entry& entry = m_entries[static_cast<std::size_t>(position)];
    return std::string_view(m_bytes).substr(entry.offset, entry.length);
}

std::int32_t IdiomListModel::value(std::int32_t position) const {
    if (position < 0 || position >= count()) {
        return -1;
    }
    return m_entries[static_cast<std::size_t>(position)].value;
}

void IdiomListModel::publish() {
    const int rows = count();
    if (rows <= m_publishedRows) {
        return;
    }
    beginInsertRows(QModelIndex(), m_publishedRows, rows - 1);
    m_publishedRows = rows;
    endInsertRows();
}

void IdiomListModel::schedulePublish() {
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
