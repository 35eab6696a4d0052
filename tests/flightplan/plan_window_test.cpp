// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window from the main window's menus, on a test home with the demo's charts
// LSZH - EDDM and ILS 26R: loaded hidden, New Flightplan opens a new plan with the plan
// commands disabled, the en-route chart selected in the tree brings both airports, the
// approach joins, Generate fills the grid, Save As, Exit and Open Flightplan.
#include "flightplan/ui/plan_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

#include "charts/chart_navaid_lookups.h"
#include "core/start/settings_file.h"
#include "core/ui/tree_widget_binding.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/plan_files.h"
#include "flightplan/plan_generation_context.h"
#include "flightplan/plan_row_texts.h"
#include "flightplan/plan_state.h"
#include "flightplan/plan_store_commands.h"
#include "flightplan/ui/atc_page.h"
#include "flightplan/ui/calculator_tab.h"
#include "flightplan/ui/export_page.h"
#include "flightplan/ui/plan_weather_page.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "platform/ui/gauge_control.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/testsupport/tree_items.h"
#include "weather/ui/simulator_weather.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

class PlanWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        main = std::make_unique<Main>(home.str());
        window = &InstallFlightPlanWindow(*main);
        ASSERT_TRUE(main->FormLoad());
        // The test home has no simulator weather: the page joins after the start's weather step.
        weather = std::make_unique<SimulatorWeather>(*main);
        weatherPage = &InstallPlanWeatherPage(*window, *main, *weather);
        window->SetPlanFileDialogOpener([this](PlanState& plans) { return FileDialog(plans); });
        // The map shows Switzerland and Bavaria, so a new plan's tree lists the demo airports.
        MapView& view = main->State().View;
        ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
        FitViewToRect(view, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    // The plan file dialog's part: Save As stores the plan as "Zurich Munich" in the next slot,
    // Open loads slot 1.
    bool FileDialog(PlanState& plans) {
        ++dialogs;
        if (cancelSaveAs && plans.PlanFileDialogMode != kPlanDialogOpen) return true;
        return plansteps::AnswerPlanFileDialog(*window, main->State().Store, plans,
                                               "Zurich Munich");
    }
    TreeModel& Tree() { return window->Routes->Selection().Tree(); }
    // The tree item under parent whose text holds part, expanded first.
    QTreeWidgetItem* Item(QTreeWidgetItem* parent, const std::string& part) {
        QTreeWidgetItem* item = testing::FindTreeItem(window->Routes->TV_Charts, parent, part);
        if (!item) ADD_FAILURE() << "no tree item " << part;
        return item;
    }
    void Click(QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        testing::ChooseTreeItem(window->Routes->TV_Charts, item);
    }
    void SelectEnRouteChart() {
        QTreeWidgetItem* lszh = Item(nullptr, "LSZH");
        QTreeWidgetItem* eddm = Item(Item(lszh, "Departures to"), "EDDM");
        Click(Item(eddm, ""));  // its one en-route chart
        window->Routes->C_ChartSel->click();
    }
    const PlanRoute& Route() { return PlanOf(main->State()).CurrentPlan.Route; }

    int dialogs = 0;
    bool cancelSaveAs = false;
    void TearDown() override {
        main.reset();
        weather.reset();
        ClearProgramEndRequest();
    }

    testing::TempFolder home;
    testing::TempFolder sim;
    // The start moves into the home folder; the tests after this one start where it did.
    testing::CurrentFolderGuard workingFolder;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    std::unique_ptr<Main> main;
    std::unique_ptr<SimulatorWeather> weather;
    FAdventure* window = nullptr;
    WeatherPage* weatherPage = nullptr;
};

constexpr QRgb kPublishedYellow = qRgb(224, 224, 0);

TEST_F(PlanWindow, LoadedHiddenWithTheCalculatorOnTheAirplanePage) {
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Flight Planner");
    EXPECT_EQ(window->TAB_Main->currentIndex(), FAdventure::kGenerate);
    EXPECT_EQ(window->TB_AP->widget(2), static_cast<QWidget*>(window->Calculator));
    EXPECT_FALSE(window->TAB_Main->isTabVisible(FAdventure::kCopilot));
    EXPECT_EQ(window->TAB_Main->tabText(FAdventure::kFp), "&FP");
}

