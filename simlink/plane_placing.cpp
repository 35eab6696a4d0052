// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/plane_placing.h"

#include <cmath>

#include "core/geo/geodesy.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Moves the simulator's aircraft to a point and heading chosen on the map, as a chain of timed
// steps instead of a blocking wait. Install gives the map mouse its callbacks and Arm connects.
// Place notes the old position, writes the new one and starts the chain GroundPass, GroundChecked,
// WriteAltitude, AltitudePass and Finish. The steps pass their results on in members such as
// ground_, target_ and passes_, so only one placing may run at a time, which running_ guards. A
// failed access within the chain goes to Fail, and no further step is scheduled.
void Call(const std::function<void(bool)>& f, bool on) {
    if (f) f(on);
}

}  // namespace

PlanePlacing::PlanePlacing(SimTracking& tracking, MapMouse& mouse, PauseClock& clock,
                           PlacingWindow window)
    : tracking_(tracking), mouse_(mouse), clock_(clock), window_(std::move(window)) {}

// The callbacks capture this, so the object must outlive their use by the mouse and by tracking.
void PlanePlacing::Install() {
    MapLinkSide& side = mouse_.Link();
    side.ConnectSimulator = [this] { return PressLink(); };
    side.DrawPlaneSymbol = [this](GeoPoint p, float heading, bool erase) {
        DrawPreview(p, heading, erase);
    };
    side.DrawPlaneOnMap = [this](bool draw) { EraseForCancel(draw); };
    side.ReleaseSimulatorLink = [this] { EndLink(); };
    side.PlacePlane = [this](GeoPoint p, float heading) { Place(p, heading); };
    side.Releasing = [this] { return running_; };
    // The first test holds from arming until the mouse is idle again, the second only while the
    // release sequence runs.
    tracking_.SetPlacingHold(
        PlacingHold{[this] { return running_ || mouse_.SetPlaneState() != kPlaneStateIdle; },
                    [this] { return running_; }});
}

std::optional<double> PlanePlacing::Read(const char* property) {
    // The link is fetched anew for each access, so one that went away between two timed steps
    // gives an empty result and not a stale pointer.
    SimDataServer* s = tracking_.Link().SimLink.get();
    if (!s) return std::nullopt;
    return s->Get(property);
}

bool PlanePlacing::Write(const char* property, double value) {
    SimDataServer* s = tracking_.Link().SimLink.get();
    return s && s->Put(property, value);
}

bool PlanePlacing::AccessFailed() const {
    const SimDataServer* s = tracking_.Link().SimLink.get();
    return !s || s->LastAccessFailed();
}

void PlanePlacing::Refresh() {
    if (tracking_.Window().RefreshMap) tracking_.Window().RefreshMap();
}

void PlanePlacing::EndLink() {
    // Kept while tracking still reads through it.
    tracking_.Release(!tracking_.Tracking());
}

void PlanePlacing::Arm() {
    if (mouse_.SetPlaneState() != kPlaneStateIdle || running_) return;
    Call(window_.SetBusy, true);
    const bool connected = tracking_.Connect(kPlacingFailedConsequence);
    Call(window_.SetBusy, false);
    if (!connected) return;
    // Comes after the connection check, so a failed connect returns before this function touches
    // the timer.
    tracking_.Window().SetTimerEnabled(false);
    mouse_.BeginSetPlane(kPlaceModePointer);
    if (window_.SetSizingPointer) window_.SetSizingPointer();
}

std::optional<float> PlanePlacing::PressLink() {
    if (running_ || !tracking_.Connect(kPlacingFailedConsequence)) return std::nullopt;
    const std::optional<double> valid = Read("IsValid");
    if (!valid || *valid == 0) {
        // A server that no longer answers ends the placing; one without a simulator keeps it
        // armed for another press.
        if (AccessFailed()) Fail();
        return std::nullopt;
    }
    const std::optional<double> hdg = Read("Hdg");
    if (!hdg) {
        Fail();
        return std::nullopt;
    }
    return static_cast<float>(*hdg);
}

