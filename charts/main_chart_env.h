// SPDX-License-Identifier: GPL-3.0-or-later
// The chart operations' environment taken from what the main window owns.
#pragma once

#include "charts/chart_env.h"
#include "mainwindow/shell/main_state.h"

namespace vp {

// Points into state, which must outlive the result.
ChartEnv MakeChartEnv(const MainState& state);

}  // namespace vp
