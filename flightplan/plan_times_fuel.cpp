// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_times_fuel.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_geometry.h"
#include "core/geo/geodesy.h"
#include "core/units/length_units.h"

namespace vp {

namespace {

// Computes the lengths, times and fuel of the plan rows. LegNm and LegTime of a row belong to the
// leg that ends at it, while LegFuel belongs to the leg that leaves it. Lengths are summed forward
// from the first row; times, distances and fuel to the destination are summed backward from the
// last. ComputeLegTimesAndFuel runs the steps in the order they need, after the check that keeps
// zero divisors out.
constexpr float kShortestLegNm = 0.1f;
constexpr float kShortestLegSeconds = 0.01f;

struct PerformanceValue {
    float AirplaneData::*Field;
    const char* Text;
};
constexpr PerformanceValue kDividedBy[] = {
    {&AirplaneData::ClimbRate, "climb rate"},
    {&AirplaneData::DescentRate, "descent rate"},
    {&AirplaneData::OptimalFlightLevel, "optimal flight level"},
};

double Feet(float metres) {
    return metres * kMetresToFeet;
}

}  // namespace

std::string CheckProfilePerformance(const AirplaneData& plane) {
    // Written as not above 0, so a NaN is refused as well as 0 and negative values.
    for (const PerformanceValue& v : kDividedBy)
        if (!(plane.*v.Field > 0))
            return std::string("the airplane's ") + v.Text +
                   " is 0 or less; set it on the "
                   "airplane page.";
    return {};
}

void ComputeLegLengths(PlanWaypointList& rows, const PlanNavaidList& navaids) {
    if (rows.empty()) return;
    rows[0].LegNm = 0;
    rows[0].TotalNm = 0;
    double total = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        const PlanWaypoint& from = rows[i - 1];
        PlanWaypoint& to = rows[i];
        SegmentPath path;
        path.FromLon = from.Lon;
        path.FromLat = from.Lat;
        path.ToLon = to.Lon;
        path.ToLat = to.Lat;
        path.Type = to.SegmentType;
        path.Course = to.TrueInCourse;
        path.InterceptCourse = to.InterceptCourse;
        path.InterceptRadial = to.InterceptRadial;
        // Index 0 means no navaid, so the path gets a centre only from entry 1 on.
        if (to.RefNavaid > 0 && static_cast<size_t>(to.RefNavaid) < navaids.size()) {
            path.HasCentre = true;
            path.CentreLon = navaids[static_cast<size_t>(to.RefNavaid)].Lon;
            path.CentreLat = navaids[static_cast<size_t>(to.RefNavaid)].Lat;
        }
        const double nm = ComputeSegmentLength(path) * kMetresToNm;
        total += nm;
        // A leg without length is shown as 0.1, but the total grows by the computed value: two
        // fixes at one place give LegNm 0.1 and an unchanged TotalNm.
        to.LegNm = nm > 0 ? static_cast<float>(nm) : kShortestLegNm;
        to.TotalNm = static_cast<float>(total);
    }
}

void ComputeTimesAndFuel(PlanWaypointList& rows, const ProfileContext& ctx) {
    if (rows.empty()) return;
    const AirplaneData& p = ctx.Plan.Airplane;
    const size_t n = rows.size() - 1;
    for (size_t i = 1; i <= n; ++i) {
        PlanWaypoint& r = rows[i];
        // The speed is a divisor here and in the fuel loop, hence at least 1.
        r.GS = std::max(1.0f, r.GS);
        // Seconds: 10 NM at 120 knots give 300. A climb of 1000 ft in that time gives a
        // VerticalSpeed of 200 ft a minute.
        r.LegTime = std::max(kShortestLegSeconds, r.LegNm * 3600 / r.GS);
        r.VerticalSpeed =
            static_cast<float>(Feet(r.Altitude - rows[i - 1].Altitude) * 60 / r.LegTime);
    }
    rows[n].LegTimeToDest = 0;
    for (size_t k = n; k-- > 0;)
        rows[k].LegTimeToDest = rows[k + 1].LegTimeToDest + rows[k + 1].LegTime;

    const double malus = ctx.FuelMalusPercent / 100.0;
    const double optimalFt = p.OptimalFlightLevel * 100.0;
    // Fuel flow is per minute: a cruise flow of 2 with a malus of 10 percent gives 2 × 45 × 1.1 =
    // 99.
    const double reserve = p.CruiseFuel * kReserveMinutes * (1 + malus);
    rows[n].NmToTocTod = 0;
    rows[n].RemainingNm = 0;
    rows[n].FuelToDest = static_cast<float>(reserve);
    double remaining = rows[n].LegNm;
    double fuel = reserve;
    double seconds = 0;
    float tocTodTime = 0;
    for (size_t j = n; j-- > 0;) {
        PlanWaypoint& r = rows[j];
        const PlanWaypoint& next = rows[j + 1];
        r.GS = std::max(1.0f, r.GS);
        r.RemainingNm = static_cast<float>(remaining);
        remaining += r.LegNm;
        const double minutes = next.LegNm * 60.0 / next.GS;
        // The malus grows with the distance below the optimal level: at 10 percent and an optimum
        // of 35000 ft, a leg at 17500 ft gets 1.05. Above the optimum the factor falls below 1.
        const double cruiseFactor = 1 + malus * (optimalFt - Feet(next.Altitude)) / optimalFt;
        // Height flown, positive either way; the climb or descent lasts at most the leg.
        const double heightFt = std::fabs(Feet(next.Altitude - r.Altitude));
        const bool climbing = r.Altitude < next.Altitude;
        // The rates are in thousands of feet a minute, so 2 means 2000.
        const double rateFt = (climbing ? p.ClimbRate : p.DescentRate) * 1000.0;
        const double burn = climbing ? p.ClimbFuel : p.DescentFuel;
        const double vertical = std::min(heightFt / rateFt, minutes);
        r.LegFuel = static_cast<float>(burn * vertical +
                                       (minutes - vertical) * p.CruiseFuel * cruiseFactor);
        fuel += r.LegFuel;
        seconds += minutes * 60;
        r.FuelToDest = static_cast<float>(fuel);
        r.TimeToDest = static_cast<float>(seconds);
        // A TocTodNm of 0 or more marks a top inside the leg, measured back from the leg's end.
        // With a leg of 10 NM and a value of 4 the top is 6 NM ahead; a negative value adds the
        // whole leg to the next row's distance.
        r.NmToTocTod =
            next.TocTodNm >= 0 ? next.LegNm - next.TocTodNm : next.LegNm + next.NmToTocTod;
        if (r.TocTodNm >= 0) tocTodTime = r.TimeToDest;
        r.TocTodTimeToDest = tocTodTime;
    }
}

ProfileContext ProfileContextOf(const PlanGen& gen) {
    // The context keeps the address of gen.Env, which has to outlive it.
    return ProfileContext{gen.State.CurrentPlan, gen.Settings.FuelMalusPercent,
                          gen.Settings.TASDepriciation, &gen.Env};
}

bool ComputeLegTimesAndFuel(PlanWaypointList& rows, const PlanNavaidList& navaids,
                            const ProfileContext& ctx) {
    if (!CheckProfilePerformance(ctx.Plan.Airplane).empty()) return false;
    ComputeLegLengths(rows, navaids);
    ComputeClimbProfile(rows, ctx);
    ComputeDescentProfile(rows, ctx);
    ComputeTimesAndFuel(rows, ctx);
    return true;
}

}  // namespace vp
