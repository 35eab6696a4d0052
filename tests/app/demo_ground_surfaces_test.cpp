// SPDX-License-Identifier: GPL-3.0-or-later
// The demo scenery's ground surfaces as a pilot trying the demo meets them: after Scenery >
// Load Area of "Demo World", a few airports hold flat and raised surfaces, and Scenery > Edit
// Surfaces lists the flat ones of the airport in view, one in each perimeter class.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/program_wiring.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/progress_gauge_widget.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/surface_editor_window.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/gauge_watch.h"
#include "tools/demoarea/demo_area.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

// The airports the demo gives ground surfaces.
constexpr std::array<const char*, 3> kSurfaceAirports{"EDDM", "KSFO", "LSZH"};

// Perimeters in feet of the flat surfaces, by the editor's classes "< 100", "100 > 1000",
// "1000 > 10000" and "> 10000": squares and rectangles of 6 x 6, 60 x 40, 400 x 250 and
// 1200 x 600 m. Raised: 12 m and 6 m.
constexpr std::array<double, 4> kFlatPerimetersFt{78.74, 656.17, 4265.09, 11811.02};
constexpr std::array<float, 2> kRaisedHeights{12, 6};

class DemoGroundSurfaces : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        std::string error;
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(LoadTheProgram());
        main->show();
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    }
    // The airport in the middle of the map at 1:2000, chosen in the scale box as a pilot does.
    bool ShowAirport(const std::string& icao) {
        if (demo::CentreMapOnAirport(*main, icao) < 1) return false;
        auto* scale = main->findChild<QComboBox*>("CB_Scale");
        if (!scale || !scale->lineEdit()) return false;
        scale->lineEdit()->selectAll();
        QTest::keyClicks(scale->lineEdit(), "1:2000");
        QTest::keyClick(scale->lineEdit(), Qt::Key_Return);
        return std::fabs(main->State().View.ZoomFactor - 2000) < 1;
    }
    FSrfcEdit* OpenEditor() {
        main->RunMenuItem("MnuSceneryEditSurfaces");
        return ShownEditor();
    }
    static FSrfcEdit* ShownEditor() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = dynamic_cast<FSrfcEdit*>(w); e && e->isVisible()) return e;
        return nullptr;
    }
    // The point count of the loaded surface centred where the record is (hidden: negative), 0 when
    // none is there.
    int32_t PointCountOfSurfaceAt(const SurfaceRecord& r) const {
        const Table1<SurfaceRecord>& t = main->State().Scenery.SurfaceTable;
        for (int32_t i = 1; i <= t.UpperBound(); ++i)
            if (t[i].CentreLon == r.CentreLon && t[i].CentreLat == r.CentreLat)
                return t[i].PointCount;
        return 0;
    }
    // Exit, and Save in the save dialog that asks what to keep; how often it asked.
    static int ExitSavingTheArea(FSrfcEdit& editor) {
        int asked = 0;
        testing::ModalWindowScript script;
        script.onWindow = [&](QWidget& w) {
            if (auto* save = dynamic_cast<SaveScanDialog*>(&w)) {
                ++asked;
                save->C_Save_Click();
            }
        };
        script.Start();
        QTest::mouseClick(editor.C_Exit, Qt::LeftButton);
        script.Stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return asked;
    }
    // The surface of the editor's largest class (one at each demo airport) chosen in its list.
    const SurfaceRecord* ChooseTheLargestSurface(FSrfcEdit& editor) {
        QRadioButton* option = editor.O_Len[3];
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        if (editor.L_Srfc->count() != 1) return nullptr;
        editor.L_Srfc->setCurrentRow(0);
        editor.L_Srfc_Click();
        const int32_t index = editor.L_Srfc->item(0)->data(Qt::UserRole).toInt();
        const Table1<SurfaceRecord>& t = main->State().Scenery.SurfaceTable;
        return index >= 1 && index <= t.UpperBound() ? &t[index] : nullptr;
    }
    // Surfaces of the loaded tables within 3 km of the airport.
    std::vector<SurfaceRecord> SurfacesAt(const std::string& icao) const {
        const SceneryTables& t = main->State().Scenery;
        const AirportRecord* a = nullptr;
        for (int32_t i = 1; i <= t.AirportTable.UpperBound(); ++i)
            if (t.AirportTable[i].Icao == icao) a = &t.AirportTable[i];
        std::vector<SurfaceRecord> out;
        if (!a) return out;
        for (int32_t i = 1; i <= t.SurfaceTable.UpperBound(); ++i) {
            const SurfaceRecord& s = t.SurfaceTable[i];
            if (std::fabs(s.CentreLat - a->Lat) < 0.03 && std::fabs(s.CentreLon - a->Lon) < 0.04)
                out.push_back(s);
        }
        return out;
    }
};

