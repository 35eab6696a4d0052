// SPDX-License-Identifier: GPL-3.0-or-later
// The shared design window on the screen (offscreen), as the SID window with a fixture chart:
// Insert, the navaid spins and the deferred repaint, the segment types of row 1, filling by
// program, stay on top, closing and the window's end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "chartdesign/ui/design_grid_selection.h"
#include "chartdesign/ui/design_window_base.h"
#include "chartdesign/ui/spin_button.h"
#include "core/geo/geodesy.h"
#include "design_rig.h"
#include "platform/system_beep.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

// Builds the real design window, works its widgets by object name and checks the chart, the
// controls and the widgets afterwards. UiRig takes the chart and the design state from DesignRig,
// adds a UiShell and loads the form. UiShell mostly gives fixed answers and keeps just the state
// of the Save and New chart items. A click goes through the form into the chart, while the repaint
// and the beep come back through callbacks that the rig counts. Changes made straight in the chart
// reach the widgets when a row is selected again, so the tests set the chart first and select
// afterwards.
struct UiShell : DesignShell {
    ChartDesignState& design;
    explicit UiShell(ChartDesignState& d) : design(d) {}
    ChartDesignState& Design() override { return design; }
    void SetChartFileMenus(bool save, bool) override { saveEnabled = save; }
    bool SaveMenuEnabled() const override { return saveEnabled; }
    int SaveChartCommand(int) override { return 0; }
    void HideDesignWindow(int) override {}
    void FocusDesignWindow(int) override {}
    void SetDesignModeNone() override {}
    void LeaveSelectFixMode() override {}
    void DrawMap() override {}
    bool AreaFileExists(int16_t) const override { return true; }
    bool LoadSceneryArea(int32_t, bool, bool, bool) override { return true; }
    void SetNewChartItem(int, bool enabled) override { newChartEnabled = enabled; }
    int LoadedAreaCount() const override { return 1; }
    // newChartEnabled starts true so that the window's disabling of the item can be seen.
    bool saveEnabled = false, newChartEnabled = true;
};

struct UiRig : DesignRig {
    UiShell shell{design};
    int32_t stayOnTop = 0;
    int repaints = 0, beeps = 0;
    // Declared last and so destroyed first, while the shell, the stay-on-top setting and the
    // counters it works with still exist.
    std::unique_ptr<DesignWindowBase> form;

