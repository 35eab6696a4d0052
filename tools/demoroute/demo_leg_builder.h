// SPDX-License-Identifier: GPL-3.0-or-later
// The steps the demo's chart builders share: points measured out from a position, legs
// appended fix by fix with the chart operations, navaids added once and tuned on a segment.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/geo/geodesy.h"
#include "core/records/scenery_records.h"

namespace vp::demo {

inline constexpr double kDemoNm = 1852;
inline constexpr double kDemoFeetPerMetre = 3.28084;

// The point nm out from p on the rhumb line of course (true).
GeoPoint From(GeoPoint p, double nm, double course);
// Whole metres of a height in feet, as the demo scenery stores elevations.
int32_t Metres(int feet);

GeoPoint At(const AirportRecord& a);
GeoPoint At(const RunwayRecord& r);  // the runway's middle
template <typename R>
GeoPoint At(const R& r) {
    return {r.Lon, r.Lat};
}

// Appends segments to one leg of a chart, each at the end of the leg.
struct LegBuilder {
    Chart& chart;
    int32_t leg;
    const ChartEnv& env;
    int32_t Count() const;
    // A segment to a new fix at `at`, its altitude in feet; returns the segment.
    int32_t Next(const std::string& ident, const std::string& name, GeoPoint at, float feet,
                 int32_t altitudeType = kAltitudeAt);
    // A segment to a fix the chart holds already.
    int32_t NextAt(int32_t fix);
    int32_t FixOf(int32_t segment) const;
};

// Tunes the navaid in the segment's next free slot.
void Tune(Chart& chart, int32_t segment, int32_t navaid, bool radialLocked);
// The navaid's index in the chart, added when the chart does not hold it yet.
int32_t AddNavaid(Chart& chart, const ChartNavaid& navaid);

}  // namespace vp::demo
