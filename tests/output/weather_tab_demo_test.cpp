// SPDX-License-Identifier: GPL-3.0-or-later
// The weather tab as a pilot uses it, from the main window's menus on the demo world: New
// Flightplan LSZH - EDDM, the Weather tab, every cloud layer switched on with each type it
// offers, its cover, turbulence, base and top dragged; every wind layer switched on, storm
// conditions, speed, turbulence, the compass arrow and gusty; visibility, temperature,
// pressure, gusts, wind shear and precipitation. After each step the plan's weather holds what
// the page's rules say; "==>" and "--->" put it into the report text; the plan saved and opened
// again after a restart holds the same weather. Once in each weather model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/geo/geodesy.h"
#include "core/text/number_format.h"
#include "core/units/weather_units.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_weather_page.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "platform/ui/gauge_control.h"
#include "platform/ui/widget_names.h"
#include "tools/demoarea/demo_area.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/weatherfixtures/weather_install.h"
#include "weather/cloud_options.h"
#include "weather/layer_editing.h"
#include "weather/station_conversion.h"
#include "weather/ui/simulator_weather.h"
#include "weather/ui/weather_page.h"
#include "weather/weather_text.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

constexpr int kGeneralTab = kCloudLayers + kWindLayers;

class WeatherTabDemo : public ::testing::TestWithParam<int32_t> {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        const fs::path repo = fs::path(VP_TEST_DATA_DIR) / ".." / "..";
        ASSERT_TRUE(demo::WriteDemoInstallation(repo, home.path(), sim.path(), registry, &error))
            << error;
        ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        // The simulator's weather: Frankfurt, Zurich and Munich stations, a report for Zurich.
        fixtures::WriteStationFiles(sim.path(), {{"EDDF", "Frankfurt", 50.03f, 8.57f, 111},
                                                 {"LSZH", "Zurich", 47.46f, 8.55f, 432},
                                                 {"EDDM", "Muenchen", 48.35f, 11.79f, 453}});
        fixtures::HandReport zurich;
        zurich.StationIndex = 1;
        zurich.Winds = {{0, 12, 0, 240}};
        zurich.Qnh = 1013;
        fixtures::WritePilotsFile(sim.path(), "Today.WX", fixtures::WxBytes({zurich}), 2000);
        Start();
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    }
    void TearDown() override {
        Stop();
        ClearProgramEndRequest();
    }
    void Start() {
        main = std::make_unique<Main>(home.str());
        window = &InstallFlightPlanWindow(*main);
        // The simulator's weather is loaded at start, as the program wires it.
        weather = std::make_unique<SimulatorWeather>(*main);
        page = &InstallPlanWeatherPage(*window, *main, *weather);
        ASSERT_TRUE(main->FormLoad());
        window->SetPlanFileDialogOpener([this](PlanState& plans) {
            return plansteps::AnswerPlanFileDialog(*window, main->State().Store, plans,
                                                   "Zurich Munich weather");
        });
        ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    void Stop() {
        if (!main) return;
        window->hide();
        main.reset();
        weather.reset();
        page = nullptr;
    }

    // The plan's working copy of the edited area.
    AreaWeather& Edited() { return PlanOf(main->State()).CurrentPlan.Weather; }
    bool Metric() { return main->State().Core.Settings.Various.UseMetricWeatherScales != 0; }
    template <class T>
    T* Child(const QString& name) {
        T* w = page->findChild<T*>(name);
        if (!w) ADD_FAILURE() << "no control " << name.toStdString();
        return w;
    }
    void Settle() { QApplication::processEvents(); }
    void ShowTab(int tab) {
        Child<QTabWidget>("Tab_Weather")->setCurrentIndex(tab);
        Settle();
    }
    void Click(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        Settle();
    }

    // A pointer of a gauge dragged with the mouse from where it is to value (at the pixel of
    // that value, and on the gauge at x for a vertical one). Returns the value the gauge
    // reports at the pixel where the mouse was let go.
    double Drag(GaugeControl* g, int pointer, double value, int x = -1) {
        if (!g) return 0;
        EXPECT_TRUE(g->isVisible()) << g->objectName().toStdString();
        QPoint from = g->PointOf(g->PeggedValue(g->Model().Pointers[pointer]));
        QPoint to = g->PointOf(value);
        if (x >= 0) from.setX(x), to.setX(x);
        EXPECT_EQ(g->PointerAt(from), pointer) << g->objectName().toStdString();
        QTest::mousePress(g, Qt::LeftButton, {}, from);
        const QPoint half = (from + to) / 2;
        QTest::mouseMove(g, half);
        QTest::mouseMove(g, to);
        QTest::mouseRelease(g, Qt::LeftButton, {}, to);
        Settle();
        return g->Model().LimitToPointer(pointer, g->ValueAt(to));
    }

    // The cloud layer i: switched on, each type it offers picked, cover and turbulence dragged
    // to the ends of their ranges, base and top dragged inward on the profile gauge.
    void CloudLayer(int i, int32_t model) {
        SCOPED_TRACE("cloud layer " + std::to_string(i));
        ShowTab(i);
        AreaWeather& w = Edited();
        Click(Child<QCheckBox>(Indexed("CHK_CloudLayerAvail", i * 20)));
        ASSERT_EQ(w.CloudType[i], i == 1 ? 10 : 11);  // CumuloNimbus, userdefined
        EXPECT_GE(w.CloudBase[i], 0);
        EXPECT_GT(w.CloudTop[i], w.CloudBase[i]);
        for (const CloudOption& o : CloudOptionsOf(i)) {
            if (o.Type == 0 || !CloudOptionEnabled(o, model)) continue;
            SCOPED_TRACE(o.Caption);
            const AreaWeather before = w;
            Click(Child<QRadioButton>(Indexed("O_Clouds", o.Index)));
            EXPECT_EQ(w.CloudType[i], o.Type);
            const ValueRange cover = GetCloudCoverRange(o.Type, false, model);
            const ValueRange turbulence = GetCloudTurbulenceRange(o.Type, false, model);
            CloudLayerLimits limits{};
            GetCloudTypeLimits(o.Type, i, limits, false, model);
            if (model == kWeatherModelFs98 && before.CloudType[i] != o.Type) {
                // A new type in the FS98 model: the middle cover, the lowest turbulence, the
                // layer placed inside the type's altitudes.
                EXPECT_EQ(w.CloudCover[i], cover.middle);
                EXPECT_EQ(w.CloudTurbulence[i], turbulence.low);
                EXPECT_GE(w.CloudBase[i], std::max<int16_t>(limits.MinBase, 0));
                EXPECT_LE(w.CloudBase[i], limits.MaxBase);
            } else {
                // The FS2000 model keeps the layer's altitudes and cover.
                EXPECT_EQ(w.CloudBase[i], before.CloudBase[i]);
                EXPECT_EQ(w.CloudTop[i], before.CloudTop[i]);
                EXPECT_EQ(w.CloudCover[i], before.CloudCover[i]);
            }
            EXPECT_GE(w.CloudTurbulence[i], turbulence.low);
            EXPECT_LE(w.CloudTurbulence[i], turbulence.high);
        }
        GaugeControl* cover = Child<GaugeControl>(Indexed("LG_Cover", i));
        const double coverTo = Drag(cover, 0, cover->Model().Pointers[0].Stop);
        EXPECT_EQ(w.CloudCover[i], std::lround(coverTo));
        EXPECT_EQ(w.CloudCover[i], cover->Model().Pointers[0].Stop);
        GaugeControl* turbulence = Child<GaugeControl>(Indexed("LG_Turb", i));
        const double turbulenceTo = Drag(turbulence, 0, turbulence->Model().ScaleMax);
        EXPECT_EQ(w.CloudTurbulence[i], std::lround(turbulenceTo));
        EXPECT_EQ(w.CloudTurbulence[i], turbulence->Model().ScaleMax);

        // Base up and top down by a few flight levels: inside the type's limits, stored as the
        // metres of the flight level let go at.
        GaugeControl* profile = Child<GaugeControl>("LG_Weather");
        const int cloudSide = profile->width() * 3 / 10;
        const int basePointer = i % 2, topPointer = i % 2 + 3;
        CloudLayerLimits limits{};
        GetCloudTypeLimits(w.CloudType[i], i, limits, false, model);
        const double baseFL = MetresToFlightLevel(w.CloudBase[i]);
        const bool roomAbove =
            FlightLevelToMetres(static_cast<int32_t>(baseFL) + 6) <= limits.MaxBase;
        const double baseTo = Drag(profile, basePointer, baseFL + (roomAbove ? 5 : -5), cloudSide);
        EXPECT_EQ(w.CloudBase[i], FlightLevelToMetres(RoundHalfEven(baseTo)));
        const double topFL = MetresToFlightLevel(w.CloudTop[i]);
        const double topTo = Drag(profile, topPointer, topFL - 5, cloudSide);
        EXPECT_EQ(w.CloudTop[i], FlightLevelToMetres(RoundHalfEven(topTo)));
        EXPECT_GT(w.CloudTop[i], w.CloudBase[i]);
    }

    // The wind layer k: switched on, storm conditions, speed and turbulence dragged, the arrow
    // turned from north to south-west (the wind then comes from 045), gusty.
    void WindLayer(int k) {
        SCOPED_TRACE("wind layer " + std::to_string(k));
        ShowTab(kCloudLayers + k);
        AreaWeather& w = Edited();
        Click(Child<QCheckBox>(Indexed("CHK_WindLayerAvail", k)));
        EXPECT_EQ(w.WindPresent[k], 1);
        const bool surface = k == kSurfaceWind;
        EXPECT_EQ(w.WindBase[k], FlightLevelToMetres(surface ? 0 : 320 - 140 * k));
        EXPECT_EQ(w.WindTop[k], FlightLevelToMetres(surface ? 40 : 460 - 140 * k));
        EXPECT_EQ(w.WindSpeed[k], static_cast<int16_t>(RoundHalfEven((130 - 30 * k) * 0.25)));
        EXPECT_EQ(w.WindDirection[k], 180);
        EXPECT_EQ(Child<QLabel>(Indexed("L_WindDir", k))->text(), "180");

        GaugeControl* velocity = Child<GaugeControl>(Indexed("LG_WindVelo", k));
        EXPECT_EQ(velocity->Model().ScaleMax, 130 - 30 * k);
        Click(Child<QCheckBox>(Indexed("CHK_WindStormy", k)));
        EXPECT_EQ(velocity->Model().ScaleMax, 199);
        const double speedTo = Drag(velocity, 0, 150);
        EXPECT_EQ(w.WindSpeed[k], RoundHalfEven(speedTo));
        EXPECT_GT(w.WindSpeed[k], 130 - 30 * k);
        GaugeControl* turbulence = Child<GaugeControl>(Indexed("LG_WindTurb", k));
        const double turbulenceTo = Drag(turbulence, 0, 200);
        EXPECT_EQ(w.WindTurbulence[k], RoundHalfEven(turbulenceTo));

        auto* compass = Child<WindCompass>(Indexed("P_WindDir", k));
        const QPoint north = compass->WidgetOf({0, -15}).toPoint();
        const QPoint southWest = compass->WidgetOf({-10, 10}).toPoint();
        QTest::mousePress(compass, Qt::LeftButton, {}, north);
        QTest::mouseMove(compass, compass->WidgetOf({-12, -5}).toPoint());
        QTest::mouseMove(compass, southWest);
        QTest::mouseRelease(compass, Qt::LeftButton, {}, southWest);
        Settle();
        EXPECT_EQ(w.WindDirection[k], 45);
        EXPECT_EQ(Child<QLabel>(Indexed("L_WindDir", k))->text(), "045");

        Click(Child<QRadioButton>(Indexed("O_WindStdyGust", k + 11)));
        EXPECT_EQ(w.WindLevelCode[k], k + 11);
        EXPECT_TRUE(Child<QRadioButton>(Indexed("O_WindStdyGust", k + 11))->isChecked());
    }

    // Visibility, temperature, pressure, gusts, wind shear and precipitation.
    void General() {
        ShowTab(kGeneralTab);
        AreaWeather& w = Edited();
        GaugeControl* visibility = Child<GaugeControl>("LG_VbValue");
        const double position = Drag(visibility, 0, 500);
        EXPECT_FLOAT_EQ(w.Visibility,
                        VisibilityPositionMiles(static_cast<int>(std::lround(position))));
        GaugeControl* temperature = Child<GaugeControl>("LG_Tempr");
        const double t =
            Drag(temperature, 0,
                 temperature->Model().ScaleMin +
                     (temperature->Model().ScaleMax - temperature->Model().ScaleMin) * 0.3);
        EXPECT_FLOAT_EQ(w.Temperature, Metric() ? static_cast<float>(t) : FahrenheitToCelsius(t));
        GaugeControl* qnh = Child<GaugeControl>("LG_QNH");
        const double p = Drag(qnh, 0, qnh->Model().ScaleMin + 10);
        EXPECT_FLOAT_EQ(w.Qnh, Metric() ? static_cast<float>(p) : InHgToMb(p / 100));
        GaugeControl* gusts = Child<GaugeControl>("LG_WdSurfaceGusts");
        const double g = Drag(gusts, 0, 30);
        EXPECT_FLOAT_EQ(w.SurfaceGust, static_cast<float>(g));
        GaugeControl* shear = Child<GaugeControl>("LG_WshrProbabilty");
        const double s = Drag(shear, 0, 50);
        EXPECT_FLOAT_EQ(w.WindShear, static_cast<float>(s));
        // 30 kt with 50 % shear: both gauges red.
        EXPECT_EQ(gusts->Model().Bands[0].Color, GustShearColour(w.SurfaceGust, w.WindShear));
        auto* type = Child<QComboBox>("CB_PrecipType");
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);  // "Rain"
        EXPECT_EQ(type->currentText(), "Rain");
        EXPECT_EQ(w.PrecipType, 1);
        auto* rate = Child<QComboBox>("CB_PrecipIntensity");
        for (int n = 0; n < 3; ++n) QTest::keyClick(rate, Qt::Key_Down);
        EXPECT_EQ(rate->currentText(), "Moderate");
        EXPECT_EQ(w.PrecipRate, 3);
    }

    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    testing::CurrentFolderGuard folderGuard;
    ScopedScriptedMessages messages;
    std::unique_ptr<Main> main;
    std::unique_ptr<SimulatorWeather> weather;
    FAdventure* window = nullptr;
    WeatherPage* page = nullptr;
};

