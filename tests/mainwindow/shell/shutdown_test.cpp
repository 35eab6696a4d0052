// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/shell/shutdown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/areas/area_catalogue.h"
#include "core/store/catalogue_files.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Checks how the program ends: open windows are closed one after another, the data is written, and
// a lost host window triggers the same writing before the end is requested. FakePlan and
// FakeDesigns stand in for the real windows and record the calls of CloseOpenWindows, which
// returns false as soon as a window stays open against the request. FakeDesigns also changes the
// shared MainState while closing, as the closing code reads the open flags from there.
// WriteFixture points that state at a temporary home folder, and ExpectWritten reads the files
// back from it. The request to end the program outlives a single test, so the fixture clears it
// before and after each one.
class FakePlan : public PlanWindowCloser {
  public:
    bool visible = false, exitEnabled = true, staysOnExit = false;
    std::vector<std::string> calls;
    bool Visible() const override { return visible; }
    bool ExitEnabled() const override { return exitEnabled; }
    void Exit() override {
        calls.push_back("Exit");
        // Exit reports nothing itself; a window that is still visible afterwards is the sign that
        // closing was called off.
        visible = staysOnExit;
    }
    void Cancel() override {
        calls.push_back("Cancel");
        visible = false;
    }
};

// Design windows that close or refuse; a closing window hands the focus to the next open one,
// whose activation sets the active kind.
class FakeDesigns : public DesignWindowCloser {
  public:
    // Keeps a reference, so the MainState must outlive the fake and both sides see each other's
    // changes.
    explicit FakeDesigns(MainState& s) : state(s) {}
    MainState& state;
    // Indexed by design kind; only 2 to 5 are used. All six values are written out because
    // elements left out would start as false, which is what refuses relies on below.
    std::array<bool, 6> exitEnabled{true, true, true, true, true, true};
    std::array<bool, 6> refuses{};
    std::vector<int> asked;
    bool ExitEnabled(int kind) const override { return exitEnabled[kind]; }
    void Focus(int) override {}
    CloseAnswer Exit(int kind) override {
        // Recorded before the refusal is looked at, so asked also lists the windows that refused.
        asked.push_back(kind);
        if (refuses[kind]) return CloseAnswer::Refused;
        state.Design.DesignWindowOpen[kind] = 0;
        state.Design.ActiveDesignKind = 0;
        // The loop does not stop at the first hit, so the highest open kind becomes active: with 4
        // and 5 open after 2 has closed, it is 5. With none left, the active kind stays 0.
        for (int k = 2; k <= 5; ++k)
            if (state.Design.DesignWindowOpen[k]) state.Design.ActiveDesignKind = k;
        return CloseAnswer::Closed;
    }
};

// The call list holds Cancel alone, so a disabled Exit is not tried first. The null pointer means
// there are no design windows to close.
TEST(Shutdown, PlanWindowWithExitDisabledLeavesThroughCancel) {
    MainState s;
    FakePlan plan;
    plan.visible = true;
    plan.exitEnabled = false;
    EXPECT_TRUE(CloseOpenWindows(s, &plan, nullptr));
    EXPECT_EQ(plan.calls, std::vector<std::string>{"Cancel"});
}

// Cancel is not used as a second attempt here: a window that survives Exit makes the whole
// shutdown return false.
TEST(Shutdown, PlanWindowThatStaysOpenCancels) {
    MainState s;
    FakePlan plan;
    plan.visible = true;
    plan.staysOnExit = true;
    EXPECT_FALSE(CloseOpenWindows(s, &plan, nullptr));
    EXPECT_EQ(plan.calls, std::vector<std::string>{"Exit"});
}

// Kinds are asked in rising order and the first refusal ends the round, so kind 4 is neither asked
// nor closed.
TEST(Shutdown, SidIsAskedFirstAndItsRefusalKeepsBoth) {
    MainState s;
    s.Design.DesignWindowOpen[2] = s.Design.DesignWindowOpen[4] = 1;
    FakeDesigns d(s);
    d.refuses[2] = true;
    EXPECT_FALSE(CloseOpenWindows(s, nullptr, &d));
    EXPECT_EQ(d.asked, std::vector<int>{2});
    EXPECT_EQ(s.Design.DesignWindowOpen[4], 1);
}

