// SPDX-License-Identifier: GPL-3.0-or-later
// Finds a tree widget's item by a part of its text, as window tests pick catalogue entries.
#pragma once

#include <QTreeWidget>
#include <initializer_list>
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

// The item down the path of parts from the top level, each found as FindTreeItem finds it; null
// when a part is not found, *missing then naming that part.
inline QTreeWidgetItem* FindTreePath(QTreeWidget* tree, std::initializer_list<std::string> parts,
                                     std::string* missing = nullptr) {
    QTreeWidgetItem* item = nullptr;
    for (const std::string& part : parts) {
        item = FindTreeItem(tree, item, part);
        if (item) continue;
        if (missing) *missing = part;
        return nullptr;
    }
    return item;
}

// The item chosen as the pilot's click or keys choose it: made the tree's current item, also
// when the tree already shows it as current (a tree that follows its model sets its current
// item without a choice).
inline void ChooseTreeItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->setCurrentItem(nullptr);
    tree->setCurrentItem(item);
}

}  // namespace vp::testing
