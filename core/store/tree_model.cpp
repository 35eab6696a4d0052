// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/tree_model.h"

#include <algorithm>

#include "platform/text_compare.h"

namespace vp {

namespace {

// The tree control sorts without regard to case.
bool TextBefore(const std::string& a, const std::string& b) {
    return ToUpperAscii(a) < ToUpperAscii(b);
}

}  // namespace

// The top level is not a node: its children are in top_, so kTreeTop must be told apart before
// Node is called.
const std::vector<TreeNodeId>& TreeModel::Children(TreeNodeId parent) const {
    return parent == kTreeTop ? top_ : Node(parent).Children;
}

std::vector<TreeNodeId>& TreeModel::ChildList(TreeNodeId parent) {
    return parent == kTreeTop ? top_ : Node(parent).Children;
}

// Expects id to be in nodes_ already and not yet in the parent's list.
void TreeModel::Place(TreeNodeId parent, TreeNodeId id) {
    auto& list = ChildList(parent);
    // The top level has no Sorted flag and keeps the order of adding.
    const bool sorted = parent != kTreeTop && Node(parent).Sorted;
    if (!sorted) {
        list.push_back(id);
        return;
    }
    const std::string& text = Node(id).Text;
    // The search needs a list already in order. Equal texts go after those present: "beta" added
    // to Alpha, Beta, Gamma lands between Beta and Gamma.
    auto at = std::upper_bound(
        list.begin(), list.end(), text,
        [this](const std::string& t, TreeNodeId other) { return TextBefore(t, Node(other).Text); });
    list.insert(at, id);
}

TreeNodeId TreeModel::Add(TreeNodeId parent, const std::string& text, int32_t image,
                          const std::string& tag) {
    const TreeNodeId id = next_++;
    TreeNode node;
    node.Text = text;
    node.Image = image;
    node.Tag = tag;
    node.Parent = parent;
    // Stored before Place, which looks up the node's text by its id.
    nodes_.emplace(id, std::move(node));
    Place(parent, id);
    return id;
}

void TreeModel::Remove(TreeNodeId id) {
    if (!Exists(id)) return;
    // Loops over a copy, because each nested call erases the child from this node's own list.
    for (TreeNodeId child : std::vector<TreeNodeId>(Node(id).Children)) Remove(child);
    auto& list = ChildList(Node(id).Parent);
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
    // Erased last, since the steps above still need its Children and Parent.
    nodes_.erase(id);
}

void TreeModel::Clear() {
    nodes_.clear();
    top_.clear();
    selected_ = 0;
}

void TreeModel::SetText(TreeNodeId id, const std::string& text) {
    Node(id).Text = text;
    const TreeNodeId parent = Node(id).Parent;
    if (parent == kTreeTop || !Node(parent).Sorted) return;
    auto& list = ChildList(parent);
    // Taken out before placing again: the new text may be out of order where it stands, which
    // would mislead the search, and id would be listed twice.
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
    Place(parent, id);
}

void TreeModel::SetSorted(TreeNodeId parent, bool sorted) {
    TreeNode& node = Node(parent);
    node.Sorted = sorted;
    // Switching sorting off leaves the children in their present order; only later additions go to
    // the end.
    if (!sorted) return;
    std::stable_sort(
        node.Children.begin(), node.Children.end(),
        [this](TreeNodeId a, TreeNodeId b) { return TextBefore(Node(a).Text, Node(b).Text); });
}

// A placeholder is a single child with an empty text; one empty child among others does not count.
bool TreeModel::HasPlaceholder(TreeNodeId id) const {
    const auto& children = Children(id);
    return children.size() == 1 && Node(children[0]).Text.empty();
}

// Lists each node before its children, in display order: A with children a1 and a2, followed by B,
// gives A, a1, a2, B.
std::vector<TreeNodeId> TreeModel::Descendants(TreeNodeId parent) const {
    std::vector<TreeNodeId> out;
    // Pushed in reverse, so that the first child is on top of the stack and comes out first.
    std::vector<TreeNodeId> stack(Children(parent).rbegin(), Children(parent).rend());
    while (!stack.empty()) {
        const TreeNodeId id = stack.back();
        stack.pop_back();
        out.push_back(id);
        const auto& children = Node(id).Children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return out;
}

}  // namespace vp
