// SPDX-License-Identifier: GPL-3.0-or-later
// The Tracking menu and the tracking timer's tick: shows the simulator's aircraft on the map,
// records its route, keeps the map on it. Window-free: the main window lends its pane, timer
// and drawing through TrackingWindow; checks and enables live in the main state's menu states.
#pragma once

#include <functional>
#include <optional>

#include "mainwindow/map/map_renderer.h"
#include "mainwindow/shell/main_state.h"
#include "platform/hook_list.h"
#include "simlink/plane_symbol.h"
#include "simlink/sim_link.h"
#include "simlink/track_store.h"

namespace vp {

inline constexpr const char* kTrackingStoppedMessage =
    "Flight Simulator disconnected. Tracking has been stopped !";
// After the fault of a server that still answers.
inline constexpr const char* kTrackingStoppedConsequence = "Tracking has been stopped !";
// Timer interval of Track Speed items 1..7.
inline constexpr int kTrackSpeedMs[] = {0, 100, 200, 500, 1000, 2000, 5000, 10000};
inline constexpr int kTrackSpeedCount = 7;
// A move of at most this many metres is no move.
inline constexpr float kTrackStandStillMetres = 0.5f;
// A jump of this many metres per millisecond of the interval starts a new segment.
inline constexpr float kTrackBreakMetresPerMs = 5;
inline constexpr double kFollowLead = 2.2;

// What tracking needs of the main window.
struct TrackingWindow {
    std::function<Canvas&()> Pane;
    std::function<void(bool)> SetTimerEnabled;
    std::function<void(int ms)> SetTimerInterval;
    std::function<int()> TimerInterval;
    std::function<void()> DrawMap;     // full drawing
    std::function<void()> RefreshMap;  // repaints the pane: the map, then what lies over it
    // Shows the pane as the tick left it, without a repaint: the pilot's band and measuring
    // line stay where they are.
    std::function<void()> ShowPane;
    std::function<void()> ApplyMapView;  // scale from the view, then a full drawing
    std::function<void()> ApplyMenuStates;
};

template <HooksOf<TrackingWindow> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("Pane", h.Pane);
    visit("SetTimerEnabled", h.SetTimerEnabled);
    visit("SetTimerInterval", h.SetTimerInterval);
    visit("TimerInterval", h.TimerInterval);
    visit("DrawMap", h.DrawMap);
    visit("RefreshMap", h.RefreshMap);
    visit("ShowPane", h.ShowPane);
    visit("ApplyMapView", h.ApplyMapView);
    visit("ApplyMenuStates", h.ApplyMenuStates);
}
VP_HOOKS_LISTED(TrackingWindow, 9);

// The placing of the aircraft as tracking sees it.
struct PlacingHold {
    // From Set Plane Position to the end of the placing: the placing holds the link and keeps
    // the timer off; its end starts the timer again while Track Plane or Track Route is on.
    std::function<bool()> Holding;
    // The release's sequence runs: its reads and writes go on alone, the Tracking items wait.
    std::function<bool()> Releasing;
};

template <HooksOf<PlacingHold> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("Holding", h.Holding);
    visit("Releasing", h.Releasing);
}
VP_HOOKS_LISTED(PlacingHold, 2);

// Where the aircraft symbol stands and where it points.
struct PlanePose {
    float Lon = 0, Lat = 0, Heading = 0;
};

class SimTracking {
  public:
    SimTracking(MainState& state, MapRenderer& renderer, TrackingWindow window);

    SimLinkState& Link() { return link_; }
    TrackStore& Store() { return store_; }
    PlaneSymbol& Symbol() { return symbol_; }
    MainState& State() { return state_; }
    const TrackingWindow& Window() const { return window_; }
    TrackingWindow& Window() { return window_; }

    // Start-up: the symbol built, the route emptied.
    void BuildPlaneSymbol() { vp::BuildPlaneSymbol(symbol_); }
    void ClearTrackRoute() { vp::ClearTrackRoute(store_); }
    // The full drawing's and the repaint's parts (renderer hooks and overlays).
    void InstallMapHooks();

    // Menu handlers.
    void TrackPlaneClick();
    void TrackRouteClick();
    void ShowRouteClick();
    void ClearRouteClick();
    void TrackSpeedClick(int item);  // 1..7
    void GotoClick();
    void FollowClick();
    // The timer's tick.
    void Tick();

    // consequence: what the caller could not do when the server answered out of step.
    bool Connect(std::string_view consequence = kTrackingStoppedConsequence) {
        return ConnectSimulator(link_, state_.Core, consequence);
    }
    void Release(bool release) { ReleaseSimulatorLink(link_, release); }
    // Erases the symbol's last drawing and/or draws it at the last read position.
    void DrawPlaneOnMap(Canvas& surface, bool erase, bool draw);
    void DrawPlaneSymbol(Canvas& surface, float lon, float lat, float heading, bool erase,
                         bool draw);
    // A read failed: link released, timer off, tracking stopped with one message.
    void StopAfterLostLink();

    // The placing's symbol at its target: while set, repaints draw it in place of the tracked
    // aircraft, so a repaint keeps exactly the one symbol that a later erase removes.
    void SetPreview(std::optional<PlanePose> pose) {
        preview_ = pose;
        SyncStyle();
    }
    const std::optional<PlanePose>& Preview() const { return preview_; }

    bool Checked(const char* item) const { return state_.Menus.Checked(item); }
    bool Tracking() const { return Checked("MnuTrackPlane") || Checked("MnuTrackRoute"); }

    // The drawing's switches follow the checks (and the placing's symbol).
    void SyncStyle();

    void SetPlacingHold(PlacingHold hold) { placing_ = std::move(hold); }
    const PlacingHold& Hold() const { return placing_; }
    PlacingHold& Hold() { return placing_; }

  private:
    void SetTrackingItems(bool on);  // Goto and Follow enabled, unchecked when off
    // The last of Track Plane and Track Route goes off: timer off, link released.
    void EndTracking();
    bool PlacingHolds() const { return placing_.Holding && placing_.Holding(); }
    bool PlacingReleases() const { return placing_.Releasing && placing_.Releasing(); }
    // The first read of Track Plane or Track Route, checked as the timer's reads are: false,
    // with the link released and the message shown, when it failed or gave no position.
    bool ReadFirstPosition();
    void RecordPosition(Canvas& pane);
    void FollowPlane(Canvas& pane);
    Colour RouteColour() const { return state_.Style.Fixed.TrackColor; }

    MainState& state_;
    MapRenderer& renderer_;
    TrackingWindow window_;
    SimLinkState link_;
    TrackStore store_;
    PlaneSymbol symbol_;
    std::optional<PlanePose> preview_;
    PlacingHold placing_;
};

}  // namespace vp
