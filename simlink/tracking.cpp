// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/tracking.h"

#include <cmath>

#include "core/geo/geodesy.h"
#include "core/units/angle_units.h"
#include "core/world/date_line.h"
#include "mainwindow/map/map_geometry.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Window callbacks that are not set are skipped.
void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

SimTracking::SimTracking(MainState& state, MapRenderer& renderer, TrackingWindow window)
    : state_(state), renderer_(renderer), window_(std::move(window)) {}

// The hooks capture this, so the object must outlive their use by the renderer. They read the menu
// checks and the store when they run, so a later change needs a redraw but no new installation.
void SimTracking::InstallMapHooks() {
    MapDrawHooks& h = renderer_.Hooks();
    h.ArchiveTrackSegments = [this] { ArchiveTrackSegments(store_); };
    h.DrawTrackRoute = [this](Canvas& surface, bool archived) {
        MapDrawContext ctx = renderer_.Context(surface);
        DrawTrackRoute(ctx, store_, archived ? store_.ArchivedTrackSegments : store_.TrackSegments,
                       Checked("MnuTrackShowRoute"), RouteColour());
    };
    renderer_.Overlays().Set(MapOverlay::LiveTrack, [this](Canvas& surface) {
        MapDrawContext ctx = renderer_.Context(surface);
        DrawTrackRoute(ctx, store_, store_.TrackSegments, Checked("MnuTrackShowRoute"),
                       RouteColour());
    });
    renderer_.Overlays().Set(MapOverlay::Plane, [this](Canvas& surface) {
        // A preview takes the place of the tracked aircraft, as both share symbol_ and its one set
        // of last drawn points. Drawing here refreshes those points, so the next erase matches the
        // symbol painted last.
        if (preview_)
            DrawPlaneSymbol(surface, preview_->Lon, preview_->Lat, preview_->Heading, false, true);
        else if (Checked("MnuTrackPlane"))
            DrawPlaneOnMap(surface, false, true);
    });
}

// Copies the checks into the map style; call it after changing them and before asking for a
// redraw. A preview counts as a shown plane even when the menu item is off.
void SimTracking::SyncStyle() {
    state_.Style.Menu.TrackShowRoute = Checked("MnuTrackShowRoute");
    state_.Style.Menu.TrackPlane = Checked("MnuTrackPlane") || preview_.has_value();
}

void SimTracking::SetTrackingItems(bool on) {
    state_.Menus.SetEnabled("MnuTrackGoto", on);
    state_.Menus.SetEnabled("MnuTrackFollow", on);
    // Switching off also clears the checks, so following does not resume by itself when tracking
    // starts again.
    if (!on) {
        state_.Menus.SetChecked("MnuTrackGoto", false);
        state_.Menus.SetChecked("MnuTrackFollow", false);
    }
}

void SimTracking::DrawPlaneSymbol(Canvas& surface, float lon, float lat, float heading, bool erase,
                                  bool draw) {
    MapDrawContext ctx = renderer_.Context(surface);
    vp::DrawPlaneSymbol(ctx, symbol_, lon, lat, heading, erase, draw);
}

void SimTracking::DrawPlaneOnMap(Canvas& surface, bool erase, bool draw) {
    DrawPlaneSymbol(surface, link_.PlaneLon, link_.PlaneLat, link_.PlaneHeading, erase, draw);
}

// For callers that have found the other tracking item off, since the timer and the link serve
// both.
void SimTracking::EndTracking() {
    SetTrackingItems(false);
    // A placing under way still needs the link; its end leaves the timer off.
    if (PlacingHolds()) return;
    window_.SetTimerEnabled(false);
    Release(true);
}

