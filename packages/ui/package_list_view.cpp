// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/ui/package_list_view.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "core/ui/catalogue_tree_images.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/window_frame.h"

namespace vp {

PackageListView::PackageListView(PackageList& list, QWidget* parent)
    : QTreeWidget(parent), list_(list) {
    setObjectName("LV_Sel");
    setColumnCount(3);
    setHeaderLabels({"Airport", "Type", "Destination/Name"});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Sorting by a column reorders the list itself, so tags stay with their rows.
        std::stable_sort(list_.Rows.begin(), list_.Rows.end(),
                         [column](const PackageListRow& a, const PackageListRow& b) {
                             const std::string* fields[2][3] = {{&a.Airport, &a.Type, &a.DestName},
                                                                {&b.Airport, &b.Type, &b.DestName}};
                             return *fields[0][column] < *fields[1][column];
                         });
        Sync();
    });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!syncing_) TakeSelection();
    });
}

void PackageListView::Sync() {
    syncing_ = true;
    clear();
    for (const auto& row : list_.Rows) {
        auto* item = new QTreeWidgetItem(this);
        item->setText(0, FromCp1252(row.Airport));
        item->setText(1, FromCp1252(row.Type));
        item->setText(2, FromCp1252(row.DestName));
        item->setIcon(0, CatalogueTreeImage(row.Icon));
        item->setData(0, Qt::UserRole, FromCp1252(row.Tag));
        item->setSelected(row.Selected);
    }
    if (list_.Visible >= 0 && list_.Visible < topLevelItemCount())
        scrollToItem(topLevelItem(list_.Visible));
    syncing_ = false;
    updateGeometry();
    WidenWindowForRows();
}

int PackageListView::TypeColumnWidth() const {
    return fontMetrics().horizontalAdvance(QString::fromLatin1(kPackageTypeWidthText));
}

QSize PackageListView::sizeHint() const {
    // The widest text of each column with its icon and margins, the header's caption at least.
    auto widest = [this](int column) {
        return std::max(sizeHintForColumn(column), header()->sectionSizeHint(column));
    };
    const int list = PackageListWidthFor(widest(0), widest(2), TypeColumnWidth());
    const int chrome = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return {list + chrome, QTreeWidget::sizeHint().height()};
}

void PackageListView::resizeEvent(QResizeEvent* e) {
    QTreeWidget::resizeEvent(e);
    LayOutColumns();
}

void PackageListView::LayOutColumns() {
    // (A list narrower than its rows ask for, on a small screen, gives its airports room first.)
    const PackageColumnWidths w = PackageListColumns(viewport()->width(), TypeColumnWidth(),
                                                     sizeHintForColumn(0), sizeHintForColumn(2));
    header()->resizeSection(0, w.Airport);
    header()->resizeSection(1, w.Type);
    header()->resizeSection(2, w.DestName);
}

void PackageListView::WidenWindowForRows() {
    QWidget* w = window();
    if (w == this || SizedByWindowManager(w)) return;
    const QSize wanted = w->sizeHint();
    // A window not shown yet opens at that size (not the part of the screen a window takes by
    // default); the screen keeper fits it to the screen.
    if (!w->isVisible())
        w->resize(wanted);
    else if (wanted.width() > w->width())
        w->resize(wanted.width(), w->height());
}

void PackageListView::TakeSelection() {
    for (int i = 0; i < topLevelItemCount() && i < static_cast<int>(list_.Rows.size()); ++i)
        list_.Rows[static_cast<size_t>(i)].Selected = topLevelItem(i)->isSelected();
}

}  // namespace vp
