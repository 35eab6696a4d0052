// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window maximised by the window manager (natural on a laptop's screen) works
// its Weather page as a window of its own size does: File > New Flightplan with the demo chart
// LSZH - EDDM, the window maximised, then the Weather page names the plan's airports in its
// report, "<==" takes the forecasts into every area, the departure area's temperature is
// dragged up, another page is shown and the plan generated: the plan flies in the edited air.
// Restored on another page than it was maximised on, the window takes that page's width.
//
// The ctest entry MaximisedPlanWeather.Openbox runs it on an X server of its own (Xvfb) under
// openbox, maximised with a double click on the title bar as a pilot does it; on the offscreen
// screens (the test command's shuffled runs) a stand-in window manager maximises it as a window
// manager's messages do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_window.h"
#include "platform/ui/gauge_control.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/stand_in_window_manager.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/window_manager_states.h"
#include "tools/testsupport/x11_desktop.h"
#include "tools/testsupport/x11_window_manager.h"
#include "weather/area_weather.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

constexpr int kGeneralTab = kCloudLayers + kWindLayers;  // of the weather page's layer tabs
constexpr float kWarmer = 10;                            // degrees Celsius the drag adds at least

class MaximisedPlanWeather : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        testing::DemoPlanProgram::SetUp();
        if (::testing::Test::HasFatalFailure()) return;
        if (testing::XConnection())
            ASSERT_EQ(testing::WindowManagerNotReady(), "");
        else
            standIn = std::make_unique<testing::StandInWindowManager>(kUsualWindowFrame,
                                                                      kUsualWindowFrame);
    }

    // The window manager has framed the shown window.
    bool Framed(const QWidget& w) const {
        return standIn ? standIn->Framed(w) : FrameIsReported(&w) && WindowIsMapped(&w);
    }
    // The window maximised by the window manager, its state and size settled; false when the
    // window manager never showed it maximised.
    bool Maximise(QWidget& w) {
        if (standIn)
            testing::WindowManagerMaximises(w);
        else if (!testing::DoubleClickTitleBar(w))
            return false;
        return testing::RunEventsUntil([&] { return Maximised(w); }) &&
               testing::RunUntilIdle({&w}) && Maximised(w);
    }
    // The window restored by the window manager, its state and size settled.
    bool Restore(QWidget& w) {
        if (standIn) {
            if (!testing::WindowManagerSets({&w}, Qt::WindowNoState)) return false;
        } else if (!testing::DoubleClickTitleBar(w))
            return false;
        const auto restored = [&] {
            return !w.isMaximized() && (standIn || !testing::X11Maximised(w));
        };
        return testing::RunEventsUntil(restored) && testing::RunUntilIdle({&w}) && restored();
    }
    // Maximised as the window manager shows it (under X the server's record of the manager's
    // states) and as the program knows it, at the size the window manager gave it.
    bool Maximised(QWidget& w) const {
        const bool managers = standIn ? bool(w.windowHandle()->windowStates() & Qt::WindowMaximized)
                                      : testing::X11Maximised(w);
        const QRect available = w.screen()->availableGeometry();
        return managers && w.isMaximized() && w.geometry() == w.windowHandle()->geometry() &&
               w.width() > available.width() * 9 / 10;
    }
    // A tab of a tab folder clicked on its strip.
    static void ClickTabOf(QTabWidget& tabs, int tab) {
        QTabBar* bar = tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        QApplication::processEvents();
    }
    // The pointer of a gauge dragged to a fraction of its scale.
    static void DragGauge(GaugeControl& g, double fraction) {
        const GaugeModel& m = g.Model();
        const QPoint from = g.PointOf(g.PeggedValue(m.Pointers.at(0)));
        const QPoint to = g.PointOf(m.ScaleMin + (m.ScaleMax - m.ScaleMin) * fraction);
        QTest::mousePress(&g, Qt::LeftButton, {}, from);
        QTest::mouseMove(&g, (from + to) / 2);
        QTest::mouseMove(&g, to);
        QTest::mouseRelease(&g, Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }
    // The Generate page, its "Generate": the rows generated.
    PlanWaypointList Generate(FAdventure& plan) {
        ClickTab(plan, FAdventure::kGenerate);
        QTest::mouseClick(plan.C_Generate, Qt::LeftButton);
        QApplication::processEvents();
        return PlanOf(main->State()).PlanWaypoints;
    }

    std::unique_ptr<testing::StandInWindowManager> standIn;
};

