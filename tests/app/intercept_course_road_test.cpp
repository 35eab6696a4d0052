// SPDX-License-Identifier: GPL-3.0-or-later
// A leg the pilot designs as a new intercept that flies straight on, through the whole program
// on the demo world: a SID at Zurich whose second fix is moved off the runway line with the
// radial's spin button, then made an intercept, and a STAR transition whose second row
// intercepts Kloten's VOR. The course at the fix is the one flown, in the design window's grid
// and Crs box, after Save and File > Open Chart, in the generated plan's row and in the
// printed plan. A fly-over intercept turned off that course arrives on the line it intercepts:
// the course at the fix is the one the map draws into it. Then every control of such a row
// changed in turn in the SID's and the STAR's window: the grid's rows and the Crs box are at
// once what a fresh computation of the whole chart gives. The general options' variation of VORs
// switched with such a window open shows every row anew, a row further on with a radial fixed
// among them, as the window opened afresh shows the chart; every window still waiting for its
// airport designs with the new setting.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chartdesign/enroute_default.h"
#include "chartdesign/ui/design_windows.h"
#include "charts/chart_pools.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "core/text/text_formats.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/route_choices.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/map/map_view.h"
#include "platform/ui/stored_text.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/design_tab_click.h"
#include "tests/app/munich_design_charts.h"
#include "tests/app/printed_plan_waypoints.h"
#include "tests/app/vor_variation_option.h"
#include "tools/chartscenes/drawn_path.h"
#include "tools/designsteps/leg_as_flown.h"
#include "tools/testsupport/list_keys.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

constexpr const char* kSidName = "Icpt Road";
constexpr const char* kStarName = "Icpt Star";
constexpr const char* kFlyOverSidName = "Icpt Fly Over";
constexpr const char* kVariationSidName = "Icpt Variation";

class InterceptCourseRoad : public testing::DemoPlanProgram {
  protected:
    void TearDown() override {
        if (design) {
            messages.QueueAnswer(MsgAnswer::No);
            design->CB_Exit_Click();
        }
        DemoPlanProgram::TearDown();
    }