    explicit UiRig(int32_t stayOnTopSetting = 0)
        : DesignRig(kChartSid), stayOnTop(stayOnTopSetting) {
        // Qt needs its application object before the first widget is made, so this comes ahead of
        // the form.
        testing::EnsureQtApplication();
        // A file number other than 0 makes this a saved chart; otherwise the caption would read
        // "(New Chart)".
        C().Header.FileNumber = 3;
        DesignMapServices map;
        map.Repaint = [this] { ++repaints; };
        form = std::make_unique<DesignWindowBase>(DesignConfigForKind(kChartSid), design,
                                                  world.Env(), map, &shell, stayOnTop);
        // Set before FormLoad, so a beep during loading would be counted too.
        SetSystemBeepHandler([this] { ++beeps; });
        form->FormLoad();
    }
    // The handler captures the rig and is kept outside it, so it has to be taken back before the
    // rig goes.
    ~UiRig() { SetSystemBeepHandler(nullptr); }
    // Looks a child up by object name and type together; a widget of another type under the same
    // name is not found.
    template <typename T>
    T* Find(const char* name) {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Clicks the arrow button inside the spinner, so the step takes the same way as the user's,
    // and a disabled spinner does not move.
    void Spin(const char* name, bool up) {
        QTest::mouseClick(Find<SpinButton>(name)->findChild<QToolButton*>(up ? "up" : "down"),
                          Qt::LeftButton);
    }
    QTableWidget* Grid() { return Find<QTableWidget>("G_Fix"); }
    // Rows are counted with the header as row 0, as Row() does, while the table counts from 0
    // without it: row 2 is table row 1.
    void SelectRow(int row) { Grid()->setCurrentCell(row - 1, 1); }
};

TEST(DesignWindowUi, LoadedChartAndInsertAddsARow) {
    UiRig rig;
    // The fixture chart has a file number but an empty name, so nothing follows the colon.
    EXPECT_EQ(rig.form->windowTitle(), "SID: ");
    EXPECT_EQ(rig.Grid()->rowCount(), 4);
    EXPECT_EQ(rig.Grid()->horizontalHeaderItem(4)->text(), "Navaids");
    auto* insert = rig.Find<QPushButton>("CB_Ins");
    ASSERT_TRUE(insert->isEnabled());
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(rig.Grid()->rowCount(), 5);
    EXPECT_EQ(rig.form->Row(), 2);
    // The chart grows along with the grid: the leg's upper bound is 5, like the number of table
    // rows.
    EXPECT_EQ(rig.C().Legs[1].Segments.UpperBound(), 5);
}

TEST(DesignWindowUi, NavaidSpinElevenStepsSlotOneByTenDegrees) {
    UiRig rig;
    ChartSegment& s = rig.SegOfRow(2);
    // A navaid other than the one in slot 0, so that a step measured from the wrong slot would
    // show in the course.
    const int32_t other = s.Navaid[0] == 1 ? 2 : 1;
    s.Navaid[1] = other;
    // Nothing is fixed, so the radial is free to turn.
    s.RadialLocked = {0, 0};
    s.DistLocked = {0, 0};
    rig.SelectRow(2);
    rig.Find<QTabWidget>("TAB_Main")->setCurrentIndex(1);
    ASSERT_TRUE(rig.Find<SpinButton>("SP_Hdg(11)")->isEnabled());
    const ChartNavaid& n = rig.C().Navaids[static_cast<size_t>(other)];
    const float before = RhumbCourse(n.Lon, n.Lat, rig.FixOfRow(2).Lon, rig.FixOfRow(2).Lat);
    rig.Spin("SP_Hdg(11)", true);
    const float after = RhumbCourse(n.Lon, n.Lat, rig.FixOfRow(2).Lon, rig.FixOfRow(2).Lat);
    // The step starts from the rounded course: 47.3 becomes 47 and then 57, 10 more than the
    // rounded value. Normalize360 covers the pass through north, where 355 goes to 5 and the
    // difference of -350 becomes 10.
    EXPECT_NEAR(Normalize360(after - static_cast<float>(std::nearbyint(before))), 10, 0.05);
    EXPECT_EQ(rig.beeps, 0);
}

TEST(DesignWindowUi, TwoSpinsInTheIntervalGiveOneRepaintAfterTheLast) {
    UiRig rig;
    ChartSegment& s = rig.SegOfRow(2);
    s.RadialLocked = {0, 0};
    s.DistLocked = {0, 0};
    s.Hold = kTrue;
    rig.SelectRow(2);
    rig.Find<QTabWidget>("TAB_Main")->setCurrentIndex(1);
    const int shown = rig.repaints;  // showing the loaded chart repainted once
    // Two different spinners, one timer: the second spin must not bring a repaint of its own.
    rig.Spin("SP_HoldCrs(0)", true);
    rig.Spin("SP_Dist(0)", true);
    auto* timer = rig.form->findChild<QTimer*>("TIM_Spin");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 200);
    EXPECT_EQ(rig.form->Controls().Timer.Tag, "NAV");
    // The clicks alone repaint nothing; that is left to the timer, which needs the event loop to
    // run.
    EXPECT_EQ(rig.repaints, shown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.repaints > shown; }, 3000));
    // Every timer the spins may have set going has come due: a second repaint would be in.
    ASSERT_TRUE(testing::RunPastTimers(timer->interval()));
    EXPECT_EQ(rig.repaints, shown + 1);
    EXPECT_FALSE(timer->isActive());
}

TEST(DesignWindowUi, WithSeveralRowsSelectedAnEditChangesTheRowTheTabsShow) {
    UiRig rig;
    rig.SelectRow(2);
    // Marks rows 2 to 4 without moving the current cell, so the tabs go on showing row 2.
    rig.Grid()->setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, 4), true);
    const float row2 = rig.FixOfRow(2).Altitude, row4 = rig.FixOfRow(4).Altitude;
    rig.Spin("SP_Altmin(1)", true);
    // Altitudes are kept in metres. The step is 1000 ft, about 304.8 m, compared in feet to within
    // half a foot.
    EXPECT_NEAR((rig.FixOfRow(2).Altitude - row2) * 3.28084f, 1000, 0.5f);
    EXPECT_EQ(rig.FixOfRow(4).Altitude, row4);
}

