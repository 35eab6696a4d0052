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
inline constexpr const char* kBlankPlanNameText = "Please enter a name for the flightplan.";
std::string DeletePlanQuestion(const std::string& name);

// The new slot of a never-saved plan: the next Number, the next slot and the name, and its
// header as a new catalogue entry. 0 with a message when the catalogue is full or has no
// Number left.
int32_t EnterNewPlan(FlightPlan& plan, DataStore& store, const std::string& name);

struct FileAdvServices {
    AirportLabelFn Label;
    // The flight-plan window opens the plan of a slot; false when it could not.
    std::function<bool(int32_t slot)> OpenPlan;
};

template <HooksOf<FileAdvServices> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("Label", h.Label);
    visit("OpenPlan", h.OpenPlan);
}
VP_HOOKS_LISTED(FileAdvServices, 2);

using FileAdvButtons = FileChartButtons;

class FileAdvModel : public CatalogueFileModel {
  public:
    FileAdvModel(DataStore& store, PlanState& plans, FileAdvServices services);

    bool Load(const ViewRect& view) override;

    void Expand(TreeNodeId node) override;
    void NodeClick(TreeNodeId node) override;

    // True when the plan was opened and the dialog closes.
    bool LoadSelected();
    bool SaveClicked() override;
    void RenameClicked() override;
    void DeleteClicked() override;
    void Cancel() override;

    TreeNodeId NewPlanNode() const { return newNode_; }
    FileAdvServices& Services() { return services_; }

  private:
    void LoadSaveAs();
    int32_t SelectedSlot() const;

    DataStore& store_;
    PlanState& plans_;
    FileAdvServices services_;
};

}  // namespace vp
