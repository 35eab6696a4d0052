// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_upkeep.h"

#include <vector>

#include "charts/chart_pools.h"
#include "core/charts/chart_record.h"

namespace vp {

namespace {

// Makes a chart ready for the store and builds the labels shown for stored charts. Compaction
// marks the segments and waypoints reached from the legs, turns the marks into maps from old to
// new numbers, rewrites the references through them and then closes the gaps in the pools. Pools,
// leg positions and the catalogue are counted from 1, and 0 stands for no element. The header and
// route texts read the chart's airports, legs and segments and leave the pools as they are.
constexpr const char* kNoIcao = "ZZZZ";
constexpr const char* kCrLf = "\r\n";
// A threshold, not a limit: a line is broken once it has grown beyond this, so it can end up
// longer.
constexpr size_t kRouteLineWidth = 33;
constexpr int32_t kImagesPerKind = 10;

// New numbers 1.. for the marked elements in their old order; unmarked ones map to 0.
std::vector<int32_t> Renumber(const std::vector<bool>& used) {
    // Marks of {-, yes, no, yes} give {0, 1, 0, 2}. Index 0 is skipped even when marked, so it
    // keeps meaning "none".
    std::vector<int32_t> to(used.size(), 0);
    int32_t next = 0;
    for (size_t i = 1; i < used.size(); ++i)
        if (used[i]) to[i] = ++next;
    return to;
}

// Closes the gaps in place. The write position never passes the read position, so no element is
// overwritten before it has been moved. The map must be at least as long as the pool; with nothing
// marked, just element 0 remains.
template <typename T>
void KeepMarked(Table1<T>& pool, const std::vector<int32_t>& to) {
    size_t kept = 1;
    for (size_t i = 1; i < pool.size(); ++i)
        if (to[i] != 0) {
            // Until the first gap both positions are equal, and the test avoids moving an element
            // onto itself.
            if (kept != i) pool[kept] = std::move(pool[i]);
            ++kept;
        }
    pool.resize(kept);
}

// A negative or too large reference becomes 0, as does one to a dropped element, so no stale
// number survives.
int32_t Mapped(const std::vector<int32_t>& to, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < to.size() ? to[static_cast<size_t>(index)]
                                                                : 0;
}

std::string IcaoOrNone(const AirportRecord& a) {
    return a.Icao.empty() ? kNoIcao : a.Icao;
}

// The name comes from the first segment of leg 2: the kind of its first navaid, or of its second
// when the first is 0, and "Visual" when neither is in the pool. A KindText of "ILS" with
// designator "09" gives "ILS Rwy 09".
std::string FinalApproachName(const Chart& chart, const std::string& keep) {
    constexpr int32_t kFinalApproachLeg = 2;
    if (!InPool(chart.Legs, kFinalApproachLeg)) return keep;
    const ChartSegment& s = PoolAt(chart.Segments, SegmentAt(chart, kFinalApproachLeg, 1));
    const int32_t navaid = s.Navaid[0] != 0 ? s.Navaid[0] : s.Navaid[1];
    const std::string kind = InPool(chart.Navaids, navaid)
                                 ? chart.Navaids[static_cast<size_t>(navaid)].KindText
                                 : "Visual";
    return kind + " Rwy " + PoolAt(chart.DestRunways, chart.DestRunway).Designator[0];
}

}  // namespace

void CompactChart(Chart& chart) {
    std::vector<bool> segUsed(chart.Segments.size(), false);
    std::vector<bool> fixUsed(chart.Waypoints.size(), false);
    // References outside the pool are ignored. A 0 may be marked without harm because the
    // renumbering skips it.
    auto mark = [](std::vector<bool>& used, int32_t i) {
        if (i >= 0 && static_cast<size_t>(i) < used.size()) used[static_cast<size_t>(i)] = true;
    };
    for (size_t l = 1; l < chart.Legs.size(); ++l)
        for (size_t p = 1; p < chart.Legs[l].Segments.size(); ++p) {
            const int32_t s = chart.Legs[l].Segments[p];
            mark(segUsed, s);
            const ChartSegment& seg = PoolAt(chart.Segments, s);
            mark(fixUsed, seg.FromFix);
            mark(fixUsed, seg.ToFix);
        }
    // Marking must be finished before any reference is rewritten, since it follows old numbers
    // from leg to segment to fix.
    const std::vector<int32_t> segTo = Renumber(segUsed);
    const std::vector<int32_t> fixTo = Renumber(fixUsed);
    for (size_t l = 1; l < chart.Legs.size(); ++l)
        for (size_t p = 1; p < chart.Legs[l].Segments.size(); ++p)
            chart.Legs[l].Segments[p] = Mapped(segTo, chart.Legs[l].Segments[p]);
    for (size_t s = 1; s < chart.Segments.size(); ++s) {
        chart.Segments[s].FromFix = Mapped(fixTo, chart.Segments[s].FromFix);
        chart.Segments[s].ToFix = Mapped(fixTo, chart.Segments[s].ToFix);
    }
    KeepMarked(chart.Segments, segTo);
    KeepMarked(chart.Waypoints, fixTo);
}

void FillChartHeader(Chart& chart) {
    ChartHeader& h = chart.Header;
    const int16_t kind = h.Kind;
    if (kind == kChartSid || kind == kChartEnRoute) {
        h.DepName = chart.DepAirport.Name;
        h.DepIcao = IcaoOrNone(chart.DepAirport);
    }
    // An en-route chart passes both tests and gets both airports; for the other kinds the fields
    // of the opposite end keep their values.
    if (kind == kChartEnRoute || kind == kChartStar || kind == kChartApproach) {
        h.DestName = chart.DestAirport.Name;
        h.DestIcao = IcaoOrNone(chart.DestAirport);
    }
    // An en-route name is filled in just when blank, whereas the names below replace what was
    // there.
    if (kind == kChartEnRoute && h.Name.empty()) h.Name = "Company Route";
    if (kind == kChartApproach) h.Name = FinalApproachName(chart, h.Name);
    if ((kind == kChartSid || kind == kChartStar) && InPool(chart.Legs, 1))
        h.Name = chart.Legs[1].DisplayName;
}

std::string DescribeEnRouteRoute(const Chart& chart, bool icaoFirst) {
    if (chart.Legs.UpperBound() < 1) return "";
    const std::string dep =
        FormatAirportName(chart.DepAirport.Name, chart.DepAirport.Icao, icaoFirst);
    const std::string dest =
        FormatAirportName(chart.DestAirport.Name, chart.DestAirport.Icao, icaoFirst);
    if (!InPool(chart.Legs, kEnRouteRouteLeg)) return dep + kCrLf + dest;
    std::string text = dep + kCrLf;
    std::string line = " ";
    std::string prev;
    const ChartLeg& route = chart.Legs[kEnRouteRouteLeg];
    for (int32_t i = 1; i < route.Segments.UpperBound(); ++i) {
        // Tested before a segment is added, so an entry is never split across two lines.
        if (line.size() > kRouteLineWidth) {
            text += line + kCrLf;
            line.clear();
        }
        const ChartSegment& s = PoolAt(chart.Segments, route.Segments[static_cast<size_t>(i)]);
        const std::string& from = PoolAt(chart.Waypoints, s.FromFix).Ident;
        const std::string& to = PoolAt(chart.Waypoints, s.ToFix).Ident;
        // The text depends on the airway before and the airway now. Consecutive segments on the
        // same airway add nothing, so A to B and B to C on one airway write its name once; a
        // change of airway names the fix where it happens.
        const std::string& airway = s.Airway;
        if (prev.empty() && airway.empty())
            line += "- " + to + " ";
        else if (prev.empty())
            line += "-(" + airway + ")";
        else if (airway.empty())
            line += "- " + from + " - " + to + " ";
        else if (airway != prev)
            line += "- " + from + " -(" + airway + ")";
        prev = airway;
    }
    return text + line + " - " + kCrLf + dest;
}

std::string FormatAirportName(const std::string& name, const std::string& icao, bool icaoFirst) {
    if (icaoFirst) return icao + " (" + name + ")";
    if (icao.empty()) return name;
    return name + " (" + icao + ")";
}

int32_t NodeImageKind(int32_t image) {
    if (image <= 0) return 0;
    // Subtracting 1 before the remainder keeps the tenth image at 10 instead of 0: images 3 and 13
    // both give 3, and 10 gives 10.
    return 1 + (image - 1) % kImagesPerKind;
}

int32_t FindCatalogByNumber(int32_t chartNumber, const Table1<ChartHeader>& catalog) {
    for (int32_t i = 1; i <= catalog.UpperBound(); ++i)
        if (catalog[static_cast<size_t>(i)].Number == chartNumber) return i;
    return 0;
}

}  // namespace vp