void PlanePlacing::DrawPreview(GeoPoint point, float heading, bool erase) {
    tracking_.DrawPlaneSymbol(tracking_.Window().Pane(), point.Lon, point.Lat, heading, erase,
                              true);
    // The stored pose also tells Fail whether a preview symbol is on the map and has to be erased.
    tracking_.SetPreview(PlanePose{point.Lon, point.Lat, heading});
    Refresh();
}

void PlanePlacing::EraseForCancel(bool drawTracked) {
    tracking_.SetPreview(std::nullopt);
    tracking_.DrawPlaneOnMap(tracking_.Window().Pane(), true, drawTracked);
    Refresh();
}

void PlanePlacing::SetRunning(bool on) {
    running_ = on;
    Call(window_.SetBusy, on);
    Call(window_.BlockInput, on);
}

void PlanePlacing::Fail() {
    // The fault text and the preview flag are taken first, because the steps below clear the
    // preview and release the link.
    const std::string fault = SimLinkFault(tracking_.Link());
    const bool previewShown = tracking_.Preview().has_value();
    const bool plane = tracking_.Checked("MnuTrackPlane");
    tracking_.SetPreview(std::nullopt);
    if (running_) SetRunning(false);
    // The one symbol shown goes: the preview here, or the tracked aircraft when tracking stops.
    if (previewShown && !plane) tracking_.DrawPlaneOnMap(tracking_.Window().Pane(), true, false);
    if (mouse_.SetPlaneState() != kPlaneStateIdle) mouse_.EndSetPlane();
    if (tracking_.Tracking()) {
        // Tracking stops as after a failed read, with its one message.
        tracking_.StopAfterLostLink();
        return;
    }
    tracking_.Release(true);
    Refresh();
    ShowMessage(LostLinkText(fault, kPlacingFailedConsequence, kPlacingFailedMessage));
}

void PlanePlacing::Place(GeoPoint target, float heading) {
    if (running_) return;
    targetLon_ = target.Lon;
    targetLat_ = target.Lat;
    heading_ = heading;
    // Kept for WriteAltitude, which runs several timed steps later and writes the heading only if
    // the user turned the aircraft.
    turned_ = mouse_.SetPlaneState() == kPlaneStateTurned;
    const std::optional<double> lon = Read("Lon");
    const std::optional<double> lat = Read("Lat");
    const std::optional<double> ground = Read("GroundAltM");
    const std::optional<double> alt = Read("AltM");
    Read("SlewMode");  // read once, not used
    if (!lon || !lat || !ground || !alt || AccessFailed()) {
        Fail();
        return;
    }
    oldLon_ = static_cast<float>(*lon);
    oldLat_ = static_cast<float>(*lat);
    oldGround_ = *ground;
    oldAltitude_ = static_cast<float>(*alt);
    // Height above the old ground: altitude 350 over ground 320 gives 30, which WriteAltitude can
    // add to the new ground.
    oldHeight_ = static_cast<float>(oldAltitude_ - oldGround_);
    // The first failed write ends the test, so no position is sent when slew mode could not be
    // set.
    if (!Write("SlewMode", 1) || !Write("Lon", targetLon_) || !Write("Lat", targetLat_)) {
        Fail();
        return;
    }
    // Input is blocked before the first pause, since window events are handled while the timer
    // waits.
    SetRunning(true);
    // A start value far below real terrain, so the first reading cannot pass for a repeat of an
    // earlier one in GroundChecked.
    ground_ = kPlaceNoGround;
    passes_ = 0;
    clock_.After(kPlaceFirstPauseMs, [this] { GroundPass(); });
}

void PlanePlacing::GroundPass() {
    previousGround_ = ground_;
    const std::optional<double> g = Read("GroundAltM");
    const std::optional<double> a = Read("AltM");
    if (!g || !a) {
        Fail();
        return;
    }
    ground_ = static_cast<float>(*g);
    // The reading is judged only after the pause, so each pass takes at least 500 ms.
    clock_.After(kPlacePassPauseMs, [this] { GroundChecked(); });
}

