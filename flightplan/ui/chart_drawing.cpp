// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/chart_drawing.h"

#include "charts/chart_renderer.h"
#include "charts/main_chart_env.h"
#include "core/charts/chart_codes.h"
#include "flightplan/chart_route_previews.h"
#include "flightplan/main_plan_state.h"
#include "mainwindow/ui/main_window.h"

namespace vp {

namespace {

// Connects chart drawing to the main window: callbacks for the design, plan, preview and route
// overlays, a hook that clears drag and spin feedback, and a menu command that dumps charts. Each
// overlay callback reads the state when it runs and builds a fresh view through ViewOn, so a
// changed plan needs no new registration. The callbacks hold this object and the state by
// reference, so both must live as long as they can be called.
constexpr Colour kPlanChartMask = MakeColour(0, 0, 192);
constexpr Colour kPreviewChartMask = MakeColour(192, 0, 0);
constexpr int kChartWidth = 30;
constexpr int kPreviewChartWidth = 15;

}  // namespace

ChartDrawing::ChartDrawing(Main& main) : QObject(&main), main_(main), cache_(main.State().Store) {
    cache_.ListenTo(main_.State().Store);
    Register();
}

ChartDrawView ChartDrawing::ViewOn(Canvas& surface) {
    MainState& state = main_.State();
    ChartDrawView v = ChartViewOf(main_.Renderer().Context(surface));
    v.Design = &state.Design;
    v.SelectFixDown = state.Buttons.Pressed("MMSelFix");
    // Kept in a member because the view stores only a pointer to it. The next ViewOn overwrites
    // it, so a view is meant for one drawing pass.
    env_ = MakeChartEnv(state);
    v.Env = &env_;
    return v;
}

void ChartDrawing::Register() {
    MainState& state = main_.State();
    MapOverlayRegistry& overlays = main_.Renderer().Overlays();
    overlays.Set(MapOverlay::DesignCharts, [this, &state](Canvas& s) {
        ChartDrawView v = ViewOn(s);
        for (int kind = kChartAirport; kind < kChartKindCount; ++kind)
            if (state.Design.DesignWindowOpen[static_cast<size_t>(kind)] != 0)
                DrawChart(v, state.Design.ChartDesigns[static_cast<size_t>(kind)],
                          state.Style.Fixed.DesignChartColor, state.Style.Fixed.DesignChartWidth,
                          false);
    });
    overlays.Set(MapOverlay::PlanChart, [this, &state](Canvas& s) {
        ChartDrawView v = ViewOn(s);
        DrawChart(v, PlanOf(state).PlanChart, kPlanChartMask, kChartWidth, false);
    });
    overlays.Set(MapOverlay::PreviewChart, [this, &state](Canvas& s) {
        const Chart& preview = PlanOf(state).PreviewChart;
        // A kind of zero or less means there is no preview, and nothing is drawn.
        if (preview.Header.Kind <= 0) return;
        ChartDrawView v = ViewOn(s);
        // The chosen leg's chain goes first at width 30, then the whole chart over it at 15, so
        // the chain shows as the wider band.
        if (PlanOf(state).PreviewLeg > 0)
            DrawChartLegChain(v, preview, PlanOf(state).PreviewLeg, kPreviewChartMask, kChartWidth);
        DrawChart(v, preview, kPreviewChartMask, kPreviewChartWidth, false);
    });
    overlays.Set(MapOverlay::RoutePreviews, [this, &state](Canvas& s) {
        ChartDrawView v = ViewOn(s);
        const ViewsSettings& views = state.Style.Views;
        const RoutePreviewInput in{PlanOf(state).RouteCharts, PlanOf(state).CurrentPlan,
                                   CandidateLoaderOf(cache_), views.PreviewRoutes,
                                   views.PreviewATCRoutes};
        DrawRoutePreviews(v, in);
    });
    main_.Renderer().Hooks().ClearChartFeedback = [&state] {
        state.Design.FixDragActive = 0;
        state.Design.SpinPreviewShown = 0;
    };
    main_.SetMenuTarget("MnuDevWriteChart", [this, &state] {
        ChartDumpSources sources;
        sources.DesignChart = [&state]() -> const Chart& {
            const int kind = state.Design.ActiveDesignKind;
            // A kind outside the array falls back to chart 0, for example -1, so the reference
            // returned is valid.
            return state.Design
                .ChartDesigns[static_cast<size_t>(kind >= 0 && kind < kChartKindCount ? kind : 0)];
        };
        sources.PlanChart = [&state]() -> const Chart& { return PlanOf(state).PlanChart; };
        ShowChartDump(dump_, sources, &main_);
    });
}

ChartDrawing& InstallChartDrawing(Main& main) {
    // The constructor makes main the parent, so Qt deletes the object with it and the caller must
    // not.
    return *new ChartDrawing(main);
}

}  // namespace vp
