// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_file_dialog_model.h"

#include "core/store/catalogue_files.h"
#include "flightplan/plan_files.h"
#include "flightplan/plan_store_commands.h"
#include "platform/message_service.h"

namespace vp {

// Drives the file dialog for stored flight plans, either to open or to save. Load reads the mode
// from PlanState and fills the tree. When opening, NodeClick sets the selection that LoadSelected,
// RenameClicked and DeleteClicked turn into a catalogue slot; when saving, SaveClicked enters a
// plan without a slot and writes its file. The outcome of a save or a cancel goes back through
// PlanFileDialogResult. Changes to the catalogue made ahead of writing a file are undone if the
// write fails.
std::string DeletePlanQuestion(const std::string& name) {
    return "Do you really want to delete flightplan '" + name + "' ?";
}

FileAdvModel::FileAdvModel(DataStore& store, PlanState& plans, FileAdvServices services)
    : CatalogueFileModel(kFilePlanCaption, plans.PlanFileDialogMode, kPlanDialogSaveAs,
                         kBlankPlanNameText),
      store_(store),
      plans_(plans),
      services_(std::move(services)) {}

bool FileAdvModel::Load(const ViewRect& view) {
    // The mode is taken once here; a later change of PlanFileDialogMode does not alter how clicks
    // are treated.
    saveAs_ = plans_.PlanFileDialogMode == kPlanDialogSaveAs;
    const int32_t airports =
        ListCataloguesInArea(tree_, store_.FlightPlanCatalog, airports_, view, AirportRecord{},
                             AirportRecord{}, !saveAs_, kCatalogueItemWord, services_.Label);
    if (saveAs_) {
        LoadSaveAs();
        return true;
    }
    // Only opening needs stored plans in view. Save As returns true earlier, even with an empty
    // catalogue.
    if (airports <= 0) return false;
    ShowOpenButtons(kOpenPlanCaption);
    return true;
}

void FileAdvModel::LoadSaveAs() {
    caption_ = kSavePlanAsCaption;
    const FlightPlan& plan = plans_.CurrentPlan;
    const TreeNodeId root = FindOrAddAirportRootNode(
        tree_, airports_, AirportKey(plan.Route.Departure), services_.Label);
    // Expanded before the group is looked up, so that children added by this are there to be found
    // and not entered twice.
    Expand(root);
    const TreeNodeId group = FindOrAddTreeNode(tree_, root, kDeparturesToText, kImageDeparturesTo);
    tree_.SetSorted(group, true);
    // A list of its own keeps the destination, a child node here, out of airports_, which holds
    // the root airports.
    TreeAirportList scratch;
    const TreeNodeId other =
        FindOrAddAirportChildNode(tree_, scratch, group, AirportKey(plan.Route.Destination),
                                  kImageArrivalsFrom, services_.Label);
    newNode_ = tree_.Add(other, plan.Header.Name, kImageStoredPlan);
    // Opens every node above the new one, since a single closed parent would hide it.
    for (TreeNodeId id = tree_.Parent(newNode_); id != kTreeTop; id = tree_.Parent(id))
        tree_.Node(id).Expanded = true;
    tree_.Select(newNode_);
    ShowSaveAsButtons(plan.Header.Name);
}

void FileAdvModel::Expand(TreeNodeId node) {
    if (!tree_.Exists(node)) return;
    tree_.Node(node).Expanded = true;
    TreeAirportList scratch;
    ExpandPlanTreeNode(tree_, scratch, airports_, node, store_.FlightPlanCatalog, services_.Label);
}

int32_t FileAdvModel::SelectedSlot() const {
    return SelectedSlotUpTo(store_.FlightPlanCatalog.UpperBound());
}

void FileAdvModel::NodeClick(TreeNodeId node) {
    // While saving, the selection must stay on the node of the plan being saved.
    if (saveAs_) return;
    tree_.Select(tree_.Exists(node) ? node : 0);
    // Airport and group nodes give no slot, so selecting one turns the three buttons off and
    // leaves the name as it was.
    const bool plan = SelectedSlot() > 0;
    buttons_.Load.Enabled = plan;
    buttons_.Rename.Enabled = plan;
    buttons_.Delete.Enabled = plan;
    if (plan) name_ = tree_.Node(node).Text;
}

bool FileAdvModel::LoadSelected() {
    const int32_t slot = SelectedSlot();
    // An unset OpenPlan must be caught here, because calling an empty std::function throws.
    if (slot == 0 || !services_.OpenPlan) return false;
    return services_.OpenPlan(slot);
}

int32_t EnterNewPlan(FlightPlan& plan, DataStore& store, const std::string& name) {
    const int32_t slot = store.FlightPlanCatalog.UpperBound() + 1;
    // FileNumber is stored in 16 bits, and 32767 is the largest value it can hold.
    if (slot > kMaxPlanSlot) {
        ShowMessage(kPlanCatalogueFullText, MsgButtons::Ok, MsgIcon::Warning);
        return 0;
    }
    // Taken only after the check for a full catalogue, so a refused plan uses up no Number.
    const int32_t number = TakeNewNumber(store, CatalogueKind::FlightPlans);
    if (number == 0) return 0;
    ChartHeader& h = plan.Header;
    h.FileNumber = static_cast<int16_t>(slot);
    h.SaveCount = 0;
    h.Number = number;
    h.Name = name;
    // The header is complete before it is copied in. With an upper bound of 12 the slot is 13,
    // exactly where this entry lands.
    store.FlightPlanCatalog.push_back(h);
    return slot;
}

bool FileAdvModel::SaveClicked() {
    if (!saveAs_ || IsBlank(name_)) return false;
    FlightPlan& plan = plans_.CurrentPlan;
    ChartHeader& h = plan.Header;
    // Both values are kept before EnterNewPlan changes them; a failed write restores them.
    const ChartHeader keptHeader = h;
    const int32_t keptNext = store_.NextPlanNumber;
    int32_t newSlot = 0;
    if (h.FileNumber == 0) {
        newSlot = EnterNewPlan(plan, store_, name_);
        // Nothing to undo in the plan or the catalogue: EnterNewPlan gives 0 before it changes
        // either.
        if (newSlot == 0) return false;
    }
    if (!SaveFlightPlan(plan, store_)) {
        // Nothing written: the catalogue and the plan stay as they were.
        if (newSlot != 0) store_.FlightPlanCatalog.pop_back();
        store_.NextPlanNumber = keptNext;
        h = keptHeader;
        return false;
    }
    // A positive result is the newly entered slot; 0 means that the plan was written to the slot
    // it already had.
    plans_.PlanFileDialogResult = static_cast<int16_t>(newSlot);
    return true;
}

void FileAdvModel::RenameClicked() {
    const int32_t slot = SelectedSlot();
    if (slot == 0 || !NameGiven()) return;
    // Works on a plan freshly read from its file, so the open plan and its unsaved changes stay
    // out of the rename.
    FlightPlan plan;
    if (!LoadFlightPlan(store_, slot, plan)) return;
    plan.Header.Name = name_;
    const std::string oldName = store_.FlightPlanCatalog[slot].Name;
    // Set ahead of the save and put back if that fails, so that the catalogue and the file keep
    // the same name.
    store_.FlightPlanCatalog[slot].Name = name_;
    if (!SaveFlightPlan(plan, store_)) {
        store_.FlightPlanCatalog[slot].Name = oldName;
        return;
    }
    tree_.SetText(tree_.Selected(), name_);
    buttons_.CancelCaption = kExitCaption;
}

void FileAdvModel::DeleteClicked() {
    const int32_t slot = SelectedSlot();
    if (slot == 0) return;
    const std::string name = store_.FlightPlanCatalog[slot].Name;
    if (ShowMessage(DeletePlanQuestion(name), MsgButtons::YesNo, MsgIcon::Question) !=
        MsgAnswer::Yes)
        return;
    const auto change = DeleteCatalogueEntry(store_, slot, CatalogueKind::FlightPlans);
    // Without a reported change the tree must stay as it is, since its nodes still match the
    // catalogue.
    if (!change) return;
    ShowDeleted(*change);
}

void FileAdvModel::Cancel() {
    // Negative, to differ from 0 and from the positive slots that SaveClicked reports.
    plans_.PlanFileDialogResult = -1;
}

}  // namespace vp
