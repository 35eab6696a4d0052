// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window's Weather tab as the program shows it, from the menus on the demo
// world (New Flightplan LSZH - EDDM): every caption of its layer pages readable, pictures of
// the tab compared with reference images, and the report of a picked area for a pilot with
// Flight Simulator 98 only.
//
// CTest runs the captions on a screen of 1024 x 768 and one of 1600 x 1000, the pictures on the
// small screen only (the offscreen platform's screens in tests/data/screens). By hand:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/1024x768.json \
//       build/tests/test_app --gtest_filter='WeatherTab*'
// Reference images: tests/data/weather_tab_*.png, drawn under the tests' own font
// configuration (FONTCONFIG_FILE=build/tests/fonts.conf, which CTest sets). Regenerate them on
// purpose only, after a deliberate change of the page, and look at every picture before
// committing it:
//   FONTCONFIG_FILE=$PWD/build/tests/fonts.conf VP_UPDATE_WEATHER_TAB_REFERENCES=1 \
//   QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/1024x768.json \
//       build/tests/test_app --gtest_filter='WeatherTabPictures.*'
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <map>

#include "app/program_wiring.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "platform/ui/widget_names.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tests/charts/raster_compare.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/testsupport/window_fit.h"
#include "tools/weatherfixtures/weather_install.h"
#include "weather/area_weather.h"
#include "weather/cloud_options.h"
#include "weather/situation_file.h"
#include "weather/situation_record.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

constexpr int kGeneralTab = kCloudLayers + kWindLayers;

class WeatherTab : public testing::DemoProgramTest {
  protected:
    explicit WeatherTab(testing::TestSimulator simulator = testing::TestSimulator::Fs2000)
        : simulator_(simulator) {}
    void SetUp() override {
        DemoProgramTest::SetUp();
        std::string error;
        ASSERT_TRUE(demo::WriteDemoInstallation(kRepo, home.path(), sim.path(), registry, &error,
                                                simulator_))
            << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        WriteSimulatorWeather();
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        // New Flightplan, the chart LSZH - EDDM taken, the Weather tab.
        ASSERT_NO_FATAL_FAILURE(NewPlanOnTheWeatherTab());
        plan = wiring->PlanWindow;
        page = plan->findChild<WeatherPage*>();
        ASSERT_NE(page, nullptr);
        tabs = page->findChild<QTabWidget*>("Tab_Weather");
        ASSERT_NE(tabs, nullptr);
    }
    // The simulator's weather files, before the program starts.
    virtual void WriteSimulatorWeather() {}
    void ShowTab(int tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    void Tick(const QString& name) {
        auto* box = page->findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        if (!box->isChecked()) box->click();
        QApplication::processEvents();
    }
    // Every layer switched on.
    void AllLayersOn() {
        for (int i = 0; i < kCloudLayers; ++i) {
            ShowTab(i);
            Tick(Indexed("CHK_CloudLayerAvail", i * 20));
        }
        for (int k = 0; k < kWindLayers; ++k) {
            ShowTab(kCloudLayers + k);
            Tick(Indexed("CHK_WindLayerAvail", k));
        }
    }
    // The texts a user can read on the page shown: visible labels, buttons and frame titles,
    // each inside the window and not cut short.
    std::map<QString, QWidget*> ReadableTexts() {
        std::map<QString, QWidget*> texts;
        QWidget* shown = tabs->currentWidget();
        const auto readable = [&](QWidget* w, const QString& text, int needed) {
            if (!w->isVisible() || text.isEmpty()) return;
            const QRect inWindow(w->mapTo(plan, QPoint(0, 0)), w->size());
            EXPECT_TRUE(plan->rect().contains(inWindow))
                << text.toStdString() << " at " << testing::RectText(inWindow);
            EXPECT_GE(w->width(), needed) << text.toStdString();
            EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect()) << text.toStdString();
            texts[text] = w;
        };
        for (QLabel* l : shown->findChildren<QLabel*>())
            readable(l, l->text(), l->minimumSizeHint().width());
        for (QAbstractButton* b : shown->findChildren<QAbstractButton*>())
            readable(b, b->text(), b->minimumSizeHint().width());
        for (QGroupBox* g : shown->findChildren<QGroupBox*>())
            readable(g, g->title(), g->fontMetrics().horizontalAdvance(g->title()));
        return texts;
    }

    const testing::TestSimulator simulator_;
    FAdventure* plan = nullptr;
    WeatherPage* page = nullptr;
    QTabWidget* tabs = nullptr;
};

using WeatherTabCaptions = WeatherTab;

