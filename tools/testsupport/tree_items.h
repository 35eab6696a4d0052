// SPDX-License-Identifier: GPL-3.0-or-later
// Finds a tree widget's item by a part of its text, as window tests pick catalogue entries.
#pragma once

#include <QTreeWidget>
#include <string>

namespace vp::testing {

// The child of parent (a top-level item when parent is null) whose text holds part, the parent
// expanded first; null when there is none.
inline QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, QTreeWidgetItem* parent,
                                     const std::string& part) {
    if (parent) parent->setExpanded(true);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = parent ? parent->child(i) : tree->topLevelItem(i);
        if (item->text(0).toStdString().find(part) != std::string::npos) return item;
    }
    return nullptr;
}

}  // namespace vp::testing
