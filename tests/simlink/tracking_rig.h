// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking without a window: the main state and renderer, a recording pane over a small part of
// the map, a scripted data server for Flight Simulator 2000 and the window's timer as values.
#pragma once

#include <string>

#include "mainwindow/map/map_renderer.h"
#include "mainwindow/shell/main_state.h"
#include "platform/recording_canvas.h"
#include "platform/scripted_sim_server.h"
#include "simlink/plane_placing.h"
#include "simlink/tracking.h"

namespace vp::testing {

inline constexpr const char* kFs2000Server = "Orvenstack.FSData2000";
inline constexpr float kMetresPerDegreeLat = 111130.5556f;

// Pauses counted and run at once, in order.
class FastClock : public PauseClock {
  public:
    void After(int ms, std::function<void()> next) override {
        totalMs += ms;
        ++pauses;
        queue.push_back(std::move(next));
        if (running || manual) return;
        running = true;
        while (!queue.empty()) {
            auto f = std::move(queue.front());
            queue.erase(queue.begin());
            f();
        }
        running = false;
    }
    // Runs what is queued (in manual mode pauses wait for this).
    void RunAll() {
        manual = false;
        if (!queue.empty()) {
            auto f = std::move(queue.front());
            queue.erase(queue.begin());
            running = true;
            f();
            while (!queue.empty()) {
                auto g = std::move(queue.front());
                queue.erase(queue.begin());
                g();
            }
            running = false;
        }
    }
    long totalMs = 0;
    int pauses = 0;
    bool manual = false;

  private:
    std::vector<std::function<void()>> queue;
    bool running = false;
};

struct TrackingRig {
    MainState state;
    MapRenderer renderer{state.View, state.Style, state.Scenery, state.World};
    RecordingCanvas pane{400, 300};
    ScriptedSimServer server;
    bool timerOn = false;
    int interval = 1000;
    int fullDrawings = 0, refreshes = 0, viewsApplied = 0;
    SimTracking tracking{state, renderer, Window()};

    TrackingRig() {
        state.Core.SimulatorTable[4].InstallPath = "C:\\FS2000";
        tracking.Link().Factory = server.Factory();
        // 20 degrees wide, 15 high, north-west corner at (0, 50).
        pane.SetScale(0, 50, 20, 35);
        tracking.BuildPlaneSymbol();
        tracking.ClearTrackRoute();
        tracking.InstallMapHooks();
        Sim().Values = {{"IsValid", 1}, {"Lat", 45}, {"Lon", 10}, {"Hdg", 0}};
    }

    ScriptedSimServer::Object& Sim() { return server.At(kFs2000Server); }
    void MoveTo(double lat, double lon, double hdg = 0) {
        Sim().Values["Lat"] = lat;
        Sim().Values["Lon"] = lon;
        Sim().Values["Hdg"] = hdg;
    }
    bool Checked(const char* item) const { return state.Menus.Checked(item); }
    bool Enabled(const char* item) const { return state.Menus.Enabled(item); }

    TrackingWindow Window() {
        TrackingWindow w;
        w.Pane = [this]() -> Canvas& { return pane; };
        w.SetTimerEnabled = [this](bool on) { timerOn = on; };
        w.TimerEnabled = [this] { return timerOn; };
        w.SetTimerInterval = [this](int ms) { interval = ms; };
        w.TimerInterval = [this] { return interval; };
        w.DrawMap = [this] { ++fullDrawings; };
        w.RefreshMap = [this] { ++refreshes; };
        w.ApplyMapView = [this] { ++viewsApplied; };
        w.ApplyMenuStates = [] {};
        return w;
    }
};

}  // namespace vp::testing
