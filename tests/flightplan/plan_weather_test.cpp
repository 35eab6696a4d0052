// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_weather.h"

#include <gtest/gtest.h>

#include "core/geo/geodesy.h"

namespace vp {
namespace {

constexpr double kNmPerDegreeOfLatitude = 60.0;  // close enough on the program's sphere here

// A plan due north along 10 E from 45 N over `nm` nautical miles with `areas` weather areas,
// area k holding temperature k and QNH 1000 + k.
FlightPlan PlanNorth(double nm, int areas) {
    FlightPlan plan;
    plan.Route.Departure.Lon = 10;
    plan.Route.Departure.Lat = 45;
    plan.Route.Destination.Lon = 10;
    plan.Route.Destination.Lat = 45 + nm / kNmPerDegreeOfLatitude;
    plan.WeatherAreas.resize(static_cast<size_t>(areas));
    for (int k = 0; k < areas; ++k) {
        plan.WeatherAreas[static_cast<size_t>(k)].Temperature = static_cast<float>(k);
        plan.WeatherAreas[static_cast<size_t>(k)].Qnh = static_cast<float>(1000 + k);
    }
    return plan;
}

float LatAt(double nm) {
    return static_cast<float>(45 + nm / kNmPerDegreeOfLatitude);
}

TEST(PlanWeatherLookup, AreasAlongTheRoute) {
    const FlightPlan plan = PlanNorth(300, 3);  // areas 0, 1, 2 at 0, 150 and 300 NM
    const struct {
        double nm;
        int32_t area;
    } rows[] = {{0, 0}, {70, 0}, {80, 1}, {220, 1}, {230, 2}, {300, 2}, {420, 2}};
    for (const auto& r : rows)
        EXPECT_EQ(WeatherAreaIndexAt(10, LatAt(r.nm), plan), r.area) << r.nm << " NM";
}

TEST(PlanWeatherLookup, OneAreaOrNoRouteGivesAreaZero) {
    EXPECT_EQ(WeatherAreaIndexAt(10, LatAt(200), PlanNorth(300, 1)), 0);
    EXPECT_EQ(WeatherAreaIndexAt(10, LatAt(200), PlanNorth(0, 3)), 0);  // departure = destination
}

TEST(PlanWeatherLookup, WindOfTheLayerAtTheAltitude) {
    FlightPlan plan = PlanNorth(300, 3);
    AreaWeather& area = plan.WeatherAreas[1];
    area.Visibility = 6;
    area.WindShear = 3;
    // Layer 0: 0..1500 m 270/10; layer 1: 1000..3000 m 300/25; layer 2 missing (0..0).
    area.WindBase = {0, 1000, 0, 0};
    area.WindTop = {1500, 3000, 0, 0};
    area.WindSpeed = {10, 25, 0, 0};
    area.WindDirection = {270, 300, 0, 0};
    area.WindPresent = {1, 0, 0, 0};  // the presence flag is not consulted

    const struct {
        float altitude;
        int16_t speed, direction;
    } rows[] = {{500, 10, 270}, {1000, 25, 300}, {1500, 25, 300}, {2999, 25, 300}, {5000, 0, 0}};
    for (const auto& r : rows) {
        PointWeather w;
        GetWeatherAtPoint(w, 10, LatAt(150), r.altitude, plan);
        EXPECT_EQ(w.WindSpeed, r.speed) << r.altitude;
        EXPECT_EQ(w.WindDirection, r.direction) << r.altitude;
        // The area's own values are filled in whatever the layer.
        EXPECT_EQ(w.Temperature, 1.0f);
        EXPECT_EQ(w.Qnh, 1001.0f);
        EXPECT_EQ(w.Visibility, 6.0f);
        EXPECT_EQ(w.WindShear, 3.0f);
    }
}

}  // namespace
}  // namespace vp