TEST(DesignWindowUi, RowOneDisablesInterceptAndArc) {
    UiRig rig;
    // Going to row 2 first makes the selection of row 1 a real change, whichever row was current
    // after loading.
    rig.SelectRow(2);
    rig.SelectRow(1);
    EXPECT_FALSE(rig.Find<QRadioButton>("O_LineType(2)")->isEnabled());
    EXPECT_FALSE(rig.Find<QRadioButton>("O_LineType(3)")->isEnabled());
    rig.SelectRow(2);
    // The state is set anew with the row, so leaving row 1 gives the type back.
    EXPECT_TRUE(rig.Find<QRadioButton>("O_LineType(2)")->isEnabled());
}

TEST(DesignWindowUi, AutomaticFixNameShowsLightGreenTypedOneTheWindowColour) {
    UiRig rig;
    const QColor lightGreen(0, 255, 0), white(255, 255, 255);
    // Set before the row is selected, as the colours are taken from the fix when its row is shown.
    rig.FixOfRow(2).NameSetByUser = kFalse;
    rig.SelectRow(2);
    auto* id = rig.Find<QLineEdit>("T_SelFixId");
    auto* name = rig.Find<QLineEdit>("T_SelFixName");
    EXPECT_EQ(id->palette().color(QPalette::Base), lightGreen);
    EXPECT_EQ(name->palette().color(QPalette::Base), lightGreen);
    // One typed character in the id is enough to mark the fix as named by the user. The flag
    // covers id and name together, so both fields change colour.
    QTest::keyClicks(id, "X");
    EXPECT_EQ(rig.FixOfRow(2).NameSetByUser, kTrue);
    EXPECT_EQ(id->palette().color(QPalette::Base), white);
    EXPECT_EQ(name->palette().color(QPalette::Base), white);
    // The form does not notice a flag changed straight in the chart, so the test leaves the row
    // and comes back to have the fields filled again.
    rig.SelectRow(3);
    rig.FixOfRow(2).NameSetByUser = kFalse;
    rig.SelectRow(2);
    EXPECT_EQ(name->palette().color(QPalette::Base), lightGreen);
}

TEST(DesignWindowUi, AltitudeWithoutTypeShowsButtonFace) {
    UiRig rig;
    rig.SelectRow(2);
    auto* alt = rig.Find<QLabel>("L_Alt");
    auto* type = rig.Find<QComboBox>("C_AltTyp");
    // A label paints its Window colour only with this on; without it the colours checked below
    // would be set but not seen.
    ASSERT_TRUE(alt->autoFillBackground());
    struct Case {
        const char* type;
        QColor back;
        bool empty;
    };
    for (const Case& k :
         {Case{"/", QColor(240, 240, 240), true}, Case{"=", QColor(255, 255, 255), false}}) {
        const int index = type->findText(k.type);
        ASSERT_GE(index, 0) << k.type;
        type->setCurrentIndex(index);
        // Setting the index by program does not emit activated, which Qt keeps for a choice made
        // by the user, so the test emits it itself.
        emit type->activated(index);
        EXPECT_EQ(alt->palette().color(QPalette::Window), k.back) << k.type;
        EXPECT_EQ(alt->text().isEmpty(), k.empty) << k.type;
    }
    // Another row with no altitude type shows the button face at once.
    rig.FixOfRow(3).AltitudeType = kAltitudeNone;
    rig.SelectRow(3);
    EXPECT_EQ(alt->palette().color(QPalette::Window), QColor(240, 240, 240));
}

TEST(DesignWindowUi, FillingByProgramChangesNothing) {
    UiRig rig;
    // A copy, so it keeps the chart as it was before the rows and controls are changed.
    const Chart before = rig.C();
    rig.SelectRow(3);
    rig.SelectRow(2);
    // The controls are changed by program and then passed to the widgets. The signals the widgets
    // send meanwhile must not be taken for the user's edits, or the hold would be written into the
    // chart.
    rig.form->Controls().HoldChecked = true;
    rig.form->Controls().Tab = 2;
    rig.form->ControlsChanged();
    rig.form->Controls().Tab = 0;
    rig.form->ControlsChanged();
    EXPECT_EQ(rig.C().Segments, before.Segments);
    EXPECT_EQ(rig.C().Waypoints, before.Waypoints);
}