    // File > New SID (or STAR) Chart at Zurich and Add > OK: the runway leg "1A RWY10" (the
    // transition "TR1 1A"), its second row clicked.
    void NewLegAtZurich(int kind) {
        ASSERT_GT(demo::CentreMapOnAirport(*main, "LSZH"), 0);
        main->RunMenuItem(kind == kChartSid ? "MnuFileNewSID" : "MnuFileNewSTAR");
        ASSERT_NO_FATAL_FAILURE(AddTheRunwayLeg(kind));
    }
    // The new chart's window: Zurich chosen as its airport, Add > OK, the second row clicked.
    void AddTheRunwayLeg(int kind) {
        design = wiring->Designs->Window(kind);
        ASSERT_NE(design, nullptr);
        ASSERT_TRUE(
            testing::ChooseInList(*design, kind == kChartSid ? "CB_ApDept" : "CB_ApDest", "LSZH"));
        testing::ModalWindowScript legDialog;
        legDialog.onWindow = [](QWidget& d) {
            if (auto* ok = d.findChild<QPushButton*>("CB_OK"))
                QTest::mouseClick(ok, Qt::LeftButton);
        };
        legDialog.Start();
        QTest::mouseClick(design->findChild<QPushButton*>("CB_NewLeg"), Qt::LeftButton);
        legDialog.Stop();
        grid = design->findChild<QTableWidget*>("G_Fix");
        ASSERT_NE(grid, nullptr);
        ASSERT_GE(grid->rowCount(), 2);
        ClickRow(2);
    }
    void ClickRow(int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    void ClickTab(int index) { testing::ClickDesignTab(*design, index); }
    void Click(const char* name) {
        auto* w = design->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QApplication::processEvents();
    }
    // The Navaids tab: the SID's fix moved six degrees round the runway with the radial's spin
    // button, or KLO chosen with the keys in the STAR's first slot; then Intercept Crs.
    void MakeTheRowAnIntercept(int kind) {
        ClickTab(1);
        if (kind == kChartSid) {
            auto* up = design->findChild<QWidget*>("SP_Hdg(0)")->findChild<QWidget*>("up");
            ASSERT_NE(up, nullptr);
            ASSERT_TRUE(up->isEnabled());
            for (int i = 0; i < 6; ++i)
                QTest::mouseClick(up, Qt::LeftButton, {}, up->rect().center());
        } else {
            ASSERT_NO_FATAL_FAILURE(ChooseNavaid(0, "KLO"));
        }
        ClickTab(0);
        Click("O_LineType(2)");
        const ChartSegment& s = PoolAt(design->ChartOf().Segments,
                                       SegmentOfRow(design->ChartOf(), design->RowIndex(), 2));
        ASSERT_EQ(s.SegmentType, kSegmentIntercept);
    }
    // A line of a list chosen with the keys.
    static void ChooseLine(QComboBox* list, int line) {
        ASSERT_TRUE(testing::ChooseLineByKeys(list, line)) << line;
    }
    // A navaid chosen in a slot of the Navaids tab (none: the list's first line).
    void ChooseNavaid(int slotIndex, const char* ident) {
        auto* slot = design->findChild<QComboBox*>(QString("CB_Ref(%1)").arg(slotIndex));
        ASSERT_NE(slot, nullptr);
        int item = ident ? -1 : 0;
        for (int i = 0; ident && i < slot->count() && item < 0; ++i)
            if (slot->itemText(i).split(' ').contains(ident)) item = i;
        ASSERT_GE(item, 0) << ident;
        ASSERT_NO_FATAL_FAILURE(ChooseLine(slot, item));
    }
    // The courses the map draws out of the row's from-fix and into its fix, magnetic with the
    // variation at the fix and whole degrees as the window shows courses.
    struct Drawn {
        std::string in, out;
    };
    Drawn DrawnCourses(int row) {
        const Chart& chart = design->ChartOf();
        const int32_t segment = SegmentOfRow(chart, design->RowIndex(), row);
        const DrawnPath drawn = DrawnSegmentPath(chart, segment, design->Env());
        EXPECT_FALSE(drawn.Red);
        const ChartWaypoint& fix = PoolAt(chart.Waypoints, PoolAt(chart.Segments, segment).ToFix);
        const double variation = design->Env().GridVariation(fix.Lon, fix.Lat);
        const auto text = [variation](double trueCourse) {
            const long whole = std::lround(std::fmod(trueCourse + variation + 360, 360.0)) % 360;
            char digits[8];
            std::snprintf(digits, sizeof digits, "%03ld", whole);
            return std::string(digits);
        };
        return {text(DrawnFirstBearing(drawn)), text(DrawnLastBearing(drawn))};
    }
    std::string Hdg(int row) const { return grid->item(row - 1, 1)->text().toStdString(); }
    std::string Cell(int row, int column) const {
        return ToCp1252(grid->item(row - 1, column)->text());
    }
    // A control of the window used as a pilot does: a check box or option clicked, or the arrow
    // ("up" or "down") of a spin button clicked `times` times.
    void UseControl(const char* name, const char* arrow, int times, const char* item) {
        auto* control = design->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            const int at = list->findText(item, Qt::MatchContains);
            ASSERT_GT(at, 0) << item;
            ASSERT_NO_FATAL_FAILURE(ChooseLine(list, at));
            return;
        }
        if (!arrow) {
            ASSERT_TRUE(control->isEnabled()) << name;
            ASSERT_NO_FATAL_FAILURE(Click(name));
            return;
        }
        auto* button = control->findChild<QWidget*>(arrow);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }
    // Every grid row, and the Crs box for the current row, against the chart flown afresh.
    void ExpectTheLegsAsFlown(int currentRow) {
        using namespace designsteps;
        for (int r = 1; r <= grid->rowCount(); ++r)
            EXPECT_EQ(ShownDiffersFromFlown(GridCellsShown(Cell(r, 1), Cell(r, 2)),
                                            RowFlownAfresh(*design, r), false, true, false),
                      "")
                << "row " << r << " " << Cell(r, 0) << ": " << Cell(r, 1) << " " << Cell(r, 2);
        EXPECT_EQ(ShownDiffersFromFlown(CourseBoxShown(ToCp1252(CrsText())),
                                        RowFlownAfresh(*design, currentRow), false, false, true),
                  "")
            << "Crs " << Crs();
    }
    std::string Crs() const { return design->findChild<QLabel*>("L_Hdg")->text().toStdString(); }
    QString CrsText() const { return design->findChild<QLabel*>("L_Hdg")->text(); }

