// SPDX-License-Identifier: GPL-3.0-or-later
// Zurich to Munich on the demo world, as a new user flies the road from the main window's
// menus: the demo installation with its planners' folders and the demo's charts, the area
// "Demo World" loaded, New Flightplan with the SID ZUE 1A, the en-route chart LSZH - EDDM and
// the ILS 26R, Generate, then Generate Flightplans with all four targets on. The plan is saved,
// the program restarted on the same home (settings written at exit and read at start), the plan
// opened and generated again: the four files land in the same default folders both times,
// and the flight-management file of the generated plan in the home folder's FMS folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>

#include "core/geo/geodesy.h"
#include "core/start/settings_file.h"
#include "flightplan/fms_export.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/plan_generation_context.h"
#include "flightplan/ui/export_page.h"
#include "flightplan/ui/plan_weather_page.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "output/ui/plan_file_wiring.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/demoarea/demo_area.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"
#include "weather/ui/simulator_weather.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Zurich in the demo world's data: field elevation 1416 ft, stored in whole metres (432 m).
constexpr double kZurichElevationFt = 1416;
constexpr double kFeetPerMetre = 3.28084;

// The value of "key=" in the text's lines, without the line end; empty when missing.
std::string LineValue(const std::string& text, const std::string& key) {
    const size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 2;
    return text.substr(from, text.find('\r', from) - from);
}

// "N47* 27.34'" as degrees.
double DegreesOf(const std::string& text) {
    const double degrees = std::stod(text.substr(1, text.find('*') - 1));
    const double minutes = std::stod(text.substr(text.find('*') + 2));
    const double value = degrees + minutes / 60;
    return text[0] == 'S' || text[0] == 'W' ? -value : value;
}

