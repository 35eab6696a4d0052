// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/shell/start_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/shell/main_commands.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/program_name.h"
#include "platform/registry_store.h"
#include "tools/demostore/demo_store.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Runs the start sequence against a temporary home folder and checks the menus, buttons, style and
// program-end request it leaves. The window hooks append a name to steps, so the order of the
// window work can be compared as a list; weather goes into the hooks and caption comes out. Tests
// of area unloading and chart saving first run the sequence and then work on the state it left.
// The program-end request lives outside the fixture, so it is cleared on both sides of each test.
// The developer menu tools are tested at the end without the fixture.
class StartSequence : public ::testing::Test {
  protected:
    void SetUp() override {
        // A request left by an earlier test in the same process would fail the checks that expect
        // none.
        ClearProgramEndRequest();
        // The file is empty but present. With the registry key and the data store it makes a home
        // folder the start accepts; a bare folder is refused, as
        // FatalHomeFolderStopsBeforeAnyWindowStep shows.
        home.Write(kExecutableFileName, "");
        registry.CreateKey(RegRoot::LocalMachine, kProgramRegistryKey);
        std::string error;
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // half-written store.
        ASSERT_TRUE(demo::WriteEmptyDataStore(home.path(), &error)) << error;
    }
    void TearDown() override { ClearProgramEndRequest(); }

    // The lambdas hold this, so the hooks must not be called after the fixture is gone.
    StartSequenceHooks RecordingHooks() {
        StartSequenceHooks h;
        // The core steps run for real on state and do not appear in steps.
        h.Core = EngineStartUpHooks(state);
        // Setting and resetting the pointer get different names, so the list shows whether it was
        // reset at the end.
        h.SetBusyPointer = [this](bool b) { steps.push_back(b ? "busy" : "default"); };
        h.RestorePlacement = [this] { steps.push_back("placement"); };
        h.LoadSimulatorWeather = [this] {
            steps.push_back("weather");
            // Read when the hook is called, so a test can set weather at any time before it runs
            // the sequence.
            return weather;
        };
        h.AlignToolbar = [this] { steps.push_back("toolbar"); };
        h.SetCaption = [this](const std::string& c) {
            steps.push_back("caption");
            caption = c;
        };
        h.DrawMap = [this] { steps.push_back("draw"); };
        h.ShowMapPane = [this] { steps.push_back("pane"); };
        return h;
    }

    testing::TempFolder home;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    // Declared after home and therefore destroyed before it: its clean-up runs while the temporary
    // folder still exists.
    testing::CurrentFolderGuard folderGuard;
    MainState state;
    std::vector<std::string> steps;
    std::string caption;
    bool weather = false;
};