    // File > Save, the name typed into "Save Chart as"; the window closed; File > Open Chart of
    // it, the leg chosen in the window's list and its second row clicked.
    void SaveCloseAndReopen(int kind, const char* name, const char* kindItem, const char* leg) {
        // A chart stored before is saved under its name without asking.
        const bool asks = design->ChartOf().Header.Name != name;
        bool saved = false;
        QTimer::singleShot(0, [&saved, name] {
            auto* dialog = dynamic_cast<FileChart*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->T_ChartName->selectAll();
            QTest::keyClicks(dialog->T_ChartName, name);
            QTest::mouseClick(dialog->C_Save, Qt::LeftButton);
            saved = true;
        });
        main->RunMenuItem("MnuFileSave");
        ASSERT_EQ(saved, asks);
        design->CB_Exit_Click();  // saved: no question
        ASSERT_FALSE(design->isVisible());
        testing::LoadChartFromTheFileMenu(*main, {"LSZH", kindItem, name});
        design = wiring->Designs->Window(kind);
        ASSERT_TRUE(design->isVisible());
        ASSERT_EQ(design->ChartOf().Header.Name, name);
        grid = design->findChild<QTableWidget*>("G_Fix");
        ASSERT_TRUE(testing::ChooseInList(*design, "CB_App", leg));
        ClickRow(2);
    }

    // Navaid slot 0 of the row's segment with its radial fixed (the Navaids tab's check box).
    void FixTheRadial(int row, const char* ident) {
        ClickRow(row);
        ClickTab(1);
        ASSERT_NO_FATAL_FAILURE(ChooseNavaid(0, ident));
        Click("CHK_Hdg(0)");
        ClickTab(0);
        const Chart& chart = design->ChartOf();
        ASSERT_NE(
            PoolAt(chart.Segments, SegmentOfRow(chart, design->RowIndex(), row)).RadialLocked[0],
            0);
    }
    // The radial of the row's fix from the navaid in its first slot, with the variation the
    // setting names: the VOR's own when it is set, else the grid's at the fix; three digits, the
    // degree sign and the navaid, as the grid's last column shows a fixed radial.
    std::string FixedRadial(int row) const {
        return FixedRadial(row, main->Core().Settings.Various.UseVORMagVar != 0);
    }
    std::string FixedRadial(int row, bool own) const {
        const Chart& chart = design->ChartOf();
        const ChartSegment& s =
            PoolAt(chart.Segments, SegmentOfRow(chart, design->RowIndex(), row));
        const ChartNavaid& n = PoolAt(chart.Navaids, s.Navaid[0]);
        const ChartWaypoint& fix = PoolAt(chart.Waypoints, s.ToFix);
        const float variation =
            own ? n.MagVar : MagVarAt(main->State().MagVar, fix.Lon, fix.Lat, kNoMagVar);
        const double radial =
            std::fmod(RhumbCourse(n.Lon, n.Lat, fix.Lon, fix.Lat) + variation + 720, 360.0);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03ld", std::lround(radial));
        return std::string(digits) + kDegreeSign + " " + n.Ident;
    }
    // The radial an intercept row's fix lies on from the row's reference navaid, with the
    // variation the setting names, rounded to the nearest degree: three digits, as the
    // Waypoint tab shows it.
    std::string InterceptRadial(int row) const {
        const Chart& chart = design->ChartOf();
        const ChartSegment& s =
            PoolAt(chart.Segments, SegmentOfRow(chart, design->RowIndex(), row));
        const ChartNavaid& n = PoolAt(chart.Navaids, s.RefNavaid);
        const ChartWaypoint& fix = PoolAt(chart.Waypoints, s.ToFix);
        const float variation = main->Core().Settings.Various.UseVORMagVar != 0
                                    ? n.MagVar
                                    : MagVarAt(main->State().MagVar, fix.Lon, fix.Lat, kNoMagVar);
        const double radial =
            std::fmod(RhumbCourse(n.Lon, n.Lat, fix.Lon, fix.Lat) + variation + 720, 360.0);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03ld", std::lround(radial) % 360);
        return digits;
    }
    // What the window shows of its leg: every cell of the grid, the Crs box and the intercept
    // radial.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (int r = 1; r <= grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                texts.push_back("row " + std::to_string(r) + ": " + Cell(r, c));
        texts.push_back("Crs " + Crs());
        texts.push_back("Icpt radial " +
                        design->findChild<QLabel*>("L_IcptRad")->text().toStdString());
        return texts;
    }

    // New Flightplan LSZH - EDDM from runway 10, the SID left to the controller with only the
    // stored one, Generate: the plan's row of the SID's second fix and its printed line show
    // the course (three digits).
    void PlanThroughTheSid(const char* sid, const std::string& course);

    DesignWindowBase* design = nullptr;
    QTableWidget* grid = nullptr;
};