class PlanRoadDemo : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        const fs::path repo = fs::path(VP_TEST_DATA_DIR) / ".." / "..";
        ASSERT_TRUE(demo::WriteDemoInstallation(repo, home.path(), sim.path(), registry, &error))
            << error;
        ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        Start();
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    }
    void TearDown() override {
        Stop();
        ClearProgramEndRequest();
    }
    // The program as it starts: the main window with the plan window, its weather page, the
    // plan file dialog and the plan file writers wired as the program wires them.
    void Start() {
        main = std::make_unique<Main>(home.str());
        window = &InstallFlightPlanWindow(*main);
        ASSERT_TRUE(main->FormLoad());
        weather = std::make_unique<SimulatorWeather>(*main);
        InstallPlanWeatherPage(*window, *main, *weather);
        window->SetPlanFileDialogOpener([this](PlanState& plans) { return FileDialog(plans); });
        InstallExportTargetFiles(*main, *window->Export);
        ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    // The end of a run: the settings written as at exit, the windows closed.
    void Stop() {
        if (!main) return;
        SaveAllSettings(main->State().Core);
        window->hide();
        main.reset();
        weather.reset();
    }
    // Save As stores the plan as "Zurich Munich" in the next slot; Open loads slot 1.
    bool FileDialog(PlanState& plans) {
        return plansteps::AnswerPlanFileDialog(*window, main->State().Store, plans,
                                               "Zurich Munich");
    }
    QTreeWidgetItem* Item(QTreeWidgetItem* parent, const std::string& part) {
        QTreeWidgetItem* item = plansteps::RouteTreeItem(*window, parent, part);
        if (!item) ADD_FAILURE() << "no tree item " << part;
        return item;
    }
    void Select(QTreeWidgetItem* item) { ASSERT_TRUE(plansteps::SelectRouteChart(*window, item)); }
    // Every target checked and the own format named, then "Generate Flightplans".
    void GenerateWithAllTargets() {
        ExportPage& page = *window->Export;
        page.C_OrvenstackSetName->click();
        for (ExportTarget t : {ExportTarget::Fs2000, ExportTarget::Efis98, ExportTarget::ProFlight})
            if (page.Target(t).Value != kTargetOn) page.Target(t).Check->click();
        window->C_GenerateMain->click();
    }
    const PlanState& Plans() { return PlanOf(main->State()); }
    const FlightPlan& Plan() { return Plans().CurrentPlan; }
    // The four files of the plan in their default folders.
    std::vector<fs::path> ExpectedFiles() {
        const ExportTargets& t = Plan().Targets;
        return {home.path() / "FlightPlans" /
                    (window->Export->T_OrvenstackFltPlnFile->text().toStdString() + ".ovp"),
                sim.path() / "Pilots" / t.Fs2000File,
                sim.path() / "EFIS98" / "FlightPlans" / t.EfisFile,
                sim.path() / "ProFlight98" / "ProATC" / t.ProFlightFile};
    }
    fs::path FmsFile() { return home.path() / "FMS" / "F0000000.dbf"; }
    std::array<std::string, 3> FolderBoxes() {
        std::array<std::string, 3> boxes;
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i] = window->Export->Targets[i].Dir->text().toStdString();
        return boxes;
    }
    std::string StoredFolder(const char* key) {
        return IniReadString(SettingsFilePath(main->State().Core), "Path", key, "?");
    }

    // What both generations must show.
    void CheckThePlanAndItsFiles() {
        for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
        const PlanWaypointList& rows = Plans().PlanWaypoints;
        ASSERT_GT(rows.size(), 5u);

        // The take-off row: the threshold of the runway end chosen, at Zurich's elevation
        // (1416 ft, kept in whole metres: 432 m = 1417.3 ft).
        const std::string end = Plans().PlanChart.DepRunways[1].Designator[0];
        const Threshold* from = ThresholdOf(end);
        ASSERT_NE(from, nullptr) << end;
        EXPECT_EQ(rows[0].Ident, "RWY" + end);
        EXPECT_LT(RhumbDistance(rows[0].Lon, rows[0].Lat, from->lon, from->lat), 5);
        EXPECT_NEAR(rows[0].Altitude * kFeetPerMetre, kZurichElevationFt, 2);

        // The approach joins where the en-route chart ends: the last en-route row is MAH at its
        // station (nav.dat 48.263431 N, 11.311925 E), the arrival's first leg starts there and
        // every row after it is arrival or approach, down to the threshold of 26R.
        size_t exit = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].PlanSection == kSectionEnRoute) exit = i;
        ASSERT_GT(exit, 0u);
        ASSERT_LT(exit + 1, rows.size());
        EXPECT_EQ(rows[exit].Ident, "MAH");
        EXPECT_LT(RhumbDistance(rows[exit].Lon, rows[exit].Lat, 11.311925f, 48.263431f), 5);
        const PlanWaypoint& joined = rows[exit + 1];
        EXPECT_NEAR(RhumbDistance(rows[exit].Lon, rows[exit].Lat, joined.Lon, joined.Lat) / 1852,
                    joined.LegNm, 0.1);
        for (size_t i = exit + 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i].PlanSection, kSectionArrival) << i;
        EXPECT_EQ(rows.back().Ident, "RW26R");
        EXPECT_LT(RhumbDistance(rows.back().Lon, rows.back().Lat, 11.821171f, 48.366883f), 5);

        const std::vector<fs::path> files = ExpectedFiles();
        for (const fs::path& f : files) EXPECT_TRUE(fs::exists(f)) << f;

        // The flight-management file: the rows, navaids and airplane just generated.
        const std::vector<uint8_t> fms = FmsExportBytes(Plan().Airplane, rows, Plans().PlanNavaids);
        EXPECT_EQ(testing::ReadText(FmsFile()), std::string(fms.begin(), fms.end()));

        // FS 2000: the departure 150 ft (45.72 m) inside the threshold on the take-off
        // direction, within 0.01' of latitude and of longitude, at the field's elevation.
        const std::string pln = testing::ReadText(files[1]);
        const std::string departure = LineValue(pln, "departure_id");
        ASSERT_EQ(departure.substr(0, 6), "LSZH, ") << departure;
        const size_t lonAt = departure.find(", ", 6) + 2;
        GeoPoint expected;
        RhumbDestination(expected, from->lon, from->lat, 45.72,
                         RhumbCourse(from->lon, from->lat, from->farLon, from->farLat));
        EXPECT_NEAR(DegreesOf(departure.substr(6)) * 60, expected.Lat * 60.0, 0.01) << departure;
        EXPECT_NEAR(DegreesOf(departure.substr(lonAt)) * 60, expected.Lon * 60.0, 0.01)
            << departure;
        EXPECT_EQ(departure.substr(departure.rfind(", ") + 2), "001417.00");
        // ZUE, the SID's end at 9000 ft, written to the foot.
        size_t zue = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Ident == "ZUE") zue = i;
        ASSERT_GT(zue, 0u);
        EXPECT_NEAR(rows[zue].Altitude * kFeetPerMetre, 9000, 0.5);
        const std::string line = LineValue(pln, "waypoint." + std::to_string(zue));
        EXPECT_NE(line.find(", +009000.00,"), std::string::npos) << line;
    }

    // The threshold of a Zurich runway end and the one across the runway (apt.dat).
    struct Threshold {
        const char* end;
        float lat, lon, farLat, farLon;
    };
    static const Threshold* ThresholdOf(const std::string& end) {
        static const Threshold kZurich[] = {
            {"16", 47.475581f, 8.535947f, 47.445436f, 8.556733f},
            {"34", 47.445436f, 8.556733f, 47.475581f, 8.535947f},
            {"14", 47.483081f, 8.534725f, 47.461294f, 8.564456f},
            {"32", 47.461294f, 8.564456f, 47.483081f, 8.534725f},
            {"10", 47.458942f, 8.537475f, 47.456600f, 8.570447f},
            {"28", 47.456600f, 8.570447f, 47.458942f, 8.537475f},
        };
        for (const Threshold& t : kZurich)
            if (end == t.end) return &t;
        return nullptr;
    }
    // The settings of the planners' folders as the program stored them.
    std::vector<std::string> StoredFolders() {
        std::vector<std::string> stored;
        for (const char* key : {"ProFlight", "FS2000Plans", "EFIS98Plans", "ProFlightPlans"})
            stored.push_back(
                IniReadString(SettingsFilePath(main->State().Core), "Path", key, "(none)"));
        return stored;
    }
    std::array<std::string, 3> ProgramFolders() {
        const CoreState& core = main->State().Core;
        return {core.Fs2000Folder, core.EfisFolder, core.ProFlightFolder};
    }

    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    testing::CurrentFolderGuard folderGuard;
    ScopedScriptedMessages messages;
    std::unique_ptr<Main> main;
    std::unique_ptr<SimulatorWeather> weather;
    FAdventure* window = nullptr;
};