TEST_F(MaximisedPlanWeather, TheWeatherPageKnowsThePlansAirportsAndItsEditIsGenerated) {
    main->show();
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& plan = *wiring->PlanWindow;
    const FlightPlan& flown = PlanOf(main->State()).CurrentPlan;
    ASSERT_EQ(flown.Route.Departure.Icao, "LSZH");
    ASSERT_EQ(flown.Route.Destination.Icao, "EDDM");
    ASSERT_TRUE(testing::RunEventsUntil([&] { return Framed(plan); })) << "never framed";
    ASSERT_TRUE(testing::RunUntilIdle({&plan}));
    ASSERT_TRUE(Maximise(plan)) << "not maximised: " << testing::RectText(plan.geometry());
    messages.Clear();

    ClickTab(plan, FAdventure::kWeather);
    ASSERT_EQ(plan.TAB_Main->currentIndex(), FAdventure::kWeather);
    auto* page = plan.findChild<WeatherPage*>();
    ASSERT_NE(page, nullptr);
    auto* areas = page->findChild<QListWidget*>("LB_WeArea");
    auto* report = page->findChild<QPlainTextEdit*>("T_FS2kMetar");
    ASSERT_NE(areas, nullptr);
    ASSERT_NE(report, nullptr);
    // The departure area, with the departure's report.
    ASSERT_EQ(areas->currentRow(), 0);
    ASSERT_EQ(areas->currentItem()->text(), "Departure");
    EXPECT_TRUE(report->toPlainText().startsWith("LSZH ")) << report->toPlainText().toStdString();
    // The forecasts into every area: the plan's airports are known.
    auto* fromForecasts = page->findChild<QPushButton*>("C_WxToFmAll");
    ASSERT_NE(fromForecasts, nullptr);
    ASSERT_EQ(fromForecasts->text(), "<==");
    QTest::mouseClick(fromForecasts, Qt::LeftButton);
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    messages.Clear();
    const PlanWaypointList before = Generate(plan);
    ASSERT_FALSE(before.empty());

    // The departure area warmer.
    ClickTab(plan, FAdventure::kWeather);
    ASSERT_EQ(areas->currentItem()->text(), "Departure");
    auto* layers = page->findChild<QTabWidget*>("Tab_Weather");
    ASSERT_NE(layers, nullptr);
    ClickTabOf(*layers, kGeneralTab);
    ASSERT_EQ(layers->currentIndex(), kGeneralTab);
    auto* temperature = page->findChild<GaugeControl*>("LG_Tempr");
    ASSERT_NE(temperature, nullptr);
    ASSERT_TRUE(temperature->isVisible());
    const float was = flown.WeatherAreas[0].Temperature;
    DragGauge(*temperature, 0.9);
    const float edited = page->Editor().Weather().Temperature;
    ASSERT_GT(edited, was + kWarmer);

    // Another page, then Generate: the plan holds the edit and flies in it.
    const PlanWaypointList after = Generate(plan);
    EXPECT_NEAR(flown.WeatherAreas[0].Temperature, edited, 0.01);
    ASSERT_EQ(after.size(), before.size());
    // The take-off row, in the departure's air: the same indicated speed, a higher true one.
    const auto flying = [](const PlanWaypoint& r) { return r.IAS > 0; };
    const auto took = std::find_if(before.begin(), before.end(), flying);
    ASSERT_NE(took, before.end());
    const PlanWaypoint& warm = after[static_cast<size_t>(took - before.begin())];
    EXPECT_FLOAT_EQ(warm.IAS, took->IAS);
    EXPECT_GT(warm.TAS, took->TAS) << "row " << warm.Ident;
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    // Maximised all along, as the window manager shows it.
    EXPECT_TRUE(Maximised(plan));

    plan.windowHandle()->setWindowStates(Qt::WindowNoState);
    QApplication::processEvents();
    plan.C_Cancel->click();
    QApplication::processEvents();
}

// Maximised on one page and restored on another, the window is as wide as the page it shows
// wants: the Weather page whole, nothing of it squeezed or cut; a narrow page narrow again.
TEST_F(MaximisedPlanWeather, RestoredTheWindowTakesTheWidthOfThePageItShows) {
    main->show();
    FAdventure& plan = NewPlan();
    ASSERT_TRUE(plan.isVisible());
    ASSERT_TRUE(testing::RunEventsUntil([&] { return Framed(plan); })) << "never framed";
    ASSERT_TRUE(testing::RunUntilIdle({&plan}));
    const int narrow = plan.width();
    ASSERT_TRUE(Maximise(plan)) << "not maximised: " << testing::RectText(plan.geometry());
    ClickTab(plan, FAdventure::kWeather);
    ASSERT_EQ(plan.TAB_Main->currentIndex(), FAdventure::kWeather);
    ASSERT_TRUE(Restore(plan)) << "not restored: " << testing::RectText(plan.geometry());
    EXPECT_GT(plan.width(), narrow);
    for (const std::string& p : testing::WindowFitProblems(plan)) ADD_FAILURE() << p;
    ClickTab(plan, FAdventure::kRoutes);
    ASSERT_TRUE(testing::RunUntilIdle({&plan}));
    EXPECT_EQ(plan.width(), narrow);
    plan.C_Cancel->click();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vp
