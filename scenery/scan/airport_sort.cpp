// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/airport_sort.h"

#include <utility>

namespace vp {

namespace {

float NorthOf(const AirportRecord& a) {
    return a.Box.North;
}

// The counter of pairs; it changes every thousand airports (windows skip equal texts).
void ShowPairCounter(MergeProgress* progress, int32_t last, const std::string& label) {
    if (progress) progress->SetBlockText(std::to_string(last / 1000 * 1000) + " " + label);
}

}  // namespace

void MergeSortAirports(Table1<AirportRecord>& t, Table1<AirportRecord>& work, int32_t first,
                       int32_t last, const std::string& label, MergeProgress* progress) {
    if (last - first == 1) ShowPairCounter(progress, last, label);
    if (last - first > 3) {
        const int32_t mid = (first + last) / 2;
        MergeSortAirports(t, work, first, mid, label, progress);
        MergeSortAirports(t, work, mid + 1, last, label, progress);
        int32_t i = first, j = mid + 1, k = first;
        while (i <= mid && j <= last) {
            // On equal north edges the element of the second half goes first.
            if (NorthOf(work[static_cast<size_t>(j)]) <= NorthOf(work[static_cast<size_t>(i)])) {
                t[static_cast<size_t>(k++)] = work[static_cast<size_t>(j++)];
            } else {
                t[static_cast<size_t>(k++)] = work[static_cast<size_t>(i++)];
            }
        }
        while (i <= mid) t[static_cast<size_t>(k++)] = work[static_cast<size_t>(i++)];
        while (j <= last) t[static_cast<size_t>(k++)] = work[static_cast<size_t>(j++)];
        for (int32_t p = first; p <= last; ++p) {
            work[static_cast<size_t>(p)] = t[static_cast<size_t>(p)];
        }
        return;
    }
    // Up to four: selection in the work copy, the first smallest swapped into place.
    for (int32_t p = first; p < last; ++p) {
        int32_t best = p;
        for (int32_t q = p + 1; q <= last; ++q) {
            if (NorthOf(work[static_cast<size_t>(q)]) < NorthOf(work[static_cast<size_t>(best)])) {
                best = q;
            }
        }
        if (best != p) std::swap(work[static_cast<size_t>(p)], work[static_cast<size_t>(best)]);
    }
    if (first <= 1 && last >= t.UpperBound()) {
        for (int32_t p = first; p <= last; ++p) {
            t[static_cast<size_t>(p)] = work[static_cast<size_t>(p)];
        }
    }
}

void SortAirportsByNorth(Table1<AirportRecord>& airports, MergeProgress* progress) {
    Table1<AirportRecord> work = airports;
    const int32_t count = airports.UpperBound();
    MergeSortAirports(airports, work, 1, count, "of " + std::to_string(count) + " Airports",
                      progress);
    if (progress) progress->SetBlockText("Releasing Memory ...");
}

}  // namespace vp
