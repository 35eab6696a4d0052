// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/ui/forecasts_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <fstream>

#include "core/start/settings_file.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "tests/weather/weather_window_rig.h"
#include "weather/ui/simulator_weather.h"
#include "weather/wx_file.h"

namespace vp {
namespace {

// Drives the forecasts window with a real main form and weather model over files in a test folder,
// and checks widgets, weather state and stored settings. Open() loads the form before the window
// exists, so "Today" is already the loaded file, and plants a marker QNH in between. Reread()
// tells by the marker's loss whether the file was read again or the display merely refreshed. The
// tests press widgets found by object name or call the handlers directly. Destruction runs in
// reverse, window first, then the weather and the form it was built from.
class ForecastsWindow : public testing::WeatherWindowRig {
  protected:
    void Open() {
        main = std::make_unique<Main>(home.str());
        // Must exist before FormLoad(): the file name checked below is set without any call to
        // Load() here.
        weather = std::make_unique<SimulatorWeather>(*main);
        ASSERT_TRUE(main->FormLoad());
        ASSERT_EQ(weather->State().CurrentWxFileName, "Today");
        // A mark the loaded reports do not have: it goes only when the file is read again.
        weather->State().WxStations[1].Qnh = 999;
        window = std::make_unique<FWeatherCast>(*main, *weather);
        window->FormLoad();
    }
    template <class T>
    T* Child(const char* name) {
        // Matches both type and object name and gives null if either differs, so renaming a widget
        // in the window breaks the tests that look it up.
        return window->findChild<T*>(name);
    }
    QStringList StationTexts() {
        QStringList texts;
        auto* list = Child<QListWidget>("L_FS2kWxFile");
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    // The text must be the whole row, code in brackets included, and fit exactly one row. Changing
    // the current row stands in for the user's click.
    void SelectStation(const QString& text) {
        auto* list = Child<QListWidget>("L_FS2kWxFile");
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found[0]);
    }
    bool Reread() const { return weather->State().WxStations[1].Qnh != 999; }

    std::unique_ptr<Main> main;
    std::unique_ptr<SimulatorWeather> weather;
    std::unique_ptr<FWeatherCast> window;
};

TEST_F(ForecastsWindow, OpeningReadsNothing) {
    Open();
    EXPECT_FALSE(Reread());
    EXPECT_EQ(window->windowTitle(), "Weather Forcasts");
    auto* files = Child<QComboBox>("CB_FS2kWX");
    ASSERT_EQ(files->count(), 2);
    // Five letters and 27 blanks make a name column of 32 characters; one more blank parts it from
    // the size.
    EXPECT_TRUE(files->currentText().startsWith("Today" + QString(27, ' ') + " "));
    EXPECT_TRUE(files->currentText().endsWith(" KB"));
    EXPECT_EQ(Child<QLineEdit>("T_WxDefFile")->text(),
              "<Vantorplanner will use the most current WX File>");
}

TEST_F(ForecastsWindow, ChoosingTheLoadedFileAgainOnlyRefreshes) {
    Open();
    // A second witness beside the marker: a real read puts the selection back to 0, as the reload
    // test shows.
    weather->State().SelectedWxStation = 1;
    window->CB_FS2kWX_Click();
    EXPECT_FALSE(Reread());
    EXPECT_EQ(weather->State().SelectedWxStation, 1);
}

TEST_F(ForecastsWindow, ReloadWeatherReadsAgain) {
    Open();
    weather->State().SelectedWxStation = 1;
    Child<QPushButton>("C_STXRefresh")->click();
    EXPECT_TRUE(Reread());
    EXPECT_EQ(weather->State().SelectedWxStation, 0);
    // Another file is read when chosen.
    auto* files = Child<QComboBox>("CB_FS2kWX");
    // Setting the index from code does not emit activated(), the signal of a user's choice, so the
    // handler is called by hand.
    files->setCurrentIndex(1);
    window->CB_FS2kWX_Click();
    EXPECT_EQ(weather->State().CurrentWxFileName, "Older");
    EXPECT_EQ(weather->State().WxStations.size(), 2u);
}

TEST_F(ForecastsWindow, ADeletedFileWarnsAndIsDeselected) {
    Open();
    // Removed after the list was filled, so the box still offers "Today" when the reload is
    // pressed.
    std::filesystem::remove(sim.path() / "Pilots" / "Today.WX");
    messages.Clear();
    Child<QPushButton>("C_STXRefresh")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "WX-File Today no longer exists !");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    // Index -1 is Qt's "nothing selected"; without a chosen file there is nothing to set as
    // default, hence the disabled button.
    EXPECT_EQ(Child<QComboBox>("CB_FS2kWX")->currentIndex(), -1);
    EXPECT_FALSE(Child<QPushButton>("C_DefWXSetUnst")->isEnabled());
}

// "Newest as Deafult" with the newest file damaged: Reload WX File List reads it once, warns
// once and shows its readable reports.
TEST_F(ForecastsWindow, ReloadingTheListReadsADamagedNewestFileOnce) {
    Open();
    // Precondition: no default name is stored, the state in which the newest file is taken.
    ASSERT_TRUE(main->Core()
                    .Settings.FlightPlanner.DefaultWxFiles[main->Core().PreferredSimulator]
                    .empty());
    {
        // Appending leaves the earlier bytes as they were, so the reports before the tail stay
        // readable, and the write keeps "Today" the newest file. The block closes the stream,
        // which puts the bytes on disk before the click.
        std::ofstream tail(sim.path() / "Pilots" / "Today.WX", std::ios::binary | std::ios::app);
        tail << "damaged";
    }
    messages.Clear();
    Child<QPushButton>("C_WxRefresh")->click();
    const auto& shown = messages.shown();
    // The count proves one damage warning; the size check after it proves that no other message
    // came with it.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const auto& m) { return m.text == InvalidWxFileMessage("Today"); }),
              1);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Reread());
    EXPECT_EQ(weather->State().CurrentWxFileName, "Today");
    EXPECT_TRUE(Child<QComboBox>("CB_FS2kWX")->currentText().startsWith("Today"));
    EXPECT_TRUE(StationTexts().join(" ").contains("Wien"));
}

