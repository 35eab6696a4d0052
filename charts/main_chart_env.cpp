// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/main_chart_env.h"

namespace vp {

// Gathers MagVar, Scenery and World by address, and three settings, from the main state into one
// environment for the chart operations.
ChartEnv MakeChartEnv(const MainState& state) {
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
