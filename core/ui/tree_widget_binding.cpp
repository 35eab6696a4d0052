// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/tree_widget_binding.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <unordered_set>

#include "platform/ui/current_choice.h"
#include "platform/ui/stored_text.h"

namespace vp {

namespace {

// Keeps a tree widget in step with a TreeModel, which holds the valid state. Signals of the widget
// pass through Forward to a handler, which may change the model, and Sync then brings the widget
// up to date. This role stores the node id in each item, and items_ leads back from id to item.
// SyncChildren updates one level and calls itself for the next, reusing items that still have a
// node.
constexpr int kNodeRole = Qt::UserRole + 1;

}  // namespace

TreeWidgetBinding::TreeWidgetBinding(QTreeWidget* widget, TreeModel& model, ImageSource images)
    : widget_(widget), model_(model), images_(std::move(images)) {
    // With alive_ as context, the connection ends when alive_ is destroyed, so the lambda is not
    // called after that.
    QObject::connect(widget_, &QTreeWidget::itemExpanded, &alive_,
                     [this](QTreeWidgetItem* item) { Forward(onExpand_, item); });
    QObject::connect(widget_, &QTreeWidget::itemCollapsed, &alive_,
                     [this](QTreeWidgetItem* item) { Forward(onCollapse_, item); });
    OnCurrentChoice(widget_, &alive_, [this] {
        if (QTreeWidgetItem* item = widget_->currentItem()) Forward(onChoose_, item);
    });
}

void TreeWidgetBinding::Forward(const NodeHandler& handler, QTreeWidgetItem* item) {
    // Expanding items and setting the current one in Sync raises the same signals; they must not
    // reach the handlers as the user's actions.
    if (syncing_) return;
    const TreeNodeId id = NodeOf(item);
    if (id && handler) handler(id);
    // Runs even without a handler. Forward does not write Expanded itself, so an expansion the
    // handler leaves out of the model is undone here. The item may be deleted by this call and
    // must not be used afterwards.
    Sync();
}

QTreeWidgetItem* TreeWidgetBinding::ItemOf(TreeNodeId id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
}

TreeNodeId TreeWidgetBinding::NodeOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, kNodeRole).toInt() : 0;
}

void TreeWidgetBinding::SyncChildren(QTreeWidgetItem* parentItem, TreeNodeId parent) {
    const auto& wanted = model_.Children(parent);
    const std::unordered_set<TreeNodeId> keep(wanted.begin(), wanted.end());
    // Backwards, so that taking out a child does not shift the ones still to be checked.
    for (int i = parentItem->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = parentItem->child(i);
        if (keep.count(NodeOf(child)) == 0) {
            // Everything below goes with it.
            std::vector<QTreeWidgetItem*> stack{child};
            // Drops the ids of the whole subtree from items_ while the items can still be read.
            // The delete below takes the children along, and ItemOf would otherwise return dead
            // pointers.
            while (!stack.empty()) {
                QTreeWidgetItem* gone = stack.back();
                stack.pop_back();
                items_.erase(NodeOf(gone));
                for (int j = 0; j < gone->childCount(); ++j) stack.push_back(gone->child(j));
            }
            delete parentItem->takeChild(i);
        }
    }
    // After each step the places up to i are final: items 3, 1, 2 wanted as 1, 2, 3 become 1, 3, 2
    // and then 1, 2, 3.
    for (int i = 0; i < static_cast<int>(wanted.size()); ++i) {
        const TreeNodeId id = wanted[i];
        const TreeNode& node = model_.Node(id);
        QTreeWidgetItem* item = ItemOf(id);
        if (!item) {
            item = new QTreeWidgetItem;
            item->setData(0, kNodeRole, id);
            items_[id] = item;
            parentItem->insertChild(i, item);
        } else if (parentItem->indexOfChild(item) != i) {
            parentItem->takeChild(parentItem->indexOfChild(item));
            parentItem->insertChild(i, item);
        }
        const QString text = FromCp1252(node.Text);
        // Setting only what differs avoids needless change signals.
        if (item->text(0) != text) item->setText(0, text);
        if (images_) item->setIcon(0, images_(node.Image));
        SyncChildren(item, id);
        if (item->isExpanded() != node.Expanded) item->setExpanded(node.Expanded);
    }
}

void TreeWidgetBinding::Sync() {
    syncing_ = true;
    widget_->setUpdatesEnabled(false);
    SyncChildren(widget_->invisibleRootItem(), kTreeTop);
    // Comes after SyncChildren, when a newly added node has its item. A removed selection reads as
    // 0, which has no item, so the widget's selection is cleared.
    if (QTreeWidgetItem* selected = ItemOf(model_.Selected())) {
        widget_->setCurrentItem(selected);
        widget_->scrollToItem(selected);
    } else {
        widget_->clearSelection();
    }
    widget_->setUpdatesEnabled(true);
    syncing_ = false;
}

}  // namespace vp
