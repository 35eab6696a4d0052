// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/design_window.h"

#include "charts/chart_fix_texts.h"
#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"

namespace vp {

namespace {

// Keeps a design window's grid, waypoint tab and segment-type frame in step with the chart being
// designed. A grid row leads through the row index to a leg position and from there to a segment,
// whose data the texts are built from. The same segment-type routine serves filling the tab, where
// it shows the frame, and a user's choice, where it also changes the segment. After a user's
// choice the courses along the leg are updated first, then the grid and course box are rewritten,
// and the map is repainted last.
constexpr std::array<const char*, 5> kSpinTimerCodes = {"ICPT", "NAV", "HOLD", "PRCT", "ALTCHG"};

}  // namespace

// The timer is stopped whatever the answer. An unknown tag expires without a repaint.
bool SpinTimer::Expire(bool enRouteWindow) {
    Enabled = false;
    if (enRouteWindow) return Tag == "NAV";
    for (const char* code : kSpinTimerCodes)
        if (Tag == code) return true;
    return false;
}

const std::string& DesignControls::TabCaption() const {
    // The result is a reference, so the empty caption for a tab out of range needs an object that
    // outlives the call.
    static const std::string none;
    return Tab >= 0 && Tab < static_cast<int>(Tabs.size()) ? Tabs[static_cast<size_t>(Tab)] : none;
}

void DesignWindow::WriteSegTabWaypoint(int32_t leg, int32_t segment, int32_t row) {
    FillWaypointTab(*this, leg, segment, row);
}

std::array<std::string, kGridColumns> GridRowTexts(const Chart& chart, int32_t leg, int32_t segment,
                                                   FixEditState& edit, const ChartEnv& env) {
    std::array<std::string, kGridColumns> cells;
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    const ChartWaypoint& to = PoolAt(chart.Waypoints, s.ToFix);
    cells[0] = to.Ident;
    // Without a start fix there is no course or length, and both cells stay empty.
    if (s.FromFix >= 1) {
        const SegmentCourses c = GetSegmentCourses(chart, segment, env);
        // Halves round to the even number: 90.5 becomes 90 and 91.5 becomes 92.
        cells[1] = FormatWhole(RoundHalfEven(Normalize360(c.Outbound)), 3) + kDegreeSign;
        const float metres = ComputeSegmentLength(SegmentPathOf(chart, segment, env));
        cells[2] = FormatLength(chart.Header.Kind, metres * static_cast<float>(kMetresToNm));
    }
    cells[3] = FormatFixAltitude(to, PoolAt(chart.Legs, leg).LegType, true);
    cells[4] = FormatFixNavaids(edit, chart, segment, env);
    return cells;
}

void WriteGridRow(DesignWindow& w, int32_t leg, int32_t segment, int32_t row) {
    DesignGridState& grid = w.Controls().Grid;
    // Row 0 holds the headers and must not be overwritten. Rows beyond the grid are ignored, so a
    // row index longer than the grid does no harm.
    if (row < 1 || row >= grid.Rows()) return;
    grid.Cells[static_cast<size_t>(row)] =
        GridRowTexts(w.ChartOf(), leg, segment, w.Design().FixEdit, w.Env());
}

// The leg's courses are brought up to date in the chart before any row is written, because the row
// texts are computed from it. A row outside the index skips that step, but the whole grid is still
// rewritten.
void ShowLegsAsFlown(DesignWindow& w, int32_t row) {
    Chart& chart = w.ChartOf();
    const GridRowList& index = w.RowIndex();
    if (row >= 1 && row <= index.UpperBound()) {
        const LegPosition at = index[static_cast<size_t>(row)];
        FollowLegCourses(chart, at.Leg, at.Position, w.Env());
    }
    // Every row: a fix moved may end a segment of another leg the grid shows, and a variation
    // setting changes every course shown.
    for (int32_t r = 1; r <= index.UpperBound(); ++r) {
        const LegPosition& lp = index[static_cast<size_t>(r)];
        WriteGridRow(w, lp.Leg, SegmentAt(chart, lp.Leg, lp.Position), r);
    }
    // The course box belongs to the grid's current row, which need not be the row that was
    // changed.
    const int32_t shown = SegmentOfRow(chart, index, w.Controls().Grid.Row);
    if (InPool(chart.Segments, shown))
        w.Controls().Course = FormatSegmentCourse(chart, shown, w.Env());
}

void FillWaypointTab(DesignWindow& w, int32_t leg, int32_t segment, int32_t row) {
    Chart& chart = w.ChartOf();
    DesignControls& c = w.Controls();
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    const ChartWaypoint& f = PoolAt(chart.Waypoints, s.ToFix);
    const Colour window = c.SegType.Window;
    c.FixTextBack = FixTextBackColour(f.NameSetByUser, window);
    c.FixId = f.Ident;
    c.FixName = f.Name;
    c.Course = FormatSegmentCourse(chart, segment, w.Env());
    c.Altitude = FixAltitudeText(f, PoolAt(chart.Legs, leg).LegType);
    c.AltitudeTypes.Selected = c.AltitudeTypes.Find(f.AltitudeType);
    // Choosing the type by program colours L_Alt as a click on it would.
    c.AltitudeBack = f.AltitudeType != kAltitudeNone ? window : c.SegType.ButtonFace;
    c.AltitudeTypes.Enabled = s.Editable != 0;
    EnableSpinPair(c.AltitudeSpin, f.AltitudeType != kAltitudeNone, c.SegType.ButtonFace);
    bool flyOver = false;
    const int32_t option = SegmentTypeToOption(s.SegmentType, flyOver);
    // An option outside 1 to 3 leaves all three buttons off.
    for (int i = 0; i < 3; ++i) c.LineType[static_cast<size_t>(i)] = (i + 1 == option);
    // The segment-type handler runs once, guarded: it only shows the frame for the segment.
    SetSegmentType(w, row, option, flyOver ? 1 : 0, false);
    // Entries 1 and 2 are options 2 and 3, so the first row offers just the first line type.
    c.LineTypeEnabled[1] = c.LineTypeEnabled[2] = row > 1;
    // Set here because the call above returns before its own update of the box when it only shows
    // a segment.
    c.SegType.FlyOverChecked = flyOver;
    c.ReportingPoint = s.ReportingPoint;
}

std::string FixAltitudeText(const ChartWaypoint& fix, int32_t legType) {
    return fix.AltitudeType != kAltitudeNone ? FormatFixAltitude(fix, legType, false)
                                             : std::string();
}

void SetSegmentType(DesignWindow& w, int32_t row, int32_t type, int flyOver, bool userChange) {
    if (row < 1) return;
    // The fly-over box is folded into the type first, so the switch below sees one value. DME arc
    // and great circle have no such variant here and ignore the box.
    if (flyOver == 1 && type == kSegmentStandard) type = kSegmentStandardFlyOver;
    if (flyOver == 1 && type == kSegmentIntercept) type = kSegmentInterceptFlyOver;
    Chart& chart = w.ChartOf();
    const GridRowList& index = w.RowIndex();
    SegmentTypeFrame& frame = w.Controls().SegType;
    const int32_t seg = SegmentOfRow(chart, index, row);
    // A row without a segment in the pool ends the call before the frame or the chart is touched.
    if (!InPool(chart.Segments, seg)) return;
    ChartSegment& s = chart.Segments[static_cast<size_t>(seg)];
    // The frame of a standard segment: no intercept courses to spin, no navaid shown. A refused
    // intercept or arc leaves the segment standard, and the frame with it.
    const auto showStandard = [&] {
        SetInterceptSegment(frame, chart, index, row, seg, type, false, false, w.Env());
        SetDmeArcSegment(frame, chart, seg, false, false);
        frame.FlyOverEnabled = true;
    };
    switch (type) {
        case kSegmentStandard:
        case kSegmentStandardFlyOver:
            if (userChange) s.SegmentType = type;
            showStandard();
            break;
        case kSegmentIntercept:
        case kSegmentInterceptFlyOver:
            // Intercept and DME arc exclude each other in the frame: when one is accepted the
            // other is switched off. Either may be refused, which the return value tells, and the
            // standard frame is then shown.
            if (SetInterceptSegment(frame, chart, index, row, seg, type, true, userChange, w.Env()))
                SetDmeArcSegment(frame, chart, seg, false, false);
            else
                showStandard();
            break;
        case kSegmentDmeArc:
            if (SetDmeArcSegment(frame, chart, seg, true, userChange))
                SetInterceptSegment(frame, chart, index, row, seg, type, false, false, w.Env());
            else
                showStandard();
            break;
        case kSegmentGreatCircle:
            s.SegmentType = kSegmentGreatCircle;
            break;
        default:
            // An unknown type, such as 0 when no option is chosen, changes nothing.
            return;
    }
    // When only showing, the work ends here: the caller sets the option buttons itself, and
    // neither the leg's courses nor the map need renewing.
    if (!userChange) return;
    // The option buttons and Fly Over show the type the segment got: a refused intercept or arc
    // is a standard segment again, which may fly over, as choosing "Standard" would leave it.
    bool flyOverNow = false;
    const int32_t option = SegmentTypeToOption(s.SegmentType, flyOverNow);
    for (int i = 0; i < 3; ++i) w.Controls().LineType[static_cast<size_t>(i)] = (i + 1 == option);
    frame.FlyOverChecked = flyOverNow;
    if (option == kSegmentStandard) frame.FlyOverEnabled = true;
    // Must come before the repaint, so that the map is drawn from the courses as they now follow
    // from the new type.
    ShowLegsAsFlown(w, row);
    w.RepaintMap();
}

}  // namespace vp
