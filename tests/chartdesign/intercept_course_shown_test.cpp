// SPDX-License-Identifier: GPL-3.0-or-later
// The course an intercept segment shows when it is set up to fly straight on: a departure at
// Zurich on the demo world, its runway leg added through Add > OK, the leg's second row made an
// intercept with the mouse (Fly Over ticked or not). With the fixes and the runway's navaid in
// line the course never crosses the line through the to-fix; with the fix moved off that line,
// or a STAR's row intercepting a VOR beside it, the course crosses that line at the to-fix
// itself. Either way the aircraft flies straight on: the grid's Hdg and the Crs box keep that
// course, as the path on the map does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "chartdesign/ui/terminal_design_window.h"
#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "charts/chart_renderer.h"
#include "core/geo/geodesy.h"
#include "demo_design_steps.h"
#include "demo_main_rig.h"
#include "tests/charts/chart_draw_rig.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

// New SID Chart at Zurich, then Add > OK: the runway leg "1A RWY10" shown, all with the mouse
// (or New STAR Chart and its first transition "TR1 1A").
struct ZurichRunwayLeg {
    DemoMainRig rig;
    TerminalDesignWindow* w = nullptr;
    QTableWidget* grid = nullptr;

    bool Open(std::string* error, int kind = kChartSid) {
        if (!rig.Start(error)) return false;
        const bool sid = kind == kChartSid;
        w = demosteps::NewTerminalChart(rig, sid ? "MnuFileNewSID" : "MnuFileNewSTAR", kind,
                                        sid ? "CB_ApDept" : "CB_ApDest", "LSZH");
        if (!w) {
            *error = "no terminal chart at LSZH";
            return false;
        }
        testing::ModalWindowScript legDialog;
        legDialog.onWindow = [](QWidget& d) {
            if (auto* ok = d.findChild<QPushButton*>("CB_OK"))
                QTest::mouseClick(ok, Qt::LeftButton);
        };
        legDialog.Start();
        QTest::mouseClick(w->findChild<QPushButton*>("CB_NewLeg"), Qt::LeftButton);
        legDialog.Stop();
        grid = w->findChild<QTableWidget*>("G_Fix");
        if (w->ChartOf().Legs.UpperBound() < 2 || grid->rowCount() < 2) {
            *error = "Add > OK added no leg with two rows";
            return false;
        }
        return true;
    }
    void ClickRow(int32_t row) {
        grid->scrollToItem(grid->item(row - 1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row - 1, 1)).center());
    }
    // A click on a check box or an option: on its box or round button, at the text's start.
    bool ClickChoice(const char* name) {
        auto* b = w->findChild<QAbstractButton*>(name);
        if (!b) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
        return true;
    }
    std::string Hdg(int32_t row) const { return grid->item(row - 1, 1)->text().toStdString(); }
    std::string Crs() const { return w->findChild<QLabel*>("L_Hdg")->text().toStdString(); }

    // A click on a tab of the fix tabs ("&Waypoint" 0, "&Navaids" 1).
    void ClickTab(int index) {
        QTabBar* bar = w->findChild<QTabWidget*>("TAB_Main")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Clicks on the up arrow of a spin button.
    bool SpinUp(const char* name, int times) {
        auto* spin = w->findChild<QWidget*>(name);
        auto* up = spin ? spin->findChild<QWidget*>("up") : nullptr;
        if (!up || !up->isEnabled()) return false;
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(up, Qt::LeftButton, {}, up->rect().center());
        return true;
    }
    // A navaid slot's list moved to the entry that holds part with the arrow keys.
    bool ChooseSlotNavaid(const char* combo, const char* part) {
        auto* box = w->findChild<QComboBox*>(combo);
        const int target = box ? box->findText(part, Qt::MatchContains) : -1;
        if (target < 0) return false;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < target; ++i) QTest::keyClick(box, Qt::Key_Down);
        return box->currentIndex() == target;
    }
    int32_t Segment(int32_t row) const { return SegmentOfRow(w->ChartOf(), w->RowIndex(), row); }
};

