// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/merge/table_merge.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/prefetch.h"
#include "scenery/merge/airport_match.h"
#include "scenery/merge/centre_grid.h"
#include "scenery/merge/record_merge.h"

namespace vp {

namespace {

// Cells wider than the largest centre difference the tests accept (0.2 and 0.1 degrees).
constexpr double kAirportCell = 0.25;
constexpr double kRunwayCell = 0.125;
constexpr double kBoxMargin = 0.005399055165346065;  // 600 m of latitude
constexpr int kAirportLabelEvery = 2000;
constexpr int kRunwayLabelEvery = 1000;
constexpr int32_t kRecordsAhead = 8;  // records asked for ahead by a pass over a table

// Merges duplicates inside one table. For each record i the next candidate is the record
// nearest behind the cursor that matches i as it stands now; a merged record gives its place
// to the table's last record, which is tested there next. Only record i changes, so the grid
// keeps every other record where it was filed. joined(i, hit, last) hears of every merge
// before the last record moves into position hit.
template <typename T, typename Same, typename Merge, typename Joined>
void RemoveDuplicatesIndexed(Table1<T>& t, double cell, Same same, Merge merge, Joined joined) {
    const int32_t n = t.Count();
    CentreGrid grid(cell);
    std::vector<int32_t> idAt(n + 1), pos(n + 1);
    std::vector<double> lonOf(n + 1), latOf(n + 1);
    for (int32_t p = 1; p <= n; ++p) {
        idAt[p] = pos[p] = p;
        lonOf[p] = t[p].Lon;
        latOf[p] = t[p].Lat;
        grid.Insert(p, lonOf[p], latOf[p]);
    }
    std::vector<int32_t> near, positions;
    for (int32_t i = 1; i <= t.Count(); ++i) {
        const int32_t self = idAt[i];
        grid.Remove(self, lonOf[self], latOf[self]);
        int32_t cursor = i + 1;
        for (;;) {
            grid.Near(t[i].Lon, t[i].Lat, near);
            positions.clear();
            for (int32_t id : near)
                if (pos[id] >= cursor) positions.push_back(pos[id]);
            std::sort(positions.begin(), positions.end());
            int32_t hit = 0;
            for (int32_t p : positions) {
                if (same(t[i], t[p])) {
                    hit = p;
                    break;
                }
            }
            if (hit == 0) break;
            merge(t[i], t[hit]);
            const int32_t gone = idAt[hit];
            grid.Remove(gone, lonOf[gone], latOf[gone]);
            pos[gone] = 0;
            const int32_t last = t.Count();
            joined(i, hit, last);
            if (hit != last) {
                t[hit] = std::move(t[last]);
                idAt[hit] = idAt[last];
                pos[idAt[hit]] = hit;
            }
            t.pop_back();
            cursor = hit;
        }
    }
}

// Merges each record of other into the first base record (in table order) that matches it.
template <typename T, typename Same, typename Merge>
void MarkDuplicatesIndexed(Table1<T>& base, Table1<T>& other, double cell, Same same, Merge merge) {
    const int32_t n = base.Count();
    if (n == 0 || other.Count() == 0) return;  // nothing can match: no index is built
    CentreGrid grid(cell);
    std::vector<double> lonOf(n + 1), latOf(n + 1);
    for (int32_t j = 1; j <= n; ++j) {
        lonOf[j] = base[j].Lon;
        latOf[j] = base[j].Lat;
        grid.Insert(j, lonOf[j], latOf[j]);
    }
    std::vector<int32_t> near;
    for (int32_t i = 1; i <= other.Count(); ++i) {
        // Most records of a large table are far from every base record: the pass mostly waits
        // for the next record's centre unless it was asked for ahead.
        if (i + kRecordsAhead <= other.Count()) PrefetchForWrite(&other[i + kRecordsAhead], 64);
        T& o = other[i];
        grid.Near(o.Lon, o.Lat, near);
        std::sort(near.begin(), near.end());
        for (int32_t j : near) {
            if (!same(o, base[j])) continue;
            merge(base[j], o);
            grid.Remove(j, lonOf[j], latOf[j]);
            lonOf[j] = base[j].Lon;
            latOf[j] = base[j].Lat;
            grid.Insert(j, lonOf[j], latOf[j]);
            o.Source = static_cast<int16_t>(o.Source | kSourceDuplicate);
            break;
        }
    }
}

// The pair counter texts of an append, shown every labelEvery records of src.
void ShowAppendLabels(MergeProgress* sink, int32_t srcCount, const std::string& label,
                      int32_t labelOffset, int labelEvery) {
    if (!sink) return;
    for (int32_t i = 1; i <= srcCount; ++i) {
        if ((labelOffset + i) % labelEvery == 0)
            sink->SetBlockText(std::to_string((labelOffset + i) / 2) + " " + label);
    }
}

// Leaves in large the records of few, then large's unmarked records, in their orders: each
// record moves at most once, and none whose place stays (those behind as many marked records as
// few has). The records in front of that point move back to front, those behind it front to
// back, so no record is overwritten before it moved.
template <typename T, typename Marked>
void PutInFrontOfUnmarked(Table1<T>& large, Table1<T>& few, Marked marked) {
    const size_t front = few.size() - 1, n = large.size() - 1;
    // The first record that moves forward or stays, and the marked records before it.
    size_t stay = 1, markedBefore = 0;
    for (; stay <= n && markedBefore < front; ++stay) markedBefore += marked(large[stay]) ? 1 : 0;
    // Fewer marked records than few's: every record moves back, some beyond the table's end.
    if (markedBefore < front) large.resize(1 + front + n - markedBefore);
    for (size_t i = stay - 1, before = markedBefore; i >= 1; --i) {
        if (marked(large[i])) {
            --before;
        } else {
            large[i + front - before] = std::move(large[i]);
        }
    }
    size_t m = markedBefore;
    for (size_t i = stay; i <= n; ++i) {
        if (marked(large[i])) {
            ++m;
        } else if (m != front) {
            large[i + front - m] = std::move(large[i]);
        }
    }
    for (size_t k = 1; k <= front; ++k) large[k] = std::move(few[k]);
    large.resize(1 + front + n - m);
}

// Appends the unmarked records of src: copied from a const table, moved out of a table the
// caller no longer needs (its records are then left moved-from, or src is left empty when it
// was the larger: dest then takes src's storage and puts its own records in front, so the
// larger table is neither copied nor moved into a new one).
template <typename T, typename Source>
void AppendUnmarked(Table1<T>& dest, Source& src, int32_t& count, GaugeStepper* gauge, double step,
                    const std::string& label, int32_t labelOffset, int labelEvery) {
    dest.resize(static_cast<size_t>(count) + 1);
    MergeProgress* sink = gauge ? gauge->Sink() : nullptr;
    auto marked = [](const T& r) { return r.Source >= kSourceDuplicate; };
    if constexpr (!std::is_const_v<Source>) {
        if (count < src.Count()) {
            // The larger table's storage is kept: dest's few records go in front of src's.
            const int32_t n = src.Count();
            std::swap(dest, src);
            PutInFrontOfUnmarked(dest, src, marked);
            std::swap(dest[0], src[0]);  // element 0 stays each table's own
            src.resize(1);
            count = dest.Count();
            ShowAppendLabels(sink, n, label, labelOffset, labelEvery);
            if (gauge) gauge->Advance(step);
            return;
        }
    }
    dest.reserve(dest.size() + src.Count());
    for (int32_t i = 1; i <= src.Count(); ++i) {
        if (!marked(src[i])) {
            if constexpr (std::is_const_v<Source>)
                dest.push_back(src[i]);
            else
                dest.push_back(std::move(src[i]));
            ++count;
        }
    }
    ShowAppendLabels(sink, src.Count(), label, labelOffset, labelEvery);
    if (gauge) gauge->Advance(step);
}

void NoJoinWatch(int32_t, int32_t, int32_t) {}

RunwayRecord MergedRunway(const RunwayRecord& base, const RunwayRecord& other) {
    RunwayRecord merged;
    MergeRunwayRecords(base, other, merged);
    return merged;
}

bool SameRunway(const RunwayRecord& a, const RunwayRecord& b) {
    return IsSameRunway(a, b);
}

// Gives every airport of a group the box that spans all of their boxes, centred in it.
void SpanAirportGroup(Table1<AirportRecord>& airports, const std::vector<int32_t>& group) {
    AirportBox span = airports[group.front()].Box;
    for (int32_t k : group) {
        const AirportBox& b = airports[k].Box;
        span.West = std::min(span.West, b.West);
        span.East = std::max(span.East, b.East);
        span.North = std::max(span.North, b.North);
        span.South = std::min(span.South, b.South);
    }
    for (int32_t k : group)
        SetAirportBox(airports[k], span.West, span.North, span.East, span.South);
}

struct GaugeShares {
    double pairStep = 0;
    double masterStep = 0;
};

GaugeShares ShareGauge(double sourceCount, double masterCount, double span, double pairDivisor) {
    GaugeShares s;
    const double total = sourceCount + masterCount;
    if (total > 0) {
        s.pairStep = sourceCount / total * span / pairDivisor;
        s.masterStep = span / 2 * masterCount / total;
    }
    return s;
}

}  // namespace

void RemoveDuplicateAirports(Table1<AirportRecord>& t) {
    RemoveDuplicatesIndexed(
        t, kAirportCell,
        [](const AirportRecord& a, const AirportRecord& b) { return IsSameAirport(a, b); },
        [](AirportRecord& a, const AirportRecord& b) { MergeAirportRecords(a, b); }, NoJoinWatch);
}

void RemoveDuplicateRunways(Table1<RunwayRecord>& t) {
    RemoveDuplicatesIndexed(
        t, kRunwayCell, SameRunway,
        [](RunwayRecord& a, const RunwayRecord& b) { a = MergedRunway(a, b); }, NoJoinWatch);
}

void JoinRunwayListEnds(Table1<RunwayRecord>& runways, Table1<AirportRecord>& airports) {
    if (airports.Count() != runways.Count()) {
        RemoveDuplicateRunways(runways);
        return;
    }
    // ends[p]: the records (by their first position, which is also their airport's) that
    // went into the runway now at position p.
    std::vector<std::vector<int32_t>> ends(static_cast<size_t>(runways.Count()) + 1);
    for (int32_t p = 1; p <= runways.Count(); ++p) ends[p] = {p};
    RemoveDuplicatesIndexed(
        runways, kRunwayCell, SameRunway,
        [](RunwayRecord& a, const RunwayRecord& b) { a = MergedRunway(a, b); },
        [&ends](int32_t kept, int32_t hit, int32_t last) {
            ends[kept].insert(ends[kept].end(), ends[hit].begin(), ends[hit].end());
            if (hit != last) ends[hit] = std::move(ends[last]);
            ends.pop_back();
        });
    for (const std::vector<int32_t>& group : ends)
        if (group.size() > 1) SpanAirportGroup(airports, group);
}

void MarkDuplicateAirports(Table1<AirportRecord>& base, Table1<AirportRecord>& other,
                           bool /*always*/, GaugeStepper* gauge, double step) {
    MarkDuplicatesIndexed(
        base, other, kAirportCell,
        [](const AirportRecord& o, const AirportRecord& b) { return IsSameAirport(o, b); },
        [](AirportRecord& b, const AirportRecord& o) { MergeAirportRecords(b, o); });
    if (gauge) gauge->Advance(step);
}

void MarkDuplicateRunways(Table1<RunwayRecord>& base, Table1<RunwayRecord>& other, bool /*always*/,
                          GaugeStepper* gauge, double step) {
    MarkDuplicatesIndexed(
        base, other, kRunwayCell,
        [](const RunwayRecord& o, const RunwayRecord& b) { return IsSameRunway(o, b); },
        [](RunwayRecord& b, const RunwayRecord& o) {
            RunwayRecord merged;
            MergeRunwayRecords(b, o, merged);
            b = std::move(merged);
        });
    if (gauge) gauge->Advance(step);
}

void AppendAirports(Table1<AirportRecord>& dest, const Table1<AirportRecord>& src, int32_t& count,
                    GaugeStepper* gauge, double step, const std::string& label,
                    int32_t labelOffset) {
    AppendUnmarked(dest, src, count, gauge, step, label, labelOffset, kAirportLabelEvery);
}

void AppendRunways(Table1<RunwayRecord>& dest, const Table1<RunwayRecord>& src, int32_t& count,
                   GaugeStepper* gauge, double step, const std::string& label,
                   int32_t labelOffset) {
    AppendUnmarked(dest, src, count, gauge, step, label, labelOffset, kRunwayLabelEvery);
}

void WidenAirportBoxes(Table1<AirportRecord>& airports) {
    for (int32_t i = 1; i <= airports.Count(); ++i) {
        AirportBox& b = airports[i].Box;
        const float dx = static_cast<float>(0.4 * std::fabs(b.East - b.West) + kBoxMargin);
        const float dy = static_cast<float>(0.4 * std::fabs(b.North - b.South) + kBoxMargin);
        b.West -= dx;
        b.East += dx;
        b.North += dy;
        b.South -= dy;
    }
}

void MergeAirportTables(Table1<AirportRecord>& master, SourceTables<AirportRecord>& sources,
                        double gaugeStart, double gaugeSpan, bool widen, bool adding,
                        MergeProgress* progress) {
    auto& sc = sources[kSourceOfSceneryCode];
    auto& rl = sources[kSourceOfRunwayList];
    auto& mk = sources[kSourceOfMarkers];
    auto& fa = sources[kSourceOfFacility];
    const std::string label =
        "of " + std::to_string(sc.Count() + rl.Count() + mk.Count() + fa.Count()) + " Airports";
    double e = rl.Count() + mk.Count() + fa.Count();
    if (e > 0) e += sc.Count();
    const GaugeShares shares = ShareGauge(e, master.Count(), gaugeSpan, 8);
    GaugeStepper gauge(progress);
    gauge.Set(gaugeStart);

    RemoveDuplicateAirports(sc);
    int32_t appended = 0;
    for (Table1<AirportRecord>* x : {&fa, &rl, &mk}) {
        MarkDuplicateAirports(sc, *x, false, &gauge, shares.pairStep);
        int32_t count = sc.Count();
        const int32_t taken = x->Count();
        // The source tables are emptied below: their records are moved, not copied.
        AppendUnmarked(sc, *x, count, &gauge, shares.pairStep, label, appended, kAirportLabelEvery);
        appended += taken;
    }
    if (widen) WidenAirportBoxes(sc);
    if (master.Count() > 0 || adding) {
        MarkDuplicateAirports(master, sc, true, &gauge, shares.masterStep);
        int32_t count = master.Count();
        AppendAirports(master, sc, count, &gauge, shares.masterStep, label, appended);
    }
    if (progress) progress->SetBlockText("Releasing Memory ...");
    rl.Reset();
    mk.Reset();
    fa.Reset();
}

void MergeRunwayTables(Table1<RunwayRecord>& master, SourceTables<RunwayRecord>& sources,
                       double gaugeStart, double gaugeSpan, bool adding, MergeProgress* progress) {
    auto& sc = sources[kSourceOfSceneryCode];
    auto& rl = sources[kSourceOfRunwayList];
    auto& mk = sources[kSourceOfMarkers];
    auto& fa = sources[kSourceOfFacility];
    const std::string label =
        "of " + std::to_string(sc.Count() + rl.Count() + mk.Count() + fa.Count()) + " Runways";
    double e = rl.Count() + mk.Count();
    if (e > 0) e += sc.Count();
    const GaugeShares shares = ShareGauge(e, master.Count(), gaugeSpan, 5);
    GaugeStepper gauge(progress);
    gauge.Set(gaugeStart);

    MarkDuplicateRunways(mk, rl, false, &gauge, shares.pairStep);
    MarkDuplicateRunways(sc, rl, false, &gauge, shares.pairStep);
    MarkDuplicateRunways(sc, mk, false, &gauge, shares.pairStep);
    MarkDuplicateRunways(sc, fa, false, &gauge, shares.pairStep);
    int32_t appended = 0;
    for (Table1<RunwayRecord>* x : {&rl, &mk, &fa}) {
        int32_t count = sc.Count();
        const int32_t taken = x->Count();
        AppendUnmarked(sc, *x, count, &gauge, shares.pairStep, label, appended, kRunwayLabelEvery);
        appended += taken;
    }
    if (master.Count() > 0 || adding) {
        MarkDuplicateRunways(master, sc, true, &gauge, shares.masterStep);
        int32_t count = master.Count();
        AppendRunways(master, sc, count, &gauge, shares.masterStep, label, appended);
    }
    if (progress) progress->SetBlockText("Releasing Memory ...");
    rl.Reset();
    mk.Reset();
    fa.Reset();
}

}  // namespace vp
