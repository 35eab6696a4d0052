// The engine half shared by the file dialogs over a catalogue (charts, flight plans): the tree
// of the stored items around the visible map, the state of the buttons, the caption and the
// name in the name box. Each kind of catalogue says what its clicks do.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart_tree.h"
#include "core/store/catalogue_files.h"

namespace vp {

inline constexpr const char* kCancelCaption = "&Cancel";
// Cancel's caption once a rename or delete has changed the catalogue.
inline constexpr const char* kExitCaption = "E&xit";

struct ButtonState {
    bool Visible = true;
    bool Enabled = true;
};

struct FileChartButtons {
    ButtonState Load{true, false};
    ButtonState Save{false, false};
    ButtonState Rename;
    ButtonState Delete;
    std::string CancelCaption = kCancelCaption;
    bool SaveIsDefault = false;
};

class CatalogueFileModel {
  public:
    virtual ~CatalogueFileModel() = default;

    // Form_Load over the visible map rectangle. False: the dialog closes at once (Open mode
    // without any airport of the catalogue in the area).
    virtual bool Load(const ViewRect& view) = 0;

    virtual void Expand(TreeNodeId node) = 0;
    void Collapse(TreeNodeId node);
    virtual void NodeClick(TreeNodeId node) = 0;
    void NameChanged(const std::string& text);

    // True when the item was written and the dialog closes.
    virtual bool SaveClicked() = 0;
    virtual void RenameClicked() = 0;
    virtual void DeleteClicked() = 0;
    virtual void Cancel() = 0;

    const TreeModel& Tree() const { return tree_; }
    TreeModel& Tree() { return tree_; }
    const FileChartButtons& Buttons() const { return buttons_; }
    const std::string& Caption() const { return caption_; }
    const std::string& Name() const { return name_; }
    bool SaveAsMode() const { return saveAs_; }

  protected:
    // dialogMode: the catalogue's dialog mode; saveAsMode its value while an item is named;
    // blankNameText: what a rename to a blank name is answered with.
    CatalogueFileModel(std::string caption, const std::string& dialogMode, const char* saveAsMode,
                       const char* blankNameText)
        : caption_(std::move(caption)),
          dialogMode_(dialogMode),
          saveAsMode_(saveAsMode),
          blankNameText_(blankNameText) {}

    static bool IsBlank(const std::string& text);
    // An item is never stored under an empty or all-blank name: Save stays off for one, Rename
    // asks this. False, after telling the user, when the name box holds no name.
    bool NameGiven() const;
    // Open mode: nothing selected yet, so only Load shows (off).
    void ShowOpenButtons(const char* caption);
    // Save As of the item named name: Save alone, on while the name is not blank.
    void ShowSaveAsButtons(const std::string& name);
    // The slot of the selected item node in a catalogue of upperBound slots; 0 none.
    int32_t SelectedSlotUpTo(int32_t upperBound) const;
    // The item nodes whose tag is the slot.
    std::vector<TreeNodeId> ItemNodesOfSlot(int32_t slot) const;
    // After a delete: nodes of the deleted slot go, those of the moved slot take its number.
    void RetagItemNodes(const CatalogueSlotChange& change);
    // After a delete: the tree as RetagItemNodes leaves it, the buttons and the name box as a
    // click on the node now selected sets them (an empty box where that is no item: the
    // deleted item's name names nothing any more), and Cancel reads "E&xit".
    void ShowDeleted(const CatalogueSlotChange& change);

    TreeModel tree_;
    TreeAirportList airports_;
    FileChartButtons buttons_;
    std::string caption_;
    std::string name_;
    TreeNodeId newNode_ = 0;  // the item being named in Save As
    bool saveAs_ = false;

  private:
    const std::string& dialogMode_;
    const char* saveAsMode_;
    const char* blankNameText_;
};

}  // namespace vp
