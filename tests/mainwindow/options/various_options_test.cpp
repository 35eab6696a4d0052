// SPDX-License-Identifier: GPL-3.0-or-later
// Extras > Vantorplanner Options: the simulator list of two installations, the simulator
// change with its variation grid and weather, the weather scales of the plan window, the
// selected-fix refresh of open design windows, Exit and Cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <map>

#include "core/magvar/mag_var.h"
#include "core/world/world_files.h"
#include "mainwindow/ui/various_options_dialog.h"
#include "platform/ini_file.h"
#include "platform/recording_canvas.h"
#include "tests/mainwindow/options/options_fixture.h"
#include "tools/worlddata/magdec.h"
#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

// SetUp stores the folder of sim98 under this key as InstalledTo, which is how the dialog comes to
// list a second simulator beside the one of the fixture.
constexpr const char* kFs98Key = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1";
// 1820 * 360 / 65536 is 9.998 degrees, which the variation panel shows rounded as 10.0.
constexpr int16_t kTenDegreesEast = 1820;  // grid units, 65536 = 360 degrees

// Adds a second installation and two load counters to the fixture. A test starts the window with
// StartCounting, works in the dialog through Open and then compares the counters, the settings and
// the status panels.
class VariousOptions : public testing::OptionsFixture {
  protected:
    // The base part runs first: it writes the first installation and fills the same registry that
    // gets the second simulator's key here.
    void SetUp() override {
        OptionsFixture::SetUp();
        // A second simulator, Flight Simulator 98, whose grid says 10 degrees East everywhere.
        std::filesystem::create_directories(sim98.path() / "Scenery");
        // Every cell has the same value, so the variation is the same at any position and the
        // tests need not know the order of the cells.
        const std::vector<int16_t> grid(static_cast<size_t>(kMagVarLonCount) * kMagVarLatCount,
                                        kTenDegreesEast);
        // Only sim98 gets this file here; the test of the missing variation file removes it again
        // before the main window starts.
        WriteWorldFile(sim98.path() / "Scenery" / "MAGDEC.BGL", SerializeMagdec(grid));
        ASSERT_EQ(
            registry.CreateAndSetValue(RegRoot::LocalMachine, kFs98Key, "InstalledTo", sim98.str()),
            kRegOk);
    }

    // A started main window whose grid and weather loads are counted.
    std::unique_ptr<Main> StartCounting() {
        // The hooks are replaced after the start, so whatever the start itself loads is not
        // counted.
        auto main = Start();
        // Counts the load and then passes it on to the real loader, so the variation panel follows
        // the grid of the chosen simulator.
        main->OptionsHooks().LoadMagVarGrid = [this](MagVarGrid& g, const std::string& folder) {
            ++gridLoads;
            return LoadMagVarGrid(g, folder);
        };
        // This loader only counts. It returns false and reads no weather, so a test needs no
        // weather files.
        main->SetWeatherLoader([this] {
            ++weatherLoads;
            return false;
        });
        // Drops the messages of the start; a test then finds only those of its own actions.
        messages.Clear();
        return main;
    }
    // QAbstractButton covers the push buttons, check boxes and radio buttons alike. The name must
    // be that of an existing child, because the result of findChild is used without a check.
    static void Click(FOptionsVarious& d, const char* name) {
        d.findChild<QAbstractButton*>(name)->click();
    }
    // WhenOpen queues act before the menu item runs, since RunMenuItem returns only after the
    // modal dialog has closed. For the same reason act and seen can be captured by reference.
    // Checking seen matters: if no dialog came up, the expectations inside act would never run.
    void Open(Main& main, std::function<void(FOptionsVarious&)> act) {
        bool seen = false;
        WhenOpen<FOptionsVarious>([&](FOptionsVarious& d) {
            seen = true;
            act(d);
        });
        main.RunMenuItem("MnuExtrasOptionsVarious");
        EXPECT_TRUE(seen);
    }
    // Text of a status panel after ShowCursorPosition: 1 is the longitude, 2 the latitude, 3 the
    // magnetic variation.
    std::string Panel(Main& main, int n) { return main.StatusPanel(n)->text().toStdString(); }

