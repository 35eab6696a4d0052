// SPDX-License-Identifier: GPL-3.0-or-later
// The chart operations' environment taken from what the main window owns (header only, for
// the windows that sit above both).
#pragma once

#include "charts/chart_env.h"
#include "mainwindow/shell/main_state.h"

namespace vp {

// Points into state, which must outlive the result.
inline ChartEnv MakeChartEnv(const MainState& state) {
    ChartEnv env;
    env.MagVar = &state.MagVar;
    env.Scenery = &state.Scenery;
    env.World = &state.World;
    env.UseVorMagVar = state.Core.Settings.Various.UseVORMagVar;
    env.DateLineMode = state.DateLineMode;
    env.TurnRadius = state.Core.Chart.ChartTurnRadius;
    return env;
}

}  // namespace vp
