// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window's Weather tab as the program shows it, from the menus on the demo
// world (New Flightplan LSZH - EDDM): every caption of its layer pages readable, and pictures
// of the tab compared with reference images.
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
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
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
#include "tests/charts/raster_compare.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/testsupport/window_fit.h"
#include "weather/area_weather.h"
#include "weather/cloud_options.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

const std::filesystem::path kRepo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";
constexpr int kGeneralTab = kCloudLayers + kWindLayers;

class WeatherTab : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(demo::WriteDemoInstallation(kRepo, home.path(), sim.path(), registry, &error))
            << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(main->FormLoad());
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
        ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
        // New Flightplan, the chart LSZH - EDDM taken, the Weather tab.
        main->RunMenuItem("MnuFileNewAdv");
        plan = wiring->PlanWindow;
        ASSERT_TRUE(plan->isVisible());
        QTreeWidgetItem* item = nullptr;
        for (const char* part : {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName}) {
            item = plansteps::RouteTreeItem(*plan, item, part);
            ASSERT_NE(item, nullptr) << part;
        }
        ASSERT_TRUE(plansteps::SelectRouteChart(*plan, item));
        plan->TAB_Main->setCurrentIndex(FAdventure::kWeather);
        QApplication::processEvents();
        page = plan->findChild<WeatherPage*>();
        ASSERT_NE(page, nullptr);
        tabs = page->findChild<QTabWidget*>("Tab_Weather");
        ASSERT_NE(tabs, nullptr);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible()) w->hide();
        wiring.reset();
        main.reset();
        ClearProgramEndRequest();
    }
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

    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    testing::CurrentFolderGuard folderGuard;
    ScopedScriptedMessages messages;
    std::unique_ptr<Main> main;
    std::unique_ptr<ProgramWiring> wiring;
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

}  // namespace
}  // namespace vp
