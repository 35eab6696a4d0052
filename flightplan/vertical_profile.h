// SPDX-License-Identifier: GPL-3.0-or-later
// The step-wise flight model of the plan rows: the climb flown forward from the departure, the
// descent backward from the destination, each leg in steps of constant target altitude and
// speed with the plane's performance, the fixes' altitude restrictions and the plan's weather
// at the leg's midpoint. Altitudes in metres, speeds in knots, rates in thousands of feet per
// minute.
#pragma once

#include <cstdint>

#include "charts/chart_env.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_rows.h"

namespace vp {

// What one profile works with besides the rows.
struct ProfileContext {
    const FlightPlan& Plan;
    int32_t FuelMalusPercent = 60;
    int32_t TasDepreciation = 33;   // per cent of true airspeed lost a flight level range away
    const ChartEnv* Env = nullptr;  // the variation that turns the surface wind true; none: 0
};

// The working record of one leg.
struct ProfileStep {
    float CruiseTas = 0;
    float RemainingNm = 0;
    float MidLon = 0, MidLat = 0;
    float LimitAltitude = 0, CapAltitude = 0;
    int32_t LimitKind = 0;  // 0 none, 1 at, 2 at or above, 3 at or below
    float Course = 0;
    float TotalMinutes = 0;
    float AvgIas = 0, AvgTas = 0, AvgGs = 0;
    float StartAlt = 0, TargetAlt = 0, MeanAlt = 0, StepHeight = 0, EndAlt = 0;
    float StepMinutes = 0, StepNm = 0;
    float Ias = 0, Tas = 0, Gs = 0;
    int32_t CruiseIasFlag = 0;  // -1 while the cruise speed may apply
    float VerticalRate = 0;
};

inline constexpr int32_t kClimbPass = -1;
inline constexpr int32_t kDescentPass = 0;

void ComputeClimbProfile(PlanWaypointList& rows, const ProfileContext& ctx);
void ComputeDescentProfile(PlanWaypointList& rows, const ProfileContext& ctx);
// The leg from row a - 1 to row a, flown forward (kClimbPass) or backward (kDescentPass).
void ComputeRowProfile(PlanWaypointList& rows, int32_t a, const ProfileContext& ctx, int32_t climb);

// The restriction that bounds the leg and the cap of a later at-or-below one.
void ProfileStepStart(ProfileStep& step, const PlanWaypointList& rows, int32_t a,
                      float cruiseAltitude, int32_t climb);
// The step's target altitude and indicated speed.
void ProfileTargetAltitude(ProfileStep& step, const PlanWaypointList& rows, int32_t a,
                           const ProfileContext& ctx, int32_t climb);
// One step towards the target: speeds in the weather at the mean altitude, minutes, height
// and distance. A target below the start is flown down at the descent rate.
void ComputeProfileStep(ProfileStep& step, const ProfileContext& ctx);
// Adds the step to the leg's time-weighted mean speeds and its flown distance.
void AccumulateProfileStep(ProfileStep& step);

// At or below 10000 ft (3048 m) at most the larger of V2 + 100 and 250 kt.
float SpeedLimitBelow10000(int32_t ias, float altitudeM, const FlightPlan& plan);
// The speed of a descent or approach leg ending at the row.
float DescentApproachSpeed(const PlanWaypoint& row, const FlightPlan& plan, ProfileStep& step);
// Ground speed of a true airspeed on a true course in a wind blowing from windDirection;
// 1 kt when the wind is too strong to hold the course.
float GroundSpeedInWind(float tas, float course, float windDirection, float windSpeed);
// The speed lost flying away from the optimal altitude (feet), at least 1.
float ReduceAirspeed(float speed, float referenceFt, float altitudeFt, int32_t tasDepreciation);

// The cruise true airspeed: CruiseSpeed at the optimal level in the standard atmosphere.
float CruiseTrueAirspeed(const AirplaneData& plane);

}  // namespace vp
