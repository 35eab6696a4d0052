// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/short_runway_filter.h"

#include <cmath>
#include <vector>

#include "scenery/merge/airport_match.h"

namespace vp {

// Works in two passes: the first finds the longest counting runway at each airport and keeps the
// airports that reach the minimum, the second looks the runways up again among the kept airports
// only. Both tables are read from index 1 and replaced by new ones in the same order, so the
// airports stay sorted for the second lookup.
void FilterShortRunways(Table1<AirportRecord>& airports, Table1<RunwayRecord>& runways,
                        int32_t minimumFt, bool sceneryOnly, MergeProgress* progress) {
    if (progress) progress->SetBlockText("Checking Minimum Runway Length ...");
    // At least 1, so that an airport without a counting runway, whose longest stays 0, is dropped
    // even for a minimum of 0.
    const int32_t minimum = minimumFt < 1 ? 1 : minimumFt;
    const int32_t count = airports.UpperBound();
    std::vector<double> longest(static_cast<size_t>(count) + 1, 0.0);
    for (size_t r = 1; r < runways.size(); ++r) {
        const RunwayRecord& rw = runways[r];
        if (rw.Length < static_cast<float>(minimum)) continue;
        if (sceneryOnly && (rw.Source & kSourceSceneryCode) == 0) continue;
        const int32_t k = FindAirportAtPoint(static_cast<float>(rw.Lon), static_cast<float>(rw.Lat),
                                             airports, 1, count);
        if (k > 0 && rw.Length > longest[static_cast<size_t>(k)]) {
            longest[static_cast<size_t>(k)] = std::nearbyint(static_cast<double>(rw.Length));
        }
    }
    Table1<AirportRecord> kept;
    for (int32_t i = 1; i <= count; ++i) {
        if (longest[static_cast<size_t>(i)] >= minimum) {
            kept.push_back(std::move(airports[static_cast<size_t>(i)]));
        }
    }
    airports = std::move(kept);
    Table1<RunwayRecord> keptRunways;
    const int32_t keptCount = airports.UpperBound();
    for (size_t r = 1; r < runways.size(); ++r) {
        const RunwayRecord& rw = runways[r];
        // Length and source are not asked again: with a minimum of 3000, an 800 ft runway stays
        // when its airport also has one of 3200 ft.
        if (FindAirportAtPoint(static_cast<float>(rw.Lon), static_cast<float>(rw.Lat), airports, 1,
                               keptCount) > 0) {
            keptRunways.push_back(std::move(runways[r]));
        }
    }
    runways = std::move(keptRunways);
}

}  // namespace vp
