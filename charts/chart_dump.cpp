// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_dump.h"

#include <algorithm>

#include "charts/chart_pools.h"

namespace vp {

namespace {

// Writes a chart as plain text, one section per pool, by appending to a single string.
// ChartDumpText walks the pools in order and calls ChartDumpLegSegments inside each leg, between
// the links to the previous and the next leg. Fix references in legs and segments share one
// format, so an index can be followed by eye to the waypoint section.
constexpr const char* kLineEnd = "\r\n";

// Any non-zero flag counts as set, so -1 and 1 both read "True".
const char* TrueFalse(int16_t flag) {
    return flag != 0 ? "True" : "False";
}

void AppendFromTo(std::string& text, const Chart& chart, const ChartSegment& s) {
    ChartDumpFixRef(text, chart, s.FromFix);
    text += " -> ";
    ChartDumpFixRef(text, chart, s.ToFix);
}

}  // namespace

void ChartDumpFixRef(std::string& text, const Chart& chart, int32_t fixIndex) {
    // Index 0 stands for no fix, so it is not looked up in the pool.
    if (fixIndex < 1) {
        text += "NULL";
        return;
    }
    text += PoolAt(chart.Waypoints, fixIndex).Ident + "(" + std::to_string(fixIndex) + ")";
}

void ChartDumpLegSegments(std::string& text, const Chart& chart, int32_t leg) {
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    for (int32_t k = 1; k <= l.Segments.UpperBound(); ++k) {
        // k is the position within the leg and s the index in the chart's segment pool. Position 1
        // holding segment 4 from fix 2 to fix 3 starts "1: Seg(4): " after the tab, then names the
        // fixes with (2) and (3).
        const int32_t s = l.Segments[k];
        const ChartSegment& seg = PoolAt(chart.Segments, s);
        text += "\t" + std::to_string(k) + ": Seg(" + std::to_string(s) + "): ";
        AppendFromTo(text, chart, seg);
        if (!seg.Airway.empty()) text += ", " + seg.Airway;
        text += kLineEnd;
    }
}

std::string ChartDumpText(const Chart& chart) {
    // This answer has no line end, unlike the lines of a full dump.
    if (chart.Header.Kind == 0) return "No Chart Defined";
    std::string t;
    t += "Chart '" + chart.Header.Name + "', Type " + std::to_string(chart.Header.Kind) + kLineEnd;
    t += kLineEnd;
    t += std::string("Legs:") + kLineEnd;
    // Legs are listed from 1, while the three pools below start at 0 and so show their entry 0 as
    // well.
    for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i) {
        const ChartLeg& l = chart.Legs[i];
        t += "Leg(" + std::to_string(i) + "): '" + l.DisplayName + "', Type " +
             std::to_string(l.LegType) + kLineEnd;
        t += "     PrevLeg=" + std::to_string(l.PrevLeg.Leg) +
             ", PrevLegSegInd=" + std::to_string(l.PrevLeg.Position) + kLineEnd;
        ChartDumpLegSegments(t, chart, i);
        t += "     NextLeg=" + std::to_string(l.NextLeg.Leg) +
             ", NextLegSegInd=" + std::to_string(l.NextLeg.Position) + kLineEnd;
    }
    t += kLineEnd;
    t += std::string("Segments:") + kLineEnd;
    for (int32_t i = 0; i <= chart.Segments.UpperBound(); ++i) {
        const ChartSegment& s = chart.Segments[i];
        t += "Segment(" + std::to_string(i) + "): ";
        AppendFromTo(t, chart, s);
        t += std::string(", Hold=") + TrueFalse(s.Hold) + ", Proc=" + TrueFalse(s.ProcTurn) +
             kLineEnd;
    }
    t += kLineEnd;
    t += std::string("Waypoints:") + kLineEnd;
    for (int32_t i = 0; i <= chart.Waypoints.UpperBound(); ++i)
        t += "Waypoint(" + std::to_string(i) + "): " + chart.Waypoints[i].DisplayName + kLineEnd;
    t += kLineEnd;
    t += std::string("Navaids:") + kLineEnd;
    // The bound is inclusive: an upper bound of 350 lists navaids 0 to 200, which is 201 lines.
    const int32_t last = std::min(chart.Navaids.UpperBound(), kDumpNavaidLimit);
    for (int32_t i = 0; i <= last; ++i) {
        const ChartNavaid& n = chart.Navaids[i];
        t += "Navaid(" + std::to_string(i) + "): " + n.Ident + " " + n.Name + ", " + n.KindText +
             kLineEnd;
    }
    return t;
}

}  // namespace vp