// The task texts the gauge stepped under, in order, each with the bands painted under it.
struct GaugeTask {
    std::string Task;
    std::vector<float> Bands;
};
std::vector<GaugeTask> TasksOf(const std::vector<testing::GaugeSeen>& seen) {
    std::vector<GaugeTask> tasks;
    for (const testing::GaugeSeen& s : seen) {
        if (s.Band < 0) continue;
        if (tasks.empty() || tasks.back().Task != s.Task) tasks.push_back({s.Task, {}});
        tasks.back().Bands.push_back(s.Band);
    }
    return tasks;
}

// The leading number of a list entry: the perimeter in feet.
double PerimeterOf(const QString& entry) {
    return entry.section(QStringLiteral("ft"), 0, 0).trimmed().toDouble();
}

TEST_F(DemoGroundSurfaces, AirportsHoldFlatAndRaisedSurfaces) {
    for (const char* icao : kSurfaceAirports) {
        SCOPED_TRACE(icao);
        const std::vector<SurfaceRecord> surfaces = SurfacesAt(icao);
        std::vector<float> raised;
        int flat = 0;
        for (const SurfaceRecord& s : surfaces) {
            EXPECT_EQ(s.PointCount, 4);
            if (s.Altitude <= 0.1f)
                ++flat;
            else
                raised.push_back(s.Altitude);
        }
        EXPECT_EQ(flat, 4);
        std::sort(raised.begin(), raised.end());
        ASSERT_EQ(raised.size(), kRaisedHeights.size());
        EXPECT_NEAR(raised[0], kRaisedHeights[1], 0.01);
        EXPECT_NEAR(raised[1], kRaisedHeights[0], 0.01);
    }
    EXPECT_TRUE(SurfacesAt("LSGG").empty());
}