TEST_F(StartSequence, StepsRunInOrderAndLeaveTheStartMenus) {
    // The stored 0 is what the grid checks below look for: the menu item unchecked and the style
    // flag false.
    IniWriteInt(home.path() / "Vantroplanner.ini", "Views", "MapGrid", 0);
    ASSERT_TRUE(RunStartSequence(state, home.str(), RecordingHooks()));
    // Comparing the whole vector also catches a step that runs twice or one that should not run.
    EXPECT_EQ(steps, (std::vector<std::string>{"busy", "placement", "weather", "toolbar", "caption",
                                               "draw", "pane", "default"}));
    EXPECT_EQ(caption, "Vantorplanner - no Scenery Area active");
    EXPECT_EQ(state.Design.ActiveDesignKind, 0);
    EXPECT_FALSE(state.Menus.Enabled("MnuFileNewSID"));
    // The weather hook returns false by default, so both the menu item and its button stay
    // disabled.
    EXPECT_FALSE(state.Menus.Enabled("MnuViewShowWX"));
    EXPECT_FALSE(state.Buttons.Enabled("ShowWX"));
    EXPECT_TRUE(state.Menus.Checked("MnuViewMap"));
    EXPECT_FALSE(state.Menus.Checked("MnuViewGrid"));
    EXPECT_FALSE(state.Style.Menu.Grid);
    // No design in a new state: the runway, ILS and marker layers are off.
    EXPECT_FALSE(state.Style.Menu.Runways);
    EXPECT_FALSE(state.Style.Menu.Ils);
    EXPECT_TRUE(state.Style.Menu.Airports);
    EXPECT_DOUBLE_EQ(state.View.ZoomFactor, 1);
    EXPECT_EQ(state.Store.HomeFolder, home.path());
    EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(StartSequence, LoadedWeatherEnablesTheWeatherCommands) {
    weather = true;
    ASSERT_TRUE(RunStartSequence(state, home.str(), RecordingHooks()));
    EXPECT_TRUE(state.Menus.Enabled("MnuViewShowWX"));
    EXPECT_TRUE(state.Menus.Enabled("MnuExtrasWeatherWrite"));
    EXPECT_TRUE(state.Buttons.Enabled("ShowWX"));
}

TEST_F(StartSequence, FatalHomeFolderStopsBeforeAnyWindowStep) {
    // Has none of the files SetUp wrote to home.
    testing::TempFolder empty;
    EXPECT_FALSE(RunStartSequence(state, empty.str(), RecordingHooks()));
    // Just the pointer changes are recorded: the failing path leaves before the placement but
    // still resets the pointer.
    EXPECT_EQ(steps, (std::vector<std::string>{"busy", "default"}));
    EXPECT_TRUE(ProgramEndRequested());
}

TEST_F(StartSequence, DeclinedCatalogueRecreationEndsTheStart) {
    // Must come after SetUp has written the store; the missing file is what raises the question.
    std::filesystem::remove(home.path() / "db" / "charts.cfg");
    // Declines every question; the warnings of the missing world files are only confirmed.
    class Decline : public MessageService {
      public:
        MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon,
                       const std::string&) override {
            // Other boxes get Ok and are not stored, so questions counts the yes/no boxes alone.
            if (buttons != MsgButtons::YesNo) return MsgAnswer::Ok;
            questions.push_back(text);
            return MsgAnswer::No;
        }
        std::vector<std::string> questions;
    } decline;
    SetMessageService(&decline);
    const bool started = RunStartSequence(state, home.str(), RecordingHooks());
    // Put back before the first assertion: a failing ASSERT leaves the function, and decline is a
    // local object that the service must not point to afterwards.
    SetMessageService(&messages);
    EXPECT_FALSE(started);
    EXPECT_TRUE(ProgramEndRequested());
    ASSERT_EQ(decline.questions.size(), 1u);
    // A search from the end limited to position 0 can match just at the start, so this compares
    // the beginning of the text and leaves the rest open.
    EXPECT_EQ(decline.questions[0].rfind(
                  "File '" + (home.path() / "db" / "charts.cfg").string() + "' not found !", 0),
              0u);
    // The steps before the toolbar are left open here; the start has to end before this one.
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "toolbar"), steps.end());
}

TEST_F(StartSequence, UnloadAllAreasDisablesTheNewChartItemsAgain) {
    ASSERT_TRUE(RunStartSequence(state, home.str(), RecordingHooks()));
    // As after a load.
    state.Areas.AreaList.resize(2);
    state.Areas.AreaList[1].Name = "Demo";
    state.Areas.LoadedAreas.push_back(1);
    state.Conditions.SurfacesEditable = true;
    // The menu states are worked out from the areas and conditions, so the edits above show in the
    // menus after this call.
    state.ApplyMenuRules();
    // Without these two checks the disabled items below could simply never have been enabled.
    ASSERT_TRUE(state.Menus.Enabled("MnuFileNewSID"));
    ASSERT_TRUE(state.Menus.Enabled("MnuSceneryUnloadAll"));

    EXPECT_EQ(UnloadAllAreas(state), "Vantorplanner - no Scenery Area active");
    for (const char* item : {"MnuFileNewSID", "MnuFileNewEnRoute", "MnuFileNewSTAR",
                             "MnuFileNewApp", "MnuSceneryUnloadAll", "MnuSceneryEditSurfaces",
                             "MnuSceneryEditExclusions", "MnuSceneryAddArea"})
        EXPECT_FALSE(state.Menus.Enabled(item)) << item;
    // One entry was added above, so an upper bound of 0 shows that the list was emptied.
    EXPECT_EQ(state.Areas.LoadedAreas.UpperBound(), 0);
}

