// Shows a TreeModel in a QTreeWidget and hands the user's expand, collapse and choice back to
// the engine: after each engine step Sync() makes the widget follow the model (items, texts,
// images, order, expansion, selection).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QObject>
#include <functional>
#include <unordered_map>

#include "core/store/tree_model.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vp {

class TreeWidgetBinding {
  public:
    using NodeHandler = std::function<void(TreeNodeId)>;
    using ImageSource = std::function<QIcon(int32_t image)>;

    TreeWidgetBinding(QTreeWidget* widget, TreeModel& model, ImageSource images);

    void Sync();

    // Called with the node, before the widget follows the model again.
    void OnExpand(NodeHandler handler) { onExpand_ = std::move(handler); }
    void OnCollapse(NodeHandler handler) { onCollapse_ = std::move(handler); }
    // The node that becomes the tree's current one, however the pilot chose it (a click, the
    // arrow keys, Home, End, a typed letter), or the current one clicked again.
    void OnChoose(NodeHandler handler) { onChoose_ = std::move(handler); }

    QTreeWidgetItem* ItemOf(TreeNodeId id) const;
    TreeNodeId NodeOf(const QTreeWidgetItem* item) const;

  private:
    void SyncChildren(QTreeWidgetItem* parentItem, TreeNodeId parent);
    void Forward(const NodeHandler& handler, QTreeWidgetItem* item);

    QTreeWidget* widget_;
    TreeModel& model_;
    ImageSource images_;
    std::unordered_map<TreeNodeId, QTreeWidgetItem*> items_;
    NodeHandler onExpand_, onCollapse_, onChoose_;
    bool syncing_ = false;
    // The widget's signals reach the binding only while it lives.
    QObject alive_;
};

}  // namespace vp