TEST_F(PlanWindow, NewFlightplanShowsANewPlanWithThePlanCommandsDisabled) {
    main->RunMenuItem("MnuFileNewAdv");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Flightplan: (New)");
    for (QPushButton* b : {window->C_Exit, window->C_Save, window->C_SaveAs, window->C_Generate,
                           window->C_GenerateMain})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(window->C_Cancel->isEnabled());
    EXPECT_FALSE(window->C_PreviewDirect->isEnabled());
    EXPECT_EQ(window->TAB_Main->currentIndex(), FAdventure::kRoutes);
    EXPECT_FALSE(window->TAB_Main->isTabVisible(FAdventure::kFp));
    EXPECT_TRUE(main->State().Conditions.PlanShown);

    window->C_Cancel->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(main->State().Conditions.PlanShown);
    EXPECT_EQ(window->TAB_Main->currentIndex(), FAdventure::kGenerate);
}

TEST_F(PlanWindow, ANewPlanTakesTheStoredAtcChannelDefaults) {
    // Slot 11 set as default by the user; the other slots keep slot x 0.5 + 118.2.
    IniWriteString(SettingsFilePath(main->State().Core), "ATCComs", "ATCComDef11", "124.35");
    main->RunMenuItem("MnuFileNewAdv");
    const AtcSetup& atc = PlanOf(main->State()).CurrentPlan.Atc;
    EXPECT_FLOAT_EQ(atc.Freq[11], 124.35f);
    EXPECT_FLOAT_EQ(atc.Freq[10], 123.2f);
}