TEST_F(ForecastsWindow, OnMapOnlyKeepsTheGlobalReport) {
    Open();
    ASSERT_TRUE(Child<QCheckBox>("CHK_WXOnMap")->isChecked());
    main->Map()->Canvas().SetScale(-100, -40, -90, -50);  // far from every station
    window->CHK_WXOnMap_Click();
    // The global report has no position to hold against the map. The leading blank belongs to the
    // row's text, so a lookup needs it too.
    EXPECT_EQ(StationTexts(), QStringList{" GLOBAL"});
    // Unlike setChecked(), click() emits clicked(), so here the handler runs through its
    // connection.
    Child<QCheckBox>("CHK_WXOnMap")->click();
    EXPECT_EQ(StationTexts(), (QStringList{" GLOBAL", "Wien (LOWW)"}));
}

TEST_F(ForecastsWindow, StationsAreListedWithoutRegardToCase) {
    // Stations whose names differ in case: capitals do not go first.
    fixtures::WriteStationFiles(sim.path(), {{"EDDF", "Frankfurt", 50.03f, 8.57f, 111},
                                             {"LSZF", "BREMGARTEN", 47.9f, 7.6f, 212},
                                             {"LFSD", "Bar le Duc", 48.8f, 5.2f, 180},
                                             {"EDQE", "BURG FEUERSTEIN", 49.8f, 11.1f, 520}});
    std::vector<fixtures::HandReport> reports(3);
    for (int i = 0; i < 3; ++i) {
        // Indexes count from 0: 1 to 3 are LSZF, LFSD and EDQE. Frankfurt, at 0, gets no report
        // and so no row.
        reports[static_cast<size_t>(i)].StationIndex = i + 1;
        reports[static_cast<size_t>(i)].Winds = {{0, 12, 0, 240}};
    }
    fixtures::WritePilotsFile(sim.path(), "Today.WX", fixtures::WxBytes(reports), 2000);
    main = std::make_unique<Main>(home.str());
    weather = std::make_unique<SimulatorWeather>(*main);
    ASSERT_TRUE(main->FormLoad());
    // Registering works after FormLoad(), as here, or before it, as in the menu test.
    RegisterForecastsWindow(*main, *weather, {});
    main->RunMenuItem("MnuExtrasWeather");
    auto* opened = main->findChild<FWeatherCast*>("FWeatherCast");
    ASSERT_NE(opened, nullptr);
    // Without the map filter, the visible part of the map has no say in which rows appear.
    opened->findChild<QCheckBox*>("CHK_WXOnMap")->setChecked(false);
    opened->CHK_WXOnMap_Click();
    auto* list = opened->findChild<QListWidget*>("L_FS2kWxFile");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    // Compared by character code, "BREMGARTEN" and "BURG" would precede "Bar", since capitals sort
    // before small letters. The file's own order, Bremgarten first, would fail as well.
    EXPECT_EQ(texts,
              (QStringList{"Bar le Duc (LFSD)", "BREMGARTEN (LSZF)", "BURG FEUERSTEIN (EDQE)"}));
    opened->close();
}

