// Shows a TreeModel in a QTreeWidget and hands the user's expand, collapse and click back to
// the engine: after each engine step Sync() makes the widget follow the model (items, texts,
// images, order, expansion, selection).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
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
    void OnClick(NodeHandler handler) { onClick_ = std::move(handler); }

    QTreeWidgetItem* ItemOf(TreeNodeId id) const;
    TreeNodeId NodeOf(const QTreeWidgetItem* item) const;

  private:
    void SyncChildren(QTreeWidgetItem* parentItem, TreeNodeId parent);
    void Forward(const NodeHandler& handler, QTreeWidgetItem* item);

    QTreeWidget* widget_;
    TreeModel& model_;
    ImageSource images_;
    std::unordered_map<TreeNodeId, QTreeWidgetItem*> items_;
    NodeHandler onExpand_, onCollapse_, onClick_;
    bool syncing_ = false;
};

}  // namespace vp
