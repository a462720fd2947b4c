// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The entries of the idiom list as a Qt list model.
///
/// Entries are kept in the views' one entry store (view/list_entries.h); a text is decoded for the
/// toolkit only when a row is asked for (that is, painted). Appends and clears answer
/// at once from the stored entries, but the views attached to the model hear about appended rows only
/// when `publish` runs: a handler that clears the list and appends 13,305 entries costs one reset and
/// one rows-inserted notification instead of 13,305. The model calls `publish` itself from the event
/// loop after the first unpublished change; a view that needs the rows earlier (to select one, to
/// paint) calls it directly.
///
/// Example:
///   IdiomListModel model;
///   model.append("\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2" /* 一心一意 */, 42) == 0;
///   model.count() == 1;  model.value(0) == 42;  model.rowCount() == 0;   // not yet published
///   model.publish();                                                      // one rows-inserted
///   model.rowCount() == 1;  model.data(model.index(0), Qt::DisplayRole) == "一心一意"

#include <QAbstractListModel>
#include <cstdint>
#include <string_view>

#include "view/list_entries.h"

namespace chengyu {

class IdiomListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit IdiomListModel(std::int32_t capacity = ListEntries::kMaxEntries, QObject* parent = nullptr);

    /// Appends an entry and returns its position, or -1 (nothing added) when the list is full or its
    /// text buffer cannot grow by `text`. Views see it after the next `publish`.
    std::int32_t append(std::string_view text, std::int32_t value);
    /// Removes every entry. Views that had rows are reset at once (the selection goes with them).
    void clear();

    /// The stored entries, published or not.
    std::int32_t count() const { return m_entries.count(); }
    /// The GBK text at `position`; the empty text outside 0..count()-1.
    std::string_view text(std::int32_t position) const { return m_entries.text(position); }
    /// The item value at `position`; -1 outside 0..count()-1.
    std::int32_t value(std::int32_t position) const { return m_entries.value(position); }

    /// Tells the views about the entries appended since the last call, in one notification.
    void publish();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /// The published row's index without the generic bounds checks (the list view asks for every
    /// row's index when it lays out the list).
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void schedulePublish();

    ListEntries m_entries;
    int m_publishedRows = 0;
    bool m_publishScheduled = false;
};

}  // namespace chengyu
