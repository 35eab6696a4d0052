// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the aeronautical information list as a table model: ID, Type, Information,
// sorted ascending by the text of one column (stable), found again by key.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "mainwindow/map/aero_info_list.h"

namespace vp {

class AeroInfoModel : public QAbstractTableModel, public AeroInfoSink {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // A fill between these two tells the views once, not per row.
    void BeginFill();
    void EndFill();

    size_t Count() const override { return rows_.size(); }
    void Clear() override;
    bool Add(const AeroInfoRow& row) override;

    // Sorts by the column's text (ascending); the sort key column stays for later fills.
    void SortBy(int column);
    int SortColumn() const { return sortColumn_; }
    // Row of a key, -1 when it is not listed.
    int RowOfKey(const std::string& key) const;
    const AeroInfoRow& Row(int row) const { return rows_[static_cast<size_t>(row)]; }

  private:
    std::vector<AeroInfoRow> rows_;
    int sortColumn_ = 0;
    bool filling_ = false;
};

}  // namespace vp
