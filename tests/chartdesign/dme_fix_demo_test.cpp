// SPDX-License-Identifier: GPL-3.0-or-later
// A fix on a radial at a DME distance, designed on the demo world through the menus of a real
// main window: the demo scenery gives Munich's VOR its DME, so the SID window's navaid tab
// offers the distance spinner and its "fixed" box for it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "chartdesign/design_grid.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"
#include "demo_design_steps.h"
#include "demo_main_rig.h"
#include "tools/designsteps/design_steps.h"

namespace vp {
namespace {

constexpr int kNavaidsTab = 1;
constexpr double kMetresPerNm = 1852;

// The distance and rhumb course from a navaid to a fix.
struct FromNavaid {
    double nm = 0, course = 0;
};

FromNavaid Measure(const ChartNavaid& n, const ChartWaypoint& fix) {
    return {RhumbDistance(n.Lon, n.Lat, fix.Lon, fix.Lat) / kMetresPerNm,
            RhumbCourse(n.Lon, n.Lat, fix.Lon, fix.Lat)};
}

TEST(DemoDmeFix, MunichSidFixOnTheRadialOfMunAtADmeDistance) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    TerminalDesignWindow* w =
        demosteps::NewTerminalChart(rig, "MnuFileNewSID", kChartSid, "CB_ApDept", "EDDM");
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<QTableWidget*>("G_Fix");

    // A fix after the airport's row: the row clicked, Insert pressed.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(0, 1)).center());
    auto* insert = w->findChild<QPushButton*>("CB_Ins");
    ASSERT_TRUE(insert->isEnabled());
    QTest::mouseClick(insert, Qt::LeftButton);
    ASSERT_EQ(w->Controls().Grid.Rows(), 3);  // the header, the airport and the new fix
    ASSERT_EQ(w->Controls().Grid.Row, 2);

    // The navaid tab lists Munich's VOR with its DME; the pilot takes it for the fix.
    QTabBar* tabs = w->findChild<QTabWidget*>("TAB_Main")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kNavaidsTab).center());
    auto* ref = w->findChild<QComboBox*>("CB_Ref(0)");
    const int mun = ref->findText("MUN ", Qt::MatchStartsWith);
    ASSERT_GE(mun, 0);
    EXPECT_EQ(ref->itemText(mun).toStdString(), "MUN VOR/DME Munchen vor-dme");
    ASSERT_TRUE(demosteps::PickEntry(ref, ref->itemText(mun), true));
    const int32_t navaid = designsteps::ChartNavaidByIdent(w->ChartOf(), "MUN");
    ASSERT_GT(navaid, 0);
    const ChartNavaid aid = w->ChartOf().Navaids[static_cast<size_t>(navaid)];
    EXPECT_NE(aid.HasDme, 0);

    auto* distFine = w->findChild<QWidget*>("SP_Dist(0)");
    auto* distCoarse = w->findChild<QWidget*>("SP_Dist(10)");
    auto* radialFixed = w->findChild<QCheckBox*>("CHK_Hdg(0)");
    auto* distFixed = w->findChild<QCheckBox*>("CHK_Dist(0)");
    EXPECT_TRUE(distFine->isEnabled());
    ASSERT_TRUE(distCoarse->isEnabled());
    ASSERT_TRUE(radialFixed->isEnabled());
    ASSERT_TRUE(distFixed->isEnabled());

    // The radial fixed, the distance stepped out 3 NM on it, then fixed too.
    QTest::mouseClick(radialFixed, Qt::LeftButton, {}, QPoint(4, radialFixed->height() / 2));
    ASSERT_TRUE(radialFixed->isChecked());
    const FromNavaid start = Measure(aid, designsteps::FixOfRow(*w, 2));
    const double expected = std::round(start.nm * 10) / 10 + 3;
    auto* up = distCoarse->findChild<QToolButton*>("up");
    for (int i = 0; i < 3; ++i) QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(distFixed, Qt::LeftButton, {}, QPoint(4, distFixed->height() / 2));
    EXPECT_TRUE(distFixed->isChecked());

    const FromNavaid end = Measure(aid, designsteps::FixOfRow(*w, 2));
    EXPECT_NEAR(end.nm, expected, 0.02);
    EXPECT_NEAR(end.course, start.course, 0.5);
    const Chart& chart = w->ChartOf();
    const ChartSegment& s = PoolAt(chart.Segments, SegmentOfRow(chart, w->RowIndex(), 2));
    EXPECT_EQ(s.Navaid[0], navaid);
    EXPECT_NE(s.RadialLocked[0], 0);
    EXPECT_NE(s.DistLocked[0], 0);
    // The tab's distance label reads the distance the fix stands at.
    const std::string shown = w->findChild<QLabel*>("L_Dist(0)")->text().toStdString();
    EXPECT_NE(shown.find(std::to_string(static_cast<int>(expected))), std::string::npos) << shown;
    demosteps::CloseWithoutSaving(rig, w);
}

}  // namespace
}  // namespace vp
