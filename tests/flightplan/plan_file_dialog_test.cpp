// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan file dialog's engine: Save As of a new plan, opening, renaming and deleting
// stored plans with the tree following the catalogue.
#include <gtest/gtest.h>

#include "core/store/catalogue_files.h"
#include "flightplan/plan_file_dialog_model.h"
#include "flightplan/plan_files.h"
#include "flightplan/plan_store_commands.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Drives the model behind the flight-plan file dialog without a window. The fixture makes a plan
// current, saves it through a Save As dialog into a store in a temporary folder, then opens a
// second dialog to click, rename or delete. The catalogue numbers plans from 1 without gaps. The
// tree shows a plan once under each of its two airports, and a node's tag holds the plan's slot,
// so changes to the catalogue must be carried over to the tags. Answers to questions are queued
// before the click that asks them.
AirportRecord Airport(const std::string& name, const std::string& icao, double lon, double lat) {
    AirportRecord a;
    a.Name = name;
    a.Icao = icao;
    a.Lon = lon;
    a.Lat = lat;
    return a;
}

const AirportRecord kDialogZurich = Airport("Zurich", "LSZH", 8.55, 47.46);
const AirportRecord kMunich = Airport("Munich", "EDDM", 11.79, 48.35);
const AirportRecord kGeneva = Airport("Geneva", "LSGG", 6.11, 46.24);
// Longitude 5 to 13 and latitude 45 to 49 take in the three airports above, so plans between them
// are found in this area.
constexpr ViewRect kAlps{5.0f, 45.0f, 13.0f, 49.0f};

// Gives labels such as "Zurich (LSZH)", which the tree tests look for as airport nodes.
std::string DialogLabel(const std::string& name, const std::string& icao) {
    return name + " (" + icao + ")";
}

class PlanFileDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        // The request to end the program is not held by the fixture, so it is cleared before and
        // after a test to keep one test from influencing another.
        ClearProgramEndRequest();
        store.HomeFolder = home.path();
    }
    void TearDown() override { ClearProgramEndRequest(); }

    FileAdvServices Services() {
        // Instead of opening a plan, the callback notes the slot asked for. It reads openResult
        // when called, so a test can let opening fail after the dialog has been built. It refers
        // to the fixture, which must outlive the dialog.
        return {DialogLabel, [this](int32_t slot) {
                    opened.push_back(slot);
                    return openResult;
                }};
    }

    void NewPlan(const AirportRecord& dep, const AirportRecord& dest, const std::string& name) {
        // Starting from an empty plan sets the file number back to 0. Otherwise the next save
        // would count as saving the previous plan again and reuse its slot.
        plans.CurrentPlan = FlightPlan{};
        plans.CurrentPlan.Route.Departure = dep;
        plans.CurrentPlan.Route.Destination = dest;
        ChartHeader& h = plans.CurrentPlan.Header;
        h.Name = name;
        // The header repeats the airports of the route, with coordinates narrowed to float. Both
        // are filled so that route and catalogue data agree.
        h.DepName = dep.Name;
        h.DepIcao = dep.Icao;
        h.DepLon = static_cast<float>(dep.Lon);
        h.DepLat = static_cast<float>(dep.Lat);
        h.DestName = dest.Name;
        h.DestIcao = dest.Icao;
        h.DestLon = static_cast<float>(dest.Lon);
        h.DestLat = static_cast<float>(dest.Lat);
    }

    // Saves the current plan through the dialog in Save As mode.
    int SaveAs(const std::string& name) {
        plans.PlanFileDialogMode = kPlanDialogSaveAs;
        // Set beforehand so that the result of an earlier dialog cannot be mistaken for this
        // one's.
        plans.PlanFileDialogResult = -1;
        FileAdvModel dialog(store, plans, Services());
        EXPECT_TRUE(dialog.Load(kAlps));
        dialog.NameChanged(name);
        EXPECT_TRUE(dialog.SaveClicked());
        return plans.PlanFileDialogResult;
    }

    // Depth counts from 0 at the airport, then come the direction, the other airport and at 3 the
    // plan. Collecting by depth keeps airport and direction nodes out.
    std::vector<TreeNodeId> PlanNodes(const TreeModel& tree) {
        std::vector<TreeNodeId> found;
        for (TreeNodeId id : tree.Descendants())
            if (TreeNodeDepth(tree, id) == 3) found.push_back(id);
        return found;
    }

    // Opens the dialog and expands every airport.
    std::unique_ptr<FileAdvModel> OpenDialog() {
        plans.PlanFileDialogMode = kPlanDialogOpen;
        auto dialog = std::make_unique<FileAdvModel>(store, plans, Services());
        EXPECT_TRUE(dialog->Load(kAlps));
        // The list of children is copied first, because expanding a node may add to the tree while
        // the loop is running.
        for (TreeNodeId id : std::vector<TreeNodeId>(dialog->Tree().Children(kTreeTop)))
            dialog->Expand(id);
        return dialog;
    }

    // A plan has two nodes with the same text, and this returns the first. 0 means that no plan
    // node carries the text.
    TreeNodeId NodeOf(const FileAdvModel& dialog, const std::string& text) {
        for (TreeNodeId id : PlanNodes(dialog.Tree()))
            if (dialog.Tree().Node(id).Text == text) return id;
        return 0;
    }

    // Declared before the store that works in it, so the folder is removed after the store is
    // gone.
    testing::TempFolder home;
    DataStore store;
    PlanState plans;
    ScopedScriptedMessages messages;
    std::vector<int32_t> opened;
    bool openResult = true;
};

