// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the hidden Developer menu, reached as the program wires them: BGLStats after a
// real scan from Scenery > Load Area shows the commands the scanned file holds and names a
// clicked one; Show Current Chart dumps the chart of the design window in front, and its
// "Refresh from FlightPlan" the plan the plan window generated.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "charts/ui/chart_dump_window.h"
#include "scenery/ui/scan_statistics_window.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_plan_program.h"
#include "tools/bglbuilder/bgl_builder.h"
#include "tools/bglbuilder/bgl_geometry_code.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/testsupport/guarded_widgets.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// The first line of a text.
std::string FirstLine(const QString& text) {
    return text.left(text.indexOf('\n')).trimmed().toStdString();
}

class DeveloperWindowsRoad : public testing::DemoPlanProgram {
  protected:
    // The chart dump window the menu item showed.
    FDebugDumpChart* ShowCurrentChart() {
        main->RunMenuItem("MnuDevWriteChart");
        QApplication::processEvents();
        for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets())
            if (auto* dump = dynamic_cast<FDebugDumpChart*>(w.data()); dump && dump->isVisible())
                return dump;
        return nullptr;
    }
};

// A scenery file of twelve RUNWAY commands (44) and two POLYGON_RUNWAY_START (42) in an area of
// its own, loaded from the Scenery menu: BGLStats shows 12 and 2 in their cells, 0 where the file
// has no command, and a click on the RUNWAY cell names it.
TEST_F(DeveloperWindowsRoad, BglStatsShowTheCommandsOfTheAreaJustScanned) {
    const fs::path folder = sim.path() / "Scenery" / "Counts";
    fs::create_directories(folder);
    bglbuild::SceneryCodeWriter code;
    bglbuild::RunwayCommandSpec runway;
    runway.Lat = 47.4;
    runway.Lon = 8.5;
    runway.Heading = 90;
    runway.LengthFt = 1000;
    runway.WidthFt = 100;
    for (int i = 0; i < 12; ++i) bglbuild::RunwayClassic(code, runway, 0x44);
    for (int i = 0; i < 2; ++i) bglbuild::RunwayClassic(code, runway, 0x42);
    code.End();
    bglbuild::BandSpec band;
    band.Objects.push_back({6, 2, code.Data(), std::nullopt});
    bglbuild::BglFileBuilder()
        .Bounds(48, 47, 9, 8)
        .SetSection(bglbuild::kObjects, bglbuild::BuildObjectSection({band}))
        .WriteTo(folder / "COUNTS.BGL");
    std::string error;
    ASSERT_GT(demo::AddSceneryArea(home.path(), "Counts", "", folder, {"COUNTS.BGL"}, &error), 0)
        << error;
    // The program reads the catalogue again at its next start.
    wiring.reset();
    main.reset();
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    ASSERT_TRUE(demo::LoadAreaFromTheMenu(*main, "Counts"));

    int windows = 0;
    RunMenuWithWindows("MenuDevBGLStat", [&](QWidget& w) {
        auto* stats = dynamic_cast<Form1*>(&w);
        if (!stats) return w.close(), void();
        ++windows;
        const auto cell = [stats](int opcode) {
            return stats->G_Stat->item(opcode / 16 + 1, opcode % 16 + 1)->text().toStdString();
        };
        EXPECT_EQ(cell(0x44), " 12");
        EXPECT_EQ(cell(0x42), " 2");
        EXPECT_EQ(cell(0x89), " 0");
        EXPECT_EQ(cell(0x14), " 0");
        const QRect r = stats->G_Stat->visualItemRect(stats->G_Stat->item(5, 5));
        QTest::mouseClick(stats->G_Stat->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(stats->T_Cmd->text(), QStringLiteral("RUNWAY[32]: Render Runway"));
        stats->findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_EQ(windows, 1);
}

// The demo en-route chart loaded from File > Open Chart: Show Current Chart dumps it; a plan
// generated LSZH - EDDM: "Refresh from FlightPlan" dumps the plan's chart, "Refresh" the design
// window's again.
TEST_F(DeveloperWindowsRoad, ShowCurrentChartDumpsTheChartInFrontAndThePlan) {
    testing::LoadChartFromTheFileMenu(*main,
                                      {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName});
    FDebugDumpChart* dump = ShowCurrentChart();
    ASSERT_NE(dump, nullptr);
    const std::string enRoute = std::string("Chart '") + demo::kDemoEnRouteName + "', Type 3";
    EXPECT_EQ(FirstLine(dump->Text()->toPlainText()), enRoute);
    EXPECT_TRUE(dump->Text()->toPlainText().contains("\nLegs:"));
    EXPECT_TRUE(dump->Text()->toPlainText().contains("\nWaypoints:"));

    ASSERT_TRUE(NewPlanWithChart());
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(*wiring->PlanWindow, &missing)) << missing;
    QTest::mouseClick(dump->findChild<QPushButton*>("C_RefreshFP"), Qt::LeftButton);
    const std::string planLine = FirstLine(dump->Text()->toPlainText());
    EXPECT_NE(planLine, enRoute);
    EXPECT_EQ(planLine.rfind("Chart '", 0), 0u) << planLine;
    QTest::mouseClick(dump->findChild<QPushButton*>("C_Refresh"), Qt::LeftButton);
    EXPECT_EQ(FirstLine(dump->Text()->toPlainText()), enRoute);
    QTest::mouseClick(dump->findChild<QPushButton*>("C_Exit"), Qt::LeftButton);
}

}  // namespace
}  // namespace vp