TEST_F(StartSequence, SaveAsCancelledKeepsTheOldSlot) {
    ASSERT_TRUE(RunStartSequence(state, home.str(), RecordingHooks()));
    // The window flag, the active kind and the chart slot share the index 4; saving needs them to
    // agree.
    state.Design.DesignWindowOpen[4] = 1;
    state.Design.ActiveDesignKind = 4;
    Chart& chart = state.Design.ChartDesigns[4];
    chart.Header.FileNumber = 6;
    chart.Header.Name = "OLD";
    int dialogSawNumber = -1;
    // The callback changes the name before it returns -1 for cancel, so the test covers undoing an
    // edit already made in the slot.
    EXPECT_FALSE(SaveActiveChartAs(state, [&](Chart& c) {
        dialogSawNumber = c.Header.FileNumber;
        c.Header.Name = "typed";
        return -1;
    }));
    EXPECT_EQ(dialogSawNumber, 0);  // the dialog saw a new chart
    // The number went from 6 to 0 for the dialog and has to return to 6, or a later save would
    // treat the chart as new.
    EXPECT_EQ(chart.Header.FileNumber, 6);
    EXPECT_EQ(chart.Header.Name, "OLD");
}

TEST_F(StartSequence, SaveOfANewChartGoesThroughTheDialog) {
    ASSERT_TRUE(RunStartSequence(state, home.str(), RecordingHooks()));
    state.Design.DesignWindowOpen[2] = 1;
    state.Design.ActiveDesignKind = 2;
    int dialogs = 0;
    // The callback counts its calls and returns the count, here 1, as the chosen number; a
    // negative value would mean cancel.
    EXPECT_TRUE(SaveActiveChart(state, [&](Chart&) { return ++dialogs; }));
    EXPECT_EQ(dialogs, 1);
    // Without an open window nothing is saved.
    state.Design.DesignWindowOpen[2] = 0;
    EXPECT_FALSE(SaveActiveChart(state, [&](Chart&) { return ++dialogs; }));
    // Still 1: with the window closed the save returns before it asks for a number.
    EXPECT_EQ(dialogs, 1);
}

TEST_F(StartSequence, HelpPagesLieInTheHelpFolder) {
    // Set by hand because this test does not run the start sequence.
    state.Core.HomeFolder = home.str();
    home.Write("Help/getting_started.htm", "<html></html>");
    EXPECT_EQ(HelpPagePath(state.Core, kHelpGettingStarted),
              home.path() / "Help" / "getting_started.htm");
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST(DeveloperMenu, SceneryDbInvalidAndTheTwoEndingTools) {
    ScopedScriptedMessages messages;
    ClearProgramEndRequest();
    AreaState areas;
    areas.AreaList.resize(3);
    areas.AreaList[0].DbFileNumber = 9;  // scratch entry, not an area
    areas.AreaList[1].DbFileNumber = 1;
    areas.AreaList[2].DbFileNumber = 2;
    // The loop over the areas has to begin at entry 1: 1 and 2 become 0 while the 9 in entry 0
    // stays.
    SetSceneryDbInvalid(areas);
    EXPECT_EQ(areas.AreaList[0].DbFileNumber, 9);
    EXPECT_EQ(areas.AreaList[1].DbFileNumber, 0);
    EXPECT_EQ(areas.AreaList[2].DbFileNumber, 0);
    EXPECT_FALSE(ProgramEndRequested());

    ConvertAdventure();
    EXPECT_TRUE(ProgramEndRequested());
    // Cleared between the tools, so that each check sees the request of its own tool and not the
    // previous one.
    ClearProgramEndRequest();
    UpdateAreaFiles(areas);
    EXPECT_TRUE(ProgramEndRequested());
    ClearProgramEndRequest();
    MergeSurfacesRetired();
    // One message from each of the three tools, in call order; marking the database invalid shows
    // none.
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[0].text,
              "The program will terminate now! Redefine the Adventure related Typedefinitions in "
              "Module 'Database' before restarting.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages.shown()[1].text,
              "Update of AreaFileList is finished, Program is terminating");
    EXPECT_EQ(messages.shown()[2].text, "Menu is no longer functional");
    // The retired menu command only shows its message and does not end the program.
    EXPECT_FALSE(ProgramEndRequested());
}

}  // namespace
}  // namespace vp
