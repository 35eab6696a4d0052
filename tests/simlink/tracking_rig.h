// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking without a window: the main state and renderer, a recording pane over a small part of
// the map, a scripted data server for Flight Simulator 2000 and the window's timer as values;
// and the placing of the aircraft on it, with the map mouse and pauses that pass at once.
#pragma once

#include <string>
#include <vector>

#include "mainwindow/map/map_mouse.h"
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
    int fullDrawings = 0, refreshes = 0, panesShown = 0, viewsApplied = 0;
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
        w.SetTimerInterval = [this](int ms) { interval = ms; };
        w.TimerInterval = [this] { return interval; };
        w.DrawMap = [this] { ++fullDrawings; };
        w.RefreshMap = [this] { ++refreshes; };
        w.ShowPane = [this] { ++panesShown; };
        w.ApplyMapView = [this] { ++viewsApplied; };
        w.ApplyMenuStates = [] {};
        return w;
    }
};

inline constexpr int kLeft = 1, kRight = 2;
inline constexpr int kSizingPointer = -1;  // the rig's number for the four-arrow pointer

// The map mouse (which holds the placing's state) with this placing as its link side.
struct PlacingRig : TrackingRig {
    FastClock clock;
    int busy = 0;
    int blocked = 0;
    int pointer = 7;
    MapMouse mouse{state, renderer, pane, MouseWindow()};
    PlanePlacing placing{tracking, mouse, clock, Window()};

    PlacingRig() { placing.Install(); }

    MapMouseWindow MouseWindow() {
        MapMouseWindow w;
        w.SetPointer = [this](int p) { pointer = p; };
        w.SetTrackTimer = [this](bool on) { timerOn = on; };
        return w;
    }
    PlacingWindow Window() {
        PlacingWindow w;
        w.SetBusy = [this](bool on) { busy += on ? 1 : -1; };
        w.SetSizingPointer = [this] { pointer = kSizingPointer; };
        w.BlockInput = [this](bool on) { blocked += on ? 1 : -1; };
        return w;
    }
    int State() const { return mouse.SetPlaneState(); }
    void Press(int button, float lon, float lat) { mouse.MouseDown(button, 0, lon, lat); }
    void Drag(float lon, float lat) { mouse.MouseMove(kLeft, 0, lon, lat); }
    void Release() { mouse.MouseUp(kLeft, 0, 0, 0); }
    // The aircraft at (10, 45) at altitude over ground; GroundAltM answers old ground at the
    // release and then each value of later, the last one repeated.
    void Aircraft(double altitude, double oldGround, std::vector<double> later) {
        Sim().Values["AltM"] = altitude;
        Sim().Values["SlewMode"] = 0;
        Sim().Queued["GroundAltM"] = {oldGround};
        for (double g : later) Sim().Queued["GroundAltM"].push_back(g);
    }
    void Place(float lon, float lat) {
        placing.Arm();
        Press(kLeft, lon, lat);
        server.ClearLog();
        Release();
    }
    int GroundPasses() const { return server.Count("get GroundAltM") - 1; }
    int AltitudePasses() const {
        // Every ground pass reads AltM once, the release once.
        return server.Count("get AltM") - 1 - GroundPasses();
    }
};

}  // namespace vp::testing
