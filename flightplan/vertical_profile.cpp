// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/vertical_profile.h"

#include <algorithm>
#include <cmath>

#include "core/charts/chart_codes.h"
#include "core/geo/geodesy.h"
#include "core/units/length_units.h"
#include "core/units/weather_units.h"
#include "flightplan/atmosphere.h"
#include "flightplan/plan_generation_context.h"
#include "flightplan/plan_weather.h"

namespace vp {

namespace {

constexpr float kTenThousandFtM = 3048;
constexpr float kClimbOutM = 609.6f;  // 2000 ft above the runway
// Altitudes closer than this are the same: steps end exactly on their targets, but targets
// and starts come from different sums.
constexpr float kSameAltitudeM = 0.05f;
// Each step reaches its target or uses up the leg, and a leg has at most four targets.
constexpr int kMaxStepsPerLeg = 32;
// A step cut short by its leg settles on its altitudes in a few computations; a wind that
// changes at a layer's edge between the last two may keep it from settling at all.
constexpr int kMaxRecomputations = 8;
constexpr int32_t kApproachSpeedKind = 6;

bool Level(const ProfileStep& s) {
    return std::fabs(s.TargetAlt - s.StartAlt) < kSameAltitudeM;
}
bool Below(float a, float b) {
    return a < b - kSameAltitudeM;
}

float CruiseIas(const ProfileStep& s, const FlightPlan& plan) {
    return TasToIas(s.CruiseTas, plan.Route.CruiseAltitude * kMetresToFeet, 15);
}

float WholeFeet(float metres) {
    return static_cast<float>(std::round(metres * kMetresToFeet) * kFeetToMetres);
}

}  // namespace

float CruiseTrueAirspeed(const AirplaneData& plane) {
    return IasToTas(plane.CruiseSpeed, plane.OptimalFlightLevel * 100.0, 15, 29.92);
}

float SpeedLimitBelow10000(int32_t ias, float altitudeM, const FlightPlan& plan) {
    const float speed = static_cast<float>(ias);
    if (altitudeM > kTenThousandFtM) return speed;
    return std::min(speed, std::max(plan.Airplane.V2 + 100, 250.0f));
}

float DescentApproachSpeed(const PlanWaypoint& row, const FlightPlan& plan, ProfileStep& step) {
    const AirplaneData& p = plan.Airplane;
    if (row.Altitude - 10 > plan.Route.CruiseAltitude) return CruiseIas(step, plan);
    const float circling = p.StallSpeed * 1.75f + 5;
    switch (row.PlanSection) {
        case kSectionRadarVectors:
            step.CruiseIasFlag = 0;
            return circling;
        case kSectionApproach:
            if (row.AltitudeKind < 10) return p.DescentSpeed;
            step.CruiseIasFlag = 0;
            return row.AltitudeKind == kLegFinalApproach ? p.StallSpeed * 1.35f + 5 : circling;
        default:
            return p.DescentSpeed;
    }
}

float GroundSpeedInWind(float tas, float course, float windDirection, float windSpeed) {
    if (tas <= 1) return 1;
    const double angle = (windDirection - course) * kDegToRad;
    const double x = windSpeed / tas * std::sin(angle);
    if (std::fabs(x) > 1) return 1;
    const double gs = tas * std::sqrt(1 - x * x) - windSpeed * std::cos(angle);
    return static_cast<float>(std::max(gs, 1.0));
}

float ReduceAirspeed(float speed, float referenceFt, float altitudeFt, int32_t tasDepreciation) {
    if (referenceFt <= 0) return std::max(speed, 1.0f);
    const double lost =
        speed * std::fabs(referenceFt - altitudeFt) / referenceFt / 100.0 * tasDepreciation;
    return static_cast<float>(std::max(speed - lost, 1.0));
}

void ProfileStepStart(ProfileStep& s, const PlanWaypointList& rows, int32_t a, float cruiseAltitude,
                      int32_t climb) {
    s.CapAltitude = 0;
    const int32_t n = static_cast<int32_t>(rows.size()) - 1;
    const int32_t ref = climb ? a : a - 1;
    s.LimitAltitude = rows[static_cast<size_t>(ref)].ConstraintAltitude;
    s.LimitKind = rows[static_cast<size_t>(ref)].AltitudeType;
    if (s.LimitKind == kAltitudeNone) s.LimitAltitude = cruiseAltitude;
    if (s.LimitKind == kAltitudeAt) return;
    float highestAtOrAbove = -10000;
    const int32_t dir = climb ? 1 : -1;
    for (int32_t k = ref + dir; k >= 0 && k <= n; k += dir) {
        const PlanWaypoint& r = rows[static_cast<size_t>(k)];
        if (climb ? r.PlanSection > kSectionEnRoute : r.PlanSection < kSectionEnRoute) break;
        const float alt = r.ConstraintAltitude;
        if (r.AltitudeType == kAltitudeAt) {
            if (alt >= highestAtOrAbove &&
                (s.LimitKind == kAltitudeNone || s.LimitKind == kAltitudeAtOrBelow)) {
                s.LimitKind = kAltitudeAtOrBelow;
                s.LimitAltitude = alt;
            }
            break;
        }
        if (r.AltitudeType == kAltitudeAtOrAbove) {
            highestAtOrAbove = std::max(highestAtOrAbove, alt);
        } else if (r.AltitudeType == kAltitudeAtOrBelow) {
            if (s.LimitKind == kAltitudeAtOrBelow && alt < s.LimitAltitude) {
                s.LimitAltitude = std::max(alt, highestAtOrAbove);
            } else if (s.LimitKind != kAltitudeAtOrBelow && s.LimitAltitude > alt) {
                s.LimitKind = kAltitudeAtOrBelow;
                s.LimitAltitude = alt;
            } else {
                s.CapAltitude = alt;
            }
        }
    }
}

void ProfileTargetAltitude(ProfileStep& s, const PlanWaypointList& rows, int32_t a,
                           const ProfileContext& ctx, int32_t climb) {
    const FlightPlan& plan = ctx.Plan;
    const AirplaneData& p = plan.Airplane;
    const float cruise = plan.Route.CruiseAltitude;
    // Whole metres, so a step that ends on it is no longer below it.
    const float climbOut =
        std::round(static_cast<float>(plan.Route.Departure.Elevation) + kClimbOutM);
    float e = cruise;
    if (s.LimitKind == kAltitudeAt || s.LimitKind == kAltitudeAtOrBelow)
        e = s.LimitAltitude;
    else if (s.LimitKind == kAltitudeAtOrAbove)
        e = s.LimitAltitude > cruise ? s.LimitAltitude
                                     : (s.CapAltitude > 0 ? s.CapAltitude : cruise);
    // Whole feet, kept in metres: a restriction or level of 9000 ft stays 9000 ft in the rows
    // and in every plan file (whole metres would make it 2743 m, 8999 ft).
    e = WholeFeet(e);
    float ias = 0;
    if (climb) {
        e = std::max(e, climbOut);
        if (Below(s.StartAlt, climbOut)) {
            s.TargetAlt = climbOut;
            ias = p.V2 + 10;
        } else {
            s.TargetAlt = Below(s.StartAlt, kTenThousandFtM) ? kTenThousandFtM : e;
            ias = p.ClimbSpeed;
        }
    } else {
        ias = DescentApproachSpeed(rows[static_cast<size_t>(a)], plan, s);
        // Flown back from row a, the descent rises no higher than the climb brought the row
        // before: the plane is not above that altitude there.
        e = std::min(e, rows[static_cast<size_t>(a - 1)].Altitude);
        s.TargetAlt = Below(s.StartAlt, kTenThousandFtM) ? kTenThousandFtM : e;
    }
    s.TargetAlt = std::min(s.TargetAlt, e);
    s.Ias = SpeedLimitBelow10000(static_cast<int32_t>(std::lround(ias)), s.TargetAlt, plan);
}

void ComputeProfileStep(ProfileStep& s, const ProfileContext& ctx) {
    const FlightPlan& plan = ctx.Plan;
    const AirplaneData& p = plan.Airplane;
    PointWeather w;
    GetWeatherAtPoint(w, s.MidLon, s.MidLat, s.MeanAlt, plan);
    float windDirection = w.WindDirection;
    // The surface layer (which wins where it reaches) is magnetic; courses are true.
    const AreaWeather& area = WeatherAreaAt(s.MidLon, s.MidLat, plan);
    if (ctx.Env && area.WindBase[kSurfaceWind] <= s.MeanAlt &&
        s.MeanAlt <= area.WindTop[kSurfaceWind])
        windDirection = Normalize360(windDirection - ctx.Env->GridVariation(s.MidLon, s.MidLat));

    const bool level = Level(s);
    if (level && s.CruiseIasFlag) s.Ias = CruiseIas(s, plan);
    // The 250 kt limit holds on level steps too.
    s.Ias = SpeedLimitBelow10000(static_cast<int32_t>(std::lround(s.Ias)), s.TargetAlt, plan);

    const double meanFt = s.MeanAlt * kMetresToFeet;
    const float maxTas = ReduceAirspeed(s.CruiseTas, p.OptimalFlightLevel * 100,
                                        static_cast<float>(meanFt), ctx.TasDepreciation);
    s.Tas = IasToTas(s.Ias, meanFt, w.Temperature, MbToInHg(w.Qnh));
    if (s.Tas > maxTas) {
        s.Tas = maxTas;
        s.Ias = TasToIas(maxTas, meanFt, w.Temperature);
    }
    s.Gs = GroundSpeedInWind(s.Tas, s.Course, windDirection, w.WindSpeed);
    s.StepMinutes = s.RemainingNm / s.Gs * 60;
    if (level) {
        s.StepHeight = 0;
        s.EndAlt = s.TargetAlt;
        s.StepNm = s.RemainingNm;
        return;
    }
    const float up = s.TargetAlt > s.StartAlt ? 1.0f : -1.0f;
    const double feetPerMinute = s.VerticalRate * 1000.0;
    s.StepHeight = static_cast<float>(up * s.StepMinutes * feetPerMinute * kFeetToMetres);
    s.EndAlt = s.StartAlt + s.StepHeight;
    if ((s.EndAlt - s.TargetAlt) * up >= 0) {
        s.StepHeight = s.TargetAlt - s.StartAlt;
        s.EndAlt = s.TargetAlt;
        s.StepMinutes = static_cast<float>(std::fabs(s.StepHeight) * kMetresToFeet / feetPerMinute);
    }
    s.StepNm = s.StepMinutes * s.Gs / 60;
}

void AccumulateProfileStep(ProfileStep& s) {
    const float t = s.TotalMinutes;
    const float total = t + s.StepMinutes;
    // Only flown time weighs: a step without time leaves the means as they are.
    if (s.StepMinutes > 0 && total > 0) {
        s.AvgIas = (t * s.AvgIas + s.StepMinutes * s.Ias) / total;
        s.AvgTas = (t * s.AvgTas + s.StepMinutes * s.Tas) / total;
        s.AvgGs = (t * s.AvgGs + s.StepMinutes * s.Gs) / total;
        s.TotalMinutes = total;
    }
    s.RemainingNm -= s.StepNm;
}

void ComputeRowProfile(PlanWaypointList& rows, int32_t a, const ProfileContext& ctx,
                       int32_t climb) {
    const AirplaneData& p = ctx.Plan.Airplane;
    PlanWaypoint& from = rows[static_cast<size_t>(a - 1)];
    PlanWaypoint& to = rows[static_cast<size_t>(a)];
    ProfileStep s;
    s.CruiseTas = CruiseTrueAirspeed(p);
    s.RemainingNm = to.LegNm;
    s.StartAlt = climb ? from.Altitude : to.Altitude;
    s.MidLon = (from.Lon + to.Lon) / 2;
    s.MidLat = (from.Lat + to.Lat) / 2;
    s.CruiseIasFlag = -1;
    ProfileStepStart(s, rows, a, ctx.Plan.Route.CruiseAltitude, climb);
    const bool limitMustBeMet = s.LimitKind == kAltitudeAt || s.LimitKind == kAltitudeAtOrAbove;
    for (int steps = 0; s.RemainingNm > 0 && steps < kMaxStepsPerLeg; ++steps) {
        s.Course = RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
        ProfileTargetAltitude(s, rows, a, ctx, climb);
        // Against the pass's direction the other rate applies (a climb pass flown down to a
        // restriction below the previous row descends).
        const bool withPass = s.TargetAlt >= s.StartAlt;
        s.VerticalRate = (climb != 0) == withPass ? p.ClimbRate : p.DescentRate;
        s.MeanAlt = (s.TargetAlt + s.StartAlt) / 2;
        // The step's own speed: a step computed again starts from it, not from the speed the
        // true-airspeed limit left at the altitude of the first computation.
        const float stepIas = s.Ias;
        ComputeProfileStep(s, ctx);
        const float up = withPass ? 1.0f : -1.0f;
        const auto shortOf = [&s, up](float altitude) {
            return (altitude - s.EndAlt) * up > kSameAltitudeM;
        };
        if (!Level(s) && shortOf(s.TargetAlt)) {
            // The leg ran out before the target: the step is flown between the altitudes the
            // leg reaches, also past a restriction already met.
            const bool restrictionShort = limitMustBeMet && shortOf(s.LimitAltitude);
            // Computed again until the altitude reached holds still: the speed there sets how
            // far the leg climbs or descends in its time.
            for (int round = 0; !restrictionShort && round < kMaxRecomputations; ++round) {
                const float reached = s.EndAlt;
                s.MeanAlt = (reached + s.StartAlt) / 2;
                s.Ias = stepIas;
                ComputeProfileStep(s, ctx);
                if (std::fabs(s.EndAlt - reached) < kSameAltitudeM) break;
            }
            if (limitMustBeMet && shortOf(s.LimitAltitude)) {
                s.MeanAlt = (s.LimitAltitude + s.StartAlt) / 2;
                s.Ias = stepIas;
                ComputeProfileStep(s, ctx);
                s.EndAlt = s.LimitAltitude;  // the restriction is met whatever the distance
            }
        }
        AccumulateProfileStep(s);
        if (Level(s) && s.RemainingNm <= 0 && s.StepNm > 0 && s.StepNm < to.LegNm - 0.5f)
            to.TocTodNm = climb ? s.StepNm : to.LegNm - s.StepNm;
        s.StartAlt = s.EndAlt;
        if (s.StepNm <= 0) break;  // a step that flies no distance would repeat for ever
    }
    (climb ? to : from).Altitude = s.StartAlt;
    to.IAS = s.AvgIas;
    to.TAS = s.AvgTas;
    to.GS = s.AvgGs;
}

void ComputeClimbProfile(PlanWaypointList& rows, const ProfileContext& ctx) {
    if (rows.empty()) return;
    const FlightPlan& plan = ctx.Plan;
    PlanWaypoint& takeoff = rows[0];
    PointWeather w;
    GetWeatherAtPoint(w, takeoff.Lon, takeoff.Lat, takeoff.Altitude, plan);
    takeoff.IAS = plan.Airplane.V1;
    takeoff.TAS = IasToTas(plan.Airplane.V1, takeoff.Altitude * kMetresToFeet, w.Temperature,
                           MbToInHg(w.Qnh));
    takeoff.GS = takeoff.TAS;
    takeoff.TocTodNm = -1;
    takeoff.Altitude = static_cast<float>(plan.Route.Departure.Elevation);
    for (int32_t a = 1; a < static_cast<int32_t>(rows.size()); ++a)
        ComputeRowProfile(rows, a, ctx, kClimbPass);
}

void ComputeDescentProfile(PlanWaypointList& rows, const ProfileContext& ctx) {
    if (rows.empty()) return;
    const int32_t n = static_cast<int32_t>(rows.size()) - 1;
    rows.back().TocTodNm = -1;
    rows.back().Altitude = static_cast<float>(ctx.Plan.Route.Destination.Elevation);
    for (int32_t a = n; a >= 1; --a) {
        const PlanWaypoint& r = rows[static_cast<size_t>(a)];
        if (rows[static_cast<size_t>(a - 1)].Altitude > r.Altitude ||
            r.PlanSection == kSectionApproach || r.AltitudeKind == kApproachSpeedKind)
            ComputeRowProfile(rows, a, ctx, kDescentPass);
    }
}

}  // namespace vp