TEST_F(WeatherTabCaptions, EveryCaptionOfEveryLayerPageIsReadable) {
    const QScreen* screen = plan->screen();
    SCOPED_TRACE("screen " + testing::RectText(screen->geometry()));
    AllLayersOn();
    // Both weather models: the middle layer's options are enabled in one only.
    const char* kCloudBoxes[] = {"Upper Layer", "Thunderstorms", "Lower Layer"};
    const char* kWindBoxes[] = {"Upper Layer", "Middle Layer", "Lower Layer", "Surface Winds"};
    for (int i = 0; i < kCloudLayers; ++i) {
        ShowTab(i);
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        const auto texts = ReadableTexts();
        std::vector<QString> wanted = {kCloudBoxes[i], "coverage", "turbulence", "&Icing"};
        for (const CloudOption& o : CloudOptionsOf(i))
            if (o.Type != 0) wanted.push_back(o.Caption);
        for (const QString& t : wanted) EXPECT_TRUE(texts.count(t)) << t.toStdString();
        EXPECT_FALSE(texts.count("none"));
    }
    for (int k = 0; k < kWindLayers; ++k) {
        ShowTab(kCloudLayers + k);
        SCOPED_TRACE(tabs->tabText(kCloudLayers + k).toStdString());
        const auto texts = ReadableTexts();
        for (const QString& t :
             {QString(kWindBoxes[k]), QString("velocity"), QString("knots"),
              QString("storm conditions"), QString("turbulence"), QString("steady"),
              QString("gusty"), QString(k == kSurfaceWind ? "degree magnetic" : "degree true")})
            EXPECT_TRUE(texts.count(t)) << t.toStdString();
        auto* direction = page->findChild<QLabel*>(Indexed("L_WindDir", k));
        ASSERT_NE(direction, nullptr);
        EXPECT_TRUE(texts.count(direction->text())) << "the direction " << k;
    }
    ShowTab(kGeneralTab);
    const auto texts = ReadableTexts();
    for (const char* t : {"Visibility", "Temperature at Sealevel", "Pressure (QNH)", "Gusts", "KTS",
                          "Windshear", "Percipitation", "Type", "Intensity"})
        EXPECT_TRUE(texts.count(t)) << t;
    // Nothing squeezed or clipped on any page with every layer's frame shown.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        ShowTab(tab);
        for (const std::string& p : testing::WindowFitProblems(*plan))
            ADD_FAILURE() << tabs->tabText(tab).toStdString() << ": " << p;
    }
}

using WeatherTabPictures = WeatherTab;

// The lower part of the tab (the profile gauge and the layer pages) on the page shown.
QImage LayerPicture(WeatherPage& page) {
    QWidget* lower = page.findChild<QWidget*>("LG_Weather")->parentWidget();
    return lower->grab().toImage();
}

void Compare(const QImage& got, const std::string& name) {
    const std::string path = std::string(VP_TEST_DATA_DIR) + "/weather_tab_" + name + ".png";
    if (std::getenv("VP_UPDATE_WEATHER_TAB_REFERENCES")) {
        ASSERT_TRUE(got.save(QString::fromStdString(path)));
        std::cout << "reference written: " << path << "\n";
        return;
    }
    QImage want;
    ASSERT_TRUE(want.load(QString::fromStdString(path))) << path;
    // Small tolerance: anti-aliased rings and text may shade a little differently.
    const long allowed = got.width() * got.height() / 200;
    EXPECT_LE(DifferingPixels(got, want, 24), allowed) << name;
}