TEST_F(PlanFileDialog, BlankNamesKeepSaveDisabled) {
    NewPlan(kDialogZurich, kMunich, "");
    plans.PlanFileDialogMode = kPlanDialogSaveAs;
    FileAdvModel dialog(store, plans, Services());
    ASSERT_TRUE(dialog.Load(kAlps));
    EXPECT_EQ(dialog.Caption(), "Save Flightplan as");
    EXPECT_FALSE(dialog.Buttons().Load.Visible);
    EXPECT_FALSE(dialog.Buttons().Delete.Visible);
    EXPECT_FALSE(dialog.Buttons().Rename.Visible);
    EXPECT_TRUE(dialog.Buttons().Save.Visible);
    // A name of blanks counts as empty. SaveClicked refuses by itself as well, so a call that gets
    // past the disabled button stores nothing.
    dialog.NameChanged("   ");
    EXPECT_FALSE(dialog.Buttons().Save.Enabled);
    EXPECT_FALSE(dialog.SaveClicked());
    dialog.NameChanged("  x");
    EXPECT_TRUE(dialog.Buttons().Save.Enabled);
    // Leading blanks are kept in the node's text as typed; they matter just for the question
    // whether the name is empty.
    EXPECT_EQ(dialog.Tree().Node(dialog.NewPlanNode()).Text, "  x");
    EXPECT_EQ(dialog.Tree().Selected(), dialog.NewPlanNode());
    // The new node stands under Zurich > "Departures to" > Munich.
    const TreeModel& tree = dialog.Tree();
    const TreeNodeId munich = tree.Parent(dialog.NewPlanNode());
    EXPECT_EQ(tree.Node(munich).Text, "Munich (EDDM)");
    EXPECT_EQ(tree.Node(tree.Parent(munich)).Text, "Departures to");
    EXPECT_EQ(tree.Node(tree.Parent(tree.Parent(munich))).Text, "Zurich (LSZH)");
}

TEST_F(PlanFileDialog, FirstPlanGetsSlotOneAndResultOne) {
    NewPlan(kDialogZurich, kMunich, "");
    // The catalogue's entry 0 is unused, so the first plan goes into slot 1.
    EXPECT_EQ(SaveAs("Zurich Munich"), 1);
    EXPECT_EQ(store.FlightPlanCatalog.UpperBound(), 1);
    EXPECT_EQ(store.FlightPlanCatalog[1].Name, "Zurich Munich");
    EXPECT_EQ(plans.CurrentPlan.Header.FileNumber, 1);
    EXPECT_EQ(plans.CurrentPlan.Header.SaveCount, 1);
    EXPECT_EQ(store.NextPlanNumber, 1);
    // Saving again through Save As keeps the slot: result 0.
    EXPECT_EQ(SaveAs("Zurich Munich"), 0);
    EXPECT_EQ(store.FlightPlanCatalog.UpperBound(), 1);
    FlightPlan read;
    // Read back from the folder, which shows that the plan was written and not just entered in the
    // catalogue.
    ASSERT_TRUE(LoadFlightPlan(store, 1, read));
    EXPECT_EQ(read.Header.Name, "Zurich Munich");
}

