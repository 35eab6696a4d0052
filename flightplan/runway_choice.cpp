// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/runway_choice.h"

#include <cmath>
#include <cstdlib>

#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"

namespace vp {

// Finds the wind at an elevation and turns it into one runway end, taken either from a runway list
// with a parallel table of flags or from the runway legs of a chart. Both pickers start from the
// last runway with a difference of 181, above the largest possible 180, so the first candidate
// they accept replaces it. Each leaves a single runway in element 1 of out, where ChosenRunway
// looks for it.
SurfaceWind GetSurfaceWind(PlanGen& gen, const AreaWeather& weather, float elevation, float lon,
                           float lat) {
    SurfaceWind wind;
    for (int k = 0; k < kWindLayers; ++k) {
        const auto i = static_cast<size_t>(k);
        if (weather.WindPresent[i] < 1) continue;
        if (!(weather.WindBase[i] <= elevation && elevation <= weather.WindTop[i])) continue;
        wind.Speed = weather.WindSpeed[i];
        wind.Direction = weather.WindDirection[i];
        if (k == kSurfaceWind)
            wind.Direction = Normalize360(wind.Direction - gen.Env.GridVariation(lon, lat));
        break;
    }
    // Also reached when no layer matched: the speed is then still 0, so the direction is drawn
    // instead of staying at 0.
    if (wind.Speed <= kCalmKnots) wind.Direction = static_cast<float>(gen.Random() * 360);
    return wind;
}

// Works across north: heading 350 and wind 10 differ by 340, which wraps to -20 and gives 20.
float WindDifference(float heading, float wind) {
    return std::fabs(NegateAngle180(heading - wind));
}

bool PickRunwayByWind(Table1<RunwayRecord>& out, float wind, const Table1<RunwayRecord>& runways,
                      const Table1<int32_t>& chosen) {
    out.Reset();
    if (runways.UpperBound() < 1) return false;
    // The list holds each end as a runway of its own: an end the user did not allow is never
    // flown, not even as the reverse of an allowed one.
    int32_t pick = runways.UpperBound();
    float best = 181;
    for (int32_t i = 1; i <= runways.UpperBound(); ++i) {
        if (PoolAt(chosen, i) == 0) continue;
        const float d = WindDifference(runways[static_cast<size_t>(i)].Heading, wind);
        if (d < best) {
            best = d;
            pick = i;
        }
    }
    out.push_back(runways[static_cast<size_t>(pick)]);
    return true;
}

// Ids may be negative; a ticked entry with id -3 stands for leg 3.
int32_t ChosenLeg(const ChoiceEntry& entry) {
    return entry.Selected != 0 ? std::abs(entry.Id) : 0;
}

Table1<int32_t> PickChartRunwayByWind(Table1<RunwayRecord>& out, float wind, const Chart& chart,
                                      const Table1<ChoiceEntry>& legChoices) {
    out.Reset();
    Table1<int32_t> legs;
    const Table1<RunwayRecord>& list =
        chart.Header.Kind == kChartApproach ? chart.DestRunways : chart.DepRunways;
    if (list.UpperBound() < 1) return legs;
    int32_t best = list.UpperBound();
    float bestDiff = 181;
    for (int32_t e = 1; e <= legChoices.UpperBound(); ++e) {
        const int32_t leg = ChosenLeg(legChoices[static_cast<size_t>(e)]);
        if (!InPool(chart.Legs, leg)) continue;
        const ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
        // Initial approach legs take no part in the choice; they are only collected below for the
        // runway it finds.
        if (l.LegType != kLegRunwayDeparture && l.LegType != kLegFinalApproach) continue;
        if (!InPool(list, l.Runway)) continue;
        const float d = WindDifference(list[static_cast<size_t>(l.Runway)].Heading, wind);
        if (d < bestDiff) {
            bestDiff = d;
            best = l.Runway;
        }
    }
    out.push_back(list[static_cast<size_t>(best)]);
    // A second pass, because the best runway is known only after every leg has been compared. If
    // no leg qualified, it gathers by the last runway and may return nothing.
    for (int32_t e = 1; e <= legChoices.UpperBound(); ++e) {
        const int32_t leg = ChosenLeg(legChoices[static_cast<size_t>(e)]);
        if (!InPool(chart.Legs, leg)) continue;
        const ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
        const bool runwayLeg = l.LegType == kLegRunwayDeparture ||
                               l.LegType == kLegInitialApproach || l.LegType == kLegFinalApproach;
        if (runwayLeg && l.Runway == best) legs.push_back(leg);
    }
    return legs;
}

Table1<ChoiceEntry> AllowAllLegs(const Chart& chart) {
    Table1<ChoiceEntry> all;
    for (int32_t k = 1; k <= chart.Legs.UpperBound(); ++k) all.push_back({k, -1});
    return all;
}

// Points into the list, so it is good only until the list changes.
const RunwayRecord* ChosenRunway(const Table1<RunwayRecord>& list) {
    return list.UpperBound() >= 1 ? &list[1] : nullptr;
}

}  // namespace vp
