// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/charts/chart_record.h"

#include "core/charts/chart_constants.h"

namespace vp {

// Puts charts, segments and legs into a defined start state and finds the segment behind a grid
// row. ClearedChart passes a new chart through ClearChart, so both give the same empty chart.
// SetChartLeg then fills legs, which hold lists of segment numbers, and SegmentOfRow follows a row
// to its leg and on to an entry of that list. Lists count from 1, and a result of 0 means no
// segment.
void ClearChart(Chart& chart, const AirportRecord& emptyAirport) {
    chart.ApproachIls = 0;
    chart.ApproachIlsNavaid = ChartNavaid{};
    chart.DestRunway = 0;
    chart.FafAltitude = 0;
    chart.Areas.Reset();
    chart.DepAirport = emptyAirport;
    chart.DestAirport = emptyAirport;
    chart.Legs.Reset();
    chart.Segments.Reset();
    chart.Waypoints.Reset();
    chart.Navaids.Reset();
    chart.DepRunways.Reset();
    chart.DestRunways.Reset();
    chart.ApproachIlsRecords.Reset();
    ChartHeader& h = chart.Header;
    h.Kind = kChartNone;
    h.DestName.clear();
    h.DepName.clear();
    h.DepIcao.clear();
    h.DestIcao.clear();
    h.Name.clear();
    h.FileNumber = 0;
    h.Number = 0;
    h.SaveCount = 0;
    h.DepLon = h.DepLat = h.DestLon = h.DestLat = kNoAirportPosition;
}

Chart ClearedChart() {
    Chart chart;
    ClearChart(chart);
    return chart;
}

// Both navaid slots are reset and the flags for hold and procedure turn are cleared, so a reused
// segment keeps none of these from its earlier use.
void InitSegment(ChartSegment& segment, int32_t segmentType, int16_t deletable, int16_t editable,
                 bool insertable, int16_t reportSymbol, int32_t reportingPoint, float minAltitude,
                 int32_t fromFix, int32_t toFix) {
    segment.SegmentType = segmentType;
    for (int slot = 0; slot < 2; ++slot) {
        segment.Navaid[slot] = 0;
        segment.RadialLocked[slot] = kFalse;
        segment.DistLocked[slot] = kFalse;
    }
    segment.Deletable = deletable;
    segment.Editable = editable;
    segment.Insertable = insertable ? kTrue : kFalse;
    segment.ReportSymbol = reportSymbol;
    segment.ReportingPoint = reportingPoint;
    segment.Airway.clear();
    segment.MinAltitude = minAltitude;
    segment.FromFix = fromFix;
    segment.ToFix = toFix;
    segment.Hold = kFalse;
    segment.ProcTurn = kFalse;
}

int32_t SetChartLeg(Chart& chart, int32_t legIndex, int32_t legType, const std::string& ident,
                    const std::string& name, int16_t mandatory) {
    // Zero or less appends: with 3 legs the new one gets index 4. A larger index also creates the
    // legs in between, so index 6 adds 4 and 5 as fresh legs.
    if (legIndex <= 0) legIndex = chart.Legs.UpperBound() + 1;
    // New elements are fresh legs: empty segment list, no links.
    if (legIndex > chart.Legs.UpperBound()) chart.Legs.resize(static_cast<size_t>(legIndex) + 1);
    // Taken only after the resize, which may move the legs and would leave an earlier reference
    // dangling.
    ChartLeg& leg = chart.Legs[static_cast<size_t>(legIndex)];
    leg.LegType = legType;
    leg.Ident = ident;
    leg.Name = name;
    leg.DisplayName = JoinIdAndName(ident, name);
    leg.Mandatory = mandatory;
    leg.Color = kDefaultLegColor;
    // Overwriting an existing leg empties its list of segment numbers, while the entries in
    // chart.Segments stay.
    leg.Segments.Reset();
    leg.PrevLeg.Leg = 0;
    leg.NextLeg.Leg = 0;
    return legIndex;
}

// The space is added only between two filled parts, so a missing ident or name leaves no stray
// blank.
std::string JoinIdAndName(const std::string& ident, const std::string& name) {
    if (!ident.empty() && !name.empty()) return ident + " " + name;
    return ident + name;
}

int32_t SegmentOfRow(const Chart& chart, const GridRowList& gridRowIndex, int32_t row) {
    if (row <= 0 || row > gridRowIndex.UpperBound()) return 0;
    const LegPosition& at = gridRowIndex[static_cast<size_t>(row)];
    // The row list is built from the chart; a stale list must still not index outside it.
    if (at.Leg < 0 || at.Leg > chart.Legs.UpperBound()) return 0;
    const auto& segments = chart.Legs[static_cast<size_t>(at.Leg)].Segments;
    // The position is checked against this leg's own list, since lists differ in length from leg
    // to leg.
    if (at.Position < 0 || at.Position > segments.UpperBound()) return 0;
    return segments[static_cast<size_t>(at.Position)];
}

}  // namespace vp