TEST_F(WeatherTabPictures, LayersOffAndOnMatchTheReferenceImages) {
    ASSERT_EQ(plan->screen()->geometry().size(), QSize(1024, 768));
    ShowTab(0);
    Compare(LayerPicture(*page), "off_clouds");
    // The upper and the lower cloud layer, the upper and the surface wind, and rain.
    for (int i : {0, 2}) {
        ShowTab(i);
        Tick(Indexed("CHK_CloudLayerAvail", i * 20));
    }
    for (int k : {0, kSurfaceWind}) {
        ShowTab(kCloudLayers + k);
        Tick(Indexed("CHK_WindLayerAvail", k));
    }
    ShowTab(kGeneralTab);
    auto* type = page->findChild<QComboBox*>("CB_PrecipType");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    auto* rate = page->findChild<QComboBox*>("CB_PrecipIntensity");
    QTest::keyClick(rate, Qt::Key_Down);
    QTest::keyClick(rate, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(type->currentText(), "Rain");
    const struct {
        int tab;
        const char* name;
    } kPages[] = {{0, "on_upper_clouds"},
                  {2, "on_lower_clouds"},
                  {kCloudLayers, "on_upper_winds"},
                  {kCloudLayers + kSurfaceWind, "on_surface_winds"},
                  {kGeneralTab, "on_visibility"}};
    for (const auto& p : kPages) {
        ShowTab(p.tab);
        Compare(LayerPicture(*page), p.name);
    }
}

// A pilot with Flight Simulator 98 only. Its situation file holds the same weather in the
// global, the departure and the destination block: three cloud layers with icing and
// turbulence, three winds aloft, a report longer than the box shows.
class WeatherTabFs98 : public WeatherTab {
  protected:
    WeatherTabFs98() : WeatherTab(testing::TestSimulator::Fs98) {}
    void WriteSimulatorWeather() override {
        std::array<std::array<int16_t, 47>, 3> blocks{};
        for (auto& w : blocks) {
            for (int slot = 0; slot < 3; ++slot) {
                const int cloud = wxword::kCloudSlot + 4 * slot;
                w[cloud] = static_cast<int16_t>(1800 + 2000 * slot);      // top
                w[cloud + 1] = static_cast<int16_t>(1000 + 2000 * slot);  // base
                w[cloud + 2] = static_cast<int16_t>(8192 * (slot + 1));   // eighths
                const int wind = wxword::kWindSlot + 6 * slot;
                w[wind] = static_cast<int16_t>(9000 - 2500 * slot);      // top
                w[wind + 1] = static_cast<int16_t>(6500 - 2500 * slot);  // base
                w[wind + 2] = static_cast<int16_t>(60 - 15 * slot);      // knots
                w[wind + 3] = 16384;                                     // 90 degrees
            }
            w[wxword::kSurfaceWind + 1] = 10;
            w[wxword::kQnh] = 1013 * 16;
        }
        std::array<std::array<int16_t, 10>, 3> details{};
        for (auto& d : details) {
            for (int slot = 0; slot < 3; ++slot) {
                d[3 * slot] = 5;        // type
                d[3 * slot + 1] = 1;    // icing
                d[3 * slot + 2] = 504;  // moderate turbulence
            }
            d[kDetailVisibility] = 2500;
        }
        const auto area = [](double lat, double lon, const std::string& name) {
            fixtures::HandArea a;
            a.Lat1 = a.Lat2 = static_cast<int32_t>(lat * kMetresPerDegreeRounded);
            a.Lon1 = a.Lon2 = static_cast<int32_t>(lon * kSituationLonUnits);
            a.Name = name;
            return a;
        };
        fixtures::HandBytes stn;
        fixtures::AppendChunk(stn, kWeatherChunk,
                              fixtures::WeatherChunkData(area(47.46, 8.55, "Zurich Kloten"),
                                                         area(48.35, 11.79, "Muenchen"), blocks));
        fixtures::AppendChunk(stn, kCloudDetailChunk, fixtures::DetailChunkData(details));
        fixtures::WritePilotsFile(sim.path(), "Alpine.STN", stn.Bytes(), 5000);
    }
};

TEST_F(WeatherTabFs98, ThePickedAreasReportIsReadableAndScrollsOnTheWindowsColour) {
    ASSERT_EQ(main->State().Core.PreferredSimulator, kSimFs98);
    ASSERT_TRUE(main->State().Core.SimulatorTable[kSimFs2000].InstallPath.empty());
    messages.Clear();  // the demo home's own start-up questions
    auto* list = page->findChild<QListWidget*>("LB_WeArea");
    auto* report = page->findChild<QPlainTextEdit*>("T_FS2kMetar");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(report, nullptr);
    // Spreading areas over stations is FS2000's alone.
    EXPECT_FALSE(page->findChild<QCheckBox*>("CHK_WriteArea")->isEnabled());
    const auto labels = page->findChildren<QLabel*>();
    const auto caption = std::find_if(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() == "FS Weather Report (METAR) ";
    });
    ASSERT_NE(caption, labels.end());
    EXPECT_TRUE((*caption)->isVisible());
    EXPECT_TRUE((*caption)->isEnabled());
    // Departure, en route and arrival: the departure's, the global and the destination's report.
    const struct {
        int row;
        const char *code, *name;
    } kAreas[] = {{0, "DEPT ", "Zurich Kloten"},
                  {1, "GLOBAL ", "Global Weather Area"},
                  {2, "DEST ", "Muenchen"}};
    for (const auto& a : kAreas) {
        SCOPED_TRACE(a.code);
        list->setCurrentRow(a.row);
        QApplication::processEvents();
        const QString text = report->toPlainText();
        EXPECT_TRUE(text.startsWith(a.code)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(a.name)) << text.toStdString();
        EXPECT_TRUE(text.contains(" AIRMET TURB ICE")) << text.toStdString();
        EXPECT_TRUE(report->isVisible());
        EXPECT_TRUE(report->isEnabled());
        EXPECT_EQ(report->palette().color(QPalette::Active, QPalette::Base),
                  plan->palette().color(QPalette::Active, QPalette::Window));
        // Longer than the box: the wheel scrolls it.
        QScrollBar* bar = report->verticalScrollBar();
        bar->setValue(0);
        ASSERT_GT(bar->maximum(), 0) << text.toStdString();
        EXPECT_TRUE(bar->isVisible());
        const QPointF at(10, 10);
        QWheelEvent wheel(at, report->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(report->viewport(), &wheel);
        EXPECT_GT(bar->value(), 0);
    }
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
}

}  // namespace
}  // namespace vp