TEST_F(PlanWindow, ZurichMunichFromTheTreeGeneratedSavedLeftAndOpenedAgain) {
    main->RunMenuItem("MnuFileNewAdv");
    ASSERT_EQ(window->windowTitle(), "Flightplan: (New)");
    const MapView before = main->State().View;

    SelectEnRouteChart();
    EXPECT_TRUE(messages.shown().empty());  // a new plan takes its en-route chart unasked
    EXPECT_EQ(Route().Departure.Icao, "LSZH");
    EXPECT_EQ(Route().Destination.Icao, "EDDM");
    // Both airports' published frequencies (the demo world's apt.dat rows), yellow on the ATC
    // page: Zurich's ground 121.90, tower 118.10 and departure 125.95, Munich's approach (its
    // radar, 123.90), tower 118.70 and ground 121.97.
    const AtcSetup& atc = PlanOf(main->State()).CurrentPlan.Atc;
    const struct {
        int slot;
        float mhz;
        const char* text;
    } published[] = {{2, 121.90f, "121.90"},  {3, 118.10f, "118.10"},  {4, 125.95f, "125.95"},
                     {21, 123.90f, "123.90"}, {22, 118.70f, "118.70"}, {23, 121.97f, "121.97"}};
    for (const auto& f : published) {
        EXPECT_FLOAT_EQ(atc.Freq[static_cast<size_t>(f.slot)], f.mhz) << f.slot;
        QLineEdit* box = window->Atc->T_Freq.at(f.slot);
        EXPECT_EQ(box->text(), f.text) << f.slot;
        EXPECT_EQ(box->palette().color(QPalette::Text).rgb(), kPublishedYellow) << f.slot;
    }
    // No airport publishes a center frequency: that box is not yellow.
    EXPECT_NE(window->Atc->T_Freq.at(11)->palette().color(QPalette::Text).rgb(), kPublishedYellow);
    for (QPushButton* b : {window->C_Exit, window->C_Save, window->C_SaveAs, window->C_Generate,
                           window->C_GenerateMain})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(window->Routes->TAB_Charts->currentIndex(), kSlotEnRoute);
    EXPECT_EQ(window->Routes->T_ERChartName->text().toStdString(),
              Route().SlotChart[kSlotEnRoute].Name);
    // Runways by length against the new plan's 4000 ft take-off and 5000 ft landing minimum:
    // every runway of both airports is longer.
    QListWidget* dept = window->Routes->LC_RwyDept;
    ASSERT_EQ(dept->count(), Route().DepRunways.UpperBound());
    ASSERT_GT(dept->count(), 0);
    for (int i = 0; i < dept->count(); ++i)
        EXPECT_EQ(dept->item(i)->checkState(), Qt::Checked) << dept->item(i)->text().toStdString();
    EXPECT_TRUE(dept->item(0)->text().startsWith("RWY"));
    // The map moved to the two airports, between Zurich (8.5 E) and Munich (11.8 E).
    const MapView& fitted = main->State().View;
    EXPECT_NE(fitted.MapCentreLon, before.MapCentreLon);
    EXPECT_GT(fitted.MapCentreLon, 9.5);
    EXPECT_LT(fitted.MapCentreLon, 10.7);

    // The ILS approach from Munich's approaches.
    Click(Item(Item(Item(nullptr, "EDDM"), "Approaches"), "26R"));
    window->Routes->C_ChartSel->click();
    EXPECT_EQ(Route().SlotMode[kSlotApproach], kSlotModeList);
    EXPECT_EQ(window->Routes->App.Modes[2]->text(), "ILS Rwy 26R");
    EXPECT_TRUE(window->Routes->App.Modes[2]->isChecked());
    // Its legs by name: the final approach, named once for its kind, then the initial one.
    QListWidget* legs = window->Routes->App.Legs[0];
    ASSERT_EQ(legs->count(), 2);
    EXPECT_EQ(legs->item(0)->text(), "ILS Rwy 26R");
    EXPECT_EQ(legs->item(1)->text(), "ROTAX Rotax");
    EXPECT_EQ(window->Routes->TAB_Charts->currentIndex(), kSlotApproach);
    EXPECT_TRUE(messages.shown().empty());

    window->C_Generate->click();
    EXPECT_TRUE(window->TAB_Main->isTabVisible(FAdventure::kFp));
    EXPECT_EQ(window->TAB_Main->currentIndex(), FAdventure::kFp);
    const PlanWaypointList& rows = PlanOf(main->State()).PlanWaypoints;
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(window->G_FP->rowCount(), static_cast<int>(rows.size()));
    EXPECT_EQ(window->G_FP->item(0, 0)->text().toStdString(), rows[0].Ident);
    EXPECT_TRUE(window->T_FpDist->text().endsWith(" NM"));
    EXPECT_TRUE(window->C_PreviewDirect->isEnabled());

    window->C_SaveAs->click();
    EXPECT_EQ(window->windowTitle(), "Flightplan: Zurich Munich");
    ASSERT_EQ(main->State().Store.FlightPlanCatalog.UpperBound(), 1);
    EXPECT_EQ(main->State().Store.FlightPlanCatalog[1].DepIcao, "LSZH");
    EXPECT_EQ(main->State().Store.FlightPlanCatalog[1].DestIcao, "EDDM");

    messages.QueueAnswer(MsgAnswer::Yes);
    window->C_Exit->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Do you want to save the changes to this flightplan ?");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(PlanOf(main->State()).PlanWaypoints.empty());
    EXPECT_EQ(Route().Departure.Name, "");

    main->RunMenuItem("MnuFileOpenAdv");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Flightplan: Zurich Munich");
    EXPECT_EQ(Route().Departure.Icao, "LSZH");
    EXPECT_EQ(Route().Destination.Icao, "EDDM");
    EXPECT_EQ(Route().SlotChart[kSlotApproach].Name, "ILS Rwy 26R");
    EXPECT_EQ(window->Routes->T_ERChartName->text(), demo::kDemoEnRouteName);
    EXPECT_FALSE(window->TAB_Main->isTabVisible(FAdventure::kFp));
    EXPECT_TRUE(window->C_Exit->isEnabled());
    EXPECT_EQ(messages.shown().size(), 1u);  // no chart reported missing or upgraded
}

