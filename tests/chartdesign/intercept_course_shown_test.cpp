// SPDX-License-Identifier: GPL-3.0-or-later
// The course an intercept segment shows when its course never crosses the line through its
// to-fix: a departure at Zurich on the demo world, its runway leg added through Add > OK, the
// leg's second row made an intercept with the mouse (Fly Over ticked or not). The fixes and
// the runway's navaid lie in line, so the aircraft flies straight on: the grid's Hdg and the
// Crs box keep that course, as the path on the map does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "chartdesign/ui/terminal_design_window.h"
#include "charts/chart_geometry.h"
#include "core/geo/geodesy.h"
#include "demo_design_steps.h"
#include "demo_main_rig.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

// New SID Chart at Zurich, then Add > OK: the runway leg "1A RWY10" shown, all with the mouse.
struct ZurichRunwayLeg {
    DemoMainRig rig;
    TerminalDesignWindow* w = nullptr;
    QTableWidget* grid = nullptr;

    bool Open(std::string* error) {
        if (!rig.Start(error)) return false;
        w = demosteps::NewTerminalChart(rig, "MnuFileNewSID", kChartSid, "CB_ApDept", "LSZH");
        if (!w) {
            *error = "no SID chart at LSZH";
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
};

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