void PlanePlacing::GroundChecked() {
    ++passes_;
    bool stop;
    if (ground_ == 0) {
        // A ground of 0 may be sea or a height not yet known, so this waits longest: pass 51 ends
        // it, after about 25 seconds.
        stop = passes_ > kPlaceSeaPasses;
    } else if (std::fabs(ground_ - oldGround_) > kPlaceGroundChangeMetres) {
        // The ground has changed, so two equal readings in a row mean it has settled: 100, 112,
        // 112 stops at the third pass. Pass 21 ends the wait in any case.
        stop = ground_ == previousGround_ || passes_ > kPlaceGroundPasses;
    } else {
        // An unchanged height may be an old reading or level land. A move of 3000 m stops at pass
        // 5, while one of 5000 m or more waits until pass 21.
        stop = passes_ > kPlaceGroundPasses ||
               (passes_ > kPlaceNearPasses &&
                RhumbDistance(oldLon_, oldLat_, targetLon_, targetLat_) < kPlaceNearMetres);
    }
    if (stop)
        WriteAltitude();
    else
        GroundPass();
}

void PlanePlacing::WriteAltitude() {
    bool written = true;
    // oldGround_ is a double and ground_ a float. Without the cast, a height such as 123.4 would
    // differ from itself by rounding and never compare equal.
    if (ground_ == static_cast<float>(oldGround_)) {
        target_ = oldHeight_ + ground_;
    } else if (std::fabs(oldAltitude_ - oldGround_) < kPlaceOnGroundMetres) {
        // An aircraft less than 25 m above the old ground keeps that height: altitude 102 over
        // ground 100 becomes 302 over ground 300.
        target_ = oldHeight_ + ground_;
        written = Write("AltM", target_);
    } else if (ground_ + kPlaceKeepHeightBelow > oldAltitude_) {
        // Altitude 2000 over ground 500 moves to ground 1000: 2640.42 is above 2000, so the height
        // of 1500 is kept and the target is 2500. Over ground 100 the sum is only 1740.42, so the
        // altitude stays 2000 and is not written.
        target_ = (oldAltitude_ - oldGround_) + ground_;
        written = Write("AltM", target_);
    } else {
        target_ = oldAltitude_;
    }
    if (written && turned_) written = Write("Hdg", heading_);
    if (!written) {
        Fail();
        return;
    }
    // With the item unchecked the preview goes now; otherwise it stays until Finish.
    if (!tracking_.Checked("MnuTrackPlane")) {
        tracking_.SetPreview(std::nullopt);
        tracking_.DrawPlaneOnMap(tracking_.Window().Pane(), true, false);
        Refresh();
    }
    // The altitude wait uses the same counter, so the ground passes must not count towards its
    // limit.
    passes_ = 0;
    // The two pauses add up to 3000 ms before the altitude is first read back.
    clock_.After(kPlaceSettlePauseMs,
                 [this] { clock_.After(kPlacePassPauseMs, [this] { AltitudePass(); }); });
}

void PlanePlacing::AltitudePass() {
    const std::optional<double> a = Read("AltM");
    if (!a) {
        Fail();
        return;
    }
    ++passes_;
    // Reaching pass 21 also ends in Finish: an altitude that does not come within 0.5 of the
    // target is not treated as a failure.
    if (std::fabs(target_ - *a) < kPlaceAltitudeTolerance || passes_ > kPlaceGroundPasses) {
        Finish();
        return;
    }
    clock_.After(kPlacePassPauseMs, [this] { AltitudePass(); });
}

void PlanePlacing::Finish() {
    // While tracking, the next tick erases the preview and draws the aircraft where it is now.
    tracking_.SetPreview(std::nullopt);
    EndLink();
    // Tracking stays held after this line, because the hold set in Install also looks at the
    // mouse's state, which EndSetPlane ends next.
    SetRunning(false);
    mouse_.EndSetPlane();
    Refresh();
}

}  // namespace vp