TEST_F(PlanWindow, AnotherCityPairAsksTwiceAndCancelOnTheSecondChangesNothing) {
    DataStore& store = main->State().Store;
    std::vector<Chart> other{fixtures::RouteChart("Geneva - Vienna",
                                                  {"Geneva", "LSGG", 6.1f, 46.2f},
                                                  {"Vienna", "LOWW", 16.6f, 48.1f}, {"A"})};
    ASSERT_TRUE(fixtures::StoreCharts(store, other));
    main->RunMenuItem("MnuFileNewAdv");
    SelectEnRouteChart();
    const std::string deptLabel = window->Routes->T_DeptAptNam->text().toStdString();
    messages.QueueAnswer(MsgAnswer::Ok);
    messages.QueueAnswer(MsgAnswer::Cancel);
    // The tree lists the plan's airports only; the chart comes by its catalogue slot.
    const int32_t slot = store.ChartCatalog.UpperBound();
    EXPECT_FALSE(window->Routes->Selection().ApplyChartSelection(slot, 3, 0).Taken);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(Route().Departure.Icao, "LSZH");
    EXPECT_EQ(Route().Destination.Icao, "EDDM");
    EXPECT_EQ(Route().SlotChart[kSlotEnRoute].Name, demo::kDemoEnRouteName);
    EXPECT_EQ(window->Routes->T_DeptAptNam->text().toStdString(), deptLabel);
}

TEST_F(PlanWindow, AStarTenMilesAwayKeepsTheDestination) {
    DataStore& store = main->State().Store;
    // A STAR ending at a field 0.15 degrees (about 9 NM) north of Munich (48.354 N, 11.786 E).
    std::vector<Chart> star{
        fixtures::SimpleProcedure(kChartStar, "NEAR 1S", {"Munich North", "EDMN", 11.79f, 48.50f})};
    ASSERT_TRUE(fixtures::StoreCharts(store, star));
    main->RunMenuItem("MnuFileNewAdv");
    SelectEnRouteChart();
    Click(Item(Item(Item(nullptr, "EDDM"), "STARs"), "NEAR 1S"));
    window->Routes->C_ChartSel->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(Route().Destination.Icao, "EDDM");
    EXPECT_EQ(Route().SlotChart[kSlotStar].Name, "NEAR 1S");
    EXPECT_EQ(window->Routes->Star.Modes[2]->text(), "NEAR 1S");
    EXPECT_EQ(window->Routes->TAB_Charts->currentIndex(), kSlotStar);
}

// Without an en-route chart: the ILS 26R from the tree, Zurich (the demo world's record with
// its runways) as the departure flown visually, then the window's Generate. It builds the
// en-route design's default route between the airport centres, 47.4642585 N 8.5525860 E and
// 48.3537850 N 11.7861231 E: great circle 140.6 NM, so WP/1 and WP/2 lie a third of it
// (46.9 NM) from their airports, and the arrival vectors start at WP/2.
TEST_F(PlanWindow, WithoutEnRouteChartGenerateFliesTheDefaultRoute) {
    main->RunMenuItem("MnuFileNewAdv");
    Click(Item(Item(Item(nullptr, "EDDM"), "Approaches"), "26R"));
    window->Routes->C_ChartSel->click();
    demo::DemoChartWorld world;
    demo::BuildDemoChartWorld(world);
    PlanRoute& route = PlanOf(main->State()).CurrentPlan.Route;
    route.Departure = world.Scenery.AirportTable[demo::kDemoLszh];
    route.DepRunways = demo::DemoRunwaysOf(world, demo::kDemoLszh);
    AddReciprocalRunways(route.DepRunways);
    route.DepRunwayChosen.assign(route.DepRunways.size(), -1);
    route.SlotMode[kSlotSid] = kSlotModeVisual;
    window->EnablePlanButtons();
    ASSERT_TRUE(window->C_Generate->isEnabled());
    ASSERT_EQ(Route().Destination.Icao, "EDDM");
    EXPECT_TRUE(Route().SlotChart[kSlotEnRoute].Name.empty());
    EXPECT_EQ(PlanOf(main->State()).RouteCharts[kSlotEnRoute].Header.Kind, 0);
    window->C_Generate->click();
    EXPECT_TRUE(messages.shown().empty());

    const PlanWaypointList& rows = PlanOf(main->State()).PlanWaypoints;
    const auto at = [&](const char* ident) {
        return std::find_if(rows.begin(), rows.end(),
                            [&](const PlanWaypoint& r) { return r.Ident == ident; });
    };
    const auto wp1 = at("WP/1"), wp2 = at("WP/2");
    ASSERT_NE(wp1, rows.end());
    ASSERT_NE(wp2, rows.end());
    EXPECT_NEAR(wp1->Lat, 47.775731, 1e-4);
    EXPECT_NEAR(wp1->Lon, 9.614952, 1e-4);
    EXPECT_NEAR(wp2->Lat, 48.072571, 1e-4);
    EXPECT_NEAR(wp2->Lon, 10.692877, 1e-4);
    // One great-circle leg between them: it reaches WP/2 on 68.06°, where the rhumb line would
    // hold 67.66°.
    EXPECT_EQ(wp2 - wp1, 1);
    EXPECT_EQ(wp2->SegmentType, kSegmentGreatCircle);
    EXPECT_NEAR(wp2->TrueInCourse, 68.06, 0.02);
    // The arrival leaves the route at WP/2.
    ASSERT_NE(wp2 + 1, rows.end());
    EXPECT_EQ((wp2 + 1)->PlanSection, kSectionArrival);
    EXPECT_EQ(window->G_FP->rowCount(), static_cast<int>(rows.size()));
}