void SimTracking::TrackPlaneClick() {
    if (PlacingReleases()) return;
    Canvas& pane = window_.Pane();
    if (!Checked("MnuTrackPlane")) {
        // The position is read just when the connection succeeded; on failure the click ends with
        // the item still unchecked.
        if (!Connect() || !ReadFirstPosition()) return;
        DrawPlaneOnMap(pane, false, true);
        state_.Menus.SetChecked("MnuTrackPlane", true);
        // During a placing the timer starts when the placing ends.
        if (!PlacingHolds()) window_.SetTimerEnabled(true);
        SetTrackingItems(true);
    } else {
        // Erases from the stored points, so it removes the symbol where it was last drawn,
        // whatever position the link holds now.
        DrawPlaneOnMap(pane, true, false);
        if (!Checked("MnuTrackRoute")) EndTracking();
        state_.Menus.SetChecked("MnuTrackPlane", false);
    }
    SyncStyle();
    Call(window_.RefreshMap);
}

void SimTracking::TrackRouteClick() {
    if (PlacingReleases()) return;
    if (!Checked("MnuTrackRoute")) {
        if (Connect() && ReadFirstPosition()) {
            // Taken before the item is checked below. If the route was hidden, AddTrackPoint draws
            // nothing and the DrawMap at the end shows the point. Passing false for
            // continueSegment keeps a pause in recording from being bridged by a line.
            const bool shown = Checked("MnuTrackShowRoute");
            AddTrackPoint(store_, link_.PlaneLat, link_.PlaneLon, false, window_.Pane(), shown,
                          RouteColour());
            if (!PlacingHolds()) window_.SetTimerEnabled(true);
            SetTrackingItems(true);
            state_.Menus.SetChecked("MnuTrackRoute", true);
            state_.Menus.SetChecked("MnuTrackShowRoute", true);
        }
    } else {
        if (!Checked("MnuTrackPlane")) EndTracking();
        state_.Menus.SetChecked("MnuTrackRoute", false);
        // Hides the route but keeps its points; ShowRouteClick can bring them back.
        state_.Menus.SetChecked("MnuTrackShowRoute", false);
    }
    SyncStyle();
    Call(window_.DrawMap);
}

void SimTracking::ShowRouteClick() {
    state_.Menus.FlipChecked("MnuTrackShowRoute");
    SyncStyle();
    Call(window_.DrawMap);
}

void SimTracking::ClearRouteClick() {
    ClearTrackRoute();
    Call(window_.DrawMap);
}

void SimTracking::TrackSpeedClick(int item) {
    // Also keeps the index into kTrackSpeedMs within 1..kTrackSpeedCount.
    if (item < 1 || item > kTrackSpeedCount) return;
    for (int k = 1; k <= kTrackSpeedCount; ++k)
        state_.Menus.SetChecked("MnuTrackSpeed" + std::to_string(k), false);
    // The interval also sets the distance at which RecordPosition breaks the route.
    window_.SetTimerInterval(kTrackSpeedMs[item]);
    state_.Menus.SetChecked("MnuTrackSpeed" + std::to_string(item), true);
}

// Uses the last position read and does not ask the server for a new one.
void SimTracking::GotoClick() {
    state_.View.MapCentreLon = link_.PlaneLon;
    state_.View.MapCentreLat = link_.PlaneLat;
    state_.Figures.SelectionRectShown = false;
    state_.Figures.MeasureLineShown = false;
    Call(window_.ApplyMapView);
}

void SimTracking::FollowClick() {
    state_.Menus.FlipChecked("MnuTrackFollow");
}

bool SimTracking::ReadFirstPosition() {
    if (ReadPlanePosition(link_, state_.DateLineMode)) return true;
    // The other item's tracking reads through the same link: it stops as after a failed tick.
    if (Tracking()) {
        StopAfterLostLink();
        return false;
    }
    // Copied before the release, because ReleaseSimulatorLink clears the fault.
    const std::string fault = SimLinkFault(link_);
    Release(true);
    ShowMessage(LostLinkText(fault, kTrackingStoppedConsequence, kTrackingStoppedMessage));
    return false;
}