TEST_F(PlanFileDialog, AFullCatalogueRefusesTheNextPlan) {
    // One more than the highest slot, because entry 0 is no plan. The catalogue is then full
    // without any plan having been saved.
    store.FlightPlanCatalog.resize(kMaxPlanSlot + 1);
    NewPlan(kDialogZurich, kMunich, "");
    plans.PlanFileDialogMode = kPlanDialogSaveAs;
    plans.PlanFileDialogResult = -1;
    FileAdvModel dialog(store, plans, Services());
    ASSERT_TRUE(dialog.Load(kAlps));
    dialog.NameChanged("One too many");
    EXPECT_FALSE(dialog.SaveClicked());
    EXPECT_EQ(store.FlightPlanCatalog.UpperBound(), kMaxPlanSlot);
    // A refused save must leave no trace: the plan stays unnumbered and the result stays at -1.
    EXPECT_EQ(plans.CurrentPlan.Header.FileNumber, 0);
    EXPECT_EQ(plans.PlanFileDialogResult, -1);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, kPlanCatalogueFullText);
}

TEST_F(PlanFileDialog, OpenWithoutPlansInTheAreaCloses) {
    plans.PlanFileDialogMode = kPlanDialogOpen;
    FileAdvModel dialog(store, plans, Services());
    // False tells the caller not to show the dialog; the message has been given by then.
    EXPECT_FALSE(dialog.Load(kAlps));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "No Items found for this Area.\r\nPlease select a larger Map Area.");
}

TEST_F(PlanFileDialog, OpenShowsEachPlanUnderBothAirportsAndLoadsIt) {
    NewPlan(kDialogZurich, kMunich, "");
    SaveAs("ZM");
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->Caption(), "Open Flightplan");
    // An airport or direction cannot be loaded, so the button waits until a plan node is clicked.
    EXPECT_FALSE(dialog->Buttons().Load.Enabled);
    const auto nodes = PlanNodes(dialog->Tree());
    // One plan gives two nodes, one below Zurich and one below Munich.
    ASSERT_EQ(nodes.size(), 2u);
    dialog->NodeClick(nodes[0]);
    EXPECT_TRUE(dialog->Buttons().Load.Enabled);
    EXPECT_TRUE(dialog->Buttons().Delete.Enabled);
    EXPECT_EQ(dialog->Name(), "ZM");
    EXPECT_TRUE(dialog->LoadSelected());
    // The callback received slot 1, the number behind the clicked node. Its answer is passed on,
    // so the next attempt reports failure.
    EXPECT_EQ(opened, std::vector<int32_t>{1});
    openResult = false;
    EXPECT_FALSE(dialog->LoadSelected());
}

TEST_F(PlanFileDialog, DeleteAsksFirstAndRetagsTheMovedPlan) {
    NewPlan(kDialogZurich, kMunich, "");
    SaveAs("A");
    NewPlan(kDialogZurich, kGeneva, "");
    SaveAs("B");
    NewPlan(kGeneva, kMunich, "");
    SaveAs("C");
    auto dialog = OpenDialog();
    ASSERT_EQ(PlanNodes(dialog->Tree()).size(), 6u);

    dialog->NodeClick(NodeOf(*dialog, "A"));
    // With No the catalogue keeps its three plans, and the Cancel button keeps its caption because
    // nothing has changed.
    messages.QueueAnswer(MsgAnswer::No);
    dialog->DeleteClicked();
    EXPECT_EQ(store.FlightPlanCatalog.UpperBound(), 3);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, "Do you really want to delete flightplan 'A' ?");
    EXPECT_EQ(messages.shown().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialog->Buttons().CancelCaption, "&Cancel");

    // The middle... here the first slot: the last plan moves into it.
    messages.QueueAnswer(MsgAnswer::Yes);
    // Plan A is still selected from the click above. C leaves slot 3 for the freed slot 1 and B
    // stays in 2, so the catalogue has no gap.
    dialog->DeleteClicked();
    ASSERT_EQ(store.FlightPlanCatalog.UpperBound(), 2);
    EXPECT_EQ(store.FlightPlanCatalog[1].Name, "C");
    const auto nodes = PlanNodes(dialog->Tree());
    ASSERT_EQ(nodes.size(), 4u);
    // Both nodes of C must now carry 1. With the old tag 3 they would point behind the end of the
    // catalogue.
    for (TreeNodeId id : nodes) {
        const TreeNode& n = dialog->Tree().Node(id);
        EXPECT_EQ(n.Tag, n.Text == "C" ? "1" : "2") << n.Text;
    }
    EXPECT_EQ(dialog->Buttons().CancelCaption, "E&xit");
    EXPECT_FALSE(dialog->Buttons().Delete.Enabled);

    // The last slot: both nodes go, nothing renumbered.
    dialog->NodeClick(NodeOf(*dialog, "B"));
    messages.QueueAnswer(MsgAnswer::Yes);
    dialog->DeleteClicked();
    EXPECT_EQ(store.FlightPlanCatalog.UpperBound(), 1);
    const auto left = PlanNodes(dialog->Tree());
    ASSERT_EQ(left.size(), 2u);
    for (TreeNodeId id : left) EXPECT_EQ(dialog->Tree().Node(id).Tag, "1");
    dialog->Cancel();
    EXPECT_EQ(plans.PlanFileDialogResult, -1);
}

