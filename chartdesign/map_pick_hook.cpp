// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/map_pick_hook.h"

#include "charts/chart_navaid_texts.h"
#include "mainwindow/map/map_geometry.h"

namespace vp {

namespace {

// The View item ticked for each table, in PickTable order.
constexpr const char* kViewItems[] = {"MnuViewNDB",          "MnuViewVOR",     "MnuViewILS",
                                      "MnuViewAirports",     "MnuViewRunways", "MnuViewMarker",
                                      "MnuViewIntersections"};

}  // namespace

// Turns a map click into a pop-up object. The picker holds state and pane by reference, so both
// must outlive every copy of the hook, while Picked and Index are shared between the picker and
// the returned struct, so the pop-up reads the same navaid the picker writes. View ticks, settings
// and the view rectangle are read again on each call, so a change takes effect at the next click
// without a new hook.
MapPickHook MakeMapPickHook(const MainState& state, const Canvas& pane) {
    MapPickHook hook;
    hook.Picked = std::make_shared<ChartNavaid>();
    hook.Index = std::make_shared<MapPickIndex>();
    hook.Picker = [&state, &pane, picked = hook.Picked, index = hook.Index](
                      float x, float y, float radius, int activeKind) {
        MapPickQuery q;
        q.X = x, q.Y = y, q.RadiusMetres = radius;
        q.View = GetMapViewRect(pane);
        for (int t = 0; t < static_cast<int>(PickTable::Count); ++t)
            q.Shown[t] = state.Menus.Checked(kViewItems[t]);
        q.IntersectionsAtNavaids = state.Core.Settings.Views.ShowISCsOnNavaids == 1;
        const MapPickTables tables{state.Scenery, state.World.Intersections, state.DateLineMode};
        ChartEnv env;
        env.MagVar = &state.MagVar;
        env.Scenery = &state.Scenery;
        env.World = &state.World;
        env.UseVorMagVar = state.Core.Settings.Various.UseVORMagVar;
        env.DateLineMode = state.DateLineMode;
        ChartNavaid n;
        PopUpObject o;
        o.Id = PickMapObjectAsNavaid(n, *index, tables, q, env);
        // A miss returns before the copy below, so Picked keeps the object of the last successful
        // pick.
        if (o.Id < 1) return o;
        *picked = n;
        o.KindText = n.KindText, o.Ident = n.Ident, o.Name = n.Name;
        o.Lat = n.Lat, o.Lon = n.Lon;
        o.RangeLabel = NavaidRangeLabel(n, " (", " NM)");
        o.FitsActiveChart = NavaidFitsChartKind(n, activeKind);
        return o;
    };
    return hook;
}

}  // namespace vp