// The item of a check-box list whose text holds part.
QListWidgetItem* ListItem(QListWidget* list, const char* part) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(part)) return list->item(i);
    return nullptr;
}

void InterceptCourseRoad::PlanThroughTheSid(const char* sid, const std::string& course) {
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& plan = *wiring->PlanWindow;
    RoutesPage& page = *plan.Routes;
    for (int i = 0; i < page.LC_RwyDept->count(); ++i) {
        QListWidgetItem* runway = page.LC_RwyDept->item(i);
        runway->setCheckState(runway->text().startsWith("RWY10 ") ? Qt::Checked : Qt::Unchecked);
    }
    ASSERT_TRUE(page.Sid.Modes[kSlotModeAtc]->isChecked());
    ASSERT_NE(ListItem(page.Sid.Candidates, sid), nullptr);
    ListItem(page.Sid.Candidates, sid)->setCheckState(Qt::Checked);
    ListItem(page.Sid.Candidates, kVectorsChoiceText)->setCheckState(Qt::Unchecked);
    plan.C_Generate->click();

    const PlanWaypointList& rows = PlanOf(main->State()).PlanWaypoints;
    size_t fix = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Ident == "1A/2") fix = i;
    ASSERT_GT(fix, 0u) << "the SID's second fix is not in the plan";
    EXPECT_EQ(plan.G_FP->item(static_cast<int>(fix), 0)->text().toStdString(), "1A/2");
    EXPECT_EQ(plan.G_FP->item(static_cast<int>(fix), 1)->text().toStdString(), course + "°");

    const std::vector<std::string> printed = testing::PrintedPlanWaypoints(plan);
    const auto name = std::find_if(printed.begin(), printed.end(), [](const std::string& t) {
        return t.find("1A/2") != std::string::npos;
    });
    ASSERT_NE(name, printed.end());
    ASSERT_NE(name + 1, printed.end());
    EXPECT_EQ(*(name + 1), course + "\xB0") << *name;  // the page's text is 8-bit, as stored
}

