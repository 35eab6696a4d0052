// SPDX-License-Identifier: GPL-3.0-or-later
// Shipped world data at real-world volumes: the grid search over ~100000 intersections and the
// date-line wrap of a border layer of ~150000 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "core/world/date_line.h"
#include "core/world/intersection_search.h"
#include "tools/worlddata/world_writers.h"

namespace world_data_bench {

// Both benchmarks build their data from fixed seeds, so repeated runs of one build work on the
// same input. The search queries a set that is built once, while the wrap gets new copies of its
// rings in each round and so always starts from unwrapped longitudes. Building the data stays
// outside both timing loops, but the copying for the wrap is timed.
vp::IntersectionSet RandomIntersections(int count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> lon(-180, 180), lat(-85, 85);
    std::vector<vp::IntersectionRecord> recs(1);
    for (int i = 0; i < count; ++i) {
        vp::IntersectionRecord r;
        r.Name = "FX" + std::to_string(i);
        r.Lon = lon(rng);
        r.Lat = lat(rng);
        recs.push_back(r);
    }
    return vp::BuildIntersectionSet(recs);
}

void BM_FindIntersectionsInView(benchmark::State& state) {
    static const auto set = RandomIntersections(100000);
    const vp::ViewRect view{-10, 40, 20, 60};
    for (auto _ : state) benchmark::DoNotOptimize(vp::FindIntersectionsInRect(set, view));
}
BENCHMARK(BM_FindIntersectionsInView);

// 700 rings of 200 points around the globe's longitudes, like coastlines and borders.
void BM_WrapBordersIntoDateLineMode(benchmark::State& state) {
    vp::Table1<vp::PolylinePoint> points;
    vp::Table1<vp::PolylineHeader> lines;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> centre(-179, 179);
    for (int l = 0; l < 700; ++l) {
        const float c = centre(rng);
        vp::PolylineHeader h;
        // Taken before the ring's points are appended, as LastPoint is after them, so the two
        // enclose exactly its 200 points; the bounds are computed once both are set.
        h.FirstPoint = points.UpperBound() + 1;
        for (int k = 0; k < 200; ++k) {
            vp::PolylinePoint p;
            p.Level = 1 + k % 4;
            p.Lat = 10 + 5 * std::sin(k * 0.0314f);
            // A ring reaches 5 degrees either side of its centre and may cross the date line: from
            // centre 178 the eastern edge at 183 is stored as -177.
            p.Lon = vp::WrapLon(c + 5 * std::cos(k * 0.0314f), -180, 180);
            points.push_back(p);
        }
        h.LastPoint = points.UpperBound();
        vp::ComputePolylineBounds(points, h);
        lines.push_back(h);
    }
    for (auto _ : state) {
        auto p = points;
        auto l = lines;
        vp::WrapPolylineFile(p, l, 0, 360);
        benchmark::DoNotOptimize(l.size());
    }
}
BENCHMARK(BM_WrapBordersIntoDateLineMode);

}  // namespace world_data_bench
