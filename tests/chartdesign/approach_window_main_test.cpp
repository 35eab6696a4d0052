// SPDX-License-Identifier: GPL-3.0-or-later
// The approach window on the main window (offscreen), opened from its menus: airport, runway,
// legs 1 and 2 with leg 2 shown, "&Add", the runway-change question, a stored chart, the
// leg-name dialog, the restriction "L" and navaid 1 of the FAF row as the approach ILS.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "chartdesign/ui/approach_design_window.h"
#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/spin_button.h"
#include "charts/chart_files.h"
#include "core/geo/geodesy.h"
#include "mainwindow/map/map_renderer.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// A main window with the design windows installed, Zurich the only airport, the map on it.
struct ApproachOnMain {
    // The order matters: the Qt application must exist before any widget, the test installation is
    // written before Main is made on its home folder, and the design windows are installed on a
    // main window that has loaded.
    ApproachOnMain() {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        EXPECT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        main = std::make_unique<Main>(home.str());
        EXPECT_TRUE(main->FormLoad());
        windows = InstallDesignWindows(*main, nullptr);
        chartfix::BuildChartWorld(world);
        MainState& s = main->State();
        s.Scenery = world.Scenery;
        // The table is emptied and gets Zurich back from the fixture world, which still holds all
        // its airports. With one airport under the map centre, the approach window has a single
        // entry to offer and selects it by itself.
        s.Scenery.AirportTable.Reset();
        s.Scenery.AirportTable.push_back(world.Scenery.AirportTable[chartfix::kLszh]);
        s.View.MapCentreLon = static_cast<float>(world.Scenery.AirportTable[chartfix::kLszh].Lon);
        s.View.MapCentreLat = static_cast<float>(world.Scenery.AirportTable[chartfix::kLszh].Lat);
        main->ApplyMapView();
    }
    ~ApproachOnMain() {
        if (main) {
            // The answers are queued before close(), so that a question asked while closing gets
            // No instead of finding no scripted answer.
            messages.QueueAnswer(MsgAnswer::No);
            messages.QueueAnswer(MsgAnswer::No);
            main->close();
        }
        // The design windows were installed on *main, so they go first.
        windows.reset();
        main.reset();
        ClearProgramEndRequest();
    }
    // Gives null when no approach window exists or the window has another type, which is why the
    // tests assert the result before they use it.
    ApproachDesignWindow* Form() const {
        return dynamic_cast<ApproachDesignWindow*>(windows->Window(kChartApproach));
    }
    ApproachDesignWindow* OpenNew() {
        main->RunMenuItem("MnuFileNewApp");
        return Form();
    }
    // Takes the long way through the store: the chart is saved, read back by its file number into
    // the approach slot, and then the window is opened on what was loaded. The window therefore
    // shows a stored chart and not a new one.
    ApproachDesignWindow* OpenStored(Chart chart) {
        MainState& s = main->State();
        std::vector<Chart> charts{std::move(chart)};
        EXPECT_TRUE(fixtures::StoreCharts(s.Store, charts));
        EXPECT_TRUE(
            LoadChart(s.Store, charts[0].Header.FileNumber, s.Design.ChartDesigns[kChartApproach]));
        windows->Open(kChartApproach);
        return Form();
    }
    Chart& C() { return main->State().Design.ChartDesigns[kChartApproach]; }
    // Needs an open form. A missing child is reported as a failure that does not end the test, and
    // null is returned.
    template <typename T>
    T* Child(const char* name) {
        T* w = Form()->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Chooses an entry by its text, as a click in the list does.
    void Choose(const char* combo, const QString& text) {
        auto* box = Child<QComboBox>(combo);
        const int i = box->findText(text);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        // Qt sends activated only for a choice by the user, not for setCurrentIndex. Without this
        // line the box would show the new entry, but a handler connected to activated would not
        // run.
        emit box->activated(i);
    }
    // Finds the entry by its attached number, for lists where the code matters more than the text,
    // such as 0 for "(none)" in the navaid list.
    void ChooseData(const char* combo, int data) {
        auto* box = Child<QComboBox>(combo);
        const int i = box->findData(data);
        ASSERT_GE(i, 0) << data;
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    ApproachDesignWindow* BuildRunway14() {
        ApproachDesignWindow* form = OpenNew();
        // Choosing the runway is what builds legs 1 and 2. If the window did not open, null goes
        // back for the test to assert.
        if (form) Choose("CB_Rwy", "14");
        return form;
    }

    // Members are destroyed from the bottom up, so the windows and the main window go before the
    // scripted messages, the registry and the folders they were set up with. Keep main and windows
    // last.
    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    chartfix::ChartWorld world;
    std::unique_ptr<Main> main;
    std::unique_ptr<DesignWindows> windows;
};

TEST(ApproachWindow, AirportThenRunwayBuildLegs1And2ShowingLeg2AndAddMakesLeg3) {
    ApproachOnMain r;
    ApproachDesignWindow* form = r.OpenNew();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Approach: (New Chart)");
    // The only airport in view is chosen at once: its four runway ends are listed.
    auto* airports = r.Child<QComboBox>("CB_Ap");
    EXPECT_EQ(airports->count(), 1);
    EXPECT_EQ(airports->currentIndex(), 0);
    auto* runways = r.Child<QComboBox>("CB_Rwy");
    EXPECT_TRUE(runways->isEnabled());
    EXPECT_EQ(runways->count(), 4);
    // Until a runway is chosen there is no leg to show, extend or name, so these three controls
    // start disabled.
    EXPECT_FALSE(r.Child<QComboBox>("CB_App")->isEnabled());
    EXPECT_FALSE(r.Child<QPushButton>("CB_NewIAF")->isEnabled());
    EXPECT_FALSE(r.Child<QPushButton>("CB_AppName")->isEnabled());
    MainState& s = r.main->State();
    for (const char* layer : {"ShowRWY", "ShowILS", "ShowMRK"})
        EXPECT_TRUE(s.Buttons.Pressed(layer)) << layer;
    // Chart tables count from 1, so an upper bound of 0 means that there are no legs yet.
    EXPECT_EQ(r.C().Legs.UpperBound(), 0);

    r.Choose("CB_Rwy", "14");
    auto* legs = r.Child<QComboBox>("CB_App");
    EXPECT_TRUE(legs->isEnabled());
    ASSERT_EQ(legs->count(), 2);
    EXPECT_EQ(legs->currentText(), "FA Final Approach");
    auto* grid = r.Child<QTableWidget>("G_Fix");
    // Qt's grid counts rows from 0: the four fixes of the final approach are rows 0 to 3, from the
    // FAF to the TCD. The form's own Row() counts from 1.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(0, 0)->text(), "FAF");
    EXPECT_EQ(grid->item(3, 0)->text(), "TCD");
    // Once legs exist the airport is fixed, while the runway can still be changed.
    EXPECT_FALSE(airports->isEnabled());
    EXPECT_TRUE(r.Child<QPushButton>("CB_NewIAF")->isEnabled());
    EXPECT_TRUE(r.Child<QPushButton>("CB_AppName")->isEnabled());
    EXPECT_TRUE(r.Child<QTabWidget>("TAB_Main")->isEnabled());
    EXPECT_TRUE(s.Buttons.Pressed("MMSelFix"));
    EXPECT_EQ(s.Design.DesignAwaitingAirport[kChartApproach], 0);
    // The map shows the approach chart's own ILS.
    const Table1<IlsRecord>* ils = r.main->Renderer().Hooks().ApproachChartIls();
    // Both assertions are fatal because the next line reads entry 1 through the pointer.
    ASSERT_NE(ils, nullptr);
    ASSERT_EQ(ils->UpperBound(), 1);
    EXPECT_EQ((*ils)[1].Ident, "IKL");

    // The added leg becomes the shown one at once, so both the list text and the first grid row
    // change from the final to the initial approach.
    r.Child<QPushButton>("CB_NewIAF")->click();
    EXPECT_EQ(r.C().Legs.UpperBound(), 3);
    EXPECT_EQ(legs->count(), 3);
    EXPECT_EQ(legs->currentText(), "IA Initial Approach 1");
    EXPECT_EQ(grid->item(0, 0)->text(), "IAF");

    // Another runway would drop leg 3: No keeps the chart and the list on runway 14.
    r.messages.QueueAnswer(MsgAnswer::No);
    r.Choose("CB_Rwy", "16");
    EXPECT_EQ(r.messages.shown().back().text, kReplaceApproachQuestion);
    EXPECT_EQ(r.C().Legs.UpperBound(), 3);
    // Choose has already moved the box to 16, so this checks that No sets it back and does not
    // merely leave the chart alone.
    EXPECT_EQ(runways->currentText(), "14");
    r.messages.QueueAnswer(MsgAnswer::Yes);
    r.Choose("CB_Rwy", "16");
    // Yes builds the legs anew for runway 16: the added third leg is gone and the count drops from
    // 3 to 2.
    EXPECT_EQ(r.C().Legs.UpperBound(), 2);
    EXPECT_EQ(runways->currentText(), "16");
}

TEST(ApproachWindow, StoredChartIgnoresAirportAndRunwayClicks) {
    ApproachOnMain r;
    const Chart stored = chartfix::BuildApproachChart(r.world);
    ApproachDesignWindow* form = r.OpenStored(stored);
    ASSERT_NE(form, nullptr);
    auto* airports = r.Child<QComboBox>("CB_Ap");
    auto* runways = r.Child<QComboBox>("CB_Rwy");
    EXPECT_EQ(airports->count(), 1);
    EXPECT_FALSE(airports->isEnabled());
    EXPECT_TRUE(airports->currentText().contains("LSZH"));
    ASSERT_EQ(runways->count(), 1);
    EXPECT_EQ(runways->currentText(), "14");
    auto* legs = r.Child<QComboBox>("CB_App");
    EXPECT_EQ(legs->count(), stored.Legs.UpperBound());
    // The entry's data is the leg number. A stored chart also opens on leg 2, however many legs it
    // has.
    EXPECT_EQ(legs->currentData().toInt(), 2);
    EXPECT_TRUE(r.Child<QPushButton>("CB_NewIAF")->isEnabled());

    // A user cannot click the disabled airport list, so the signals are sent directly to reach the
    // handlers. Rebuilding the legs here would change the counts or the name of leg 1 compared
    // below.
    emit airports->activated(0);
    emit runways->activated(0);
    EXPECT_EQ(r.C().Legs.UpperBound(), stored.Legs.UpperBound());
    EXPECT_EQ(r.C().Waypoints.UpperBound(), stored.Waypoints.UpperBound());
    EXPECT_EQ(r.C().Navaids.UpperBound(), stored.Navaids.UpperBound());
    EXPECT_EQ(r.C().Legs[1].DisplayName, stored.Legs[1].DisplayName);
}

TEST(ApproachWindow, NameDialogRenamesTheShownLegAndItsCloseBoxCancels) {
    ApproachOnMain r;
    ApproachDesignWindow* form = r.BuildRunway14();
    ASSERT_NE(form, nullptr);
    auto* legs = r.Child<QComboBox>("CB_App");
    // The dialog holds up the click further down until it is closed. The lambda is therefore
    // queued first and runs from the dialog's own event loop, where it fills in the fields and
    // presses OK. Its references stay valid because the click returns only after that.
    QTimer::singleShot(0, form, [&] {
        QDialog* dialog = form->OpenNameDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Set Leg Name");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("T_Id")->text(), "FA");
        EXPECT_EQ(dialog->findChild<QComboBox*>("CB_Name")->count(), 4);
        dialog->findChild<QLineEdit*>("T_Id")->setText("ILS");
        dialog->findChild<QLineEdit*>("T_Name")->setText("Z 14");
        dialog->findChild<QPushButton*>("CB_OK")->click();
    });
    r.Child<QPushButton>("CB_AppName")->click();
    // Id and name are joined with one space: "ILS" and "Z 14" give "ILS Z 14", in the chart as
    // well as in the list.
    EXPECT_EQ(r.C().Legs[2].DisplayName, "ILS Z 14");
    EXPECT_EQ(legs->currentText(), "ILS Z 14");

    // The close box counts as Cancel.
    QTimer::singleShot(0, form, [&] {
        QDialog* dialog = form->OpenNameDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("T_Id")->setText("LOC");
        dialog->close();
    });
    // Called directly and not through the button, because only the return value tells Cancel from
    // OK. The typed "LOC" must not reach the leg.
    EXPECT_EQ(form->RunLegNameDialog(), kLegNameCancelled);
    EXPECT_EQ(r.C().Legs[2].DisplayName, "ILS Z 14");
}

TEST(ApproachWindow, RestrictionLKeepsTheFixWhereEqualsPutsItOnTheGlideSlope) {
    ApproachOnMain r;
    ApproachDesignWindow* form = r.BuildRunway14();
    ASSERT_NE(form, nullptr);
    auto* types = r.Child<QComboBox>("C_AltTyp");
    ASSERT_EQ(types->count(), 5);
    EXPECT_EQ(types->itemText(4), "L");
    // The first segment of leg 2 ends at the FAF, so its ToFix is the waypoint that grid row 1
    // edits.
    const int32_t fafFix = r.C().Segments[r.C().Legs[2].Segments[1]].ToFix;
    // A copy of the fix before any change. The reference faf below follows the live waypoint, and
    // the two are compared.
    const ChartWaypoint before = r.C().Waypoints[fafFix];
    EXPECT_EQ(form->Row(), 1);  // the FAF

    // "L" at 5000 ft, then +1000 on the final approach (100 ft): the FAF stays where it is.
    r.ChooseData("C_AltTyp", kAltitudeApproach);
    const ChartWaypoint& faf = r.C().Waypoints[fafFix];
    EXPECT_EQ(faf.AltitudeType, kAltitudeApproach);
    auto* spin = r.Child<SpinButton>("SP_Altmin(1)");
    // This is the "1000" spin, but a final approach takes a tenth of it: 5000 + 100 = 5100 ft.
    QTest::mouseClick(spin->findChild<QToolButton*>("up"), Qt::LeftButton);
    EXPECT_NEAR(faf.Altitude * kMetresToFeet, 5100, 0.05);
    // The altitude cell starts with the restriction's letter, so the grid was refreshed along with
    // the chart.
    EXPECT_EQ(r.Child<QTableWidget>("G_Fix")->item(0, 3)->text().left(2), "L/");
    EXPECT_FLOAT_EQ(faf.Lon, before.Lon);
    EXPECT_FLOAT_EQ(faf.Lat, before.Lat);

    // "=" puts the fix on the glide slope at its 5100 ft: farther out than at 5000 ft.
    r.ChooseData("C_AltTyp", kAltitudeAt);
    EXPECT_EQ(faf.AltitudeType, kAltitudeAt);
    EXPECT_NE(faf.Lon, before.Lon);
    // The last segment of leg 2 ends at the TCD. Distances are measured from there because a
    // changed longitude alone would not show whether the fix moved outward or inward.
    const ChartWaypoint& tcd = r.C().Waypoints[r.C().Segments[r.C().Legs[2].Segments.back()].ToFix];
    EXPECT_GT(RhumbDistance(tcd.Lon, tcd.Lat, faf.Lon, faf.Lat),
              RhumbDistance(tcd.Lon, tcd.Lat, before.Lon, before.Lat));
}

TEST(ApproachWindow, NavaidOneOfTheFafRowSetsOrClearsTheMapsApproachIls) {
    ApproachOnMain r;
    ApproachDesignWindow* form = r.BuildRunway14();
    ASSERT_NE(form, nullptr);
    // Choosing the runway has already made its own ILS, navaid 1, the approach ILS, so the test
    // starts from a set state.
    ASSERT_EQ(r.C().ApproachIls, 1);
    // "(none)" clears the approach ILS without a question; the runway's own ILS asks nothing.
    r.ChooseData("CB_Ref(0)", 0);
    EXPECT_EQ(r.C().ApproachIls, 0);
    // Without an approach ILS the map's hook gives null, not an empty table.
    EXPECT_EQ(r.main->Renderer().Hooks().ApproachChartIls(), nullptr);
    r.ChooseData("CB_Ref(0)", 1);
    EXPECT_EQ(r.C().ApproachIls, 1);
    EXPECT_NE(r.main->Renderer().Hooks().ApproachChartIls(), nullptr);
    // The choice is also kept in the first navaid slot of the FAF's segment, apart from the
    // chart's approach ILS.
    EXPECT_EQ(r.C().Segments[r.C().Legs[2].Segments[1]].Navaid[0], 1);
    // Looks through all messages shown so far, since a question followed by another message would
    // be missed by checking the last one.
    for (const auto& m : r.messages.shown())
        EXPECT_NE(m.text.rfind("Do you want to use", 0), 0u) << m.text;
}

}  // namespace
}  // namespace vp