    testing::TempFolder sim98;
    int gridLoads = 0;
    int weatherLoads = 0;
};

TEST_F(VariousOptions, TheListHoldsTheInstalledSimulatorsNewestFirst) {
    auto main = StartCounting();
    // The position in the list is not the simulator's number: position 0 carries 4 and position 1
    // carries 3 as item data, and the number is what the settings keep.
    Open(*main, [&](FOptionsVarious& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Other Options"));
        ASSERT_EQ(d.CB_PrimFlightSim->count(), 2);
        EXPECT_EQ(d.CB_PrimFlightSim->itemText(0), QStringLiteral("Flight Simulator 2000"));
        EXPECT_EQ(d.CB_PrimFlightSim->itemData(0).toInt(), 4);
        EXPECT_EQ(d.CB_PrimFlightSim->itemText(1), QStringLiteral("Flight Simulator 98"));
        EXPECT_EQ(d.CB_PrimFlightSim->itemData(1).toInt(), 3);
        EXPECT_EQ(d.CB_PrimFlightSim->currentIndex(), 0);
        EXPECT_EQ(d.T_PrimFlightSimPath->text().toStdString(), sim.str());
        // The path box follows the selection at once, before Exit or Cancel.
        d.CB_PrimFlightSim->setCurrentIndex(1);
        EXPECT_EQ(d.T_PrimFlightSimPath->text().toStdString(), sim98.str());
        Click(d, "C_Cancel");
    });
}

// The list goes to the other simulator and back before Exit, so the final choice is again number
// 4. Only that choice counts, not the selections on the way to it.
TEST_F(VariousOptions, ChoosingTheSimulatorInUseReloadsNothing) {
    auto main = StartCounting();
    Open(*main, [&](FOptionsVarious& d) {
        d.CB_PrimFlightSim->setCurrentIndex(1);
        d.CB_PrimFlightSim->setCurrentIndex(0);
        Click(d, "C_Exit");
    });
    EXPECT_EQ(gridLoads, 0);
    EXPECT_EQ(weatherLoads, 0);
    EXPECT_EQ(main->Core().PreferredSimulator, 4);
    EXPECT_EQ(main->Core().SimulatorFolder, sim.str());
    // Exit draws the map even when nothing was loaded anew.
    EXPECT_EQ(drawings, 1);
}

