// A plain tree of nodes as the catalogue windows show it: text, image number, tag, a sorted
// flag per parent, an optional airport key. Windows mirror it in their tree control; the
// engine fills and reads it without a window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/records/scenery_records.h"

namespace vp {

// 0 stands for "no node" and, as a parent, for the top level.
using TreeNodeId = int32_t;
inline constexpr TreeNodeId kTreeTop = 0;

struct TreeNode {
    std::string Text;
    int32_t Image = 0;
    std::string Tag;
    TreeNodeId Parent = kTreeTop;
    std::vector<TreeNodeId> Children;  // in shown order
    bool Sorted = false;               // children kept in text order
    bool Expanded = false;
    // Airport nodes keep their airport here, so no scratch list has to outlive the node.
    std::optional<AirportRecord> Airport;
};

class TreeModel {
  public:
    // Adds a node as the last child of parent (kTreeTop: at top level), or in text order when
    // the parent sorts its children.
    TreeNodeId Add(TreeNodeId parent, const std::string& text, int32_t image = 0,
                   const std::string& tag = {});
    // Removes the node and everything below it.
    void Remove(TreeNodeId id);
    void Clear();

    bool Exists(TreeNodeId id) const { return nodes_.count(id) != 0; }
    const TreeNode& Node(TreeNodeId id) const { return nodes_.at(id); }
    TreeNode& Node(TreeNodeId id) { return nodes_.at(id); }
    const std::vector<TreeNodeId>& Children(TreeNodeId parent) const;
    TreeNodeId Parent(TreeNodeId id) const { return Node(id).Parent; }
    size_t Count() const { return nodes_.size(); }

    // Text of a node; a sorted parent moves it to its new place.
    void SetText(TreeNodeId id, const std::string& text);
    // Sorting on puts the present children into text order as well.
    void SetSorted(TreeNodeId parent, bool sorted);
    // Exactly one child with empty text: the placeholder that makes a node expandable.
    bool HasPlaceholder(TreeNodeId id) const;
    void AddPlaceholder(TreeNodeId id) { Add(id, ""); }

    // Every node below parent, depth first in shown order.
    std::vector<TreeNodeId> Descendants(TreeNodeId parent = kTreeTop) const;

    TreeNodeId Selected() const { return Exists(selected_) ? selected_ : 0; }
    void Select(TreeNodeId id) { selected_ = id; }

    // The tree is hidden while it is being filled.
    bool Hidden = false;

  private:
    std::vector<TreeNodeId>& ChildList(TreeNodeId parent);
    void Place(TreeNodeId parent, TreeNodeId id);

    std::unordered_map<TreeNodeId, TreeNode> nodes_;
    std::vector<TreeNodeId> top_;
    TreeNodeId next_ = 1;
    TreeNodeId selected_ = 0;
};

}  // namespace vp
