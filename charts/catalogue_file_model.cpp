// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/catalogue_file_model.h"

#include "platform/message_service.h"
#include "platform/text_compare.h"

namespace vp {

namespace {

// Stored items sit under airport, group and other airport (or chart group).
constexpr int kItemNodeDepth = 3;

}  // namespace

// Keeps the tree, buttons and name box of a catalogue dialog in step with each other. An item node
// carries its catalogue slot as text in its tag, and selection, lookup and renumbering all go
// through that tag at item depth. Typing a name in Save As flows through NameChanged to the new
// node and the Save button. After a delete, ShowDeleted renumbers the tree first and then hands
// the selected node to the derived dialog's NodeClick.
bool CatalogueFileModel::IsBlank(const std::string& text) {
    return TrimBlanks(text).empty();
}

bool CatalogueFileModel::NameGiven() const {
    if (!IsBlank(name_)) return true;
    ShowMessage(blankNameText_, MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

void CatalogueFileModel::Collapse(TreeNodeId node) {
    if (tree_.Exists(node)) tree_.Node(node).Expanded = false;
    if (!saveAs_ || !tree_.Exists(newNode_)) return;
    // The item being named stays in sight.
    for (TreeNodeId id = tree_.Parent(newNode_); id != kTreeTop; id = tree_.Parent(id))
        tree_.Node(id).Expanded = true;
}

void CatalogueFileModel::NameChanged(const std::string& text) {
    name_ = text;
    // Outside Save As the text is only remembered, so typing a new name for a rename leaves tree
    // and buttons alone.
    if (!saveAs_ || dialogMode_ != saveAsMode_) return;
    if (tree_.Exists(newNode_)) {
        tree_.SetText(newNode_, text);
        tree_.Select(newNode_);
    }
    buttons_.Save.Enabled = !IsBlank(text);
}

void CatalogueFileModel::ShowOpenButtons(const char* caption) {
    caption_ = caption;
    buttons_.Delete.Enabled = false;
    buttons_.Rename.Enabled = false;
    // Each pair is Visible, then Enabled.
    buttons_.Save = {false, false};
    buttons_.Load = {true, false};
}

void CatalogueFileModel::ShowSaveAsButtons(const std::string& name) {
    buttons_.Delete.Visible = false;
    buttons_.Rename.Visible = false;
    buttons_.Load.Visible = false;
    name_ = name;
    buttons_.Save = {true, !IsBlank(name_)};
    buttons_.SaveIsDefault = true;
}

int32_t CatalogueFileModel::SelectedSlotUpTo(int32_t upperBound) const {
    const TreeNodeId node = tree_.Selected();
    // Airport and group nodes sit higher up; without the depth test their tags could be read as
    // slots.
    if (!node || TreeNodeDepth(tree_, node) != kItemNodeDepth) return 0;
    const int32_t slot = TagToSlot(tree_.Node(node).Tag);
    return slot >= 1 && slot <= upperBound ? slot : 0;
}

// Returns a list because several nodes may carry the same slot.
std::vector<TreeNodeId> CatalogueFileModel::ItemNodesOfSlot(int32_t slot) const {
    std::vector<TreeNodeId> found;
    for (TreeNodeId id : tree_.Descendants()) {
        if (TreeNodeDepth(tree_, id) == kItemNodeDepth && TagToSlot(tree_.Node(id).Tag) == slot)
            found.push_back(id);
    }
    return found;
}

void CatalogueFileModel::RetagItemNodes(const CatalogueSlotChange& change) {
    // Removal must come before renumbering: with deleted 3, movedFrom 7 and movedTo 3, the nodes
    // tagged 7 become "3" and would otherwise be removed too.
    for (TreeNodeId id : ItemNodesOfSlot(change.deleted)) tree_.Remove(id);
    if (change.movedFrom == 0) return;
    for (TreeNodeId id : ItemNodesOfSlot(change.movedFrom))
        tree_.Node(id).Tag = std::to_string(change.movedTo);
}

void CatalogueFileModel::ShowDeleted(const CatalogueSlotChange& change) {
    RetagItemNodes(change);
    name_.clear();
    NodeClick(tree_.Selected());
    buttons_.CancelCaption = kExitCaption;
}

}  // namespace vp