TEST_F(InterceptCourseRoad, TheSidFlownStraightOnShowsPlansAndPrintsTheCourseFlown) {
    ASSERT_NO_FATAL_FAILURE(NewLegAtZurich(kChartSid));
    ASSERT_EQ(Hdg(2), "094°");  // along the runway
    ASSERT_NO_FATAL_FAILURE(MakeTheRowAnIntercept(kChartSid));
    EXPECT_EQ(Hdg(2), "102°");
    EXPECT_EQ(Crs(), "102");
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(kChartSid, kSidName, "SIDs", "1A RWY10"));
    EXPECT_EQ(Hdg(2), "102°");
    EXPECT_EQ(Crs(), "102");
    design->CB_Exit_Click();
    design = nullptr;

    ASSERT_NO_FATAL_FAILURE(PlanThroughTheSid(kSidName, "102"));
}

TEST_F(InterceptCourseRoad, TheStarsRowKeepsTheCourseFlownAfterSaveAndReopen) {
    ASSERT_NO_FATAL_FAILURE(NewLegAtZurich(kChartStar));
    ASSERT_EQ(Hdg(2), "003°");
    ASSERT_NO_FATAL_FAILURE(MakeTheRowAnIntercept(kChartStar));
    EXPECT_EQ(Hdg(2), "003°");
    EXPECT_EQ(Crs(), "003");
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(kChartStar, kStarName, "STARs", "TR1 1A"));
    EXPECT_EQ(Hdg(2), "003°");
    EXPECT_EQ(Crs(), "003");
}

// A control of the row's segment and the tab it is on.
struct RowControl {
    const char* what;
    int tab;            // 0 Waypoint, 1 Navaids, 2 Proc
    const char* name;   // the control's name
    const char* arrow;  // a spin button's "up" or "down", null for a box, an option or a list
    int times;
    const char* item = nullptr;  // what a list is set to
};

// Intercept course spun (the first four steps as the pilot of the report did), Fly Over, the
// navaid's radial and distance, the segment type, the holding and the procedure turn.
const RowControl kRowControls[] = {
    {"Icpt 10 down four times", 0, "SP_Icpt(10)", "down", 4},
    {"Icpt 1 up", 0, "SP_Icpt(0)", "up", 1},
    {"Fly Over ticked", 0, "CHK_FlyOverWP1", nullptr, 1},
    {"Icpt 10 up twice over the fix", 0, "SP_Icpt(10)", "up", 2},
    {"Icpt 1 down over the fix", 0, "SP_Icpt(0)", "down", 1},
    {"Fly Over cleared", 0, "CHK_FlyOverWP1", nullptr, 1},
    {"TRA chosen in the second navaid slot", 1, "CB_Ref(1)", nullptr, 1, "TRA VOR"},
    {"TRA's radial 10 up", 1, "SP_Hdg(11)", "up", 1},
    {"TRA's distance 1 NM up", 1, "SP_Dist(11)", "up", 1},
    {"Standard chosen", 0, "O_LineType(1)", nullptr, 1},
    {"Intercept Crs chosen again", 0, "O_LineType(2)", nullptr, 1},
    {"Icpt 10 up", 0, "SP_Icpt(10)", "up", 1},
    {"Holding Pattern ticked", 2, "CHK_Hold", nullptr, 1},
    {"holding course 10 up", 2, "SP_HoldCrs(1)", "up", 1},
    {"holding right hand", 2, "OPT_HoldPattern(1)", nullptr, 1},
    {"Procedure Turn ticked", 2, "CHK_Proc", nullptr, 1},
    {"procedure turn angle 10 down", 2, "SP_ProcIcptAngle(1)", "down", 1},
};

