// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture chart in the design state of its kind, shown through a recording window.
#pragma once

#include <memory>

#include "chartdesign/design_grid.h"
#include "charts/chart_pools.h"
#include "platform/message_service.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/chartfixtures/recording_design_window.h"

namespace vp {

// Builds a small chart world, puts the fixture chart for the requested kind into the design state
// and opens a recording window on it. Tests call Show first, because SegOfRow and FixOfRow resolve
// a grid row through the row index that filling the grid sets up. Both return references into the
// chart, so a test can change a segment or fix in place and then call the code under test.
struct DesignRig {
    chartfix::ChartWorld world;
    ChartDesignState design;
    // Declared after world and design, so it is destroyed before them.
    std::unique_ptr<chartfix::RecordingDesignWindow> window;
    ScriptedMessages messages;

    explicit DesignRig(int kind, float variation = 0) {
        chartfix::BuildChartWorld(world, variation);
        Chart& c = design.ChartDesigns[static_cast<size_t>(kind)];
        switch (kind) {
            case kChartSid:
                c = chartfix::BuildSidChart(world);
                break;
            case kChartStar:
                c = chartfix::BuildStarChart(world);
                break;
            case kChartApproach:
                c = chartfix::BuildApproachChart(world);
                break;
            default:
                c = chartfix::BuildEnRouteChart(world);
                break;
        }
        window = std::make_unique<chartfix::RecordingDesignWindow>(design, kind, world.Env());
        SetMessageService(&messages);
    }
    // Unregisters messages before that member is destroyed.
    ~DesignRig() { SetMessageService(nullptr); }

    chartfix::RecordingDesignWindow& W() { return *window; }
    Chart& C() { return window->ChartOf(); }
    // Sets the row directly instead of through SelectGridRow.
    void Show(int32_t leg, int32_t row = 1) {
        FillGridForLeg(W(), leg);
        W().Controls().Grid.Row = W().Controls().Grid.RowSel = row;
    }
    ChartSegment& SegOfRow(int32_t row) {
        return C().Segments[static_cast<size_t>(SegmentOfRow(C(), W().RowIndex(), row))];
    }
    ChartWaypoint& FixOfRow(int32_t row) {
        return C().Waypoints[static_cast<size_t>(SegOfRow(row).ToFix)];
    }
};

}  // namespace vp