TEST_F(VariousOptions, AnotherSimulatorBringsItsFoldersVariationAndWeather) {
    // The Exit's one drawing of the map shows the new weather, weather map on or off.
    const struct {
        const char* name;
        bool weatherMap;
    } cases[] = {{"weather map off", false}, {"weather map on", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These counters belong to the fixture and would carry over from the first case; drawings
        // needs no reset here because Start sets it to 0.
        gridLoads = weatherLoads = 0;
        // Exit of the previous case left 3 in the settings file. The 4 has to be back before the
        // window starts, or the second case would begin with the simulator it is meant to change
        // to.
        IniWriteInt(Settings(), "Various", "PreferredSimIndex", 4);
        auto main = StartCounting();
        main->State().Menus.SetChecked("MnuViewShowWX", c.weatherMap);
        // The first installation gives 00.0 W at this point, so the 10.0 E found later can only
        // come from the grid of sim98.
        main->ShowCursorPosition(10, 50);
        EXPECT_EQ(Panel(*main, 3), "00.0\xC2\xB0W");
        Open(*main, [&](FOptionsVarious& d) {
            d.CB_PrimFlightSim->setCurrentIndex(1);
            Click(d, "C_Exit");
        });
        EXPECT_EQ(main->Core().PreferredSimulator, 3);
        EXPECT_EQ(main->Core().SimulatorFolder, sim98.str());
        // The scenery folder is joined with a backslash on every platform, hence the plain string
        // comparison.
        EXPECT_EQ(main->Core().SceneryFolder, sim98.str() + "\\Scenery");
        EXPECT_EQ(gridLoads, 1);
        EXPECT_EQ(weatherLoads, 1);
        // The grid and the weather are both loaded, yet they share a single drawing.
        EXPECT_EQ(drawings, 1);
        // The same point is shown again to have the panel text made from the new grid.
        main->ShowCursorPosition(10, 50);
        // The literal is split because a hex escape takes in every hex digit that follows, and E
        // is one. The W above is not, so it can stay joined.
        EXPECT_EQ(Panel(*main, 3),
                  "10.0\xC2\xB0"
                  "E");
        // The number is in the file as soon as Exit is done, while the main window is still open.
        EXPECT_EQ(IniReadInt(Settings(), "Various", "PreferredSimIndex", 0), 3);
        EXPECT_TRUE(messages.shown().empty());
    }
}

// A failed grid load gives one message but does not stop the change: simulator 3 is kept, the map
// is drawn once and the panel still reads 00.0 W.
TEST_F(VariousOptions, AMissingVariationFileIsReportedAndTheDialogStillCloses) {
    std::filesystem::remove(sim98.path() / "Scenery" / "MAGDEC.BGL");
    auto main = StartCounting();
    bool closed = false;
    Open(*main, [&](FOptionsVarious& d) {
        d.CB_PrimFlightSim->setCurrentIndex(1);
        Click(d, "C_Exit");
        // Read inside the act, because WhenOpen rejects a dialog that is still visible afterwards
        // and would hide one that Exit had not closed.
        closed = !d.isVisible();
    });
    EXPECT_TRUE(closed);
    ASSERT_EQ(messages.shown().size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this compares the beginning
    // of the message and leaves the rest open.
    EXPECT_EQ(messages.shown()[0].text.rfind("Could not find magnetic deviations BGL.", 0), 0u)
        << messages.shown()[0].text;
    EXPECT_EQ(main->Core().PreferredSimulator, 3);
    main->ShowCursorPosition(10, 50);
    EXPECT_EQ(Panel(*main, 3), "00.0\xC2\xB0W");
    EXPECT_EQ(drawings, 1);
}

TEST_F(VariousOptions, ExitWithoutAChangeWritesRefreshesEveryDesignKindAndDraws) {
    auto main = StartCounting();
    // With the file gone after the start, each value read at the end must have been written by
    // Exit.
    std::filesystem::remove(Settings());
    std::vector<int> moved;
    std::vector<int> radials;
    DesignFixHooks& fixes = main->OptionsHooks().DesignFixes;
    // Each kind reports a selected fix, but only kind 3 has 6 as the third value, and only that
    // one must have its intercept radial refreshed.
    fixes.SelectedFix = [](int kind) { return DesignFixView{1, kind, kind == 3 ? 6 : 1, 0}; };
    fixes.ShowFixAnew = [&](int kind, bool) { moved.push_back(kind); };
    fixes.RefreshInterceptRadial = [&](int kind, int32_t) { radials.push_back(kind); };
    // Setting the flags is enough; the hooks answer in place of real design windows.
    for (int kind = 2; kind <= 5; ++kind) main->State().Design.DesignWindowOpen[kind] = 1;
    Open(*main, [&](FOptionsVarious& d) { Click(d, "C_Exit"); });
    EXPECT_EQ(moved, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(radials, (std::vector<int>{3}));
    EXPECT_EQ(drawings, 1);
    // The fallback -7 is none of the expected values, so a key that was not written shows up as
    // -7.
    EXPECT_EQ(IniReadInt(Settings(), "Various", "PreferredSimIndex", -7), 4);
    EXPECT_EQ(IniReadInt(Settings(), "Various", "LatLonMinDegree", -7), 1);
    EXPECT_EQ(IniReadInt(Settings(), "Various", "ShowAptNamesType", -7), 0);
    EXPECT_EQ(IniReadInt(Settings(), "Various", "UseMetricWeatherScales", -7), 0);
    EXPECT_EQ(IniReadInt(Settings(), "Views", "ShowISCsOnNavaids", -7), 0);
    EXPECT_EQ(IniReadInt(Settings(), "Views", "ShowISCsOffAirways", -7), 0);
    EXPECT_EQ(IniReadInt(Settings(), "Various", "UseVORMagVar", -7), 0);
}

TEST_F(VariousOptions, TheRefreshPassesOverWindowsWithoutASelectedFix) {
    ChartDesignState design;
    // Kind 1 is marked open too, although the refresh must never ask for its fix; the SelectedFix
    // hook checks that.
    for (int kind = 1; kind <= 5; ++kind) design.DesignWindowOpen[kind] = 1;
    design.DesignAwaitingAirport[2] = 1;
    // Kind 2 awaits its airport, 3 has no row, 4 a row without a segment, 5 a fix on tab 1.
    const std::map<int, DesignFixView> views = {
        {2, {1, 4, 2, 0}}, {3, {0, 0, 0, 0}}, {4, {2, 0, 2, 0}}, {5, {3, 7, 2, 1}}};
    std::vector<std::pair<int, bool>> moved;
    std::vector<int> settled;
    int radials = 0;
    DesignFixHooks hooks;
    hooks.TakeSettings = [&](int kind) { settled.push_back(kind); };
    hooks.SelectedFix = [&](int kind) -> std::optional<DesignFixView> {
        EXPECT_NE(kind, 1);
        return views.at(kind);
    };
    hooks.ShowFixAnew = [&](int kind, bool tab) { moved.emplace_back(kind, tab); };
    hooks.RefreshInterceptRadial = [&](int, int32_t) { ++radials; };
    RefreshSelectedFixes(design, hooks);
    // Kind 2 has row 1 and segment 4 but is still waiting, kind 3 fails on row 0 and kind 4 on
    // segment 0. Kind 5 has row 3 and segment 7, and its tab 1 arrives as true.
    EXPECT_EQ(moved, (std::vector<std::pair<int, bool>>{{5, true}}));
    EXPECT_EQ(radials, 0);
    // Every open window takes the settings, the one waiting for its airport among them.
    EXPECT_EQ(settled, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(VariousOptions, CancelChangesNothing) {
    auto main = StartCounting();
    const std::string before = testing::ReadText(Settings());
    const VariousSettings various = main->Core().Settings.Various;
    // Here the clicks must stay without effect until Exit, unlike in the Visuals dialog, where
    // each click sets its value at once.
    Open(*main, [&](FOptionsVarious& d) {
        d.CB_PrimFlightSim->setCurrentIndex(1);
        for (const char* box :
             {"CHK_LatLonMinDeg", "CHK_UseWeatherMetricSclale", "CHK_ShowISCOnNav",
              "CHK_ShowISCsOffAwys", "CHL_VORMagVar", "OPT_APNameType1"})
            Click(d, box);
        Click(d, "C_Cancel");
    });
    EXPECT_EQ(main->Core().PreferredSimulator, 4);
    EXPECT_EQ(main->Core().Settings.Various.LatLonMinDegree, various.LatLonMinDegree);
    EXPECT_EQ(main->Core().Settings.Various.ShowAptNamesType, various.ShowAptNamesType);
    EXPECT_EQ(main->Core().Settings.Various.UseMetricWeatherScales, 0);
    EXPECT_EQ(main->Core().Settings.Views.ShowISCsOnNavaids, 0);
    EXPECT_EQ(testing::ReadText(Settings()), before);
    // None of the three counters can go below 0, so a sum of 0 means that each is 0. Cancel,
    // unlike Exit, does not draw either.
    EXPECT_EQ(gridLoads + weatherLoads + drawings, 0);
}

TEST_F(VariousOptions, MetricScalesSwitchThePlanWindowsWeatherControls) {
    auto main = StartCounting();
    std::vector<std::string> calls;
    // The two hooks take the place of a plan window: Read supplies 59 degrees F and 29.92 inHg,
    // Apply keeps what the dialog hands over.
    PlanWeatherControls& plan = main->OptionsHooks().PlanWeather;
    plan.Read = [&] {
        calls.push_back("read");
        return PlanWeatherValues{59, 2992, "59", "29.92"};
    };
    WeatherScaleSwitch applied;
    plan.Apply = [&](const WeatherScaleSwitch& s) {
        calls.push_back("apply");
        applied = s;
    };
    Open(*main, [&](FOptionsVarious& d) {
        Click(d, "CHK_UseWeatherMetricSclale");
        Click(d, "C_Exit");
    });
    // The old values must be read before the converted ones are applied, and each step happens
    // once.
    EXPECT_EQ(calls, (std::vector<std::string>{"read", "apply"}));
    EXPECT_NEAR(applied.PressureValue, 1013.0, 0.05);
    EXPECT_NEAR(applied.TemperatureValue, 15, 1e-4);
    EXPECT_EQ(applied.TempAtMsl, "15");
    EXPECT_EQ(applied.PressAtMsl, "1013");
    EXPECT_EQ(IniReadInt(Settings(), "Various", "UseMetricWeatherScales", -7), 1);

    // Unchanged scales leave the plan window alone.
    calls.clear();
    // The scales are metric by now, so this Exit finds no difference and calls neither hook.
    Open(*main, [&](FOptionsVarious& d) { Click(d, "C_Exit"); });
    EXPECT_TRUE(calls.empty());
}

TEST_F(VariousOptions, AfterExitTheMapLabelsByIcaoCodeAndThePanelsFollowTheFormat) {
    auto main = StartCounting();
    AirportRecord a;
    a.Lon = 10;
    a.Lat = 50;
    a.Box = {9.99f, 50.01f, 10.01f, 49.99f};
    a.Icao = "XTST";
    a.Name = "Testfield";
    // The airport goes straight into the table, so no scenery file has to be scanned.
    main->Scenery().AirportTable.push_back(a);
    MapView& v = main->State().View;
    v.ZoomFactor = 150;  // airport labels
    v.MapCentreLon = 10;
    v.MapCentreLat = 50;
    // Draws the map on a recording canvas and returns its texts. SyncMapStyle comes before
    // ApplyView so that the drawing follows the current settings.
    auto texts = [&] {
        RecordingCanvas canvas(800, 600, 15);
        main->State().SyncMapStyle();
        main->Renderer().ApplyView(canvas);
        return canvas.Texts();
    };
    // Compares whole texts; a label that merely contains the word does not count.
    auto has = [](const std::vector<std::string>& t, const char* s) {
        return std::find(t.begin(), t.end(), s) != t.end();
    };
    const auto before = texts();
    EXPECT_TRUE(has(before, "Testfield"));
    EXPECT_FALSE(has(before, "XTST"));
    // 10.5 degrees is 10 degrees and 0.5 * 60 = 30.0 minutes.
    main->ShowCursorPosition(10.5f, 50.25f);
    EXPECT_EQ(Panel(*main, 1),
              "E010\xC2\xB0"
              "30.0");

    Open(*main, [&](FOptionsVarious& d) {
        Click(d, "OPT_APNameType1");
        Click(d, "CHK_LatLonMinDeg");
        Click(d, "C_Exit");
    });
    const auto after = texts();
    EXPECT_TRUE(has(after, "XTST"));
    EXPECT_FALSE(has(after, "Testfield"));
    main->ShowCursorPosition(10.5f, 50.25f);
    // With the box cleared, the same point is shown in decimal degrees, 10.5 and 50.25 instead of
    // degrees and minutes.
    EXPECT_EQ(Panel(*main, 1), "E010.5\xC2\xB0");
    EXPECT_EQ(Panel(*main, 2), "N50.25\xC2\xB0");
}

TEST_F(VariousOptions, WithNoSimulatorTheListIsEmptyAndExitKeepsNone) {
    // The dialog works on a bare state without a main window. HomeFolder must be set because Exit
    // writes the settings file there.
    MainState state;
    state.Core.HomeFolder = home.str();
    // Built without hooks, this dialog is only looked at; the one that is closed with Exit gets
    // its own DrawMap.
    FOptionsVarious d(state, {});
    EXPECT_EQ(d.CB_PrimFlightSim->count(), 0);
    EXPECT_TRUE(d.T_PrimFlightSimPath->text().isEmpty());
    int drawn = 0;
    VariousOptionsHooks hooks;
    hooks.DrawMap = [&] { ++drawn; };
    FOptionsVarious withHooks(state, hooks);
    withHooks.findChild<QPushButton*>("C_Exit")->click();
    EXPECT_EQ(state.Core.PreferredSimulator, 0);
    EXPECT_EQ(drawn, 1);
    // No simulator is stored as 0, which differs from the -7 of a missing key.
    EXPECT_EQ(IniReadInt(Settings(), "Various", "PreferredSimIndex", -7), 0);
}

}  // namespace
}  // namespace vp