TEST_F(InterceptCourseRoad, EveryControlOfTheRowShowsTheLegsAsFlownAtOnce) {
    for (int kind : {kChartSid, kChartStar}) {
        SCOPED_TRACE(kind == kChartSid ? "SID" : "STAR");
        ASSERT_NO_FATAL_FAILURE(NewLegAtZurich(kind));
        if (grid->rowCount() < 3) {
            // A fix inserted after the first row: a next row to follow the second row's turn.
            ClickRow(1);
            ASSERT_NO_FATAL_FAILURE(UseControl("CB_Ins", nullptr, 1, nullptr));
            ClickRow(2);
        }
        ASSERT_GE(grid->rowCount(), 3);
        ASSERT_NO_FATAL_FAILURE(MakeTheRowAnIntercept(kind));
        ASSERT_NO_FATAL_FAILURE(ExpectTheLegsAsFlown(2));
        int tab = 0;
        for (const RowControl& c : kRowControls) {
            SCOPED_TRACE(c.what);
            if (c.tab != tab) ClickTab(tab = c.tab);
            const Chart before = design->ChartOf();
            ASSERT_NO_FATAL_FAILURE(UseControl(c.name, c.arrow, c.times, c.item));
            ASSERT_EQ(design->Row(), 2);
            ASSERT_NO_FATAL_FAILURE(ExpectTheLegsAsFlown(2));
            // The control changed the chart: the step checks something.
            const int32_t seg = SegmentOfRow(before, design->RowIndex(), 2);
            const ChartSegment& was = PoolAt(before.Segments, seg);
            const ChartSegment& now = PoolAt(design->ChartOf().Segments, seg);
            EXPECT_TRUE(was.SegmentType != now.SegmentType || was.Navaid != now.Navaid ||
                        was.InterceptCourse != now.InterceptCourse ||
                        PoolAt(before.Waypoints, was.ToFix).Lon !=
                            PoolAt(design->ChartOf().Waypoints, now.ToFix).Lon ||
                        PoolAt(before.Waypoints, was.ToFix).Lat !=
                            PoolAt(design->ChartOf().Waypoints, now.ToFix).Lat ||
                        was.Hold != now.Hold || was.HoldCourse != now.HoldCourse ||
                        was.HoldTurn != now.HoldTurn || was.ProcTurn != now.ProcTurn ||
                        was.ProcTurnAngle != now.ProcTurnAngle);
        }
        ClickTab(0);
        messages.QueueAnswer(MsgAnswer::No);
        design->CB_Exit_Click();
        design = nullptr;
    }
}

// The row's fix moved three miles toward Trasadingen along its radial and the row made a new
// intercept of that radial (flown straight on at first), then made to fly over the runway end
// and its intercept course spun up twice by ten: the map draws the turn onto the intercept
// course, the turn onto the radial and the line flown back along it into the fix. Every place
// that shows the course at the fix shows the course of that line: the grid and the Crs box
// (after Save and Open Chart, which shows them afresh), the generated plan's row and the
// printed plan.
TEST_F(InterceptCourseRoad, TheFlyOverSidTurnedOffItsCourseShowsPlansAndPrintsTheCourseIntoTheFix) {
    ASSERT_NO_FATAL_FAILURE(NewLegAtZurich(kChartSid));
    ClickTab(1);
    ASSERT_NO_FATAL_FAILURE(ChooseNavaid(0, nullptr));
    ASSERT_NO_FATAL_FAILURE(ChooseNavaid(1, "TRA"));
    auto* closer = design->findChild<QWidget*>("SP_Dist(11)")->findChild<QWidget*>("down");
    ASSERT_NE(closer, nullptr);
    ASSERT_TRUE(closer->isEnabled());
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(closer, Qt::LeftButton, {}, closer->rect().center());
    ClickTab(0);
    Click("O_LineType(2)");
    EXPECT_EQ(Crs() + "°", Hdg(2));  // straight on: one course
    Click("CHK_FlyOverWP1");
    auto* up = design->findChild<QWidget*>("SP_Icpt(10)")->findChild<QWidget*>("up");
    ASSERT_NE(up, nullptr);
    for (int i = 0; i < 2; ++i) QTest::mouseClick(up, Qt::LeftButton, {}, up->rect().center());
    const ChartSegment& s =
        PoolAt(design->ChartOf().Segments, SegmentOfRow(design->ChartOf(), design->RowIndex(), 2));
    ASSERT_EQ(s.SegmentType, kSegmentInterceptFlyOver);
    // The intercept course turned 20 degrees off the course over the fix, which runs through
    // the to-fix.
    ASSERT_NEAR(std::fabs(NegateAngle180(s.Course - s.InterceptCourse)), 20, 0.5);

    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(kChartSid, kFlyOverSidName, "SIDs", "1A RWY10"));
    // The turn after the fly-over fix begins on the course over it; the course into the fix
    // is another: the Crs box shows both.
    const Drawn drawn = DrawnCourses(2);
    ASSERT_NE(drawn.in, drawn.out);
    EXPECT_EQ(Hdg(2), drawn.out + "°");
    EXPECT_EQ(Crs(), drawn.in + " / " + drawn.out);
    design->CB_Exit_Click();
    design = nullptr;
    ASSERT_NO_FATAL_FAILURE(PlanThroughTheSid(kFlyOverSidName, drawn.out));
}

