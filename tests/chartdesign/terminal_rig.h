// SPDX-License-Identifier: GPL-3.0-or-later
// A departure or arrival window without a screen: the fixture world, a recording window and a
// shell that records what the window asks of the main window.
#pragma once

#include <string>
#include <vector>

#include "chartdesign/terminal_chart.h"
#include "platform/message_service.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/chartfixtures/recording_design_window.h"

namespace vp {

// Feet in metres, and a leg's segment and fix by their place in the leg.
inline constexpr float kFt = 0.3048f;

// The lookup takes two steps: the leg holds numbers, and each number is an index into the chart's
// own segment table. Leg and position count from 1 in the tests. The result refers into the chart,
// so fetch it again after an edit that may move table entries.
inline const ChartSegment& SegAt(const Chart& c, int32_t leg, int32_t position) {
    return c.Segments[static_cast<size_t>(
        c.Legs[static_cast<size_t>(leg)].Segments[static_cast<size_t>(position)])];
}
// Goes through the segment's end fix, not its start. The closing segment of a new chart has ToFix
// 0, so there this returns table entry 0 and not a placed fix.
inline const ChartWaypoint& FixAt(const Chart& c, int32_t leg, int32_t position) {
    return c.Waypoints[static_cast<size_t>(SegAt(c, leg, position).ToFix)];
}

class RecordingTerminalShell : public TerminalShell {
  public:
    ViewRect MapViewRect() const override { return View; }
    const AreaState& Areas() const override { return areas; }
    void SetDesignModeLayers(int kind) override {
        Calls.push_back("layers " + std::to_string(kind));
    }
    void PressSelectFix(bool skip) override { Calls.push_back(skip ? "selfix skip" : "selfix"); }
    void FitMapView(const ViewRect& box, bool skip) override {
        Box = box;
        Calls.push_back(skip ? "fit skip" : "fit draw");
    }
    void EnableSceneryMenu() override { Calls.push_back("scenery"); }
    void UpdateChartFileMenus(int kind) override {
        Calls.push_back("menus " + std::to_string(kind));
    }

    // Corners in degrees as west, south, east, north, so the default view takes in the whole
    // world.
    ViewRect View{-180, -90, 180, 90};
    ViewRect Box;
    AreaState areas;
    std::vector<std::string> Calls;
};

struct TerminalRig {
    chartfix::ChartWorld world;
    ChartDesignState design;
    RecordingTerminalShell shell;
    TerminalControls tc;
    TerminalSettings settings;
    ScriptedMessages messages;
    // Built from references to the design and the world, so it is declared last and therefore
    // destroyed first.
    std::unique_ptr<chartfix::RecordingDesignWindow> window;

    // The world has to be filled before the window is built on its environment, which is why this
    // happens in the body. The message service is global, so two rigs alive at once would share
    // the last one set.
    explicit TerminalRig(int kind) {
        chartfix::BuildChartWorld(world);
        window = std::make_unique<chartfix::RecordingDesignWindow>(design, kind, world.Env());
        design.ChartDesigns[static_cast<size_t>(kind)].Header.Kind = kind;
        SetMessageService(&messages);
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the scripted
    // messages still exist.
    ~TerminalRig() { SetMessageService(nullptr); }

    chartfix::RecordingDesignWindow& W() { return *window; }
    Chart& C() { return window->ChartOf(); }
    const Table1<AirportRecord>& Airports() const { return world.Scenery.AirportTable; }
    void Create(int32_t airport) {
        CreateChartForAirport(shell, W(), tc, settings, Airports(), airport);
    }
    std::vector<std::string> NavaidIdents() const {
        std::vector<std::string> ids;
        const Chart& c = window->ChartOf();
        for (int32_t i = 1; i <= c.Navaids.UpperBound(); ++i)
            ids.push_back(c.Navaids[static_cast<size_t>(i)].Ident);
        return ids;
    }
};

}  // namespace vp
