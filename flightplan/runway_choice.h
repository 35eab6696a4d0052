// SPDX-License-Identifier: GPL-3.0-or-later
// The runway by the surface wind: from the plan's runway lists (both ends of every runway)
// and from a chart's runway legs.
#pragma once

#include <cstdint>
#include <string>

#include "core/charts/chart_record.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_generation_context.h"
#include "weather/area_weather.h"

namespace vp {

struct SurfaceWind {
    float Direction = 0;  // true degrees the wind blows from
    float Speed = 0;      // knots
};
inline constexpr float kCalmKnots = 3;

// The first wind layer present around the elevation (metres); the surface layer, stored
// magnetic, is turned to true, the layers aloft are true already. Calm (3 kt or less) draws a
// random direction.
SurfaceWind GetSurfaceWind(PlanGen& gen, const AreaWeather& weather, float elevation, float lon,
                           float lat);

// Difference of a heading to the wind, 0..180.
float WindDifference(float heading, float wind);

// Element 1 of out becomes the allowed runway end whose own heading lies nearest the wind; the
// first of equal ends wins; none allowed: the last runway of the list, as stored.
// An empty list leaves out without runway and returns false.
bool PickRunwayByWind(Table1<RunwayRecord>& out, float wind, const Table1<RunwayRecord>& runways,
                      const Table1<int32_t>& chosen);

// The chart runway (the end its runway or final approach leg flies towards) nearest the wind
// among the chosen legs of LegType 1 or 11, into element 1 of out (the last runway when none);
// returns the chosen legs of LegType 1, 10 or 11 using it.
Table1<int32_t> PickChartRunwayByWind(Table1<RunwayRecord>& out, float wind, const Chart& chart,
                                      const Table1<ChoiceEntry>& legChoices);

// Every leg 1..n allowed.
Table1<ChoiceEntry> AllowAllLegs(const Chart& chart);
// Leg index of a chosen entry, 0 when the entry is not chosen or stands for no leg.
int32_t ChosenLeg(const ChoiceEntry& entry);

// The runway of a plan chart list, nullptr when it holds none.
const RunwayRecord* ChosenRunway(const Table1<RunwayRecord>& list);

}  // namespace vp
