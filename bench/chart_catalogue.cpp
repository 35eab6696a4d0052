// SPDX-License-Identifier: GPL-3.0-or-later
// The chart file dialog's tree over a large catalogue: the top-level airports of 5,000 charts at
// 400 airports (goal: under 100 ms), and the first expansion of one airport into its groups
// (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include "charts/chart_tree.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"

namespace chart_catalogue_bench {

using namespace vp;

constexpr int kAirports = 400;
constexpr int kEntries = 5000;

// Airports on a 20 x 20 grid, half a degree apart (30 NM: every one its own airport).
fixtures::FixtureAirport GridAirport(int i) {
    // i % 20 is the column and i / 20, a whole-number division, the row: airport 45 is in column 5
    // of row 2, at longitude 7.5 and latitude 41.
    return {"Airport " + std::to_string(i), "A" + std::to_string(i),
            5.0f + 0.5f * static_cast<float>(i % 20), 40.0f + 0.5f * static_cast<float>(i / 20)};
}

Table1<ChartHeader> BigCatalogue() {
    Table1<ChartHeader> catalogue;
    const fixtures::FixtureAirport none;
    for (int e = 0; e < kEntries; ++e) {
        // Kinds 2 to 5 in turn. As 400 is a multiple of 4, all charts with the same a also have
        // the same kind.
        const int kind = 2 + e % 4;
        const fixtures::FixtureAirport a = GridAirport(e % kAirports);
        // The two indexes differ by 6e + 13 before the remainder is taken. That is odd and so no
        // multiple of 400, which means b is never the same airport as a.
        const fixtures::FixtureAirport b = GridAirport((e * 7 + 13) % kAirports);
        const std::string name = "Chart " + std::to_string(e);
        switch (kind) {
            case kChartSid:
                catalogue.push_back(fixtures::CatalogueEntry(kind, name, a, none));
                break;
            case kChartEnRoute:
                catalogue.push_back(fixtures::CatalogueEntry(kind, name, a, b));
                break;
            default:
                catalogue.push_back(fixtures::CatalogueEntry(kind, name, none, a));
                break;
        }
    }
    return catalogue;
}

std::string Label(const std::string& name, const std::string& icao) {
    return name + " (" + icao + ")";
}

// Longitude 0 to 20, latitude 35 to 55. The grid spans 5 to 14.5 and 40 to 49.5, so every airport
// lies inside the area.
const ViewRect kView{0, 35, 20, 55};

void BM_ListCataloguesInArea(benchmark::State& state) {
    const Table1<ChartHeader> catalogue = BigCatalogue();
    TreeModel tree;
    TreeAirportList airports;
    int32_t listed = 0;
    for (auto _ : state) {
        listed =
            ListCataloguesInArea(tree, catalogue, airports, kView, {}, {}, false, "Items", Label);
        benchmark::DoNotOptimize(listed);
    }
    state.counters["airports"] = listed;
}
BENCHMARK(BM_ListCataloguesInArea)->Unit(benchmark::kMillisecond);

void BM_FirstAirportExpansion(benchmark::State& state) {
    const Table1<ChartHeader> catalogue = BigCatalogue();
    TreeModel tree;
    TreeAirportList airports;
    ListCataloguesInArea(tree, catalogue, airports, kView, {}, {}, false, "Items", Label);
    size_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Filling changes the tree, so each pass expands its own copy, made while the clock is
        // stopped; on a shared tree only the first pass would be a first expansion.
        TreeModel copy = tree;
        const TreeNodeId root = copy.Children(kTreeTop)[0];
        // The airport's first child is removed before the clock restarts, so the timed call fills
        // the node without it. The listing above must have given at least one airport node with a
        // child.
        copy.Remove(copy.Children(root)[0]);
        state.ResumeTiming();
        FillAirportChartNodes(copy, airports, root, catalogue, Label);
        nodes = copy.Count();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_FirstAirportExpansion)->Unit(benchmark::kMillisecond);

}  // namespace chart_catalogue_bench