TEST(DesignWindowUi, StayOnTopUncheckedStoresZero) {
    UiRig rig(-1);
    EXPECT_TRUE(rig.form->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* item = rig.form->findChild<QAction*>("MnuPopUpStayOnTop");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    // The window writes to the caller's own variable, so the new setting is there at once.
    EXPECT_EQ(rig.stayOnTop, 0);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(rig.form->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(DesignWindowUi, GridPopUpMenuIsCaptionedByKind) {
    testing::EnsureQtApplication();
    struct Case {
        int kind;
        const char* caption;
        const char* item;
    };
    // The texts are compared exactly: STAR alone has the title "No Name" and a capital O in "Stay
    // On", so a caption shared by all kinds would fail here.
    for (const Case& k : {Case{kChartSid, "Context Menu", "Stay on &Top"},
                          Case{kChartStar, "No Name", "Stay On &Top"},
                          Case{kChartApproach, "Context Menu", "Stay on &Top"},
                          Case{kChartEnRoute, "Context Menu", "Stay on &Top"}}) {
        DesignRig rig(k.kind);
        int32_t stayOnTop = 0;
        // FormLoad is not called and there is no shell: the menu and its texts are there from
        // construction.
        DesignWindowBase form(DesignConfigForKind(k.kind), rig.design, rig.world.Env(),
                              DesignMapServices{}, nullptr, stayOnTop);
        auto* menu = form.findChild<QMenu*>("MnuPopUp");
        auto* item = form.findChild<QAction*>("MnuPopUpStayOnTop");
        ASSERT_NE(menu, nullptr) << k.kind;
        ASSERT_NE(item, nullptr) << k.kind;
        EXPECT_EQ(menu->title(), k.caption) << k.kind;
        EXPECT_EQ(item->text(), k.item) << k.kind;
    }
}

TEST(DesignWindowUi, CloseWithCancelKeepsNewChartDisabledNoEnablesIt) {
    UiRig rig;
    rig.form->show();
    EXPECT_FALSE(rig.shell.newChartEnabled);
    ASSERT_TRUE(rig.shell.saveEnabled);
    // Cancel has to leave everything as it was: the window stays visible and the New chart item
    // stays off, as its window is still open.
    rig.messages.QueueAnswer(MsgAnswer::Cancel);
    rig.form->CB_Exit_Click();
    EXPECT_TRUE(rig.form->isVisible());
    EXPECT_FALSE(rig.shell.newChartEnabled);
    // The second exit asks again, so it needs an answer of its own.
    rig.messages.QueueAnswer(MsgAnswer::No);
    rig.form->CB_Exit_Click();
    EXPECT_FALSE(rig.form->isVisible());
    EXPECT_TRUE(rig.shell.newChartEnabled);
    EXPECT_EQ(rig.design.DesignWindowOpen[kChartSid], 0);
}

// The window shown with its grid clicked (the keyboard on the grid), then destroyed, as at the
// program's exit: the grid's selection, which filters the grid's and its viewport's events,
// ends before the grid starts to go, so it sees none of the events the grid and its parts get
// while they are destroyed.
TEST(DesignWindowUi, TheGridsSelectionEndsBeforeTheGridGoes) {
    UiRig rig;
    rig.form->show();
    QTableWidget* grid = rig.Grid();
    // A table gets its mouse events through the viewport. The centre of table cell (1, 1) lies in
    // row 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(1, 1)).center());
    ASSERT_EQ(rig.form->Row(), 2);
    // Becomes null by itself when the selection is destroyed, so it can still be asked after that.
    QPointer<QObject> selection;
    for (QObject* child : grid->children())
        if (dynamic_cast<DesignGridSelection*>(child)) selection = child;
    ASSERT_FALSE(selection.isNull());
    // Starts true, so the test also fails if the grid's destruction is never reported.
    bool selectionAtGridsEnd = true;
    // Qt emits destroyed before it deletes an object's children. A selection left to go as a child
    // of the grid would still exist at this point.
    QObject::connect(grid, &QObject::destroyed, [&] { selectionAtGridsEnd = !selection.isNull(); });
    rig.form.reset();
    EXPECT_FALSE(selectionAtGridsEnd);
}

}  // namespace
}  // namespace vp
