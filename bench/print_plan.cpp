// SPDX-License-Identifier: GPL-3.0-or-later
// Printing: a 100-row plan printed to PDF (goal under 1 s), the preview of its last page,
// which replays the pages before it (goal under 250 ms), and the map chart of the demo world
// printed on A4 landscape against drawing the same view into a 1600 x 1000 pane (goal: the
// chart within 5 times the pane; the ratio is the counter "chart_per_pane").
#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <filesystem>

#include "bench/map_bench_scene.h"
#include "mainwindow/map/map_chart_print.h"
#include "output/plan_pages.h"
#include "platform/ui/qt_printer.h"
#include "tools/planfixtures/printed_plan.h"

namespace print_plan_bench {

using namespace vp;

// Plan pages and a map chart are drawn to PDF files and to an off-screen image, so that output is
// timed without a physical printer. One scene, built on first use, supplies the plan and a map
// view at zoom 16, and the PDFs land in its temporary folder. Pages are asked for by number with a
// state object that tells when the plan is finished; the preview benchmark uses this to find the
// last page before it starts timing. The chart benchmark draws pane and chart in turn within each
// iteration and reports averages from the totals.
struct Scene : MapBenchScene {
    PlanState plans;
    PlanPageInputs in;
    Scene() : MapBenchScene("print") {
        planfix::MakePrintedPlan(plans, {100, 4, 4, true});
        // Points at a member of the same scene, which stays valid because the scene cannot be
        // copied.
        in.Plans = &plans;
        in.Title = "Flightplan 'Printed' from Alpha to Bravo.";
        in.Date = "15.12.2026";
        view.MapCentreLon = 10;
        view.MapCentreLat = 47.5;
        view.ZoomFactor = 16;
        ApplyMapView(view, canvas, canvas.Width(), canvas.Height());
    }
    std::filesystem::path Pdf(const char* name) const { return temp / name; }
};

Scene& TheScene() {
    return TheBenchScene<Scene>();
}

void BM_PrintFlightPlanToPdf(benchmark::State& state) {
    Scene& s = TheScene();
    QtPrinter printer(PdfPrinterTarget{s.Pdf("plan.pdf"), 19.5, 27.7, 0.5});
    int pages = 0;
    for (auto _ : state) {
        PlanSurface paper(printer);
        // A new state for each iteration makes every print start again from the first page.
        PlanPageState pageState;
        if (!PrintFlightPlan(paper, s.in, pageState)) state.SkipWithError("print failed");
        pages = pageState.Item;  // unused; keeps the state alive
    }
    benchmark::DoNotOptimize(pages);
}

// Renders from page 1 with one state until the plan is finished or a page fails, and returns the
// number it stopped at. For three pages, 1 and 2 leave the plan unfinished and 3 ends the loop.
int CountPages(Scene& s, Canvas& picture) {
    PlanSurface surface(picture, {"Arial"});
    PlanPageState st;
    int n = 1;
    while (RenderFlightPlanPage(surface, surface, n, s.in, st) && !PlanPrintFinished(st)) ++n;
    return n;
}

void BM_RenderLastPlanPage(benchmark::State& state) {
    Scene& s = TheScene();
    // 15 twips per pixel is 96 dots per inch, about 3.78 pixels per millimetre.
    const double pxPerMm = kTwipsPerMm / 15.0;
    // The same 19.5 by 27.7 cm page as the PDF target, rounded to about 737 by 1047 pixels.
    QImage image(static_cast<int>(195 * pxPerMm + 0.5), static_cast<int>(277 * pxPerMm + 0.5),
                 QImage::Format_RGB32);
    DeviceCanvas picture(&image, false);
    const int last = CountPages(s, picture);
    PlanSurface surface(picture, {"Arial"});
    for (auto _ : state) {
        PlanPageState st;
        RenderFlightPlanPage(surface, surface, last, s.in, st);
        picture.Flush();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pages"] = last;
}

void BM_MapChartAgainstPane(benchmark::State& state) {
    Scene& s = TheScene();
    QtPrinter printer(PdfPrinterTarget{s.Pdf("chart.pdf"), 19.5, 27.7, 0.5});
    std::string error;
    printer.SetOrientation(PaperOrientation::Landscape, error);
    using Clock = std::chrono::steady_clock;
    // drawOnly is the part of chart before EndDocument; it is not added to it.
    Clock::duration chart{}, pane{}, drawOnly{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.renderer.DrawMap(s.canvas);
        benchmark::DoNotOptimize(s.canvas.ScreenImage().constBits());
        const auto t1 = Clock::now();
        Canvas* page = printer.BeginDocument(error);
        if (!page) {
            state.SkipWithError(error.c_str());
            break;
        }
        page->SetFillStyle(FillStyle::Solid);
        const ChartFrame frame = StandardChartFrame(*page);
        PrintMapChart(s.renderer, *page, frame, s.canvas,
                      MapChartText{"Scenery Chart: Demo.", "bench", "15.12.2026", false, {}});
        // Splits the chart's time, so that the cost of finishing the PDF can be told from the
        // drawing.
        const auto tDrawn = Clock::now();
        printer.EndDocument(error);
        const auto t2 = Clock::now();
        drawOnly += tDrawn - t1;
        pane += t1 - t0;
        chart += t2 - t1;
    }
    const double paneMs = std::chrono::duration<double, std::milli>(pane).count();
    const double chartMs = std::chrono::duration<double, std::milli>(chart).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["pane_ms"] = paneMs / n;
    state.counters["chart_ms"] = chartMs / n;
    state.counters["chart_draw_ms"] =
        std::chrono::duration<double, std::milli>(drawOnly).count() / n;
    // When the first document fails to open, no time has been added and the ratio is reported as
    // 0. A 20 ms pane and a 60 ms chart give 3.
    state.counters["chart_per_pane"] = paneMs > 0 ? chartMs / paneMs : 0;
}

BENCHMARK(BM_PrintFlightPlanToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLastPlanPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapChartAgainstPane)->Unit(benchmark::kMillisecond);

}  // namespace print_plan_bench
