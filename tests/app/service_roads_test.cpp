// SPDX-License-Identifier: GPL-3.0-or-later
// The services the windows and engines get from the program, reached as a pilot reaches them:
// the route page's chart tree and its Select, the ATC page's call sign and flight number that
// the ProFlight export follows, the scenery load's main window parts, from the menus of the
// running demo program.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "chartdesign/ui/design_window_base.h"
#include "chartdesign/ui/design_windows.h"
#include "charts/chart_files.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_codes.h"
#include "core/text/text_formats.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/atc_page.h"
#include "flightplan/ui/export_page.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/services/progress_gauge.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/progress_gauge_widget.h"
#include "platform/paths.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/folder_picker.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/gauge_watch.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

class ServiceRoads : public testing::DemoPlanProgram {};

bool Inside(const ViewRect& view, float lon, float lat) {
    return lon >= view.X1 && lon <= view.X2 && lat >= view.Y1 && lat <= view.Y2;
}

// New Flightplan, then the demo's en-route chart LSZH - EDDM from the route tree: the tree's
// airports carry their labels, the chart node lists its content read from its file, and Select
// brings both airports with their frequencies, the plan buttons and the map fitted to them.
TEST_F(ServiceRoads, TakingTheEnRouteChartBringsItsAirportsIntoThePlan) {
    FAdventure& plan = NewPlan();
    ASSERT_TRUE(plan.isVisible());
    EXPECT_FALSE(plan.C_Save->isEnabled());
    // The map somewhere else, so that the fit has something to do.
    main->State().View.MapCentreLon = -40;
    main->State().View.MapCentreLat = 10;
    main->ApplyMapView();

    QTreeWidgetItem* item = nullptr;
    for (const char* part : {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName}) {
        item = plansteps::RouteTreeItem(plan, item, part);
        ASSERT_NE(item, nullptr) << part;
    }
    // The airports as the settings name them: name and code.
    EXPECT_NE(plan.Routes->TV_Charts->topLevelItem(0)->text(0).indexOf("(LSZH)"), -1);
    // The chart node lists its route from the chart's file once it is expanded.
    item->setExpanded(true);
    QApplication::processEvents();
    ASSERT_GT(item->childCount(), 0);
    EXPECT_NE(item->child(0)->text(0), QString());

    // The ATC page's frequencies of the new plan, before its airports are known.
    std::vector<QString> frequenciesBefore;
    for (const auto& [slot, box] : plan.Atc->T_Freq) frequenciesBefore.push_back(box->text());

    ASSERT_TRUE(plansteps::SelectRouteChart(plan, item));
    const FlightPlan& taken = PlanOf(main->State()).CurrentPlan;
    EXPECT_EQ(taken.Route.Departure.Icao, "LSZH");
    EXPECT_EQ(taken.Route.Destination.Icao, "EDDM");
    EXPECT_TRUE(plan.C_Save->isEnabled());
    EXPECT_TRUE(plan.C_SaveAs->isEnabled());
    const ViewRect view = GetMapViewRect(main->Map()->Canvas());
    EXPECT_TRUE(Inside(view, taken.Route.Departure.Lon, taken.Route.Departure.Lat));
    EXPECT_TRUE(Inside(view, taken.Route.Destination.Lon, taken.Route.Destination.Lat));
    // The ATC page shows the airports' published frequencies.
    plan.TAB_Main->setCurrentIndex(FAdventure::kAtc);
    int shown = 0, changed = 0;
    size_t k = 0;
    for (const auto& [slot, box] : plan.Atc->T_Freq) {
        if (!box->text().isEmpty()) ++shown;
        if (box->text() != frequenciesBefore[k++]) ++changed;
    }
    EXPECT_GT(shown, 0);
    // Some of them are the airports' own, taken with the chart.
    EXPECT_GT(changed, 0);
}