TEST_F(PlanWindow, ExitAnsweredYesWithTheSaveAsCancelledKeepsTheWindowAndRows) {
    main->RunMenuItem("MnuFileNewAdv");
    SelectEnRouteChart();
    window->C_Generate->click();
    const size_t rows = PlanOf(main->State()).PlanWaypoints.size();
    ASSERT_GT(rows, 0u);
    cancelSaveAs = true;
    messages.QueueAnswer(MsgAnswer::Yes);
    window->C_Exit->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(PlanOf(main->State()).PlanWaypoints.size(), rows);
    EXPECT_EQ(Route().Departure.Icao, "LSZH");
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Header.FileNumber, 0);
}

TEST_F(PlanWindow, RoutePageClicksWriteIntoThePlanAndShowingStoresNothing) {
    main->RunMenuItem("MnuFileNewAdv");
    SelectEnRouteChart();
    RoutesPage& page = *window->Routes;
    PlanRoute& route = PlanOf(main->State()).CurrentPlan.Route;
    // The new plan cruises in the upper airspace, FL170 to FL320.
    ASSERT_EQ(route.Airspace, kAirspaceUpper);
    const struct {
        float metres;
        const char* label;
        double pointer;
    } shown[] = {{7700, "FL253  (25300 ft. MSL) ", 252.6},    // FL252.6 inside the range
                 {15000, "FL492  (49200 ft. MSL) ", 320.0}};  // beyond it: at its top
    for (const auto& c : shown) {
        route.CruiseAltitude = c.metres;
        page.ShowEnRouteChoices();
        EXPECT_FLOAT_EQ(route.CruiseAltitude, c.metres);  // shown, not stored back
        EXPECT_EQ(page.L_FL->text(), c.label);
        EXPECT_NEAR(page.LG_FL->Model().Value(), c.pointer, 0.05);
        EXPECT_EQ(page.LG_FL->Model().ScaleMin, 170);
        EXPECT_EQ(page.LG_FL->Model().ScaleMax, 320);
    }

    page.OPT_CruiseAlt[kAirspaceJet]->click();
    EXPECT_EQ(route.Airspace, kAirspaceJet);
    EXPECT_EQ(page.LG_FL->Model().ScaleMin, 330);
    EXPECT_EQ(page.LG_FL->Model().ScaleMax, 480);
    EXPECT_EQ(page.LG_FL->Model().Value(), 410);
    EXPECT_FLOAT_EQ(route.CruiseAltitude, 410 * 100 * 0.3048f);
    EXPECT_EQ(page.L_FL->text(), "FL410  (41000 ft. MSL) ");
    // Dragging the gauge stores the level let go at.
    emit page.LG_FL->Change(0, 365.2);
    EXPECT_FLOAT_EQ(route.CruiseAltitude, 365 * 100 * 0.3048f);
    EXPECT_EQ(page.L_FL->text(), "FL365  (36500 ft. MSL) ");

    QListWidgetItem* first = page.LC_RwyDept->item(0);
    const int runway = first->data(Qt::UserRole).toInt();
    first->setCheckState(Qt::Unchecked);
    EXPECT_EQ(route.DepRunwayChosen[static_cast<size_t>(runway)], 0);

    page.Sid.Modes[kSlotModeVisual]->click();
    EXPECT_EQ(route.SlotMode[kSlotSid], kSlotModeVisual);
    // The SID list holds "(Vectors)" only: unticking it ticks it again.
    QListWidget* sids = page.Sid.Candidates;
    ASSERT_EQ(sids->count(), 1);
    sids->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(sids->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(route.SidCharts[1].Selected, -1);
}

TEST_F(PlanWindow, TheWeatherTabWidensTheWindowTowardTheScreensCentreUnlessMinimised) {
    main->RunMenuItem("MnuFileNewAdv");
    const QRect available = window->screen()->availableGeometry();
    window->TAB_Main->setCurrentIndex(FAdventure::kAtc);
    // Where New Flightplan placed it, and at the screen's left edge: widened in the designed
    // proportion of the two widths from the edge it stands at, inside the screen; back on a
    // narrow page at the frame it had.
    for (const int left : {window->frameGeometry().x(), available.x()}) {
        SCOPED_TRACE(left);
        window->move(left, window->frameGeometry().y());
        const QRect frame = window->frameGeometry();
        window->TAB_Main->setCurrentIndex(FAdventure::kWeather);
        const QRect wide = window->frameGeometry();
        EXPECT_GE(wide.width(), std::min(frame.width() * 9525 / 5580, available.width()));
        EXPECT_TRUE(available.contains(wide));
        EXPECT_EQ(wide.top(), frame.top());
        EXPECT_EQ(wide.height(), frame.height());
        // The edge kept, unless the screen is too narrow for the wide window from there.
        const int kept = frame.center().x() > available.center().x()
                             ? frame.right() + 1 - wide.width()
                             : frame.left();
        EXPECT_EQ(wide.left(),
                  std::clamp(kept, available.left(), available.right() + 1 - wide.width()));
        window->TAB_Main->setCurrentIndex(FAdventure::kAtc);
        EXPECT_EQ(window->frameGeometry(), frame);
    }
    const int narrow = window->width();
    window->showMinimized();
    window->TAB_Main->setCurrentIndex(FAdventure::kWeather);
    EXPECT_EQ(window->width(), narrow);
}

TEST_F(PlanWindow, BothAirportsEnableThePlanCommands) {
    main->RunMenuItem("MnuFileNewAdv");
    FlightPlan& plan = PlanOf(main->State()).CurrentPlan;
    plan.Route.Departure.Name = "Zurich";
    plan.Route.Destination.Name = "Munich";
    window->EnablePlanButtons();
    for (QPushButton* b : {window->C_Exit, window->C_Save, window->C_SaveAs, window->C_Generate,
                           window->C_GenerateMain})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
}

TEST_F(PlanWindow, GenerationHookFillsTheGridAndTotals) {
    PlanState& plans = PlanOf(main->State());
    plans.PlanWaypoints.resize(2);
    plans.PlanWaypoints[0].Ident = "LSZH";
    plans.PlanWaypoints[0].RemainingNm = 154.6f;
    plans.PlanWaypoints[0].LegTimeToDest = 95 * 60;
    plans.PlanWaypoints[0].FuelToDest = 2345;
    plans.PlanWaypoints[1].Ident = "ZUE";
    plans.PlanWaypoints[1].MagInCourse = 45;
    plans.PlanWaypoints[1].LegNm = 12;
    plans.PlanWaypoints[1].Lon = 8.75f;
    plans.PlanWaypoints[1].Lat = 47.6f;
    ASSERT_TRUE(plans.Hooks.FillGrid);
    plans.Hooks.FillGrid(plans);
    ASSERT_EQ(window->G_FP->rowCount(), 2);
    EXPECT_EQ(window->G_FP->horizontalHeaderItem(0)->text(), "ID");
    EXPECT_EQ(window->G_FP->item(0, 0)->text(), "LSZH");
    EXPECT_EQ(window->G_FP->item(0, 1)->text(), "");
    EXPECT_EQ(window->G_FP->item(1, 1)->text(), QString::fromLatin1("045\xB0"));
    EXPECT_EQ(window->G_FP->item(1, 2)->text(), "12 NM");
    EXPECT_EQ(window->T_FpDist->text(), "155 NM");
    EXPECT_EQ(window->T_FpETA->text(), "01:35");
    EXPECT_EQ(window->T_FpFuel->text(), "2345 lb");

    window->G_FP_DblClick(0);  // header: nothing
    window->G_FP_DblClick(3);  // beyond the rows: nothing
    EXPECT_NE(main->State().View.MapCentreLon, 8.75f);
    window->G_FP_DblClick(2);
    EXPECT_FLOAT_EQ(main->State().View.MapCentreLon, 8.75f);
    EXPECT_FLOAT_EQ(main->State().View.MapCentreLat, 47.6f);
}

// A cell shows its text whole: a column is as wide as its header makes it, or as its widest
// text where that is wider.
TEST_F(PlanWindow, GridColumnsHoldTheirWidestTexts) {
    PlanState& plans = PlanOf(main->State());
    plans.PlanWaypoints.resize(3);
    plans.PlanWaypoints[1].Ident = "A fix whose ident is longer than its column";
    plans.PlanWaypoints[1].LegNm = 99999;
    plans.PlanWaypoints[1].Altitude = 12000;
    plans.PlanWaypoints[2].Ident = "B";
    plans.PlanWaypoints[2].LegNm = 7823;
    plans.Hooks.FillGrid(plans);
    const QAbstractItemView* view = window->G_FP;
    for (int c = 0; c < window->G_FP->columnCount(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_GE(window->G_FP->columnWidth(c), view->sizeHintForColumn(c));
    }
    EXPECT_EQ(window->G_FP->item(1, 2)->text(), "99999 NM");
}

TEST_F(PlanWindow, GridLinesTakeTheirHeightsFromTwiceTheFirstLine) {
    // At 96 dots per inch a pixel is 15 twips.
    ASSERT_EQ(TwipsPerPixel(window->screen()), 15.0);
    EXPECT_EQ(window->PlanGridRowHeight,
              2 * 15 * window->G_FP->verticalHeader()->defaultSectionSize());
    window->PlanGridRowHeight = 580;
    PlanState& plans = PlanOf(main->State());
    plans.PlanWaypoints.resize(3);
    plans.Hooks.FillGrid(plans);
    ASSERT_EQ(window->G_FP->rowCount(), 3);
    // Header 290 + 20 = 310 twips, 20.7 pixels; lines 290 + 10 = 300 twips, 20 pixels.
    EXPECT_EQ(window->G_FP->horizontalHeader()->minimumHeight(), 21);
    EXPECT_EQ(window->G_FP->horizontalHeader()->maximumHeight(), 21);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window->G_FP->rowHeight(i), 20) << i;
}

TEST_F(PlanWindow, ALegClickedTwiceRepaintsOnce) {
    main->RunMenuItem("MnuFileNewAdv");
    SelectEnRouteChart();
    main->Core().Settings.Views.PreviewCharts = 1;
    int repaints = 0;
    main->Map()->SetRepaintHandler([&repaints] { ++repaints; });
    QTreeWidgetItem* leg = Item(Item(Item(Item(nullptr, "EDDM"), "Approaches"), "26R"), "");
    Click(leg);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(PlanOf(main->State()).PreviewChart.Header.Name, "ILS Rwy 26R");
    Click(leg);
    EXPECT_EQ(repaints, 1);
}

TEST_F(PlanWindow, TheWindowsLoadTakesTheSettingsWithoutAsking) {
    CoreState& core = main->State().Core;
    const struct {
        int32_t spacing, metric, previewAtc, makeArea;
        const char* fs2000;
        const char *pressUnit, *pressure;
    } cases[] = {{0, 1, 1, 0, "", "Mb", "1013"}, {-1, 0, 0, 1, "C:\\FS2000", "Hg", "29.92"}};
    for (const auto& c : cases) {
        // The spacing is read from the settings file, where its box writes it.
        core.Settings.Various.Use025ATCIncrement = c.spacing == 0 ? -1 : 0;
        IniWriteInt(SettingsFilePath(core), "Various", "Use025ATCIncrement", c.spacing);
        core.Settings.Various.UseMetricWeatherScales = c.metric;
        core.Settings.Views.PreviewATCRoutes = c.previewAtc;
        core.Settings.FlightPlanner.WriteWeatherArea2FS2K = c.makeArea;
        core.SimulatorTable[kSimFs2000].InstallPath = c.fs2000;
        window->FormLoad();
        EXPECT_EQ(window->Atc->CHK_Use025Incremet->isChecked(), c.spacing != 0);
        EXPECT_EQ(window->Calculator->PressUnitLabel()->text(), c.pressUnit);
        EXPECT_EQ(window->Calculator->Box(CalcBox::PressAtMSL)->text(), c.pressure);
        EXPECT_EQ(window->Routes->CHK_PreviewATCRoutes->isChecked(), c.previewAtc != 0);
        EXPECT_EQ(weatherPage->findChild<QCheckBox*>("CHK_WriteArea")->isChecked(),
                  c.makeArea != 0);
        EXPECT_EQ(weatherPage->findChild<QWidget*>("F_FS2KWeather")->isEnabled(),
                  *c.fs2000 != '\0');
    }
    EXPECT_TRUE(messages.shown().empty());  // neither the spacing nor anything else asked
    EXPECT_EQ(core.Settings.Various.Use025ATCIncrement, -1);
}

TEST_F(PlanWindow, TheAirlineListIsReadWhenTheWindowLoads) {
    // The test home's list was read at the start: more than "(None)".
    EXPECT_GT(window->Export->CB_PROFLTAirCraft->count(), 1);
    std::filesystem::remove(home.path() / "db" / "System" / "ProFlightAirlines.txt");
    window->FormLoad();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.rfind("Could not find Proflight Airlines File:", 0), 0u);
    ASSERT_EQ(window->Export->CB_PROFLTAirCraft->count(), 1);
    EXPECT_EQ(window->Export->CB_PROFLTAirCraft->itemText(0), "(None)");
    main->RunMenuItem("MnuFileNewAdv");
    EXPECT_EQ(messages.shown().size(), 1u);  // not read again for the plan
}

