// The engine half shared by the file dialogs over a catalogue (charts, flight plans): the tree
// of the stored items around the visible map, the state of the buttons, the caption and the
// name in the name box. Each kind of catalogue says what its clicks do.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

#include "charts/chart_tree.h"

namespace vp {

inline constexpr const char* kCancelCaption = "&Cancel";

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
    virtual void Collapse(TreeNodeId node) = 0;
    virtual void NodeClick(TreeNodeId node) = 0;
    virtual void NameChanged(const std::string& text) = 0;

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
    explicit CatalogueFileModel(std::string caption) : caption_(std::move(caption)) {}

    TreeModel tree_;
    TreeAirportList airports_;
    FileChartButtons buttons_;
    std::string caption_;
    std::string name_;
    TreeNodeId newNode_ = 0;  // the item being named in Save As
    bool saveAs_ = false;
};

}  // namespace vp
