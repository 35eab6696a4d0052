// SPDX-License-Identifier: GPL-3.0-or-later
// Small plan-generation scenes for tests: fixes and airports along the equator (east of 0°/0°,
// so courses are 90° and distances read straight off the axis), charts built with the chart
// operations, and a generation context with fed random numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "flightplan/plan_generation_context.h"

namespace vp::planfix {

inline constexpr double kNmMetres = 1852;

// The point nm nautical miles east of 0°/0° on the equator (north of it by northNm).
GeoPoint East(double nm, double northNm = 0);

// Appends a leg whose segments end at fixes east of 0°/0° at the given NM (the first one is
// the leg's opening segment, without from-fix); openAt, when above 0, ends the opening segment
// at that existing fix instead and the listed fixes follow it. Returns the leg index.
int32_t AddAxisLeg(Chart& chart, int32_t legType, const std::string& ident,
                   const std::vector<double>& nm, const ChartEnv& env, int32_t openAt = 0,
                   double northNm = 0);
// The same with each fix at its own point, NM east and north of 0°/0°.
struct AxisPoint {
    double east = 0, north = 0;
};
int32_t AddPointLeg(Chart& chart, int32_t legType, const std::string& ident,
                    const std::vector<AxisPoint>& points, const ChartEnv& env, int32_t openAt = 0);
// Fix at the end of a leg's position.
int32_t FixAt(const Chart& chart, int32_t leg, int32_t position);

// A chart navaid of a kind at a point.
ChartNavaid AxisNavaid(int32_t kind, const std::string& ident, GeoPoint at, float rangeNm = 100);

AirportRecord AxisAirport(const std::string& icao, double nm, int32_t elevation = 0);
// A runway centred nm east with a true heading and a length in feet.
RunwayRecord AxisRunway(const std::string& end0, const std::string& end1, double nm, float heading,
                        float lengthFt, int32_t elevation = 0);

// A generation context on a grid of one variation, random numbers fed from the list.
struct PlanScene {
    std::unique_ptr<MagVarGrid> Grid;
    PlanState State;
    FlightPlannerSettings Settings;
    std::shared_ptr<FedRandom> Random;
    ChartEnv Env() const;
    PlanGen Gen();
};
std::unique_ptr<PlanScene> MakePlanScene(std::vector<double> randomNumbers = {0.5},
                                         float variation = 0);

// An empty plan chart of eight sections (as InitPlanChart leaves it).
void StartPlanChart(Chart& chart);

// A plan from airport AAAA (10 NM) to BBBB (310 NM east), one runway 09/27 each, the slots in
// the given modes, the en-route chart "AAAA BBBB" a route leg from 30 over 70, 110 ... 230 to
// 290 NM.
void AxisPlan(PlanScene& scene, int32_t sidMode, int32_t starMode, int32_t approachMode);

}  // namespace vp::planfix
