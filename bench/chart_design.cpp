// SPDX-License-Identifier: GPL-3.0-or-later
// The design windows at interactive speed: one drag step of a fix on a 200-fix chart (the fix
// moved, two grid rows rewritten, the rubber band drawn on an image; goal below 2 ms), and the
// navaid collection for an 800 NM en-route pair over tables of the demo world's size (3,500 ILS,
// 3,700 VOR, 7,100 NDB; goal below 20 ms).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "chartdesign/design_grid.h"
#include "chartdesign/navaid_collection.h"
#include "charts/chart_segments.h"
#include "charts/fix_editing.h"
#include "core/geo/geodesy.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/chartfixtures/recording_design_window.h"

namespace chart_design_bench {

using namespace vp;

constexpr int kChartFixes = 200;
constexpr float kNm = 1851.851852f;

// The recording window with the rubber band drawn on an image the size of a map pane.
class ImageDesignWindow : public chartfix::RecordingDesignWindow {
  public:
    using RecordingDesignWindow::RecordingDesignWindow;
    void DrawDragFeedback(float lon, float lat) override {
        QPainter p(&image_);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        const FixEditState& e = Design().FixEdit;
        auto px = [](float lon, float lat) { return QPointF((lon - 5) * 200, (52 - lat) * 200); };
        if (e.PrevLon != kNoPosition) p.drawLine(px(e.PrevLon, e.PrevLat), px(lon, lat));
        if (e.NextLon != kNoPosition) p.drawLine(px(lon, lat), px(e.NextLon, e.NextLat));
    }

  private:
    QImage image_{1600, 1000, QImage::Format_RGB32};
};

void BM_DragStepOnA200FixChart(benchmark::State& state) {
    static chartfix::ChartWorld world;
    chartfix::BuildChartWorld(world, 2);
    ChartDesignState design;
    Chart& c = design.ChartDesigns[kChartEnRoute];
    c = chartfix::BuildEnRouteChart(world);
    const ChartEnv env = world.Env();
    for (int i = c.Legs[2].Segments.UpperBound(); i < kChartFixes; ++i) {
        NewSegment n;
        n.Lon = 8.5f + 0.002f * static_cast<float>(i);
        n.Lat = 50.1f + 0.001f * static_cast<float>(i % 7);
        InsertSegment(c, 20, 2, n, env);
    }
    ImageDesignWindow w(design, kChartEnRoute, env);
    FillGridForLeg(w, 2);
    w.Controls().Grid.Row = 100;
    const int32_t seg = SegmentOfRow(c, w.RowIndex(), 100);
    const ChartWaypoint& fix =
        c.Waypoints[static_cast<size_t>(c.Segments[static_cast<size_t>(seg)].ToFix)];
    float lon = fix.Lon, lat = fix.Lat, step = 0.0005f;
    for (auto _ : state) {
        const float oldLon = lon, oldLat = lat;
        lon += step;
        lat += step / 2;
        step = -step;
        ApplyFixPosition(w, false, oldLon, oldLat, lon, lat);
        benchmark::DoNotOptimize(w.Controls().Grid.Cells.data());
    }
    state.counters["fixes"] = static_cast<double>(w.RowIndex().UpperBound());
}
BENCHMARK(BM_DragStepOnA200FixChart)->Unit(benchmark::kMicrosecond);

template <typename Record>
Table1<Record> RandomTable(int count, std::mt19937& rng) {
    std::uniform_real_distribution<float> lon(-180, 180), lat(-70, 75);
    Table1<Record> t;
    for (int i = 0; i < count; ++i) {
        Record r;
        r.Lon = lon(rng);
        r.Lat = lat(rng);
        r.Ident = "X" + std::to_string(i);
        t.push_back(r);
    }
    return t;
}

void BM_CollectChartNavaidsFor800NmPair(benchmark::State& state) {
    std::mt19937 rng(21);
    const auto ils = RandomTable<IlsRecord>(3500, rng);
    const auto vor = RandomTable<VorRecord>(3700, rng);
    const auto ndb = RandomTable<NdbRecord>(7100, rng);
    const Table1<MarkerRecord> markers;
    GeoPoint b{};
    GreatCircleDestination(b.Lon, b.Lat, 8.55f, 47.45f, 300, 800 * kNm);
    const ViewRect pair{8.55f, 47.45f, b.Lon, b.Lat};
    Table1<ChartNavaid> navaids;
    for (auto _ : state) {
        CollectChartNavaids(navaids, ils, vor, ndb, markers, pair, 250 * kNm, "", ChartEnv{});
        benchmark::DoNotOptimize(navaids.data());
    }
    state.counters["navaids"] = static_cast<double>(navaids.UpperBound());
}
BENCHMARK(BM_CollectChartNavaidsFor800NmPair)->Unit(benchmark::kMillisecond);

}  // namespace chart_design_bench
