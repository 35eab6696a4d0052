// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/designsteps/leg_as_flown.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"
#include "core/units/length_units.h"

namespace vp::designsteps {

namespace {

// The course a leg's segment is entered on when the one before leaves on none: its own, from
// its from-fix to its to-fix.
float OwnCourse(const Chart& chart, const ChartSegment& s) {
    const ChartWaypoint& from = PoolAt(chart.Waypoints, s.FromFix);
    const ChartWaypoint& to = PoolAt(chart.Waypoints, s.ToFix);
    // The course changes along a great circle; the returned one is used and finalCourse is
    // dropped.
    if (s.SegmentType == kSegmentGreatCircle) {
        float finalCourse = 0;
        return GreatCircleCourse(finalCourse, from.Lon, from.Lat, to.Lon, to.Lat);
    }
    return RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
}

// Runs forward from the second segment, so each segment's course is already fresh when the next
// one reads it. The first segment of a leg keeps the course it has.
void FlyEveryLeg(Chart& chart, const ChartEnv& env) {
    for (int32_t leg = 1; leg <= chart.Legs.UpperBound(); ++leg) {
        const auto& list = chart.Legs[static_cast<size_t>(leg)].Segments;
        for (int32_t p = 2; p <= list.UpperBound(); ++p) {
            const int32_t before = list[static_cast<size_t>(p - 1)];
            ChartSegment& s = chart.Segments[static_cast<size_t>(list[static_cast<size_t>(p)])];
            const SegmentCourses c = GetSegmentCourses(chart, before, env);
            // Outbound is magnetic and Course true, hence the variation: outbound 1 with variation
            // 3 gives -2, so 358. An outbound of 0 is a real course; only a negative one means
            // none.
            s.Course =
                c.Outbound >= 0 ? Normalize360(c.Outbound - c.Variation) : OwnCourse(chart, s);
        }
    }
}

// Starts at the first digit and stops where the number ends: "062 / 151" gives 62, "- - -" and an
// empty text give -1. A minus sign before the digits is passed over.
float Number(const std::string& text) {
    const size_t digit = text.find_first_of("0123456789");
    return digit == std::string::npos ? -1.0f : std::strtof(text.c_str() + digit, nullptr);
}

// Compares across north, so 359.8 and 0 are 0.2 apart and match. A missing course matches only
// another missing one. The small extra allows for float error at exactly half a degree.
bool SameCourse(float a, float b) {
    if (a < 0 || b < 0) return a < 0 && b < 0;
    return std::fabs(NegateAngle180(a - b)) <= 0.5f + 1e-3f;
}

}  // namespace

RowFigures RowFlownAfresh(DesignWindow& w, int32_t row) {
    // A copy, so flying the legs leaves the window's own chart as it is.
    Chart chart = w.ChartOf();
    FlyEveryLeg(chart, w.Env());
    const int32_t seg = SegmentOfRow(chart, w.RowIndex(), row);
    RowFigures f;
    f.EntryCourse = PoolAt(chart.Segments, seg).Course;
    // Without a from-fix there is nothing to measure, and only EntryCourse is filled.
    if (PoolAt(chart.Segments, seg).FromFix < 1) return f;
    const SegmentCourses c = GetSegmentCourses(chart, seg, w.Env());
    f.Inbound = c.Inbound;
    f.Outbound = c.Outbound;
    f.LengthNm =
        ComputeSegmentLength(SegmentPathOf(chart, seg, w.Env())) * static_cast<float>(kMetresToNm);
    return f;
}

RowFigures GridCellsShown(const std::string& course, const std::string& length) {
    RowFigures f;
    f.Outbound = Number(course);
    f.LengthNm = Number(length);
    return f;
}

RowFigures CourseBoxShown(const std::string& text) {
    RowFigures f;
    f.Inbound = Number(text);
    const size_t slash = text.find('/');
    // A single number stands for both courses: "094" gives 94 and 94.
    f.Outbound = slash == std::string::npos ? f.Inbound : Number(text.substr(slash + 1));
    return f;
}

std::string ShownDiffersFromFlown(const RowFigures& shown, const RowFigures& flown, bool tenths,
                                  bool withLength, bool withInbound) {
    std::ostringstream out;
    if (!SameCourse(shown.Outbound, flown.Outbound))
        out << "outbound shown " << shown.Outbound << ", flown " << flown.Outbound << "; ";
    if (withInbound && !SameCourse(shown.Inbound, flown.Inbound))
        out << "inbound shown " << shown.Inbound << ", flown " << flown.Inbound << "; ";
    // Half of the last digit shown: in tenths, 12.34 flown and 12.3 shown agree, 12.4 shown does
    // not. A flown length below 0 demands that none is shown.
    const float half = tenths ? 0.05f : 0.5f;
    if (withLength &&
        (flown.LengthNm < 0 ? shown.LengthNm >= 0
                            : std::fabs(shown.LengthNm - flown.LengthNm) > half + 1e-3f))
        out << "length shown " << shown.LengthNm << " NM, flown " << flown.LengthNm << " NM; ";
    return out.str();
}

}  // namespace vp::designsteps