TEST_P(WeatherTabDemo, EveryControlEditsThePlansWeatherWhichSurvivesASaveAndARestart) {
    const int32_t model = GetParam();
    main->RunMenuItem("MnuFileNewAdv");
    ASSERT_TRUE(window->isVisible());
    QTreeWidgetItem* item = nullptr;
    for (const char* part : {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName}) {
        item = plansteps::RouteTreeItem(*window, item, part);
        ASSERT_NE(item, nullptr) << part;
    }
    ASSERT_TRUE(plansteps::SelectRouteChart(*window, item));
    window->TAB_Main->setCurrentIndex(FAdventure::kWeather);
    Settle();
    ASSERT_TRUE(page->isVisible());
    ASSERT_EQ(Child<QListWidget>("LB_WeArea")->currentRow(), 0);
    Click(Child<QRadioButton>(Indexed("OPT_WeTypeFs", model)));
    ASSERT_EQ(Edited().WeatherModel, model);

    // Each cloud layer on its own (so that the profile's pointers of one layer are not covered
    // by another's), switched off again after its steps.
    for (int i : {0, 2, 1}) {
        CloudLayer(i, model);
        Click(Child<QCheckBox>(Indexed("CHK_CloudLayerAvail", i * 20)));
        EXPECT_EQ(Edited().CloudType[i], 0);
    }
    for (int k = 0; k < kWindLayers; ++k) WindLayer(k);
    General();
    // The upper and the lower cloud layer on again.
    for (int i : {0, 2}) {
        ShowTab(i);
        Click(Child<QCheckBox>(Indexed("CHK_CloudLayerAvail", i * 20)));
        EXPECT_EQ(Edited().CloudType[i], 11);
    }
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    messages.Clear();

    // "==>" fills the reports of every area; the text shows the edited one's clouds.
    const auto cloudGroups = [](const AreaWeather& w) {
        WxStation report;
        AreaWeatherToStation(report, w, 0);
        std::vector<std::string> groups;
        for (int32_t c = 1; c <= report.CloudCount; ++c)
            groups.push_back(CloudCoverCode(report.Clouds[c].Cover) +
                             FormatDecimal(MetresAsFlightLevel(report.Clouds[c].Base), 3, 0, 0));
        return groups;
    };
    const std::vector<std::string> both = cloudGroups(Edited());
    ASSERT_EQ(both.size(), 2u);
    Click(Child<QPushButton>("C_VPToWxAll"));
    auto* metar = Child<QPlainTextEdit>("T_FS2kMetar");
    std::string text = metar->toPlainText().toStdString();
    for (const std::string& group : both)
        EXPECT_NE(text.find(group), std::string::npos) << group << "\n" << text;
    // The lower layer switched off, "--->" puts the edited area into its report again.
    ShowTab(2);
    Click(Child<QCheckBox>(Indexed("CHK_CloudLayerAvail", 40)));
    const AreaWeather edited = Edited();
    Click(Child<QPushButton>("C_VPToWx"));
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    text = metar->toPlainText().toStdString();
    const std::vector<std::string> upper = cloudGroups(edited);
    ASSERT_EQ(upper.size(), 1u);
    EXPECT_NE(text.find(upper[0]), std::string::npos) << upper[0] << "\n" << text;
    for (const std::string& group : both)
        if (group != upper[0]) EXPECT_EQ(text.find(group), std::string::npos) << text;
    EXPECT_EQ(text.find("-0"), std::string::npos) << text;
    EXPECT_EQ(Edited(), edited);

    // Saved, the program restarted, the plan opened: the departure holds the same weather.
    window->C_Save->click();
    ASSERT_EQ(main->State().Store.FlightPlanCatalog.UpperBound(), 1);
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.WeatherAreas[0], edited);
    Stop();
    Start();
    main->RunMenuItem("MnuFileOpenAdv");
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.WeatherAreas[0], edited);
    window->TAB_Main->setCurrentIndex(FAdventure::kWeather);
    Settle();
    EXPECT_EQ(Edited().CloudType, edited.CloudType);
    EXPECT_EQ(Edited().WindDirection, edited.WindDirection);
    EXPECT_EQ(Edited().WindLevelCode, edited.WindLevelCode);
    EXPECT_TRUE(Child<QRadioButton>(Indexed("O_WindStdyGust", 11))->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(Indexed("OPT_WeTypeFs", model))->isChecked());
    EXPECT_EQ(Child<QLabel>("L_WindDir(0)")->text(), "045");
}

INSTANTIATE_TEST_SUITE_P(BothModels, WeatherTabDemo,
                         ::testing::Values(kWeatherModelFs98, kWeatherModelFs2000),
                         [](const auto& info) {
                             return info.param == kWeatherModelFs98 ? std::string("Fs98")
                                                                    : std::string("Fs2000");
                         });

}  // namespace
}  // namespace vp
