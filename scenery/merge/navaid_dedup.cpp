// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/merge/navaid_dedup.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "scenery/bgl/text_case.h"
#include "scenery/merge/centre_grid.h"

namespace vp {

namespace {

// Removes, in place, the records appended behind position old that repeat one in front of it.
// RemoveRepeated files the old records in a CentreGrid, asks the grid for candidates around each
// new record and lets the caller's matcher decide. Stations and markers share this path and differ
// in tag, cell size and tolerance.
constexpr double kNavaidNear = 0.2;
// Must stay above kNavaidNear: a match then lies at most one cell away, inside the 3 x 3 cells the
// grid searches. With smaller cells some duplicates would be missed.
constexpr double kNavaidCell = 0.25;
constexpr double kMarkerNear = 0.00089984253;  // 100 m of latitude
constexpr double kMarkerCell = 0.00125;

bool Near(float a, float b, double limit) {
    return std::fabs(a - b) < limit;
}

// tag(record) groups records that can match (the folded ident, or the marker kind); matches()
// is the full test of a new record against an old one.
template <typename T, typename Tag, typename Matches>
void RemoveRepeated(Table1<T>& table, int32_t old, double cell, Tag tag, Matches matches) {
    old = std::clamp(old, 0, table.Count());
    CentreGrid grid(cell);
    // Positions serve as ids and stay valid, because removals below only touch positions behind
    // old.
    for (int32_t k = 1; k <= old; ++k) grid.Insert(k, table[k].Lon, table[k].Lat, tag(table[k]));
    std::vector<int32_t> near;
    int32_t j = old + 1;
    while (j <= table.Count()) {
        grid.Near(table[j].Lon, table[j].Lat, near, tag(table[j]));
        const bool duplicate = std::any_of(near.begin(), near.end(),
                                           [&](int32_t k) { return matches(table[j], table[k]); });
        if (!duplicate) {
            ++j;
            continue;
        }
        // With old = 2 and five records, a duplicate at 3 is replaced by record 5, the count drops
        // to 4 and position 3 is tested again. New records can therefore change order.
        if (j != table.Count()) table[j] = std::move(table.back());
        table.pop_back();
    }
}

template <typename T>
void RemoveRepeatedStations(Table1<T>& table, int32_t old) {
    // The tag has to fold the ident just as the matcher does, or idents differing only in case
    // would never become candidates.
    RemoveRepeated(
        table, old, kNavaidCell,
        [](const T& r) { return std::hash<std::string>{}(UpperText(r.Ident)); },
        [](const T& a, const T& b) {
            return Near(a.Lon, b.Lon, kNavaidNear) && Near(a.Lat, b.Lat, kNavaidNear) &&
                   UpperText(a.Ident) == UpperText(b.Ident);
        });
}

}  // namespace

void RemoveDuplicateNdbs(Table1<NdbRecord>& table, int32_t old) {
    RemoveRepeatedStations(table, old);
}
void RemoveDuplicateVors(Table1<VorRecord>& table, int32_t old) {
    RemoveRepeatedStations(table, old);
}
void RemoveDuplicateIls(Table1<IlsRecord>& table, int32_t old) {
    RemoveRepeatedStations(table, old);
}

void RemoveDuplicateMarkers(Table1<MarkerRecord>& table, int32_t old) {
    RemoveRepeated(
        table, old, kMarkerCell,
        [](const MarkerRecord& r) { return static_cast<uint64_t>(r.Kind); },
        [](const MarkerRecord& a, const MarkerRecord& b) {
            return Near(a.Lon, b.Lon, kMarkerNear) && Near(a.Lat, b.Lat, kMarkerNear) &&
                   a.Kind == b.Kind;
        });
}

}  // namespace vp
