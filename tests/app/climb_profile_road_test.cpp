// SPDX-License-Identifier: GPL-3.0-or-later
// The demo plan LSZH - EDDM generated in the demo's stormy weather, as a pilot makes it: Weather
// Forcasts on "Demo Storms", New Flightplan with the en-route chart, the forecasts taken over on
// the Weather tab ("<=="), Generate. The climbing rows that the leg cuts short show the speeds,
// times and fuel of the altitudes they are flown between, whatever their restriction.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <string>

#include "flightplan/main_plan_state.h"
#include "flightplan/plan_weather.h"
#include "tests/app/demo_plan_program.h"
#include "tools/planfixtures/flown_leg.h"
#include "weather/ui/forecasts_window.h"

namespace vp {
namespace {

class ClimbProfileRoad : public testing::DemoPlanProgram {
  protected:
    // Weather > Weather Forcasts: the file list on "Demo Storms", stepped to with the arrow
    // keys where another file shows; the window closed again.
    void ChooseTheStormsForecast() {
        main->RunMenuItem("MnuExtrasWeather");
        auto* forecasts = main->findChild<FWeatherCast*>();
        ASSERT_NE(forecasts, nullptr);
        ASSERT_TRUE(forecasts->isVisible());
        auto* files = forecasts->findChild<QComboBox*>("CB_FS2kWX");
        ASSERT_NE(files, nullptr);
        files->setFocus();
        const auto shown = [files] { return files->currentText().left(32).trimmed(); };
        for (int i = 0; i < files->count() && shown() != "Demo Storms"; ++i)
            QTest::keyClick(files, Qt::Key_Down);
        ASSERT_EQ(shown(), QStringLiteral("Demo Storms"));
        ASSERT_EQ(wiring->Weather.State().CurrentWxFileName, "Demo Storms");
        forecasts->close();
    }
};

// The test's own air of the plan at a point: the weather area's day and the wind of the layer
// at the altitude.
planfix::AirAt PlanAir(const FlightPlan& plan, float lon, float lat) {
    return [&plan, lon, lat](float altitudeM) {
        PointWeather w;
        GetWeatherAtPoint(w, lon, lat, altitudeM, plan);
        return planfix::LegAir{w.Temperature, w.Qnh, static_cast<float>(w.WindDirection),
                               static_cast<float>(w.WindSpeed)};
    };
}

TEST_F(ClimbProfileRoad, CutShortClimbsAreTimedAtTheAltitudesFlown) {
    ASSERT_NO_FATAL_FAILURE(ChooseTheStormsForecast());
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& plan = *wiring->PlanWindow;
    QTabBar* tabs = plan.TAB_Main->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(FAdventure::kWeather).center());
    ASSERT_EQ(plan.TAB_Main->currentIndex(), FAdventure::kWeather);
    auto* fromForecasts = plan.findChild<QPushButton*>("C_WxToFmAll");
    ASSERT_NE(fromForecasts, nullptr);
    ASSERT_EQ(fromForecasts->text(), QStringLiteral("<=="));
    ASSERT_TRUE(fromForecasts->isEnabled());
    QTest::mouseClick(fromForecasts, Qt::LeftButton);
    QTest::mouseClick(plan.C_Generate, Qt::LeftButton);

    const PlanState& plans = PlanOf(main->State());
    const PlanWaypointList& rows = plans.PlanWaypoints;
    const FlightPlan& flown = plans.CurrentPlan;
    ASSERT_GT(rows.size(), 8u);
    ASSERT_EQ(rows[7].Ident, "ZUE");
    // Row 07 lies above its at-or-above restriction before the leg begins.
    ASSERT_EQ(rows[7].AltitudeType, kAltitudeAtOrAbove);
    ASSERT_LT(rows[7].ConstraintAltitude, rows[6].Altitude);
    const AirplaneData& plane = flown.Airplane;
    for (size_t a : {6u, 7u}) {
        const PlanWaypoint& from = rows[a - 1];
        const PlanWaypoint& to = rows[a];
        SCOPED_TRACE(::testing::Message() << "row " << a << " " << to.Ident);
        // One climb step at the climb speed: above 10000 ft, below the cruise level.
        ASSERT_GE(from.Altitude, 3048);
        ASSERT_GT(to.Altitude, from.Altitude + 10);
        ASSERT_LT(to.Altitude, flown.Route.CruiseAltitude - 10);
        const planfix::FlownLeg f = planfix::FlyCutShort(
            plane, plane.ClimbSpeed, from.Altitude, to.LegNm,
            planfix::RhumbLineCourse(from.Lon, from.Lat, to.Lon, to.Lat), plane.ClimbRate,
            PlanAir(flown, (from.Lon + to.Lon) / 2, (from.Lat + to.Lat) / 2));
        EXPECT_NEAR(to.Altitude, f.endM, 15);
        EXPECT_NEAR((from.Altitude + to.Altitude) / 2, f.meanM, 10);
        EXPECT_NEAR(to.IAS, f.ias, 1);
        EXPECT_NEAR(to.TAS, f.tas, 1);
        EXPECT_NEAR(to.GS, f.gs, 1);
        EXPECT_NEAR(to.LegTime, f.seconds, 1);
        const float fuel = planfix::LegFuelFlown(plane, from.Altitude, f.endM, f.seconds);
        EXPECT_NEAR(from.LegFuel, fuel, std::max(2.0f, fuel * 0.01f));
    }
}

}  // namespace
}  // namespace vp