// An en-route chart to another airport taken after the demo's LSZH - EDDM asks before it
// replaces the destination; the question gives both airports' positions in the pilot's
// coordinate format.
TEST_F(ServiceRoads, ReplacingTheDestinationAsksWithThePositionsInThePilotsFormat) {
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& plan = *wiring->PlanWindow;
    const PlanRoute& route = PlanOf(main->State()).CurrentPlan.Route;
    const AirportRecord destination = route.Destination;
    ASSERT_EQ(destination.Icao, "EDDM");
    const fixtures::FixtureAirport zurich{route.Departure.Name, route.Departure.Icao,
                                          static_cast<float>(route.Departure.Lon),
                                          static_cast<float>(route.Departure.Lat)};
    const fixtures::FixtureAirport lake{"Lake", "LAKE", 9.5f, 47.8f};
    std::vector<Chart> charts{fixtures::RouteChart("LSZH - LAKE", zurich, lake, {})};
    ASSERT_TRUE(fixtures::StoreCharts(main->State().Store, charts));
    int32_t& format = main->Core().Settings.Various.LatLonMinDegree;
    for (const int32_t minutes : {1, 0}) {
        SCOPED_TRACE(minutes);
        format = minutes;
        plan.Routes->C_ChartRefresh->click();
        QTreeWidgetItem* item = nullptr;
        for (const char* part : {"LSZH", "Departures to", "LAKE", "LSZH - LAKE"}) {
            item = plansteps::RouteTreeItem(plan, item, part);
            ASSERT_NE(item, nullptr) << part;
        }
        messages.Clear();
        messages.QueueAnswer(MsgAnswer::Cancel);
        plansteps::SelectRouteChart(plan, item);
        ASSERT_EQ(messages.shown().size(), 1u);
        const std::string& question = messages.shown()[0].text;
        const bool dm = minutes != 0;
        const std::string eddmAt = "[" + FormatLon(destination.Lon, 0, dm) + ", " +
                                   FormatLat(destination.Lat, 0, dm) + "]";
        const std::string lakeAt =
            "[" + FormatLon(lake.Lon, 0, dm) + ", " + FormatLat(lake.Lat, 0, dm) + "]";
        EXPECT_NE(question.find(eddmAt), std::string::npos) << question;
        EXPECT_NE(question.find(lakeAt), std::string::npos) << question;
        // Cancelled: the plan keeps its destination.
        EXPECT_EQ(route.Destination.Icao, "EDDM");
    }
}

// On the ATC page: a flight number typed becomes the ProFlight call sign; a call sign added
// and chosen that names a ProFlight airline chooses that airline.
TEST_F(ServiceRoads, TheAtcPagesCallSignAndFlightNumberReachTheProFlightExport) {
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& plan = *wiring->PlanWindow;
    plan.TAB_Main->setCurrentIndex(FAdventure::kAtc);
    QApplication::processEvents();
    AtcPage& atc = *plan.Atc;

    atc.T_CallSign->setFocus();
    atc.T_CallSign->selectAll();
    QTest::keyClicks(atc.T_CallSign, "swr4711");
    EXPECT_EQ(atc.T_CallSign->text().toStdString(), "swr4711");
    EXPECT_EQ(plan.Export->T_PROFLTCallSignTxt->text().toStdString(), "SWR471");
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Targets.ProFlightCallsign, "SWR471");

    const QString airline = QStringLiteral("Jura Express");
    ASSERT_GE(plan.Export->CB_PROFLTAirCraft->findText(airline), 0);
    ASSERT_NE(plan.Export->CB_PROFLTAirCraft->currentText(), airline);
    QLineEdit* typed = atc.CB_CallSign->lineEdit();
    typed->selectAll();
    QTest::keyClicks(typed, airline);
    atc.C_AddCallSign->click();
    const int item = atc.CB_CallSign->findText(airline);
    ASSERT_GE(item, 0);
    atc.CB_CallSign->setCurrentIndex(item);
    emit atc.CB_CallSign->activated(item);
    EXPECT_EQ(plan.Export->CB_PROFLTAirCraft->currentText(), airline);
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Atc.Callsign, "Jura Express");
}

// File > Open Chart of the demo's ILS Rwy 26R at Munich: it shows in the approach design window;
// closing the window with Yes to the question saves the chart through the chart store.
TEST_F(ServiceRoads, AChartOpenedFromTheFileMenuIsSavedWhenItsWindowClosesWithYes) {
    testing::LoadChartFromTheFileMenu(*main, {"EDDM", "Approaches", "ILS Rwy 26R"});
    DesignWindowBase* window = wiring->Designs->Window(kChartApproach);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(main->State().Design.ChartDesigns[kChartApproach].Header.Name, "ILS Rwy 26R");

    const int32_t file = main->State().Design.ChartDesigns[kChartApproach].Header.FileNumber;
    const auto savesOf = [&] {
        Chart stored;
        return LoadChart(main->State().Store, file, stored) ? stored.Header.SaveCount : -1;
    };
    const int32_t before = savesOf();
    ASSERT_GE(before, 0);
    messages.Clear();
    messages.QueueAnswer(MsgAnswer::Yes);
    window->close();
    QApplication::processEvents();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Do you want to save the changes to chart '" +
                                            window->windowTitle().toStdString() + "' ?");
    EXPECT_FALSE(window->isVisible());
    // The stored chart was written again.
    EXPECT_EQ(savesOf(), before + 1);
}

