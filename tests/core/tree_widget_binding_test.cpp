// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/tree_widget_binding.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "core/ui/catalogue_tree_images.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Runs a tree model and a real widget through their binding: changes to the model reach the widget
// by Sync, and an expanded item reaches the model through the OnExpand handler. Texts lists the
// direct children of an item in the order shown, so one comparison checks both which items exist
// and how they are sorted. The application object has to exist before the widget is made.
QStringList Texts(const QTreeWidgetItem* parent) {
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i) out << parent->child(i)->text(0);
    return out;
}

TEST(CatalogueTreeWidget, FollowsTheModelAndHandsBackTheUsersSteps) {
    testing::EnsureQtApplication();
    QTreeWidget widget;
    TreeModel model;
    TreeWidgetBinding binding(&widget, model, CatalogueTreeImage);
    const TreeNodeId airport = model.Add(kTreeTop, "Alpha", 1, "1");
    // Gives the item a child, so it can be expanded before its real children are known.
    model.AddPlaceholder(airport);
    binding.Sync();
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    QTreeWidgetItem* item = widget.topLevelItem(0);
    EXPECT_EQ(item->text(0), "Alpha");
    EXPECT_FALSE(item->icon(0).isNull());
    EXPECT_EQ(item->childCount(), 1);

    // Expanding replaces the placeholder by what the engine adds.
    std::vector<TreeNodeId> expanded;
    binding.OnExpand([&](TreeNodeId id) {
        expanded.push_back(id);
        model.Remove(model.Children(id)[0]);
        const TreeNodeId group = model.Add(id, "STARs", 5);
        model.SetSorted(group, true);
        model.Add(group, "Zulu", 5, "2");
        model.Add(group, "Alpha", 5, "3");
        model.Node(id).Expanded = true;
    });
    // No Sync follows, so the binding itself must bring the handler's changes into the widget.
    item->setExpanded(true);
    EXPECT_EQ(expanded, std::vector<TreeNodeId>{airport});
    ASSERT_EQ(Texts(item), QStringList{"STARs"});
    EXPECT_EQ(Texts(item->child(0)), (QStringList{"Alpha", "Zulu"}));

    // Renames move, removals go, the selection follows.
    const TreeNodeId group = model.Children(airport)[0];
    // The group is sorted, so index 0 is "Alpha" although it was added second.
    const TreeNodeId alpha = model.Children(group)[0];
    model.SetText(alpha, "Yankee");
    // "Yankee" still sorts before "Zulu", so index 1 is "Zulu".
    model.Remove(model.Children(group)[1]);
    model.Add(group, "Bravo", 5, "4");
    model.Select(alpha);
    binding.Sync();
    EXPECT_EQ(Texts(item->child(0)), (QStringList{"Bravo", "Yankee"}));
    ASSERT_NE(widget.currentItem(), nullptr);
    EXPECT_EQ(widget.currentItem()->text(0), "Yankee");
    // The id outlives the rename and the move, and the lookup must agree in both directions.
    EXPECT_EQ(binding.NodeOf(widget.currentItem()), alpha);
    EXPECT_EQ(binding.ItemOf(alpha), widget.currentItem());
}

}  // namespace
}  // namespace vp