TEST_F(PlanRoadDemo, ZurichToMunichWritesItsFourFilesBeforeAndAfterARestart) {
    main->RunMenuItem("MnuFileNewAdv");
    QTreeWidgetItem* lszh = Item(nullptr, "LSZH");
    Select(Item(Item(Item(lszh, "Departures to"), "EDDM"), demo::kDemoEnRouteName));
    Select(Item(Item(Item(nullptr, "LSZH"), "SIDs"), "ZUE 1A"));
    Select(Item(Item(Item(nullptr, "EDDM"), "Approaches"), "26R"));
    EXPECT_EQ(Plan().Route.SlotChart[kSlotEnRoute].Name, demo::kDemoEnRouteName);
    EXPECT_EQ(Plan().Route.SlotChart[kSlotSid].Name, "ZUE 1A");
    EXPECT_EQ(Plan().Route.SlotChart[kSlotApproach].Name, "ILS Rwy 26R");
    window->C_Generate->click();
    GenerateWithAllTargets();
    {
        SCOPED_TRACE("first start");
        CheckThePlanAndItsFiles();
    }
    const std::string fms = testing::ReadText(FmsFile());
    // The folder boxes show the default folders: the simulator's Pilots, EFIS 98's FlightPlans
    // and ProATC in the ProFlight98 folder found beside the simulator.
    const std::array<std::string, 3> boxes = FolderBoxes();
    const fs::path defaults[] = {sim.path() / "Pilots", sim.path() / "EFIS98" / "FlightPlans",
                                 sim.path() / "ProFlight98" / "ProATC"};
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(NativePath(boxes[i]), defaults[i]);
    const std::array<std::string, 3> folders = ProgramFolders();
    window->C_Save->click();
    ASSERT_EQ(main->State().Store.FlightPlanCatalog.UpperBound(), 1);

    // A restart: the settings written at exit are read at start by a new main window.
    Stop();
    for (const fs::path& folder : defaults)
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    fs::remove_all(home.path() / "FlightPlans");
    fs::remove_all(home.path() / "FMS");
    Start();
    const std::vector<std::string> stored = StoredFolders();
    EXPECT_EQ(ProgramFolders(), folders);
    main->RunMenuItem("MnuFileOpenAdv");
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Flightplan: Zurich Munich");
    EXPECT_EQ(FolderBoxes(), boxes);
    window->C_Generate->click();
    GenerateWithAllTargets();
    {
        SCOPED_TRACE("after a restart");
        CheckThePlanAndItsFiles();
    }
    // The saved plan opened again generates the same plan.
    EXPECT_EQ(testing::ReadText(FmsFile()), fms);
    EXPECT_EQ(FolderBoxes(), boxes);
    Stop();
    Start();
    EXPECT_EQ(StoredFolders(), stored);
    EXPECT_EQ(ProgramFolders(), folders);
}

}  // namespace
}  // namespace vp
