// SPDX-License-Identifier: GPL-3.0-or-later
// The charts on the main map: the open design windows' charts, the plan chart, the previewed
// chart and the plan's route previews drawn on every repaint, the chart feedback flags cleared
// by it, and the developer's chart dump behind Developer > "Show Current Chart".
#pragma once

#include <QObject>
#include <QPointer>

#include "charts/chart_cache.h"
#include "charts/chart_draw_view.h"
#include "charts/chart_env.h"
#include "charts/ui/chart_dump_window.h"

namespace vp {

class Main;

// Lives as a child of the main window, so it ends after the map renderer that calls it.
class ChartDrawing : public QObject {
  public:
    explicit ChartDrawing(Main& main);

    ChartCache& Cache() { return cache_; }
    FDebugDumpChart* DumpWindow() const { return dump_; }

  private:
    void Register();
    ChartDrawView ViewOn(Canvas& surface);

    Main& main_;
    ChartCache cache_;
    ChartEnv env_;
    QPointer<FDebugDumpChart> dump_;
};

// Creates the chart drawing of the main window (owned by the window).
ChartDrawing& InstallChartDrawing(Main& main);

}  // namespace vp