TEST(Shutdown, FocusHandOverIsNotARefusal) {
    MainState s;
    s.Design.DesignWindowOpen[2] = s.Design.DesignWindowOpen[4] = s.Design.DesignWindowOpen[5] = 1;
    FakeDesigns d(s);
    // Closing the SID window activates the approach window (active kind 5, not 0).
    EXPECT_TRUE(CloseOpenWindows(s, nullptr, &d));
    // After kind 2 has closed, the active kind is 5, but 4 is still asked next: the order follows
    // the kind numbers and not the focus.
    EXPECT_EQ(d.asked, (std::vector<int>{2, 4, 5}));
}

// A window whose exit is disabled is not asked and does not stop the shutdown. The result is true
// although its open flag is still set.
TEST(Shutdown, WindowWithExitDisabledIsPassedOver) {
    MainState s;
    s.Design.DesignWindowOpen[3] = s.Design.DesignWindowOpen[5] = 1;
    FakeDesigns d(s);
    d.exitEnabled[3] = false;
    EXPECT_TRUE(CloseOpenWindows(s, nullptr, &d));
    EXPECT_EQ(d.asked, std::vector<int>{5});
    EXPECT_EQ(s.Design.DesignWindowOpen[3], 1);
}

class WriteFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearProgramEndRequest();
        // The home folder is held twice, as text in Core and as a path in Store. Both must name
        // the temporary folder, or part of the data would be written elsewhere.
        state.Core.HomeFolder = home.str();
        state.Store.HomeFolder = home.path();
        home.MakeFolder("db");
        state.Core.Settings.Views.MapGrid = 0;
        // The counters 7 and 3 differ from each other, so a mix-up between the two catalogues
        // would show when they are read back.
        state.Areas.AreaIdCounter = 7;
        state.Store.NextChartNumber = 3;
        state.Extras.WriteWithStore = [this] { ++extrasWritten; };
    }
    void TearDown() override { ClearProgramEndRequest(); }

    // Reads into fresh objects, so the values can come only from the files. The fallback of 1 for
    // MapGrid differs from the stored 0, so a missing file or entry fails. The count of 1 also
    // proves that the data was written once and not twice.
    void ExpectWritten() {
        EXPECT_EQ(IniReadInt(home.path() / "Vantroplanner.ini", "Views", "MapGrid", 1), 0);
        AreaState areas;
        EXPECT_EQ(ReadAreaCatalogue(home.path(), areas), AreaCatalogueResult::Read);
        EXPECT_EQ(areas.AreaIdCounter, 7);
        DataStore store;
        store.HomeFolder = home.path();
        EXPECT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
        EXPECT_EQ(store.NextChartNumber, 3);
        EXPECT_EQ(ReadFlightPlanCatalogue(store), StoreReadResult::Read);
        EXPECT_EQ(extrasWritten, 1);  // the subsystems' files beside the store
    }

    testing::TempFolder home;
    MainState state;
    int extrasWritten = 0;
    ScopedScriptedMessages messages;
};

TEST_F(WriteFixture, UnloadWritesSettingsAndCatalogues) {
    WriteProgramData(state);
    ExpectWritten();
}

// The watch acts only on the combination true, false, used in the next test. Each call here
// differs from it in one argument. The missing ini file shows that nothing was saved either.
TEST_F(WriteFixture, WatchDoesNothingWhileTheWindowIsShownOrHosted) {
    EXPECT_FALSE(WatchHostWindow(state, false, false));
    EXPECT_FALSE(WatchHostWindow(state, true, true));
    EXPECT_FALSE(ProgramEndRequested());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Vantroplanner.ini"));
}

TEST_F(WriteFixture, LostHostSavesBeforeTheEnd) {
    EXPECT_TRUE(WatchHostWindow(state, true, false));
    // The end is only requested, not carried out, so the call returns and the test can go on to
    // look at the message and the files.
    EXPECT_TRUE(ProgramEndRequested());
    // ASSERT stops the test here when no message was shown; the next lines read element 0, which
    // would not exist.
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown()[0].text,
              "Flight Simulator seems to have exited without saying good bye !\r\n\r\n"
              "Vantorplanner has to terminate, too !");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    ExpectWritten();
}

}  // namespace
}  // namespace vp
