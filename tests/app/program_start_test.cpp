// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as a pilot starts it: every step of the start shows in the started
// program (the window where it was left, its caption, the map drawn on the chosen background,
// the scale list, the stored catalogues and the simulator's weather read, the hidden plan
// window loaded, nothing of a design or a search left over). The road of the start's hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "core/start/program_settings.h"
#include "core/start/settings_file.h"
#include "flightplan/main_plan_state.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "platform/ini_file.h"
#include "platform/registry_store.h"
#include "platform/ui/colour_number.h"
#include "simlink/ui/simulator_link_window.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoweather/demo_weather.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

class ProgramStart : public testing::DemoProgramTest {};

// The pointer over the program as its main window first shows: the start shows it on the way.
class PointerAsTheWindowShows : public QObject {
  public:
    bool shown = false;
    std::optional<Qt::CursorShape> pointer;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            if (const QCursor* cursor = QApplication::overrideCursor()) pointer = cursor->shape();
        }
        return false;
    }
};

// Distinct colours of the map pane as shown.
int ColoursShown(QWidget& pane) {
    const QImage image = pane.grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST_F(ProgramStart, EveryStepOfTheStartShowsInTheStartedProgram) {
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    std::string error;
    ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
    std::ostringstream report;
    ASSERT_TRUE(fixtures::WriteDemoWeather(std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..",
                                           home.path(), sim.path(), report, &error))
        << error;
    // Where the pilot left the window (twips) and a background of their own.
    for (const auto& [name, value] : {std::pair{"Left", 40 * 15}, std::pair{"Top", 30 * 15},
                                      std::pair{"Width", 700 * 15}, std::pair{"Height", 520 * 15}})
        ASSERT_TRUE(RegWriteString(RegRoot::LocalMachine, kProgramRegistryKey, name,
                                   std::to_string(value), error))
            << error;
    CoreState settings;
    settings.HomeFolder = home.str();
    settings.Settings.Colors.MapBackGround = Rgb(40, 90, 160);
    SaveColorSettings(settings);
    settings.Settings.FlightPlanner.WriteWeatherArea2FS2K = 1;
    SaveWriteWeatherArea2FS2K(settings);
    // The grid switched off in the last session (a new window's View menu has it checked).
    IniWriteInt(SettingsFilePath(settings), "Views", "MapGrid", 0);
    // Metric weather scales chosen in the last session (a new installation has them off).
    IniWriteInt(SettingsFilePath(settings), "Various", "UseMetricWeatherScales", 1);

    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    PointerAsTheWindowShows pointer;
    main->installEventFilter(&pointer);
    ASSERT_TRUE(LoadTheProgram());
    main->removeEventFilter(&pointer);
    QApplication::processEvents();
    const MainState& s = main->State();

    // The window: where it was left, captioned, its toolbar and map pane shown.
    EXPECT_TRUE(main->isVisible());
    // (Kept on the screen: the toolbar makes the window wider than it was left.)
    EXPECT_EQ(main->geometry().top(), 30);
    EXPECT_EQ(main->geometry().height(), 520);
    EXPECT_LE(main->geometry().left(), 40);
    EXPECT_GT(main->geometry().left(), 0);
    EXPECT_EQ(main->windowTitle().toStdString(), "Vantorplanner - no Scenery Area active");
    // The busy pointer while the window showed in the middle of the start, gone at its end.
    ASSERT_TRUE(pointer.shown);
    EXPECT_EQ(pointer.pointer, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer outlived the start";
    EXPECT_GT(main->Toolbar().ScaleCombo()->count(), 1);
    // The map: drawn, on the pilot's background, with the View checks from the settings; the
    // pane shown by the start after its first drawing.
    QWidget* pane = main->MapPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->palette().color(QPalette::Window), ColourFromNumber(Rgb(40, 90, 160)));
    EXPECT_GT(ColoursShown(*pane), 2) << "no map drawn";
    EXPECT_EQ(s.Menus.Checked("MnuViewMap"), s.Core.Settings.Views.Map != 0);
    // At 1:1 the whole world fits the shown pane: every latitude, or every longitude where the
    // pane is more than twice as wide as high, the other way as the pane's shape gives.
    EXPECT_EQ(main->Toolbar().ScaleCombo()->currentText(), "1:1");
    const Canvas& c = main->Map()->Canvas();
    ASSERT_EQ(c.DrawingPixelsX(), pane->width());
    const double shape = c.DrawingPixelsX() / c.DrawingPixelsY();
    // (Within a degree: the world's edges stop at 89.95 degrees.)
    EXPECT_NEAR(-c.ScaleHeight(), std::min(180.0, 360 / shape), 1);
    EXPECT_NEAR(c.ScaleWidth(), std::min(360.0, 180 * shape), 1);
    EXPECT_NEAR(c.ScaleLeft() + c.ScaleWidth() / 2, 0, 0.1);
    EXPECT_FALSE(s.Menus.Checked("MnuViewGrid"));
    // The stored catalogues read into fresh tables, no area loaded, no design, no search.
    EXPECT_GT(s.Store.ChartCatalog.Count(), 0);
    EXPECT_EQ(s.Areas.LoadedAreas.Count(), 0);
    EXPECT_GT(s.Areas.AreaList.Count(), 0);
    EXPECT_EQ(s.Design.ActiveDesignKind, 0);
    for (const char* layer : {"MnuViewRunways", "MnuViewILS", "MnuViewMarker"})
        EXPECT_FALSE(s.Menus.Checked(layer)) << layer << ": a design's layer is on";
    EXPECT_FALSE(s.Finder.QuickFinderOpen);
    // No plan chart: nothing generated, its ends at "no airport".
    const Chart& planChart = PlanOf(main->State()).PlanChart;
    EXPECT_EQ(planChart.Header.Kind, 0);
    EXPECT_EQ(planChart.Legs.UpperBound(), 0);
    for (float end : {planChart.Header.DepLon, planChart.Header.DepLat, planChart.Header.DestLon,
                      planChart.Header.DestLat})
        EXPECT_EQ(end, kNoAirportPosition);
    // The simulator's weather read; the plane symbol built, no track route; the plan window
    // loaded hidden.
    EXPECT_TRUE(s.Conditions.WeatherLoaded);
    EXPECT_GT(wiring->Weather.State().WxStations.size(), 1u);
    EXPECT_EQ(wiring->Link->Tracking().Symbol().Parts.Count(), 5);
    EXPECT_EQ(wiring->Link->Tracking().Store().TrackPointCount, 0);
    EXPECT_FALSE(wiring->PlanWindow->isVisible());
    EXPECT_GT(wiring->PlanWindow->PlanGridRowHeight, 0);
    // The plan's weather page took its settings at the window's load.
    auto* writeArea = wiring->PlanWindow->findChild<QCheckBox*>("CHK_WriteArea");
    ASSERT_NE(writeArea, nullptr);
    EXPECT_TRUE(writeArea->isChecked());
    // Its gauges are scaled in the stored units.
    auto* weatherPage = wiring->PlanWindow->findChild<WeatherPage*>();
    ASSERT_NE(weatherPage, nullptr);
    EXPECT_EQ(weatherPage->Editor().Temperature.Captions[0],
              "\xB0"
              "C");
    EXPECT_EQ(weatherPage->Editor().Pressure.Captions[0], "Mb");
}

}  // namespace
}  // namespace vp
