// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_store_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"
#include "flightplan/open_item_renumbering.h"
#include "flightplan/plan_files.h"
#include "flightplan/template_files.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Runs the plan save and dialog commands and the catalogue delete against a real store in a
// temporary folder, which SetUp assigns before a case reads or writes anything. The plan's file
// number steers a save: 0 leads to the file dialog, a callback that answers through the plan
// state, while a stored number rewrites that plan without asking. The last case deletes a chart
// and follows the renumbering into the open charts.
struct PlanCommands : ::testing::Test {
    testing::TempFolder home;
    DataStore store;
    PlanTemplates templates;
    PlanState plans;
    void SetUp() override { store.HomeFolder = home.path(); }
    std::filesystem::path CallSigns() const { return StorePath(home.path(), "db\\CallSign.dat"); }
};

using StoreCommands = PlanCommands;

TEST_F(StoreCommands, PlanSaveWritesTheCallSignsEvenWhenCancelled) {
    templates.CallsignList.push_back("SWR123");
    int synced = 0;
    int opened = 0;
    // Returning true says the dialog was shown. The answer itself is in PlanFileDialogResult,
    // where -1 means cancelled and becomes the command's result.
    const auto cancel = [&](PlanState& p) {
        ++opened;
        EXPECT_EQ(p.PlanFileDialogMode, "SaveAs");
        p.PlanFileDialogResult = -1;
        return true;
    };
    FlightPlan& plan = plans.CurrentPlan;
    EXPECT_EQ(SaveFlightPlanCommand(
                  plan, store, templates, plans, [&](FlightPlan&) { ++synced; }, cancel),
              -1);
    EXPECT_EQ(synced, 1);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(std::filesystem::exists(CallSigns()));
    // A fresh store on the same folder, so the list compared below can only have come from the
    // file.
    DataStore reread;
    PlanTemplates rereadTemplates;
    reread.HomeFolder = home.path();
    ReadCallSigns(reread, rereadTemplates);
    EXPECT_EQ(rereadTemplates.CallsignList, templates.CallsignList);
    EXPECT_EQ(store.FlightPlanCatalog.UpperBound(), 0);
}

TEST_F(StoreCommands, SavedPlanIsRewrittenInPlaceAndDialogsNeedTheirWindow) {
    FlightPlan& plan = plans.CurrentPlan;
    plan.Header.Name = "Plan";
    plan.Header.FileNumber = 1;
    store.FlightPlanCatalog.push_back(plan.Header);
    // Both callbacks may be null here: the sync step is skipped, and number 1 already has its
    // slot, so no dialog is needed.
    EXPECT_EQ(SaveFlightPlanCommand(plan, store, templates, plans, nullptr, nullptr), 0);
    FlightPlan read;
    ASSERT_TRUE(LoadFlightPlan(store, 1, read));
    EXPECT_EQ(read.Header.Name, "Plan");
    // Until the flight-plan window brings its file dialog the dialogs answer -1.
    EXPECT_EQ(ShowOpenFlightPlanDialog(plans, nullptr), -1);
    EXPECT_EQ(plans.PlanFileDialogMode, "Open");
    EXPECT_EQ(ShowSaveFlightPlanAsDialog(plan, plans, nullptr), -1);
}

TEST_F(StoreCommands, DeleteRenumbersOpenChartsAndThePlan) {
    ChartDesignState design;
    // Must precede the delete, since the open charts learn of slot changes by listening.
    ListenForSlotChanges(store, design, plans);
    for (int i = 1; i <= 5; ++i) {
        ChartHeader h;
        h.Kind = 2;
        h.Name = "C" + std::to_string(i);
        h.FileNumber = static_cast<int16_t>(i);
        store.ChartCatalog.push_back(h);
    }
    WriteCatalogue(store, CatalogueKind::Charts);
    design.ChartDesigns[2].Header.FileNumber = 3;  // the deleted one
    design.ChartDesigns[4].Header.FileNumber = 5;  // the one that moves
    design.ChartDesigns[5].Header.FileNumber = 2;
    plans.CurrentPlan.Header.FileNumber = 5;  // plans are numbered apart
    // The last entry fills the gap instead of the later ones shifting down: 5 becomes 3, not 4. An
    // open chart that was number 3 drops to 0, and number 2 is untouched.
    ASSERT_TRUE(DeleteCatalogueEntry(store, 3, CatalogueKind::Charts));
    EXPECT_EQ(design.ChartDesigns[2].Header.FileNumber, 0);
    EXPECT_EQ(design.ChartDesigns[4].Header.FileNumber, 3);
    EXPECT_EQ(design.ChartDesigns[5].Header.FileNumber, 2);
    EXPECT_EQ(plans.CurrentPlan.Header.FileNumber, 5);
}

}  // namespace
}  // namespace vp