TEST_F(PlanWindow, TheWeatherTabShowsThePlansAreasAndKeepsTheEditedOne) {
    main->RunMenuItem("MnuFileNewAdv");
    SelectEnRouteChart();
    FlightPlan& plan = PlanOf(main->State()).CurrentPlan;
    auto* areas = weatherPage->findChild<QListWidget*>("LB_WeArea");
    ASSERT_EQ(areas->count(), 3);  // a new plan's three areas
    EXPECT_EQ(areas->item(0)->text(), "Departure");
    EXPECT_EQ(areas->currentRow(), 0);
    auto* layers = weatherPage->findChild<QTabWidget*>("Tab_Weather");
    layers->setCurrentIndex(1);
    window->C_Cancel->click();
    main->RunMenuItem("MnuFileNewAdv");
    SelectEnRouteChart();
    EXPECT_EQ(layers->currentIndex(), 0);  // a plan shown afresh starts on the first layer tab

    // Shown, the page knows the airports the chart brought after the plan was shown.
    window->TAB_Main->setCurrentIndex(FAdventure::kWeather);
    EXPECT_EQ(weatherPage->Areas().Input().Departure.Icao, "LSZH");
    EXPECT_EQ(weatherPage->Areas().Input().Destination.Icao, "EDDM");
    EXPECT_EQ(weatherPage->Areas().Tag(), 0);

    // Leaving the tab puts the edited area back into the plan.
    plan.Weather.Temperature = 27;
    window->TAB_Main->setCurrentIndex(FAdventure::kAtc);
    EXPECT_FLOAT_EQ(plan.WeatherAreas[0].Temperature, 27);
    // So does every save's header refresh.
    plan.Weather.Temperature = -4;
    window->SyncPlanHeader(plan);
    EXPECT_FLOAT_EQ(plan.WeatherAreas[0].Temperature, -4);
    EXPECT_FLOAT_EQ(plan.WeatherAreas[2].Temperature, plan.WeatherAreas[1].Temperature);
}

}  // namespace
}  // namespace vp
