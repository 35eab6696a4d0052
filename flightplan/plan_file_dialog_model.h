// SPDX-License-Identifier: GPL-3.0-or-later
// The engine half of the flight-plan file dialog FileAdv: its tree of the stored plans around
// the visible map, the state of its buttons, and what Load, Save, Rename and Delete do to the
// open plan, the plan catalogue and the tree. The window only shows this and forwards clicks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "charts/chart_tree.h"
#include "charts/file_chart_model.h"
#include "core/store/data_store.h"
#include "flightplan/plan_state.h"

namespace vp {

inline constexpr const char* kOpenPlanCaption = "Open Flightplan";
inline constexpr const char* kSavePlanAsCaption = "Save Flightplan as";
inline constexpr const char* kFilePlanCaption = "File Flightplan";
// The mode while the Save As tree is filled: the name box's change is no edit then.
inline constexpr const char* kPlanDialogFilling = "X";
inline constexpr int32_t kMaxPlanSlot = 32767;
inline constexpr const char* kPlanCatalogueFullText =
    "The flightplan catalogue is full.\r\nPlease delete a flightplan before saving a new one.";
std::string DeletePlanQuestion(const std::string& name);

struct FileAdvServices {
    AirportLabelFn Label;
    // The flight-plan window opens the plan of a slot; false when it could not.
    std::function<bool(int32_t slot)> OpenPlan;
};

using FileAdvButtons = FileChartButtons;

class FileAdvModel {
  public:
    FileAdvModel(DataStore& store, PlanState& plans, FileAdvServices services);

    // Form_Load over the visible map rectangle. False: the dialog closes at once (Open mode
    // without any plan airport in the area).
    bool Load(const ViewRect& view);

    void Expand(TreeNodeId node);
    void Collapse(TreeNodeId node);
    void NodeClick(TreeNodeId node);
    void NameChanged(const std::string& text);

    // True when the plan was opened and the dialog closes.
    bool LoadSelected();
    // True when the plan was stored and the dialog closes.
    bool SaveClicked();
    void RenameClicked();
    void DeleteClicked();
    void Cancel();

    const TreeModel& Tree() const { return tree_; }
    TreeModel& Tree() { return tree_; }
    const FileAdvButtons& Buttons() const { return buttons_; }
    const std::string& Caption() const { return caption_; }
    const std::string& Name() const { return name_; }
    TreeNodeId NewPlanNode() const { return newNode_; }
    bool SaveAsMode() const { return saveAs_; }

  private:
    void LoadSaveAs();
    int32_t SelectedSlot() const;

    DataStore& store_;
    PlanState& plans_;
    FileAdvServices services_;
    TreeModel tree_;
    TreeAirportList airports_;
    FileAdvButtons buttons_;
    std::string caption_ = kFilePlanCaption;
    std::string name_;
    TreeNodeId newNode_ = 0;
    bool saveAs_ = false;
};

// After a delete: the nodes of the deleted slot go, those of the moved slot take its number.
void RetagPlanNodes(TreeModel& tree, const CatalogueSlotChange& change);

}  // namespace vp
