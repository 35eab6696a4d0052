// SPDX-License-Identifier: GPL-3.0-or-later
// Generate from the plan window, as a pilot does on the demo chart: the plan's rows fill the
// grid of the FP page, the plan goes into the simulator's plan folder and the flight-management
// file is written; the own-format and ProFlight files hold the plan's rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "flightplan/fms_export.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/export_page.h"
#include "platform/paths.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/plan_file_lines.h"
#include "tools/plansteps/plan_steps.h"

namespace vp {
namespace {

class PlanGenerationRoad : public testing::DemoPlanProgram {};

using testing::PlanFileLines;

std::set<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.insert(e.path());
    return files;
}

TEST_F(PlanGenerationRoad, TheGeneratedPlanFillsTheGridAndIsWrittenForTheSimulator) {
    const auto simBefore = FilesUnder(sim.path());
    FAdventure& plan = NewPlan();
    // The Export page's simulator target ticked, as a pilot does who flies the plan.
    QCheckBox* simulator = plan.Export->Target(ExportTarget::Fs2000).Check;
    ASSERT_TRUE(simulator->isEnabled());
    simulator->click();
    ASSERT_TRUE(simulator->isChecked());
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;

    EXPECT_GT(plan.G_FP->rowCount(), 3);
    std::vector<std::filesystem::path> written;
    for (const auto& file : FilesUnder(sim.path()))
        if (!simBefore.count(file)) written.push_back(file);
    EXPECT_FALSE(written.empty()) << "no plan written for the simulator";
    bool fms = false;
    for (const auto& file : FilesUnder(home.path()))
        fms = fms || file.filename().string().rfind(kFmsExportName, 0) == 0;
    EXPECT_TRUE(fms) << "no flight-management file";
}

std::string Padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string Frequency(float mhz) {
    char text[16];
    std::snprintf(text, sizeof text, "%06.2f", mhz);
    return text;
}

TEST_F(PlanGenerationRoad, TheOwnFormatAndProFlightFilesHoldThePlansRows) {
    // The airports from the demo chart, and the own format's name made from them.
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& plan = *wiring->PlanWindow;
    ExportPage& page = *plan.Export;
    page.C_OrvenstackSetName->click();
    const std::string ownName = page.Boxes().OwnFileName;
    ASSERT_FALSE(ownName.empty());
    QCheckBox* proFlight = page.Target(ExportTarget::ProFlight).Check;
    ASSERT_TRUE(proFlight->isEnabled());
    if (!proFlight->isChecked()) proFlight->click();
    ASSERT_TRUE(proFlight->isChecked());
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
    const PlanState& plans = PlanOf(main->State());
    const PlanWaypointList& rows = plans.PlanWaypoints;
    ASSERT_GT(rows.size(), 3u);

    // The own format: the airports, then every row by name, ident and position.
    const std::vector<std::string> own =
        PlanFileLines(home.path() / "FlightPlans" / (ownName + ".ovp"));
    ASSERT_GT(own.size(), rows.size());
    const FlightPlan& flown = plans.CurrentPlan;
    EXPECT_EQ(own[2].rfind("From: " + flown.Route.Departure.Name, 0), 0u) << own[2];
    EXPECT_NE(own[2].find("(" + flown.Route.Departure.Icao + ")"), std::string::npos) << own[2];
    EXPECT_NE(own[3].find("(" + flown.Route.Destination.Icao + ")"), std::string::npos) << own[3];
    const auto waypoints = std::find(own.begin(), own.end(), ";Waypoints");
    ASSERT_NE(waypoints, own.end());
    ASSERT_GT(own.end() - waypoints, static_cast<long>(rows.size()) + 2);
    EXPECT_EQ(*(waypoints + 1), std::to_string(rows.size() - 1));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& line = *(waypoints + 3 + static_cast<long>(i));
        EXPECT_EQ(line.substr(0, 34), Padded(rows[i].Name, 25) + Padded(rows[i].Ident, 9));
        ASSERT_GE(line.size(), 55u);
        EXPECT_NEAR(std::stod(line.substr(34, 10)), rows[i].Lat, 1e-5) << line;
        EXPECT_NEAR(std::stod(line.substr(44, 11)), rows[i].Lon, 1e-5) << line;
    }
    EXPECT_EQ(*(waypoints + 3 + static_cast<long>(rows.size()) + 1), ";End of FlightPlan");

    // ProFlight: the departure, then the rows up to the final approach, each with its ident and
    // its NAV1 frequency, in the plan's order.
    const std::filesystem::path proFlightFile =
        NativePath(JoinProgramPath(page.Boxes().ProFlightFolder, flown.Targets.ProFlightFile));
    const std::vector<std::string> pfp = PlanFileLines(proFlightFile);
    ASSERT_GT(pfp.size(), 12u) << proFlightFile;
    EXPECT_EQ(pfp[2], flown.Targets.ProFlightIfr ? "IFR" : "VFR");
    EXPECT_EQ(pfp[9], plans.PlanChart.DepAirport.Icao);
    size_t beforeFinal = 0;
    for (size_t i = 1; i < rows.size() && beforeFinal == 0; ++i)
        if (rows[i].AltitudeKind == 11) beforeFinal = i - 1;
    ASSERT_GT(beforeFinal, 1u);
    auto at = std::find(pfp.begin(), pfp.end(), std::to_string(beforeFinal + 1));
    ASSERT_NE(at, pfp.end());
    for (size_t i = 1; i <= beforeFinal; ++i) {
        SCOPED_TRACE(rows[i].Ident);
        const size_t nav = static_cast<size_t>(std::abs(rows[i].Nav1));
        const std::string frequency = rows[i].Nav1 == 0 || nav >= plans.PlanNavaids.size()
                                          ? "000.00"
                                          : Frequency(plans.PlanNavaids[nav].Freq);
        at = std::find_if(at, pfp.end(), [&](const std::string& line) {
            return line.rfind(rows[i].Ident + "," + frequency + ",", 0) == 0;
        });
        ASSERT_NE(at, pfp.end());
    }
}

}  // namespace
}  // namespace vp
