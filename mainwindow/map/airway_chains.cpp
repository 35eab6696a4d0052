// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/airway_chains.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vp {

namespace {

// Picks the distinct segments of one airway out of the segment table, whose indices start at 1,
// and walks them into chains. AirwayChains first collects the matches, then counts how many of
// them end at each intersection, and then repeats a choice of start and a walk until none is left.
// The Listed marks, the counts and the number left must change together at each step, because the
// next start and the end of the loop depend on them.
struct Collected {
    int32_t Segment;
    int32_t A, B;  // FromPoint, ToPoint
    bool Listed = false;
};

bool EndsAt(const Collected& c, int32_t p) {
    return c.A == p || c.B == p;
}

}  // namespace

std::vector<AirwayChain> AirwayChains(const Table1<AirwaySegment>& segments, int32_t airway) {
    std::vector<Collected> c;
    for (int32_t i = 1; i <= segments.UpperBound(); ++i) {
        const AirwaySegment& s = segments[i];
        if (s.Airway != airway) continue;
        const bool twice = std::any_of(c.begin(), c.end(), [&](const Collected& k) {
            return (k.A == s.FromPoint && k.B == s.ToPoint) ||
                   (k.A == s.ToPoint && k.B == s.FromPoint);
        });
        if (!twice) c.push_back({i, s.FromPoint, s.ToPoint});
    }
    // Unlisted segments ending at each intersection, ordered by intersection number.
    std::map<int32_t, int> count;
    // Segments 5-7 and 7-9 give counts of 1 for 5, 2 for 7 and 1 for 9, so 5 is the lowest free
    // end and the walk lists 5-7, then 7-9.
    for (const Collected& k : c) {
        ++count[k.A];
        ++count[k.B];
    }
    auto firstUnlistedAt = [&](int32_t p) -> Collected* {
        for (Collected& k : c)
            if (!k.Listed && EndsAt(k, p)) return &k;
        return nullptr;
    };

    std::vector<AirwayChain> chains;
    size_t left = c.size();
    while (left > 0) {
        // A chain starts at the lowest free end; with none left (rings), at the lowest
        // intersection that still has a segment.
        int32_t start = 0;
        for (const auto& [p, n] : count)
            if (n == 1) {
                start = p;
                break;
            }
        if (start == 0)
            for (const auto& [p, n] : count)
                if (n > 0) {
                    start = p;
                    break;
                }
        AirwayChain chain;
        int32_t v = start;
        // At a branch the first unlisted segment in table order is taken; the others keep their
        // counts and are listed by a later pass or a later chain.
        for (Collected* k = firstUnlistedAt(v); k; k = firstUnlistedAt(v)) {
            const int32_t t = k->A == v ? k->B : k->A;
            k->Listed = true;
            --left;
            --count[v];
            --count[t];
            chain.push_back({k->Segment, v, t, k->A == v});
            v = t;
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

}  // namespace vp