TEST_F(PlanFileDialog, DeletingAMiddleSlotGivesTheLastPlanThatSlot) {
    // The three plans share one route and stand under the same airports, so the nodes to retag can
    // be told apart by their slot but not by their place in the tree.
    for (const char* name : {"A", "B", "C"}) {
        NewPlan(kDialogZurich, kMunich, "");
        SaveAs(name);
    }
    auto dialog = OpenDialog();
    dialog->NodeClick(NodeOf(*dialog, "B"));
    messages.QueueAnswer(MsgAnswer::Yes);
    dialog->DeleteClicked();
    ASSERT_EQ(store.FlightPlanCatalog.UpperBound(), 2);
    EXPECT_EQ(store.FlightPlanCatalog[2].Name, "C");
    for (TreeNodeId id : PlanNodes(dialog->Tree())) {
        const TreeNode& n = dialog->Tree().Node(id);
        EXPECT_EQ(n.Tag, n.Text == "A" ? "1" : "2") << n.Text;
    }
    FlightPlan moved;
    // The stored plan moves along with the catalogue entry: slot 2 now reads back as C.
    ASSERT_TRUE(LoadFlightPlan(store, 2, moved));
    EXPECT_EQ(moved.Header.Name, "C");
}

TEST_F(PlanFileDialog, RenameChangesOneNodeAndTheStoredPlan) {
    NewPlan(kDialogZurich, kMunich, "");
    SaveAs("Old");
    {
        auto dialog = OpenDialog();
        const TreeNodeId node = NodeOf(*dialog, "Old");
        dialog->NodeClick(node);
        dialog->NameChanged("New");
        dialog->RenameClicked();
        EXPECT_EQ(dialog->Tree().Node(node).Text, "New");
        EXPECT_NE(NodeOf(*dialog, "Old"), 0);  // the other airport's node until refilled
        // The caption changes because the new name is already stored. Cancel afterwards sets the
        // result to -1 but does not take the rename back.
        EXPECT_EQ(dialog->Buttons().CancelCaption, "E&xit");
        dialog->Cancel();
        EXPECT_EQ(plans.PlanFileDialogResult, -1);
    }
    EXPECT_EQ(store.FlightPlanCatalog[1].Name, "New");
    FlightPlan read;
    ASSERT_TRUE(LoadFlightPlan(store, 1, read));
    EXPECT_EQ(read.Header.Name, "New");
    // Renaming writes the plan again, so the count goes from 1 after Save As to 2.
    EXPECT_EQ(read.Header.SaveCount, 2);
    // A new dialog builds its tree from the catalogue, so both nodes now show the new name.
    auto reopened = OpenDialog();
    EXPECT_EQ(NodeOf(*reopened, "Old"), 0);
    EXPECT_EQ(PlanNodes(reopened->Tree()).size(), 2u);
}

TEST_F(PlanFileDialog, OpenersReturnTheDialogsResult) {
    NewPlan(kDialogZurich, kMunich, "");
    // The opener works on the state it is handed and tells by its return value whether the dialog
    // came up. This test sets no dialog mode itself, so ShowSaveFlightPlanAsDialog has to do so
    // before calling it.
    const PlanFileDialogOpener opener = [this](PlanState& p) {
        FileAdvModel dialog(store, p, Services());
        if (!dialog.Load(kAlps)) return false;
        dialog.NameChanged("Via opener");
        dialog.SaveClicked();
        return true;
    };
    // The value is the result the dialog left in the state, 1 as for the first plan saved above.
    EXPECT_EQ(ShowSaveFlightPlanAsDialog(plans.CurrentPlan, plans, opener), 1);
}

}  // namespace
}  // namespace vp
