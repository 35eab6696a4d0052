// SPDX-License-Identifier: GPL-3.0-or-later
// The plan's templates and call signs travel with the main window's data store: read at the
// start's store step, written with the store at the end, and a catalogue delete renumbers the
// open plan.
#include "flightplan/main_plan_state.h"

#include <gtest/gtest.h>

#include "core/store/catalogue_files.h"
#include "flightplan/template_files.h"
#include "mainwindow/shell/shutdown.h"
#include "mainwindow/shell/start_sequence.h"
#include "platform/message_service.h"
#include "tools/demoplanstore/demo_plan_store.h"
#include "tools/demostore/demo_store.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Runs the data store's start and end steps against real files in a temporary home folder and
// checks what reaches the plan state. Each test starts from an empty store with the plan state
// installed, puts files in place, calls ReadDataStore, then looks at the result through
// TemplatesOf or PlanOf. Message boxes are scripted, so a test can queue the answer and count the
// boxes shown.
class MainPlanState : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(demo::WriteEmptyDataStore(home.path(), &error)) << error;
        state.Core.HomeFolder = home.str();
        InstallPlanState(state);
    }
    // Writes through a store of its own that shares only the folder with the fixture's state, so
    // whatever a test later finds in the state must have come from the files.
    void WriteHomeTemplates(const std::string& templateName, const std::string& callSign) {
        DataStore store;
        store.HomeFolder = home.path();
        PlanTemplates t;
        t.PlaneTemplates.push_back({});
        t.PlaneTemplates.back().Name = templateName;
        t.CallsignList.push_back(callSign);
        ASSERT_TRUE(WriteTemplates(store, t));
        ASSERT_TRUE(WriteCallSigns(store, t));
    }

    testing::TempFolder home;
    ScopedScriptedMessages messages;
    MainState state;
};

TEST_F(MainPlanState, TheStoreStepReadsTemplatesAndCallSigns) {
    WriteHomeTemplates("Jet", "Speedbird");
    ASSERT_TRUE(ReadDataStore(state));
    EXPECT_TRUE(messages.shown().empty());
    const PlanTemplates& t = TemplatesOf(state);
    // One template was added, yet two are expected: index 0 is already taken, so the first added
    // one sits at 1.
    ASSERT_EQ(t.PlaneTemplates.size(), 2u);
    EXPECT_EQ(t.PlaneTemplates[1].Name, "Jet");
    EXPECT_EQ(t.CallsignList, (std::vector<std::string>{"(none)", "Speedbird"}));
}

TEST_F(MainPlanState, DecliningEmptyTemplatesEndsTheStart) {
    // No FlpTpl.dat: the start asks whether to go on with empty lists.
    WriteHomeTemplates("Jet", "Speedbird");
    std::filesystem::remove(home.path() / "db" / "FlpTpl.dat");
    // The answer has to be queued before the read, because the box comes up inside that call.
    messages.QueueAnswer(MsgAnswer::No);
    EXPECT_FALSE(ReadDataStore(state));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("The templates start empty"), std::string::npos);
}

TEST_F(MainPlanState, TheEndWritesTheTemplatesWithTheStore) {
    std::string error;
    ASSERT_TRUE(demo::WriteEmptyPlanFiles(home.path(), &error)) << error;
    ASSERT_TRUE(ReadDataStore(state));
    TemplatesOf(state).PlaneTemplates.push_back({});
    TemplatesOf(state).PlaneTemplates.back().Name = "Turboprop";
    WriteProgramData(state);
    // A fresh store and fresh templates make the check depend on the file, not on what the state
    // still holds in memory.
    DataStore store;
    store.HomeFolder = home.path();
    PlanTemplates read;
    ASSERT_EQ(ReadTemplates(store, read), StoreReadResult::Read);
    ASSERT_EQ(read.PlaneTemplates.size(), 2u);
    EXPECT_EQ(read.PlaneTemplates[1].Name, "Turboprop");
}

TEST_F(MainPlanState, DeletingTheOpenPlansSlotMakesItNewAgain) {
    std::string error;
    ASSERT_TRUE(demo::WriteEmptyPlanFiles(home.path(), &error)) << error;
    ASSERT_TRUE(ReadDataStore(state));
    for (int i = 1; i <= 2; ++i) {
        ChartHeader h;
        h.Name = "Plan " + std::to_string(i);
        h.FileNumber = i;
        state.Store.FlightPlanCatalog.push_back(h);
    }
    ASSERT_TRUE(WriteCatalogue(state.Store, CatalogueKind::FlightPlans));
    PlanOf(state).CurrentPlan.Header.FileNumber = 2;
    // The call gets only the store, not the plan, so the open plan's number can change only
    // through a link set up earlier. Here the open plan is number 2, entry 2 goes, and the number
    // drops to 0.
    ASSERT_TRUE(DeleteCatalogueEntry(state.Store, 2, CatalogueKind::FlightPlans));
    EXPECT_EQ(PlanOf(state).CurrentPlan.Header.FileNumber, 0);
}

}  // namespace
}  // namespace vp
