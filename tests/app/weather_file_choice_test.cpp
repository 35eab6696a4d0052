// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the simulator's weather file in Weather > Weather Forcasts, from the menus of the
// whole program: the plan window's weather tab shows the chosen file's report at once, and
// "Reload WX File List" keeps the file the pilot chose while files appear and vanish.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_wiring.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/main_window.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/weatherfixtures/weather_install.h"
#include "weather/ui/forecasts_window.h"
#include "weather/ui/simulator_weather.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Weather files of a test: a name, its age and Zurich's pressure, by which its reports are
// told apart once loaded.
struct TestFile {
    const char* name;
    std::time_t modified;
    float qnh;
};
constexpr TestFile kToday{"Today", 1780400000, 1013};
constexpr TestFile kOlder{"Older", 1780300000, 1002};
constexpr TestFile kBrandnew{"Brandnew", 1780500000, 1024};

class WeatherFileChoice : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        std::string error;
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
    }
    // The program started on the weather files written so far.
    void StartProgram() {
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        messages.Clear();  // the demo home's own start-up questions
    }
    // Weather > Weather Forcasts.
    void OpenForecasts() {
        main->RunMenuItem("MnuExtrasWeather");
        forecasts = main->findChild<FWeatherCast*>();
        ASSERT_NE(forecasts, nullptr);
        ASSERT_TRUE(forecasts->isVisible());
        files = forecasts->findChild<QComboBox*>("CB_FS2kWX");
        ASSERT_NE(files, nullptr);
        forecasts->activateWindow();
        files->setFocus();
        QApplication::processEvents();
    }
    // The file an entry of the combo stands for: its name comes first, padded to 32.
    static std::string EntryName(const QString& text) {
        return text.left(32).trimmed().toStdString();
    }
    std::string ShownName() const { return EntryName(files->currentText()); }
    std::string LoadedName() const { return wiring->Weather.State().CurrentWxFileName; }
    // Picks the file with the arrow keys, as a pilot steps through the closed list; each step
    // is a choice of its own.
    void Choose(const std::string& name) {
        int wanted = -1;
        for (int i = 0; i < files->count(); ++i)
            if (EntryName(files->itemText(i)) == name) wanted = i;
        ASSERT_GE(wanted, 0) << name;
        for (int guard = 0; files->currentIndex() != wanted && guard < files->count(); ++guard) {
            const int before = files->currentIndex();
            QTest::keyClick(files, wanted > before ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(files->currentIndex(), before) << "the arrow key moved nothing";
        }
        ASSERT_EQ(ShownName(), name);
    }
    void Click(const char* name) {
        auto* b = forecasts->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    void Write(const TestFile& f) {
        fixtures::HandReport zurich;
        zurich.StationIndex = 1;
        zurich.Winds = {{0, 12, 0, 240}};
        zurich.Qnh = f.qnh;
        fixtures::WritePilotsFile(sim.path(), std::string(f.name) + ".WX",
                                  fixtures::WxBytes({zurich}), f.modified);
    }
    // Zurich's pressure in the weather loaded now.
    float ZurichQnh() const {
        const WeatherState& s = wiring->Weather.State();
        for (size_t r = 1; r < s.WxStations.size(); ++r)
            if (s.WxStations[r].StationIndex == 1) return s.WxStations[r].Qnh;
        return 0;
    }

    FWeatherCast* forecasts = nullptr;
    QComboBox* files = nullptr;
};

TEST_F(WeatherFileChoice, ThePlansWeatherTabShowsTheChosenFilesReportAtOnce) {
    // The demo's two days: "Demo Front" of 1 June and the newer "Demo Storms" of 2 June.
    std::ostringstream report;
    std::string error;
    ASSERT_TRUE(fixtures::WriteDemoWeather(kRepo, home.path(), sim.path(), report, &error))
        << error;
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(LoadedName(), "Demo Storms");
    ASSERT_NO_FATAL_FAILURE(NewPlanOnTheWeatherTab());
    FAdventure& plan = *wiring->PlanWindow;
    auto* page = plan.findChild<WeatherPage*>();
    ASSERT_NE(page, nullptr);
    auto* text = page->findChild<QPlainTextEdit*>("T_FS2kMetar");
    auto* areas = page->findChild<QListWidget*>("LB_WeArea");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(areas, nullptr);
    ASSERT_EQ(areas->currentRow(), 0);
    // Zurich's report of the second day (day and time come first: "LSZH 02hhmmZ").
    const QString storms = text->toPlainText();
    ASSERT_TRUE(storms.startsWith("LSZH 02")) << storms.toStdString();

    OpenForecasts();
    ASSERT_EQ(ShownName(), "Demo Storms");
    Choose("Demo Front");
    EXPECT_EQ(LoadedName(), "Demo Front");
    // At once, without another click on the area: the first day's report.
    const QString front = text->toPlainText();
    EXPECT_TRUE(front.startsWith("LSZH 01")) << front.toStdString();
    EXPECT_NE(front, storms);
    // The focus is back on the file list.
    EXPECT_TRUE(files->hasFocus());
    // It is the report the area shows when it is picked again.
    areas->setCurrentRow(1);
    areas->setCurrentRow(0);
    QApplication::processEvents();
    EXPECT_EQ(text->toPlainText(), front);

    // The pilot's edit of the area goes into the plan when another tab is shown.
    const auto& planAreas = PlanOf(main->State()).CurrentPlan.WeatherAreas;
    ASSERT_FALSE(planAreas.empty());
    ASSERT_GT(std::abs(planAreas[0].Temperature - 30), 1) << "the area is already at 30 C";
    page->Editor().TemperatureChanged(86);  // 30 C on the Fahrenheit scale
    // Another tab shown: the choice leaves the weather page alone until it is shown again.
    plan.TAB_Main->setCurrentIndex(FAdventure::kAtc);
    QApplication::processEvents();
    EXPECT_NEAR(planAreas[0].Temperature, 30, 0.01);
    Choose("Demo Storms");
    EXPECT_EQ(text->toPlainText(), front);
    plan.TAB_Main->setCurrentIndex(FAdventure::kWeather);
    QApplication::processEvents();
    EXPECT_EQ(text->toPlainText(), storms);
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
}

struct ReloadCase {
    const char* what;
    const char* defaultFile;  // set with "Set as Default" before "Older" is chosen
    std::vector<TestFile> appear;
    std::vector<TestFile> vanish;
    TestFile loaded;  // after "Reload WX File List"
};

TEST_F(WeatherFileChoice, ReloadingTheListKeepsTheChosenFileWhileItIsThere) {
    const ReloadCase cases[] = {
        {"a newer file appears", "", {kBrandnew}, {}, kOlder},
        {"another file vanishes", "", {}, {kToday}, kOlder},
        {"a newer file appears and another vanishes", "", {kBrandnew}, {kToday}, kOlder},
        // Gone: the first entry, the newest file.
        {"the chosen file vanishes", "", {kBrandnew}, {kOlder}, kBrandnew},
        {"the chosen file vanishes, no other appears", "", {}, {kOlder}, kToday},
        // A default file is the wanted one.
        {"a default is set", "Today", {kBrandnew}, {}, kToday},
    };
    for (const ReloadCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(sim.path() / "Pilots")) fs::remove(e.path());
        fixtures::WriteStationFiles(sim.path(), {{"EDDF", "Frankfurt", 50.03f, 8.57f, 111},
                                                 {"LSZH", "Zurich", 47.46f, 8.55f, 432}});
        Write(kToday);
        Write(kOlder);
        wiring.reset();
        main.reset();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_EQ(LoadedName(), "Today");
        OpenForecasts();
        if (*c.defaultFile) {
            Choose(c.defaultFile);
            Click("C_DefWXSetUnst");
        }
        Choose("Older");
        ASSERT_EQ(LoadedName(), "Older");
        ASSERT_EQ(ZurichQnh(), kOlder.qnh);

        for (const TestFile& f : c.appear) Write(f);
        for (const TestFile& f : c.vanish)
            fs::remove(sim.path() / "Pilots" / (std::string(f.name) + ".WX"));
        Click("C_WxRefresh");
        EXPECT_EQ(ShownName(), c.loaded.name);
        EXPECT_EQ(LoadedName(), c.loaded.name);
        EXPECT_EQ(ZurichQnh(), c.loaded.qnh);
        // The list holds the files there are now.
        EXPECT_EQ(files->count(),
                  2 + static_cast<int>(c.appear.size()) - static_cast<int>(c.vanish.size()));
        for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    }
}

}  // namespace
}  // namespace vp
