// SPDX-License-Identifier: GPL-3.0-or-later
// A click of the mouse on a tree widget's item, where the tree shows it, as the pilot clicks.
#pragma once

#include <QTest>
#include <QTreeWidget>

namespace vp::testing {

inline void ClickTreeItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

}  // namespace vp::testing