// Scenery > Create Area: the area editor opens on the scenery folder; a folder chosen in its
// folder tree lists that folder's scenery files.
TEST_F(ServiceRoads, AFolderChosenInTheAreaEditorListsItsSceneryFiles) {
    const QString demoFolder =
        QString::fromStdString((NativePath(main->Core().SceneryFolder) / "DemoWorld").string());
    QStringList listed;
    const int editors = testing::CreateAreaFromTheMenu(*main, [&](SelBglForm& editor) {
        const int before = editor.File1->count();
        auto* folders = static_cast<QFileSystemModel*>(editor.CXPL->Tree->model());
        const QModelIndex folder = folders->index(demoFolder);
        EXPECT_TRUE(folder.isValid());
        editor.CXPL->Tree->setCurrentIndex(folder);
        EXPECT_NE(editor.File1->count(), before);
        for (int i = 0; i < editor.File1->count(); ++i) listed << editor.File1->item(i)->text();
    });
    EXPECT_EQ(editors, 1);
    // The demo area's files, each a scenery file of the folder.
    ASSERT_FALSE(listed.isEmpty());
    for (const QString& name : listed) {
        EXPECT_TRUE(name.endsWith(".bgl", Qt::CaseInsensitive)) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(demoFolder + "/" + name)) << name.toStdString();
    }
}

class SceneryLoadRoad : public testing::DemoProgramTest {};

// Scenery > Load Area of the demo area: the load shows on the main window as it goes (gauge,
// caption, status line, the menus that need scenery, the map).
TEST_F(SceneryLoadRoad, TheDemoAreaLoadedFromTheMenuShowsOnTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    ASSERT_TRUE(LoadTheProgram());
    EXPECT_FALSE(main->Menus().Action("MnuSceneryEditSurfaces")->isEnabled());
    EXPECT_FALSE(main->Menus().Action("MnuFileNewSID")->isEnabled());
    const ProgressGaugeModel& gauge = main->State().Gauge;
    const int redraws = gauge.RedrawCount;
    const QImage empty = main->Map()->grab().toImage();
    auto* gaugeWidget = main->findChild<ProgressGaugeWidget*>();
    ASSERT_NE(gaugeWidget, nullptr);
    ASSERT_TRUE(gaugeWidget->isVisible());
    testing::GaugeWatch watch(*gaugeWidget, gauge);

    ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    // The gauge was started and stepped through the load (and emptied after it).
    EXPECT_GT(gauge.RedrawCount, redraws + 2);
    // On the screen: the load's gauge starts empty at "0%", then its band steps up to the end
    // with its percentage.
    const auto& seen = watch.seen;
    const auto started = std::find_if(seen.begin(), seen.end(), [](const testing::GaugeSeen& s) {
        return s.Band < 0 && s.Percent == "0%";
    });
    ASSERT_NE(started, seen.end()) << "the gauge was not started for the load";
    std::vector<float> bands;
    for (auto s = started + 1; s != seen.end() && s->Band >= 0; ++s) {
        EXPECT_EQ(s->Percent, FormatGaugePercent(s->Band));
        bands.push_back(s->Band);
    }
    ASSERT_GE(bands.size(), 3u) << "the gauge was not stepped through the load";
    EXPECT_TRUE(std::is_sorted(bands.begin(), bands.end()));
    EXPECT_FLOAT_EQ(bands.back(), 100);
    EXPECT_EQ(main->windowTitle().toStdString(), "Vantorplanner - [Demo World]");
    EXPECT_NE(main->StatusPanel(4)->text().indexOf("Airports"), -1);
    EXPECT_TRUE(main->Menus().Action("MnuSceneryEditSurfaces")->isEnabled());
    // No design window is open: the new chart items come on with the scenery.
    EXPECT_TRUE(main->Menus().Action("MnuFileNewSID")->isEnabled());
    // The map shows the area's airports and navaids.
    EXPECT_NE(main->Map()->grab().toImage(), empty);
}

}  // namespace
}  // namespace vp
