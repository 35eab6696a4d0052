// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/leg_dialog_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "charts/chart_pools.h"
#include "core/units/length_units.h"
#include "platform/text_compare.h"

namespace vp {
namespace {
// Gives the leg dialogs the geometry and small building steps for new legs. ReferenceAtFix yields
// the course and bearing that TurnToward and TurnAway turn from, PointOnCourse makes a position of
// a course, and PlainSegment with AppendSegment puts a fix there into the chart. The combo helpers
// keep texts and item data in step. No state is kept between calls.
constexpr float kSamePlace = 30;  // metres
}  // namespace

GeoPoint PointOnCourse(float lon, float lat, double metres, float course) {
    if (metres <= 0) return GeoPoint{lon, lat};
    std::array<GeoPoint, 2> points{};
    if (IntersectCourseWithArc(points, lon, lat, metres, lon, lat, course) < 1)
        return GeoPoint{lon, lat};
    return points[0];
}

float RoundedPlusThousandFeet(double metres) {
    // nearbyint rounds halves to even in the default rounding mode; the division truncates.
    const auto feet = static_cast<int64_t>(std::nearbyint(metres * kMetresToFeet + 50));
    // The integer division drops the last two digits, which must happen before converting to
    // double. For 1000 m, 3281 ft plus 50 is 3331, cut to 3300, and the result is 4300 ft in
    // metres.
    return static_cast<float>(static_cast<double>((feet / 100) * 100 + 1000) * kFeetToMetres);
}

FixReference ReferenceAtFix(const Chart& chart, int32_t fromFix, int32_t fix,
                            const AirportRecord& airport, const Table1<RunwayRecord>& runways,
                            bool reversed) {
    const ChartWaypoint& w = PoolAt(chart.Waypoints, fix);
    const auto aLon = static_cast<float>(airport.Lon), aLat = static_cast<float>(airport.Lat);
    FixReference r;
    // This close to the centre a bearing from it says little, so the runway heading stands in.
    // With a valid from-fix the code still goes on to compute the course from the two fixes.
    if (RhumbDistance(aLon, aLat, w.Lon, w.Lat) < kSamePlace) {
        const float heading = runways.UpperBound() >= 1 ? runways[1].Heading : 0.0f;
        r.AirportBearing = Normalize360(heading);
        if (fromFix < 1 || !InPool(chart.Waypoints, fromFix)) {
            r.Course = r.AirportBearing;
            return r;
        }
    } else {
        r.AirportBearing = RhumbCourse(aLon, aLat, w.Lon, w.Lat);
    }
    if (fromFix < 1 || !InPool(chart.Waypoints, fromFix)) {
        r.Course = r.AirportBearing;
        return r;
    }
    const ChartWaypoint& f = chart.Waypoints[static_cast<size_t>(fromFix)];
    r.Course = reversed ? RhumbCourse(w.Lon, w.Lat, f.Lon, f.Lat)
                        : RhumbCourse(f.Lon, f.Lat, w.Lon, w.Lat);
    return r;
}

float TurnToward(const FixReference& r) {
    // A difference of 0 counts as positive, so equal angles turn right: 350 becomes 020.
    const float delta = NegateAngle180(r.Course - r.AirportBearing);
    return Normalize360(delta >= 0 ? r.Course + kNewLegTurn : r.Course - kNewLegTurn);
}

float TurnAway(const FixReference& r) {
    const float delta = NegateAngle180(r.Course - r.AirportBearing);
    // The same test with the signs swapped, so the result lies 60 degrees from TurnToward's. Equal
    // angles of 350 give 320.
    return Normalize360(delta >= 0 ? r.Course - kNewLegTurn : r.Course + kNewLegTurn);
}

// Goes from the leg's position to the segment's pool index without checks, so the position must
// pass ValidPosition first.
ChartSegment& SegmentAt(Chart& chart, const LegPosition& at) {
    const ChartLeg& l = chart.Legs[static_cast<size_t>(at.Leg)];
    return chart.Segments[static_cast<size_t>(l.Segments[static_cast<size_t>(at.Position)])];
}

bool ValidPosition(const Chart& chart, const LegPosition& at) {
    // The leg is tested first because the last comparison already indexes it.
    return InPool(chart.Legs, at.Leg) && at.Position >= 1 &&
           at.Position <= chart.Legs[static_cast<size_t>(at.Leg)].Segments.UpperBound();
}

// The table element behind the selected entry; (0, 0) for none or "(none)".
LegPosition SelectedPosition(const ComboList& combo, const Table1<LegPosition>& table) {
    const int32_t i = combo.SelectedData();
    return i >= 1 && i <= table.UpperBound() ? table[static_cast<size_t>(i)] : LegPosition{};
}

NewSegment PlainSegment(GeoPoint at, float altitude, int32_t altitudeType) {
    NewSegment s;
    s.Lon = at.Lon;
    s.Lat = at.Lat;
    s.Altitude = s.MinAltitude = altitude;
    s.AltitudeType = altitudeType;
    s.Editable = kTrue;
    s.Insertable = true;
    return s;
}

int32_t AppendSegment(Chart& chart, int32_t leg, const NewSegment& s, const ChartEnv& env) {
    return InsertSegment(chart, chart.Legs[static_cast<size_t>(leg)].Segments.UpperBound() + 1, leg,
                         s, env);
}

void NameLeg(ChartLeg& l, const std::string& ident, const std::string& name) {
    l.Ident = ident;
    l.Name = name;
    l.DisplayName = JoinIdAndName(ident, name);
}

void AddSortedComboItem(ComboList& combo, const std::string& text, int32_t data) {
    const auto at = std::upper_bound(
        combo.Texts.begin(), combo.Texts.end(), text,
        [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
    // The offset is taken before the insert, which invalidates the iterator. Equal texts go after
    // those present, and the list must already be sorted.
    const auto n = std::distance(combo.Texts.begin(), at);
    combo.Texts.insert(at, text);
    combo.ItemData.insert(combo.ItemData.begin() + n, data);
}

void SortComboByText(ComboList& combo) {
    // Sorting indices instead of texts lets each item data value follow its text; the stable sort
    // keeps equal texts in their old order.
    std::vector<size_t> order(static_cast<size_t>(combo.Count()));
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return LessNoCase(combo.Texts[a], combo.Texts[b]);
    });
    ComboList sorted;
    sorted.Enabled = combo.Enabled;
    for (const size_t i : order) sorted.Add(combo.Texts[i], combo.ItemData[i]);
    combo = sorted;
}

}  // namespace vp