// The path the map draws for a segment, as straight lines (other figures counted apart).
struct DrawnPath {
    std::vector<RecordedFigure> lines;
    size_t others = 0;
    bool red = false;
};
DrawnPath DrawnPathOf(const Chart& chart, int32_t segment, int32_t row, const GridRowList& rows,
                      const ChartEnv& env) {
    ChartDrawRig rig;
    rig.env = env;
    const ChartWaypoint& to = chart.Waypoints[PoolAt(chart.Segments, segment).ToFix];
    rig.CentreView(to.Lon, to.Lat, 0.5, 256);
    ChartDrawView v = rig.View();
    const LegPosition& at = rows[static_cast<size_t>(row)];
    DrawSegment(v, chart, segment, at.Leg, at.Position);
    DrawnPath path;
    for (const RecordedFigure& f : rig.canvas.Figures()) {
        if (f.fore == kChartRedLine) path.red = true;
        if (f.op == CanvasOp::Line)
            path.lines.push_back(f);
        else if (f.op != CanvasOp::Print)
            ++path.others;
    }
    return path;
}

// The rows of a new leg with its fixes and its runway navaid in line: the intercept course
// set up to fly straight on is parallel to the line through the to-fix, and however the type
// is reached the course shown is the one flown.
TEST(InterceptCourseShown, InLineTheGridAndTheCrsBoxKeepTheCourseFlown) {
    struct Case {
        const char* name;
        std::vector<const char*> clicks;  // check box or option, in order
        int32_t type;
    };
    const Case cases[] = {
        {"Fly Over, then Intercept Crs",
         {"CHK_FlyOverWP1", "O_LineType(2)"},
         kSegmentInterceptFlyOver},
        {"Intercept Crs", {"O_LineType(2)"}, kSegmentIntercept},
        {"Intercept Crs, then Fly Over",
         {"O_LineType(2)", "CHK_FlyOverWP1"},
         kSegmentInterceptFlyOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZurichRunwayLeg t;
        std::string error;
        ASSERT_TRUE(t.Open(&error)) << error;
        t.ClickRow(2);
        const std::string hdg = t.Hdg(2), next = t.Hdg(3);
        ASSERT_EQ(hdg, "094°");
        ASSERT_EQ(t.Crs(), "094");
        for (const char* name : c.clicks) ASSERT_TRUE(t.ClickChoice(name)) << name;
        const int32_t segment = SegmentOfRow(t.w->ChartOf(), t.w->RowIndex(), 2);
        const ChartSegment& s = t.w->ChartOf().Segments[static_cast<size_t>(segment)];
        ASSERT_EQ(s.SegmentType, c.type);
        EXPECT_EQ(t.Hdg(2), hdg);
        EXPECT_EQ(t.Crs(), "094");
        EXPECT_EQ(t.Hdg(3), next);
        // The engine's own courses: straight on, in and out.
        const SegmentCourses k = GetSegmentCourses(t.w->ChartOf(), segment, t.w->Env());
        EXPECT_NEAR(NegateAngle180(k.Outbound - k.Inbound), 0, 0.5);
        // Shown again after another row was chosen.
        t.ClickRow(3);
        t.ClickRow(2);
        EXPECT_EQ(t.Crs(), "094");
        EXPECT_EQ(t.Hdg(2), hdg);
        EXPECT_EQ(t.w->findChild<QAbstractButton*>("CHK_FlyOverWP1")->isChecked(),
                  c.type == kSegmentInterceptFlyOver);
        demosteps::CloseWithoutSaving(t.rig, t.w);
    }
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// A row not in line with its navaid, made an intercept: the course set up to fly straight on
// crosses the line through the to-fix at the fix itself. The course shown at the fix (the
// grid's Hdg, the Crs box, the next row's course over its fix) is the one flown, and the path
// drawn is the straight line that flies it.
TEST(InterceptCourseShown, OffTheLineTheGridTheCrsBoxAndThePathKeepTheCourseFlown) {
    struct Case {
        const char* name;
        int kind;
        const char* hdg;  // the grid's Hdg of row 2 before and after, and the Crs box's course
        std::vector<const char*> clicks;
    };
    const Case cases[] = {
        {"SID, the fix moved six degrees round the runway", kChartSid, "102", {"O_LineType(2)"}},
        {"SID, the fix moved, Fly Over then Intercept Crs",
         kChartSid,
         "102",
         {"CHK_FlyOverWP1", "O_LineType(2)"}},
        {"STAR transition, KLO in its first slot", kChartStar, "003", {"O_LineType(2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZurichRunwayLeg t;
        std::string error;
        ASSERT_TRUE(t.Open(&error, c.kind)) << error;
        t.ClickRow(2);
        t.ClickTab(1);
        if (c.kind == kChartSid)
            ASSERT_TRUE(t.SpinUp("SP_Hdg(0)", 6));  // the runway's radial, six degrees up
        else
            ASSERT_TRUE(t.ChooseSlotNavaid("CB_Ref(0)", "KLO"));
        t.ClickTab(0);
        const std::string hdg = std::string(c.hdg) + "°";
        ASSERT_EQ(t.Hdg(2), hdg);
        ASSERT_EQ(t.Crs(), c.hdg);
        for (const char* name : c.clicks) ASSERT_TRUE(t.ClickChoice(name)) << name;
        const Chart& chart = t.w->ChartOf();
        const int32_t segment = t.Segment(2);
        const ChartSegment& s = chart.Segments[static_cast<size_t>(segment)];
        ASSERT_TRUE(s.SegmentType == kSegmentIntercept || s.SegmentType == kSegmentInterceptFlyOver)
            << s.SegmentType;
        EXPECT_EQ(t.Hdg(2), hdg);
        EXPECT_EQ(t.Crs(), c.hdg);
        const SegmentCourses k = GetSegmentCourses(chart, segment, t.w->Env());
        EXPECT_EQ(k.Outbound, k.Inbound);

        // The path drawn: one straight line from the from-fix to the to-fix, flown at the
        // course shown.
        const DrawnPath path = DrawnPathOf(chart, segment, 2, t.w->RowIndex(), t.w->Env());
        EXPECT_FALSE(path.red);
        EXPECT_EQ(path.others, 0u);
        ASSERT_EQ(path.lines.size(), 1u);
        const ChartWaypoint& from = chart.Waypoints[s.FromFix];
        const ChartWaypoint& to = chart.Waypoints[s.ToFix];
        const RecordedFigure& line = path.lines[0];
        EXPECT_NEAR(line.x1, from.Lon, 1e-5);
        EXPECT_NEAR(line.y1, from.Lat, 1e-5);
        EXPECT_NEAR(line.x2, to.Lon, 1e-5);
        EXPECT_NEAR(line.y2, to.Lat, 1e-5);
        const double drawn =
            std::atan2((line.x2 - line.x1) * std::cos(to.Lat * kDegToRadExact), line.y2 - line.y1) /
            kDegToRadExact;
        const double shownTrue = std::stod(c.hdg) - k.Variation;
        EXPECT_NEAR(NegateAngle180(static_cast<float>(drawn - shownTrue)), 0, 0.6);

        // Shown again after another row was chosen.
        t.ClickRow(1);
        t.ClickRow(2);
        EXPECT_EQ(t.Hdg(2), hdg);
        EXPECT_EQ(t.Crs(), c.hdg);
        demosteps::CloseWithoutSaving(t.rig, t.w);
    }
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// New Approach Chart at Zurich, runway 16: the final approach's fixes lie on the localizer of
// IZH. Its second row made a DME arc around IZH has no arc to fly: the grid's Hdg and the Crs
// box show the radial flown in to the fix.
TEST(ArcCourseShown, BothEndsOnOneRadialShowTheRadialFlown) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    ApproachDesignWindow* w = demosteps::NewApproach(rig, "LSZH", "16");
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<QTableWidget*>("G_Fix");
    ASSERT_GE(grid->rowCount(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(1, 1)).center());
    const std::string hdg = grid->item(1, 1)->text().toStdString();
    ASSERT_EQ(hdg, "153°");
    auto* arc = w->findChild<QAbstractButton*>("O_LineType(3)");
    ASSERT_NE(arc, nullptr);
    QTest::mouseClick(arc, Qt::LeftButton, {}, QPoint(5, arc->height() / 2));
    const Chart& chart = w->ChartOf();
    const int32_t segment = SegmentOfRow(chart, w->RowIndex(), 2);
    ASSERT_EQ(chart.Segments[static_cast<size_t>(segment)].SegmentType, kSegmentDmeArc);
    EXPECT_NE(w->findChild<QLabel*>("L_SegTypNav")->text().indexOf("IZH"), -1);
    EXPECT_EQ(grid->item(1, 1)->text().toStdString(), hdg);
    EXPECT_EQ(w->findChild<QLabel*>("L_Hdg")->text().toStdString(), "153");
    demosteps::CloseWithoutSaving(rig, w);
}

}  // namespace
}  // namespace vp