TEST_F(DemoGroundSurfaces, TheSurfaceEditorListsTheFlatOnesByPerimeter) {
    for (const char* icao : kSurfaceAirports) {
        SCOPED_TRACE(icao);
        ASSERT_TRUE(ShowAirport(icao));
        FSrfcEdit* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        for (size_t c = 0; c < editor->O_Len.size(); ++c) {
            SCOPED_TRACE(editor->O_Len[c]->text().toStdString());
            QRadioButton* option = editor->O_Len[c];
            // On its round button: a click beside its text is no click on it.
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            ASSERT_TRUE(editor->O_Len[c]->isChecked());
            ASSERT_EQ(editor->L_Srfc->count(), 1);
            const QString entry = editor->L_Srfc->item(0)->text();
            // The editor sums flat distances: within a few per cent of the rectangle's sides.
            EXPECT_NEAR(PerimeterOf(entry), kFlatPerimetersFt[c], kFlatPerimetersFt[c] * 0.05)
                << entry.toStdString();
            EXPECT_EQ(entry.section(QLatin1Char('\t'), 1, 1).trimmed(), QStringLiteral("4"))
                << entry.toStdString();
        }
        QTest::mouseClick(editor->C_Cancel, Qt::LeftButton);
        // The closed window goes when the program next waits for the pilot.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Hide, then Exit: the save dialog's Save rewrites the area file and the surface stays hidden
// after the area is loaded again; Hide, then Cancel, puts it back.
TEST_F(DemoGroundSurfaces, AHiddenSurfaceStaysHiddenAfterExitAndComesBackAfterCancel) {
    ASSERT_TRUE(ShowAirport("LSZH"));
    FSrfcEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const SurfaceRecord* chosen = ChooseTheLargestSurface(*editor);
    ASSERT_NE(chosen, nullptr);
    const SurfaceRecord surface = *chosen;
    ASSERT_GT(surface.PointCount, 0);
    EXPECT_EQ(editor->C_HideShow->text(), QStringLiteral("Hide"));
    QTest::mouseClick(editor->C_HideShow, Qt::LeftButton);
    EXPECT_EQ(PointCountOfSurfaceAt(surface), -surface.PointCount);
    EXPECT_EQ(editor->C_HideShow->text(), QStringLiteral("Show"));

    // Exit: asked what to keep; Save rewrites the area file.
    EXPECT_EQ(ExitSavingTheArea(*editor), 1);
    EXPECT_FALSE(main->State().Conditions.SurfaceEditorOpen);
    EXPECT_TRUE(main->State().Menus.Enabled("MnuFile"));
    EXPECT_EQ(PointCountOfSurfaceAt(surface), -surface.PointCount);

    // Loaded again from its file: still hidden.
    ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    EXPECT_EQ(PointCountOfSurfaceAt(surface), -surface.PointCount);

    // Shown again, then Cancel: hidden as when the editor opened.
    ASSERT_TRUE(ShowAirport("LSZH"));
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(ChooseTheLargestSurface(*editor), nullptr);
    EXPECT_EQ(editor->C_HideShow->text(), QStringLiteral("Show"));
    QTest::mouseClick(editor->C_HideShow, Qt::LeftButton);
    EXPECT_EQ(PointCountOfSurfaceAt(surface), surface.PointCount);
    QTest::mouseClick(editor->C_Cancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PointCountOfSurfaceAt(surface), -surface.PointCount);
    EXPECT_FALSE(main->State().Conditions.SurfaceEditorOpen);
}

// Opening the editor loads the pilot's one area again from its file and Exit writes the file:
// each under the hourglass, the main window's gauge stepping to the end under its task texts
// ("Reading..." and "Merging...", then "Writing..."), and emptied under the default pointer
// afterwards.
// On the screens of the screen-size runs, where the gauge has room for its task text beside the
// tool buttons.
class SurfaceEditorGauge : public DemoGroundSurfaces {};

TEST_F(SurfaceEditorGauge, OpeningAndExitShowTheHourglassAndStepTheGauge) {
    // The main window as wide as the screen, as a pilot keeps it.
    main->resize(main->screen()->availableGeometry().width(), main->height());
    QApplication::processEvents();
    ASSERT_TRUE(ShowAirport("LSZH"));
    auto* gauge = main->findChild<ProgressGaugeWidget*>();
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(gauge->isVisible());
    ASSERT_GT(main->State().Gauge.WidthTwips, kGaugeTextMinWidth);
    int asked = 0;
    const struct {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> tasks;
    } commands[] = {
        {"Scenery > Edit Surfaces",
         [this] { ASSERT_NE(OpenEditor(), nullptr); },
         {"Reading...", "Merging..."}},
        {"Exit, the save dialog's Save",
         [&asked] {
             FSrfcEdit* editor = ShownEditor();
             ASSERT_NE(editor, nullptr);
             asked += ExitSavingTheArea(*editor);
         },
         {"Writing..."}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        testing::GaugeWatch watch(*gauge, main->State().Gauge);
        c.run();
        std::vector<std::string> tasks;
        for (const GaugeTask& t : TasksOf(watch.seen)) {
            tasks.push_back(t.Task);
            SCOPED_TRACE(t.Task);
            ASSERT_GE(t.Bands.size(), 3u) << "the gauge was not stepped";
            EXPECT_TRUE(std::is_sorted(t.Bands.begin(), t.Bands.end()));
            EXPECT_FLOAT_EQ(t.Bands.back(), 100);
        }
        EXPECT_EQ(tasks, c.tasks);
        for (const testing::GaugeSeen& s : watch.seen)
            if (s.Band >= 0) EXPECT_TRUE(s.Hourglass) << s.Task << " " << s.Percent;
        ASSERT_FALSE(watch.seen.empty());
        EXPECT_LT(watch.seen.back().Band, 0) << "the gauge was not emptied";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace vp
