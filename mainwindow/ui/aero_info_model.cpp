// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/aero_info_model.h"

#include <algorithm>

#include "platform/ui/painter_canvas.h"

namespace vp {

namespace {

// Serves the rows to the views as three columns of text and keeps them in step through Qt's model
// signals. Between BeginFill and EndFill one reset spans the changes, so Clear and Add touch just
// the vector; outside a fill they announce their own change. SortBy opens a reset of its own and
// belongs outside that pair.
const std::string& Column(const AeroInfoRow& r, int column) {
    return column == 0 ? r.Id : column == 1 ? r.Type : r.Info;
}

}  // namespace

int AeroInfoModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AeroInfoModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant AeroInfoModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const AeroInfoRow& r = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) return FromCp1252(Column(r, index.column()));
    // The key travels under UserRole, apart from the visible text, and is not converted from code
    // page 1252.
    if (role == Qt::UserRole) return QString::fromStdString(r.Key);
    return {};
}

QVariant AeroInfoModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* kHeads[] = {"ID", "Type", "Information"};
    return section >= 0 && section < 3 ? QString(kHeads[section]) : QVariant();
}

void AeroInfoModel::BeginFill() {
    beginResetModel();
    filling_ = true;
}

void AeroInfoModel::EndFill() {
    filling_ = false;
    endResetModel();
}

void AeroInfoModel::Clear() {
    if (filling_) {
        rows_.clear();
        return;
    }
    beginResetModel();
    rows_.clear();
    endResetModel();
}

bool AeroInfoModel::Add(const AeroInfoRow& row) {
    if (filling_) {
        rows_.push_back(row);
        return true;
    }
    const int at = static_cast<int>(rows_.size());
    // Qt wants the new row's position announced before the vector grows; the old size is that
    // position.
    beginInsertRows({}, at, at);
    rows_.push_back(row);
    endInsertRows();
    return true;
}

void AeroInfoModel::SortBy(int column) {
    sortColumn_ = std::clamp(column, 0, 2);
    beginResetModel();
    // The comparison is by character codes, so capitals come before small letters; rows with equal
    // text keep their former order.
    std::stable_sort(rows_.begin(), rows_.end(), [c = sortColumn_](const auto& a, const auto& b) {
        return Column(a, c) < Column(b, c);
    });
    endResetModel();
}

int AeroInfoModel::RowOfKey(const std::string& key) const {
    if (key.empty()) return -1;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Key == key) return static_cast<int>(i);
    return -1;
}

}  // namespace vp
