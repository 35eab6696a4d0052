// SPDX-License-Identifier: GPL-3.0-or-later
// The chart model at interactive speed: snapping a dragged fix onto its locks (every mouse
// move, goal below 1 µs), the lengths, courses and row texts of a 40-segment route (one grid
// refresh, goal below 1 ms), and the named-intersection lookup through the grid against a plain
// scan of the shipped intersections (goal: at least 20 times faster; compare the two).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "charts/chart_fix_texts.h"
#include "charts/chart_geometry.h"
#include "charts/chart_lookups.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_navaid_slots.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/worlddata/navdata.h"
#include "tools/worlddata/source_files.h"
#include "tools/worlddata/world_builder.h"
#include "tools/worlddata/world_writers.h"

namespace chart_model_bench {

using namespace vp;

const chartfix::ChartWorld& World() {
    static const auto* world = [] {
        auto* w = new chartfix::ChartWorld;
        chartfix::BuildChartWorld(*w, 2);
        return w;
    }();
    return *world;
}

// A fix locked on the radial of one VOR and the DME of another, dragged in a small circle.
void BM_FixFromNavaidsPerMouseMove(benchmark::State& state) {
    Chart c = chartfix::BuildSidChart(World());
    const int32_t seg = c.Legs[1].Segments[2];
    ChartSegment& s = c.Segments[static_cast<size_t>(seg)];
    s.Navaid = {1, 2};
    s.RadialLocked = {kTrue, kFalse};
    s.DistLocked = {kFalse, kTrue};
    const ChartWaypoint fix = c.Waypoints[static_cast<size_t>(s.ToFix)];
    int i = 0;
    for (auto _ : state) {
        float lon = fix.Lon + 0.01f * static_cast<float>(i % 7 - 3);
        float lat = fix.Lat + 0.01f * static_cast<float>(i % 5 - 2);
        const FixLockGeometry g = FixNavaidGeometry(c, seg);
        FixFromNavaids(c, seg, g, lon, lat);
        benchmark::DoNotOptimize(lon);
        benchmark::DoNotOptimize(lat);
        ++i;
    }
}
BENCHMARK(BM_FixFromNavaidsPerMouseMove);

// What the waypoint grid shows for every row of the en-route chart's route leg.
void BM_RouteRowsLengthsCoursesTexts(benchmark::State& state) {
    const Chart c = chartfix::BuildEnRouteChart(World());
    const ChartEnv env = World().Env();
    const ChartLeg& route = c.Legs[2];
    FixEditState edit;
    for (auto _ : state) {
        size_t chars = 0;
        for (int32_t p = 1; p <= route.Segments.UpperBound(); ++p) {
            const int32_t s = route.Segments[static_cast<size_t>(p)];
            const float nm = SegmentLength(c, s, env) * 0.00054f;
            chars += FormatLength(c.Header.Kind, nm).size();
            chars += FormatSegmentCourse(c, s, env).size();
            chars += FormatFixAltitude(c.Waypoints[static_cast<size_t>(c.Segments[s].ToFix)],
                                       route.LegType, true)
                         .size();
            chars += FormatFixNavaids(edit, c, s, env).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.counters["rows"] = chartfix::kEnRouteRouteSegments;
}
BENCHMARK(BM_RouteRowsLengthsCoursesTexts)->Unit(benchmark::kMicrosecond);

// data/navdata of the repository: beside this source file, or above the build folder the
// program runs from.
std::filesystem::path NavDataFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (const fs::path& root : {fs::path(__FILE__).parent_path().parent_path(),
                                 exe.parent_path().parent_path().parent_path(), fs::current_path()})
        if (fs::exists(root / "data" / "navdata" / "fix.dat.gz", ec))
            return root / "data" / "navdata";
    return {};
}

// The on-airway intersections as the world builder makes them from the navigation data of the
// repository; a random set of the same size when the data is not there.
const IntersectionSet& ShippedIntersections() {
    static const auto* set = [] {
        auto* s = new IntersectionSet;
        const std::filesystem::path navdata = NavDataFolder();
        try {
            const auto fixes = ParseFixes(ReadSourceFile(navdata / "fix.dat.gz"));
            const auto airways = ParseAirwaySegments(ReadSourceFile(navdata / "awy.dat.gz"));
            *s = BuildAirwayData(fixes, airways, {}).OnAirway;
        } catch (const std::exception&) {
            std::mt19937 rng(5);
            std::uniform_real_distribution<float> lon(-180, 180), lat(-85, 85);
            std::vector<IntersectionRecord> recs(1);
            for (int i = 0; i < 50000; ++i) {
                IntersectionRecord r;
                r.Name = "FX" + std::to_string(i);
                r.Lon = lon(rng);
                r.Lat = lat(rng);
                recs.push_back(r);
            }
            *s = BuildIntersectionSet(recs);
        }
        return s;
    }();
    return *set;
}

// Every 97th intersection, looked up by name at its own position.
std::vector<int32_t> Queries() {
    std::vector<int32_t> q;
    for (int32_t i = 1; i <= ShippedIntersections().Records.UpperBound(); i += 97) q.push_back(i);
    return q;
}

template <int32_t (*Find)(const IntersectionSet&, const std::string&, float, float)>
void FindIntersections(benchmark::State& state) {
    const IntersectionSet& set = ShippedIntersections();
    const std::vector<int32_t> queries = Queries();
    for (auto _ : state) {
        int64_t found = 0;
        for (int32_t i : queries) {
            const IntersectionRecord& r = set.Records[static_cast<size_t>(i)];
            found += Find(set, r.Name, r.Lon, r.Lat);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["intersections"] = static_cast<double>(set.Records.UpperBound());
    state.counters["lookups"] = static_cast<double>(queries.size());
}

void BM_FindIntersectionNearGrid(benchmark::State& state) {
    FindIntersections<FindIntersectionNear>(state);
}
BENCHMARK(BM_FindIntersectionNearGrid)->Unit(benchmark::kMicrosecond);

void BM_FindIntersectionNearPlainScan(benchmark::State& state) {
    FindIntersections<FindIntersectionNearByScan>(state);
}
BENCHMARK(BM_FindIntersectionNearPlainScan)->Unit(benchmark::kMicrosecond);

}  // namespace chart_model_bench