// Kloten's VOR names a variation of its own apart from the grid's: "Use Variation of VORs for
// Radials" switched in Extras > Options > Other Options while the SID's window shows its second
// row, an intercept of Kloten's radial, on the waypoint tab. The fourth row, two on, has its radial
// from Kloten fixed: after Exit it shows that radial with the variation the setting names, every
// row's course and length are those flown, the chart is as it was, and the grid, the Crs box and
// the intercept radial read as the window opened afresh on the saved chart shows them. Both
// ways: on, then off again in the reopened window.
TEST_F(InterceptCourseRoad, TheVorVariationOptionShowsEveryRowAnew) {
    ASSERT_NO_FATAL_FAILURE(NewLegAtZurich(kChartSid));
    while (grid->rowCount() < 4) {
        ClickRow(grid->rowCount());
        ASSERT_NO_FATAL_FAILURE(UseControl("CB_Ins", nullptr, 1, nullptr));
    }
    ASSERT_NO_FATAL_FAILURE(FixTheRadial(4, "KLO"));
    ClickRow(2);
    ClickTab(1);
    ASSERT_NO_FATAL_FAILURE(ChooseNavaid(0, "KLO"));
    ClickTab(0);
    Click("O_LineType(2)");
    const Chart& chart = design->ChartOf();
    ASSERT_EQ(PoolAt(chart.Segments, SegmentOfRow(chart, design->RowIndex(), 2)).SegmentType,
              kSegmentIntercept);

    const int32_t first = main->Core().Settings.Various.UseVORMagVar;
    for (int32_t setting : {first == 0 ? 1 : 0, first}) {
        SCOPED_TRACE(setting != 0 ? "the VORs' own variation" : "the grid's variation");
        ASSERT_EQ(design->Row(), 2);
        const std::string radialBefore = Cell(4, 4);
        const std::string interceptBefore = ShownTexts().back();
        const Chart chartBefore = design->ChartOf();
        ASSERT_NO_FATAL_FAILURE(testing::SwitchTheVorVariation(*main));
        ASSERT_EQ(main->Core().Settings.Various.UseVORMagVar, setting);
        // The option changes what the window shows, not the chart.
        EXPECT_TRUE(design->ChartOf().Segments == chartBefore.Segments);
        EXPECT_TRUE(design->ChartOf().Waypoints == chartBefore.Waypoints);
        EXPECT_EQ(Cell(4, 4), FixedRadial(4));
        EXPECT_EQ(design->findChild<QLabel*>("L_IcptRad")->text().toStdString(),
                  InterceptRadial(2));
        // Kloten's own variation and the grid's differ: the switch shows.
        EXPECT_NE(Cell(4, 4), radialBefore);
        EXPECT_NE(ShownTexts().back(), interceptBefore);
        ASSERT_NO_FATAL_FAILURE(ExpectTheLegsAsFlown(2));
        const std::vector<std::string> shown = ShownTexts();
        ASSERT_NO_FATAL_FAILURE(
            SaveCloseAndReopen(kChartSid, kVariationSidName, "SIDs", "1A RWY10"));
        EXPECT_EQ(ShownTexts(), shown);
    }
}