// Stores the position unless the aircraft stands still, and starts a new segment after a jump.
// With fewer than two points d stays 0, so no distance is tested and the second point joins the
// first at any positive interval.
void SimTracking::RecordPosition(Canvas& pane) {
    const int32_t n = store_.TrackPointCount;
    float d = 0;
    if (n >= 2) {
        const PolylinePoint& last = store_.TrackPoints[n];
        d = FlatDistance(last.Lon, last.Lat, link_.PlaneLon, link_.PlaneLat);
        // Measured from the last stored point, not the last tick, so slow movement adds up until
        // it passes the limit.
        if (d <= kTrackStandStillMetres) return;
    }
    // The limit grows with the timer interval: 1000 ms allows twice the distance of 500 ms. A
    // distance equal to the limit already breaks the segment.
    const bool continues = d < kTrackBreakMetresPerMs * static_cast<float>(window_.TimerInterval());
    AddTrackPoint(store_, link_.PlaneLat, link_.PlaneLon, continues, pane,
                  Checked("MnuTrackShowRoute"), RouteColour());
}

void SimTracking::FollowPlane(Canvas& pane) {
    // While the aircraft is inside the view the map stays put; it is recentred once the aircraft
    // has left.
    if (PointInRect(link_.PlaneLon, link_.PlaneLat, GetMapViewRect(pane))) return;
    const double h = link_.PlaneHeading * kDegToRad;
    // Puts the centre ahead of the aircraft: heading 90 shifts it ScaleWidth / kFollowLead to the
    // east and leaves the latitude practically unchanged.
    const double lon = link_.PlaneLon + pane.ScaleWidth() * std::sin(h) / kFollowLead;
    // The centre stays in the map's longitude range, also across the date line.
    const LonRange range = LonRangeOf(state_.DateLineMode);
    state_.View.MapCentreLon = WrapLon(static_cast<float>(lon), range.Lo, range.Hi);
    // Heading 0 gives a cosine of 1; the minus moves the centre north when ScaleHeight is
    // negative, as on a scale that counts upwards.
    state_.View.MapCentreLat = link_.PlaneLat - pane.ScaleHeight() * std::cos(h) / kFollowLead;
    state_.Figures.SelectionRectShown = false;
    state_.Figures.MeasureLineShown = false;
    Call(window_.ApplyMapView);
}

void SimTracking::Tick() {
    // No tick reads the server while the placing holds the link.
    if (PlacingHolds()) return;
    if (!ReadPlanePosition(link_, state_.DateLineMode)) {
        StopAfterLostLink();
        return;
    }
    Canvas& pane = window_.Pane();
    const bool plane = Checked("MnuTrackPlane");
    // The XOR erase must meet the pixels the symbol was drawn on, so it precedes the new route
    // piece; a line drawn across the symbol first would leave traces. The link already holds the
    // new position, but the erase works from the stored points.
    if (plane) DrawPlaneOnMap(pane, true, false);
    if (Checked("MnuTrackRoute")) RecordPosition(pane);
    // Drawn after the route, so the next tick's erase uncovers the finished line.
    if (plane) DrawPlaneOnMap(pane, false, true);
    // Comes last because it may move the whole view through ApplyMapView.
    if (Checked("MnuTrackFollow")) FollowPlane(pane);
    // Only the symbol and the new piece of the route changed: a repaint would also wipe the
    // pilot's band and measuring line.
    Call(window_.ShowPane);
}

void SimTracking::StopAfterLostLink() {
    // Saved first, since the release drops the server object and its fault.
    const std::string fault = SimLinkFault(link_);
    Release(true);
    window_.SetTimerEnabled(false);
    // With no tracking on, the link and timer are still shut down, but no message appears.
    if (!Tracking()) return;
    if (Checked("MnuTrackPlane")) DrawPlaneOnMap(window_.Pane(), true, false);
    // MnuTrackShowRoute keeps its check here, unlike in TrackRouteClick, so the route recorded so
    // far stays visible.
    state_.Menus.SetChecked("MnuTrackPlane", false);
    state_.Menus.SetChecked("MnuTrackRoute", false);
    SetTrackingItems(false);
    SyncStyle();
    Call(window_.ApplyMenuStates);
    Call(window_.RefreshMap);
    // Shown last, when the menus and the map already reflect the stop.
    ShowMessage(LostLinkText(fault, kTrackingStoppedConsequence, kTrackingStoppedMessage));
}

}  // namespace vp
