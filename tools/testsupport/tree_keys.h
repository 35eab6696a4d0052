// SPDX-License-Identifier: GPL-3.0-or-later
// Moving to a tree widget's item with the keyboard alone, as a pilot who never touches the
// mouse does: Home, then Down along each level, Right to open an item and Down into it. Each
// key goes to the focused widget.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <initializer_list>
#include <string>

namespace vp::testing {

// A key as the pilot presses it: to whichever widget has the focus.
inline void PressKey(Qt::Key key) {
    if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, key);
    QApplication::processEvents();
}

// The tree focused and its current item moved by keys down the path of parts (each a part of an
// item's text, as FindTreePath takes them); the item reached, or null with *missing naming the
// part no key reached.
inline QTreeWidgetItem* ChooseTreePathByKeys(QTreeWidget* tree,
                                             std::initializer_list<std::string> parts,
                                             std::string* missing = nullptr) {
    constexpr int kMostKeys = 400;
    tree->window()->activateWindow();
    tree->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    PressKey(Qt::Key_Home);
    QTreeWidgetItem* parent = nullptr;
    size_t level = 0;
    for (const std::string& part : parts) {
        if (level++ > 0) {
            if (!parent->isExpanded()) PressKey(Qt::Key_Right);
            PressKey(Qt::Key_Down);
        }
        QTreeWidgetItem* item = nullptr;
        for (int keys = 0; keys < kMostKeys; ++keys) {
            QTreeWidgetItem* current = tree->currentItem();
            if (!current || current->parent() != parent) break;
            if (current->text(0).toStdString().find(part) != std::string::npos) {
                item = current;
                break;
            }
            PressKey(Qt::Key_Down);
            if (tree->currentItem() == current) break;  // the end of the tree
        }
        if (!item) {
            if (missing) *missing = part;
            return nullptr;
        }
        parent = item;
    }
    return parent;
}

}  // namespace vp::testing