// Every design window waiting for its airport while the variation of VORs is switched: the SID
// and the STAR at Zurich, the approach to Zurich's runway 14 and the en-route chart from Zurich
// to Munich opened from the File menu, none given its airport yet. Each then given its airport
// and a row of its own: the radial the row fixes from Kloten shows the variation the setting
// names, which differs from the one it named when the window opened. (No other kind of chart
// has a design window.)
TEST_F(InterceptCourseRoad, EveryWindowWaitingForItsAirportDesignsWithTheNewVariationSetting) {
    struct Waiting {
        int kind;
        const char* menu;
        std::vector<std::pair<const char*, const char*>> airport;  // list, entry
    };
    const Waiting windows[] = {
        {kChartSid, "MnuFileNewSID", {{"CB_ApDept", "LSZH"}}},
        {kChartStar, "MnuFileNewSTAR", {{"CB_ApDest", "LSZH"}}},
        {kChartApproach, "MnuFileNewApp", {{"CB_Ap", "LSZH"}, {"CB_Rwy", "14"}}},
        {kChartEnRoute, "MnuFileNewEnRoute", {{"CB_ApDept", "LSZH"}, {"CB_ApDest", "EDDM"}}},
    };
    // The map shows both airports: each window lists the airports in view.
    MainState& state = main->State();
    const Table1<AirportRecord>& airports = state.Scenery.AirportTable;
    const auto airport = [&airports](const char* icao) {
        for (int32_t i = 1; i <= airports.UpperBound(); ++i)
            if (airports[i].Icao == icao) return airports[i];
        ADD_FAILURE() << icao << " is not on the demo world";
        return AirportRecord{};
    };
    ViewRect box;
    AirportPairMapBox(box, airport("LSZH"), airport("EDDM"));
    FitViewToRect(state.View, box, main->Map()->width(), main->Map()->height());
    main->ApplyMapView();
    for (const Waiting& w : windows) {
        main->RunMenuItem(w.menu);
        ASSERT_NE(state.Design.DesignAwaitingAirport[static_cast<size_t>(w.kind)], 0) << w.menu;
    }
    const int32_t first = main->Core().Settings.Various.UseVORMagVar;
    ASSERT_NO_FATAL_FAILURE(testing::SwitchTheVorVariation(*main));
    ASSERT_NE(main->Core().Settings.Various.UseVORMagVar, first);
    for (const Waiting& w : windows) {
        SCOPED_TRACE(kDesignWindowCaptions[static_cast<size_t>(w.kind)]);
        design = wiring->Designs->Window(w.kind);
        ASSERT_NE(design, nullptr);
        ASSERT_TRUE(design->isVisible());
        if (w.kind == kChartSid || w.kind == kChartStar) {
            ASSERT_NO_FATAL_FAILURE(AddTheRunwayLeg(w.kind));
        } else {
            for (const auto& [list, entry] : w.airport)
                ASSERT_TRUE(testing::ChooseInList(*design, list, entry)) << list << " " << entry;
            grid = design->findChild<QTableWidget*>("G_Fix");
            ASSERT_NE(grid, nullptr);
            ASSERT_GE(grid->rowCount(), 2);
        }
        ASSERT_EQ(state.Design.DesignAwaitingAirport[static_cast<size_t>(w.kind)], 0);
        ASSERT_NO_FATAL_FAILURE(FixTheRadial(2, "KLO"));
        ASSERT_NE(FixedRadial(2, true), FixedRadial(2, false));  // the setting tells
        EXPECT_EQ(Cell(2, 4), FixedRadial(2));
        messages.QueueAnswer(MsgAnswer::No);
        design->CB_Exit_Click();
        design = nullptr;
    }
}

}  // namespace
}  // namespace vp
