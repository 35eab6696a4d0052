// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/fix_editing.h"

#include <algorithm>

#include "charts/chart_fix_texts.h"
#include "charts/chart_geometry.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"

namespace vp {

namespace {

// Moves and inserts the fixes of a design window's chart and keeps their altitudes, courses and
// grid rows in step. Entry points that start from a grid row turn it into a leg, position and
// segment through the window's row index, write the chart records, and then refresh the controls.
// MoveFix is the common path: ApplyFixPosition wraps it in map drawing, and FixFromGlideSlope
// feeds it a position worked out from an altitude. Pool lookups here fall back to element 0 for a
// bad index, so code that writes has to test InPool itself.
ChartSegment& SegmentRef(Chart& chart, int32_t segment) {
    return chart.Segments[static_cast<size_t>(InPool(chart.Segments, segment) ? segment : 0)];
}

ChartWaypoint& FixRef(Chart& chart, int32_t fix) {
    return chart.Waypoints[static_cast<size_t>(InPool(chart.Waypoints, fix) ? fix : 0)];
}

// Rows count from 1. Row 0, a negative row or one past UpperBound gives a default LegPosition
// instead of an index outside the list.
LegPosition RowPosition(const GridRowList& index, int32_t row) {
    return row >= 1 && row <= index.UpperBound() ? index[static_cast<size_t>(row)] : LegPosition{};
}

// Clears the airway (and in an en-route chart the minimum altitudes) of a split segment.
void ClearAirway(Chart& chart, int32_t segment, bool minimumAltitudesToo) {
    // Callers pass the next row's segment untested, so an index outside the pool has to leave the
    // chart alone.
    if (!InPool(chart.Segments, segment)) return;
    ChartSegment& s = SegmentRef(chart, segment);
    s.Airway.clear();
    if (!minimumAltitudesToo) return;
    s.MinAltitude = 0;
    if (InPool(chart.Waypoints, s.ToFix)) FixRef(chart, s.ToFix).MinAltitude = 0;
}

// GlideSlopeAltitude and FixFromGlideSlope both stop here unless the segment lies on the glide
// slope and the ILS has one.
bool ApproachSlope(const Chart& chart, int32_t leg, int32_t segment) {
    return SegmentOnGlideSlope(chart, leg, segment) && chart.ApproachIlsNavaid.HasGlideSlope != 0;
}

float RunwayElevation(const Chart& chart) {
    return static_cast<float>(PoolAt(chart.DestRunways, chart.DestRunway).Elevation);
}

// Every grid row and the Crs box as the chart now flies; with showNavaidTexts the navaid tab's
// radial and distance texts of the row's segment too.
void ShowRowsAndNavaidTexts(DesignWindow& w, int32_t row, int32_t seg, bool showNavaidTexts) {
    ShowLegsAsFlown(w, row);
    if (!showNavaidTexts) return;
    Chart& chart = w.ChartOf();
    for (int slot = 0; slot < 2; ++slot) {
        // A slot without a navaid number above 0 is skipped and keeps the texts it has.
        if (SegmentRef(chart, seg).Navaid[static_cast<size_t>(slot)] <= 0) continue;
        NavaidSlotControls& sc = w.Controls().Slots[static_cast<size_t>(slot)];
        FormatNavaidRadialDistance(sc.Dist, sc.Radial, chart, seg, slot, w.Env());
    }
}

}  // namespace

int32_t InsertFixAfterRow(DesignWindow& w, int32_t row, float lon, float lat) {
    Chart& chart = w.ChartOf();
    const GridRowList& index = w.RowIndex();
    const int32_t kind = chart.Header.Kind;
    const int32_t seg = SegmentOfRow(chart, index, row);
    const int32_t nextSeg = SegmentOfRow(chart, index, row + 1);
    ClearAirway(chart, nextSeg, kind == kChartEnRoute);

    NewSegment n;
    const ChartWaypoint& here = PoolAt(chart.Waypoints, PoolAt(chart.Segments, seg).ToFix);
    if (kind == kChartApproach) {
        // An approach fix starts halfway between its neighbours in altitude and takes the higher
        // of their minimums: 1200 and 600 give 900, minimums 500 and 300 give 500. After the last
        // row there is no next segment, so next is the row's own fix and its altitude is taken
        // over unchanged.
        const ChartWaypoint& next =
            nextSeg > 0 ? PoolAt(chart.Waypoints, PoolAt(chart.Segments, nextSeg).ToFix) : here;
        n.Altitude = (here.Altitude + next.Altitude) / 2;
        n.MinAltitude = std::max(here.MinAltitude, next.MinAltitude);
        n.AltitudeType = here.AltitudeType;
    } else if (kind == kChartEnRoute) {
        n.AltitudeType = kAltitudeAtOrAbove;
    }

    const LegPosition at = RowPosition(index, row);
    // The new segment normally goes right behind the row's own position. At the end of a leg that
    // links to another, it goes into the linked leg at the link's position; where the next row
    // belongs to a different leg, it takes that row's place. For example, a next row at leg 3,
    // position 1 gives exactly leg 3, position 1. A last row without a linked leg keeps position +
    // 1, which lies past the end and so appends.
    int32_t leg = at.Leg, position = at.Position + 1;
    const ChartLeg& l = PoolAt(chart.Legs, at.Leg);
    if (at.Position >= l.Segments.UpperBound()) {
        if (l.NextLeg.Leg > 0) {
            leg = l.NextLeg.Leg;
            position = l.NextLeg.Position;
        }
    } else if (row + 1 <= index.UpperBound() && index[static_cast<size_t>(row + 1)].Leg != at.Leg) {
        leg = index[static_cast<size_t>(row + 1)].Leg;
        position = index[static_cast<size_t>(row + 1)].Position;
    }

    // A great circle is carried over to the new segment; every other type becomes a standard one.
    n.SegmentType = PoolAt(chart.Segments, seg).SegmentType == kSegmentGreatCircle
                        ? kSegmentGreatCircle
                        : kSegmentStandard;
    // This reads the leg that receives the fix, not the row's leg, so it has to come after the
    // choice of leg above.
    n.ReportSymbol = PoolAt(chart.Legs, leg).LegType == kLegMissedApproach ? kFalse : kTrue;
    n.ReportingPoint = kReportOnRequest;
    n.Lon = lon;
    n.Lat = lat;
    const int32_t added = InsertSegment(chart, position, leg, n, w.Env());
    // Both calls are given the slot just filled, so they must follow the insertion.
    FollowLegCourses(chart, leg, position, w.Env());
    ShiftLegLinksAfterInsert(chart, leg, position);

    // The leg is looked up again because it may differ from the row's leg and has grown by one
    // segment. Fixes from the new one on may have moved up a position, so their automatic names
    // are made again, while names set by the user stay. With an upper bound of 5, a linked next
    // leg ends the loop at 4, otherwise at 5.
    const ChartLeg& target = PoolAt(chart.Legs, leg);
    const int32_t last = target.Segments.UpperBound() - (target.NextLeg.Leg > 0 ? 1 : 0);
    for (int32_t p = std::max(position, 1); p <= last; ++p) {
        const int32_t fix = PoolAt(chart.Segments, SegmentAt(chart, leg, p)).ToFix;
        if (InPool(chart.Waypoints, fix) && FixRef(chart, fix).NameSetByUser == 0)
            AutoNameFix(chart, leg, p, FixRef(chart, fix));
    }
    return added;
}

void ShowFixAnew(DesignWindow& w, bool showNavaidTexts) {
    const int32_t row = w.Controls().Grid.Row;
    const int32_t seg = SegmentOfRow(w.ChartOf(), w.RowIndex(), row);
    if (!InPool(w.ChartOf().Segments, seg)) return;
    ChartDesignState& d = w.Design();
    // While this flag is set, SetAltitudeType for one leaves the chart alone, so filling the
    // controls does not write back into the records. The earlier value is put back rather than
    // kFalse, so a call made during a larger fill does not end that fill.
    const int16_t filling = d.DesignFormFilling;
    d.DesignFormFilling = kTrue;
    ShowRowsAndNavaidTexts(w, row, seg, showNavaidTexts);
    d.DesignFormFilling = filling;
    w.ControlsChanged();
}

void MoveFix(DesignWindow& w, bool showNavaidTexts, float lon, float lat, bool followGlideSlope) {
    Chart& chart = w.ChartOf();
    const GridRowList& index = w.RowIndex();
    DesignControls& c = w.Controls();
    const int32_t row = c.Grid.Row;
    const int32_t seg = SegmentOfRow(chart, index, row);
    if (!InPool(chart.Segments, seg)) return;
    const LegPosition at = RowPosition(index, row);
    ChartWaypoint& fix = FixRef(chart, SegmentRef(chart, seg).ToFix);
    fix.Lon = lon;
    fix.Lat = lat;
    // The new position must already be in the record, since the courses are worked out from it.
    RecomputeLegCourses(chart, at.Leg, at.Position, false, w.Env());
    const bool enRoute = chart.Header.Kind == kChartEnRoute;
    const int32_t nextSeg = SegmentOfRow(chart, index, row + 1);
    // Both segments that touch the fix lose their airway. Passing false spares the MinAltitude of
    // their end fixes, unlike an insertion in an en-route chart; there a move resets just the two
    // segments' own values.
    ClearAirway(chart, seg, false);
    ClearAirway(chart, nextSeg, false);
    if (enRoute) {
        SegmentRef(chart, seg).MinAltitude = 0;
        if (nextSeg > 0) SegmentRef(chart, nextSeg).MinAltitude = 0;
    }

    ChartDesignState& d = w.Design();
    const int16_t filling = d.DesignFormFilling;
    d.DesignFormFilling = kTrue;
    // This comes before the rows are shown, so that they carry the new altitude. FixFromGlideSlope
    // passes false, because there the altitude was the input and the position the result.
    if (followGlideSlope) GlideSlopeAltitude(w, at.Leg, seg, lon, lat);
    ShowRowsAndNavaidTexts(w, row, seg, showNavaidTexts);
    d.DesignFormFilling = filling;
    w.ControlsChanged();
}

void ShowRestoredFix(DesignWindow& w) {
    Chart& chart = w.ChartOf();
    const GridRowList& index = w.RowIndex();
    const int32_t row = w.Controls().Grid.Row;
    const int32_t seg = SegmentOfRow(chart, index, row);
    if (!InPool(chart.Segments, seg)) return;
    const int32_t leg = RowPosition(index, row).Leg;
    // The record is taken as it stands: no course is recomputed, and just this row and the
    // altitude box are written.
    WriteGridRow(w, leg, seg, row);
    w.Controls().Altitude = FixAltitudeText(FixRef(chart, SegmentRef(chart, seg).ToFix),
                                            PoolAt(chart.Legs, leg).LegType);
    w.ControlsChanged();
}

void ApplyFixPosition(DesignWindow& w, bool showNavaidTexts, float oldLon, float oldLat, float lon,
                      float lat) {
    ChartDesignState& d = w.Design();
    const int32_t row = w.Controls().Grid.Row;
    const int32_t seg = SegmentOfRow(w.ChartOf(), w.RowIndex(), row);
    w.DrawFixReferenceLines(seg);
    // The first step of a drag has no earlier feedback on the map, so oldLon and oldLat go unused
    // and RowEndpoints fills FixEdit before the fix moves. Later steps call DrawDragFeedback at
    // the old position before the move and at the new one after it.
    if (d.FixDragActive) {
        w.DrawDragFeedback(oldLon, oldLat);
    } else {
        RowEndpoints(d.FixEdit, w.ChartOf(), w.RowIndex(), row);
        d.FixDragActive = kTrue;
    }
    MoveFix(w, showNavaidTexts, lon, lat, true);
    w.DrawDragFeedback(lon, lat);
    w.DrawFixReferenceLines(seg);
}

void GlideSlopeAltitude(DesignWindow& w, int32_t leg, int32_t segment, float lon, float lat) {
    Chart& chart = w.ChartOf();
    if (!ApproachSlope(chart, leg, segment)) return;
    const ChartWaypoint& touchdown = PoolAt(chart.Waypoints, LastFixOfLeg(chart, leg));
    const float distance = RhumbDistance(touchdown.Lon, touchdown.Lat, lon, lat);
    const float angle = chart.ApproachIlsNavaid.GlideSlope * static_cast<float>(kDegToRad);
    ChartWaypoint& fix = FixRef(chart, SegmentRef(chart, segment).ToFix);
    // The slope gives a height above the runway, so the elevation is added: 485 m on the slope
    // over a runway at 100 m makes 585 m.
    fix.Altitude = HeightOnSlope(distance, angle) + RunwayElevation(chart);
    w.Controls().Altitude = FormatFixAltitude(fix, PoolAt(chart.Legs, leg).LegType, false);
}

void FixFromGlideSlope(DesignWindow& w, int32_t row, float altitude) {
    Chart& chart = w.ChartOf();
    const LegPosition at = RowPosition(w.RowIndex(), row);
    const int32_t seg = SegmentOfRow(chart, w.RowIndex(), row);
    if (!ApproachSlope(chart, at.Leg, seg)) return;
    const ChartNavaid& ils = chart.ApproachIlsNavaid;
    // The reverse of GlideSlopeAltitude: the elevation comes off first, so 700 m over a runway at
    // 100 m looks for the point where the slope is 600 m high.
    const float distance = GlidePathDistance(altitude - RunwayElevation(chart),
                                             ils.GlideSlope * static_cast<float>(kDegToRad));
    if (distance >= kNoSlopeDistance) return;
    // The fix lies out along the reciprocal of the ILS course, less the grid variation: course 90
    // with a variation of 5 gives 265.
    const float course = Normalize360(ils.Course + 180 - w.Env().GridVariation(ils.Lon, ils.Lat));
    const ChartWaypoint& last = PoolAt(chart.Waypoints, LastFixOfLeg(chart, at.Leg));
    std::array<GeoPoint, 2> points{};
    // The circle and the course line both start from the leg's last fix; without a crossing the
    // fix stays where it is.
    if (IntersectCourseWithArc(points, last.Lon, last.Lat, distance, last.Lon, last.Lat, course) <
        1)
        return;
    // MoveFix works on the grid's current row and not on the row passed in, so callers must pass
    // the current one.
    MoveFix(w, false, points[0].Lon, points[0].Lat, false);
    w.ArmSpinTimer("ALTCHG", 200);
}

void SetAltitudeType(DesignWindow& w, int32_t row, int32_t altitudeType) {
    Chart& chart = w.ChartOf();
    const bool filling = w.Design().DesignFormFilling != 0;
    const LegPosition at = RowPosition(w.RowIndex(), row);
    const int32_t seg = SegmentOfRow(chart, w.RowIndex(), row);
    ChartWaypoint& fix = FixRef(chart, SegmentRef(chart, seg).ToFix);
    // During a fill the controls below still follow the type, but neither the record nor the grid
    // row is written.
    if (!filling && InPool(chart.Waypoints, SegmentRef(chart, seg).ToFix))
        fix.AltitudeType = altitudeType;
    DesignControls& c = w.Controls();
    if (altitudeType != kAltitudeNone) {
        c.Altitude = FormatFixAltitude(fix, PoolAt(chart.Legs, at.Leg).LegType, false);
        c.AltitudeBack = c.SegType.Window;
    } else {
        // Choosing no altitude blanks and greys the box; the altitude in the record is kept.
        c.Altitude.clear();
        c.AltitudeBack = c.SegType.ButtonFace;
    }
    EnableSpinPair(c.AltitudeSpin, altitudeType != kAltitudeNone, c.SegType.ButtonFace);
    if (!filling && seg > 0) WriteGridRow(w, at.Leg, seg, row);
}

}  // namespace vp