TEST_F(ForecastsWindow, SetAsDefaultAndNewestWriteTheSettings) {
    Open();
    auto* setDefault = Child<QPushButton>("C_DefWXSetUnst");
    ASSERT_TRUE(setDefault->isEnabled());
    setDefault->click();
    EXPECT_EQ(Child<QLineEdit>("T_WxDefFile")->text(), "Today");
    EXPECT_FALSE(setDefault->isEnabled());
    // A second state, given only the home folder, reads the settings back, so the check covers
    // what was written and not what the window remembers.
    CoreState fresh;
    fresh.HomeFolder = main->Core().HomeFolder;
    LoadFlightPlannerSettings(fresh);
    EXPECT_EQ(fresh.Settings.FlightPlanner.DefaultWxFiles[kSimFs2000], "Today");

    Child<QPushButton>("C_WXSetNewest")->click();
    EXPECT_TRUE(setDefault->isEnabled());
    LoadFlightPlannerSettings(fresh);
    // The state still held "Today" from the load above, so this load must have replaced it with
    // the empty name that stands for "newest".
    EXPECT_EQ(fresh.Settings.FlightPlanner.DefaultWxFiles[kSimFs2000], "");
}

TEST_F(ForecastsWindow, AStationClickFillsTheTextsAndThePosition) {
    Open();
    Child<QCheckBox>("CHK_WXOnMap")->setChecked(false);
    window->CHK_WXOnMap_Click();
    SelectStation("Wien (LOWW)");
    EXPECT_EQ(Child<QPlainTextEdit>("T_StatNam")->toPlainText(), "LOWW - Wien");
    // In METAR form 24012KT is wind from 240 degrees at 12 knots.
    EXPECT_TRUE(Child<QPlainTextEdit>("T_Metar")->toPlainText().startsWith("000000Z 24012KT"));
    EXPECT_FALSE(Child<QLineEdit>("T_CenterLon")->text().isEmpty());
    EXPECT_FALSE(Child<QLineEdit>("T_CenterLat")->text().isEmpty());
    EXPECT_TRUE(Child<QPushButton>("C_CenterToStation")->isEnabled());
    // Chosen after Wien, so the position fields have text that must be cleared.
    SelectStation(" GLOBAL");
    EXPECT_EQ(Child<QPlainTextEdit>("T_StatNam")->toPlainText(), "Global Weather");
    EXPECT_TRUE(Child<QLineEdit>("T_CenterLon")->text().isEmpty());
    EXPECT_FALSE(Child<QPushButton>("C_CenterToStation")->isEnabled());
}

TEST_F(ForecastsWindow, CenterMapMovesTheMap) {
    Open();
    Child<QCheckBox>("CHK_WXOnMap")->setChecked(false);
    window->CHK_WXOnMap_Click();
    SelectStation("Wien (LOWW)");
    Child<QPushButton>("C_CenterToStation")->click();
    EXPECT_FLOAT_EQ(static_cast<float>(main->State().View.MapCentreLon), 16.57f);
    EXPECT_FLOAT_EQ(static_cast<float>(main->State().View.MapCentreLat), 48.11f);
}

TEST_F(ForecastsWindow, TheMenuOpensItAndLosingTheWeatherClosesIt) {
    Main m(home.str());
    SimulatorWeather w(m);
    RegisterForecastsWindow(m, w, {});
    ASSERT_TRUE(m.FormLoad());
    m.RunMenuItem("MnuExtrasWeather");
    auto* opened = m.findChild<FWeatherCast*>("FWeatherCast");
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(opened->testAttribute(Qt::WA_DeleteOnClose));
    // Both files go, so Load() has no weather file left to turn to.
    for (const char* f : {"Today.WX", "Older.WX"})
        std::filesystem::remove(sim.path() / "Pilots" / f);
    EXPECT_FALSE(w.Load());
    // With WA_DeleteOnClose the window hides at once, but its deletion waits for the event loop,
    // so the pointer still leads to an object here.
    EXPECT_FALSE(opened->isVisible());
}

}  // namespace
}  // namespace vp
