// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/plane_placing.h"

#include <cmath>

#include "core/geo/geodesy.h"
#include "mainwindow/map/map_geometry.h"
#include "platform/message_service.h"

namespace vp {

namespace {

constexpr int kLeftButton = 1;

void Call(const std::function<void(bool)>& f, bool on) {
    if (f) f(on);
}

}  // namespace

PlanePlacing::PlanePlacing(SimTracking& tracking, PauseClock& clock, PlacingWindow window)
    : tracking_(tracking), clock_(clock), window_(std::move(window)) {}

std::optional<double> PlanePlacing::Read(const char* property) {
    SimDataServer* s = tracking_.Link().SimLink.get();
    if (!s) return std::nullopt;
    return s->Get(property);
}

bool PlanePlacing::Write(const char* property, double value) {
    SimDataServer* s = tracking_.Link().SimLink.get();
    return s && s->Put(property, value);
}

void PlanePlacing::Arm() {
    if (state_ != kPlaneStateIdle || running_) return;
    Call(window_.SetBusy, true);
    const bool connected = tracking_.Connect();
    Call(window_.SetBusy, false);
    if (!connected) return;
    const TrackingWindow& w = tracking_.Window();
    savedTimerEnabled_ = w.TimerEnabled();
    w.SetTimerEnabled(false);
    savedPointer_ = window_.MapPointer ? window_.MapPointer() : 0;
    if (window_.SetMapPointer) window_.SetMapPointer(kPointerSizeAll);
    state_ = kPlaneStateArmed;
}

void PlanePlacing::Press(int button, float lon, float lat) {
    if (state_ == kPlaneStateIdle || running_) return;
    if (!(button & kLeftButton)) {
        Cancel();
        return;
    }
    if (!tracking_.Connect()) return;
    const std::optional<double> valid = Read("IsValid");
    if (!valid || *valid == 0) {
        // A server that no longer answers ends the placing; one without a simulator keeps it
        // armed for another press.
        if (tracking_.Link().SimLink && tracking_.Link().SimLink->LastAccessFailed()) Fail();
        return;
    }
    const std::optional<double> hdg = Read("Hdg");
    if (!hdg) {
        Fail();
        return;
    }
    targetLon_ = lon;
    targetLat_ = lat;
    heading_ = *hdg;
    state_ = kPlaneStateTarget;
    if (window_.SetMapPointer) window_.SetMapPointer(kPointerArrow);
    ShowPreview(tracking_.Checked("MnuTrackPlane"));
}

void PlanePlacing::ShowPreview(bool erase) {
    const PlanePose pose{targetLon_, targetLat_, static_cast<float>(heading_)};
    tracking_.DrawPlaneSymbol(tracking_.Window().Pane(), pose.Lon, pose.Lat, pose.Heading, erase,
                              true);
    tracking_.SetPreview(pose);
    if (tracking_.Window().RefreshMap) tracking_.Window().RefreshMap();
}

void PlanePlacing::Drag(float lon, float lat) {
    if ((state_ != kPlaneStateTarget && state_ != kPlaneStateTurned) || running_) return;
    Canvas& pane = tracking_.Window().Pane();
    const ViewRect r{lon, lat, targetLon_, targetLat_};
    if (RectDiagonalOnScreen(pane, r) <= kPlaceTurnTwips) return;
    heading_ = RhumbCourse(targetLon_, targetLat_, lon, lat);
    state_ = kPlaneStateTurned;
    ShowPreview(true);
}

void PlanePlacing::Cancel() {
    const bool plane = tracking_.Checked("MnuTrackPlane");
    tracking_.SetPreview(std::nullopt);
    if (state_ >= kPlaneStateTarget || plane)
        tracking_.DrawPlaneOnMap(tracking_.Window().Pane(), true, plane);
    EndLink();
    RestoreWindow();
}

void PlanePlacing::EndLink() {
    tracking_.Release(!tracking_.Tracking());
}

void PlanePlacing::RestoreWindow() {
    tracking_.Window().SetTimerEnabled(savedTimerEnabled_);
    state_ = kPlaneStateIdle;
    running_ = false;
    if (window_.SetMapPointer) window_.SetMapPointer(savedPointer_);
    if (tracking_.Window().RefreshMap) tracking_.Window().RefreshMap();
}

void PlanePlacing::Fail() {
    const bool previewShown = tracking_.Preview().has_value();
    tracking_.SetPreview(std::nullopt);
    if (running_) Call(window_.SetBusy, false);
    RestoreWindow();
    if (tracking_.Tracking()) {
        // Tracking stops as after a failed read, with its one message; it erases the one
        // symbol shown (the preview or the tracked aircraft).
        if (previewShown && !tracking_.Checked("MnuTrackPlane"))
            tracking_.DrawPlaneOnMap(tracking_.Window().Pane(), true, false);
        tracking_.StopAfterLostLink();
        return;
    }
    if (previewShown) tracking_.DrawPlaneOnMap(tracking_.Window().Pane(), true, false);
    tracking_.Release(true);
    if (tracking_.Window().RefreshMap) tracking_.Window().RefreshMap();
    ShowMessage(kPlacingFailedMessage);
}

void PlanePlacing::Release() {
    if ((state_ != kPlaneStateTarget && state_ != kPlaneStateTurned) || running_) return;
    const std::optional<double> lon = Read("Lon");
    const std::optional<double> lat = Read("Lat");
    const std::optional<double> ground = Read("GroundAltM");
    const std::optional<double> alt = Read("AltM");
    const std::optional<double> slew = Read("SlewMode");
    if (!lon || !lat || !ground || !alt ||
        (!slew && tracking_.Link().SimLink && tracking_.Link().SimLink->LastAccessFailed())) {
        Fail();
        return;
    }
    oldLon_ = static_cast<float>(*lon);
    oldLat_ = static_cast<float>(*lat);
    oldGround_ = *ground;
    oldAltitude_ = static_cast<float>(*alt);
    oldHeight_ = static_cast<float>(oldAltitude_ - oldGround_);
    if (!Write("SlewMode", 1) || !Write("Lon", targetLon_) || !Write("Lat", targetLat_)) {
        Fail();
        return;
    }
    running_ = true;
    Call(window_.SetBusy, true);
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
    clock_.After(kPlacePassPauseMs, [this] { GroundChecked(); });
}

void PlanePlacing::GroundChecked() {
    ++passes_;
    bool stop;
    if (ground_ == 0) {
        stop = passes_ > kPlaceSeaPasses;
    } else if (std::fabs(ground_ - oldGround_) > kPlaceGroundChangeMetres) {
        stop = ground_ == previousGround_ || passes_ > kPlaceGroundPasses;
    } else {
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
    if (ground_ == static_cast<float>(oldGround_)) {
        target_ = oldHeight_ + ground_;
    } else if (std::fabs(oldAltitude_ - oldGround_) < kPlaceOnGroundMetres) {
        target_ = oldHeight_ + ground_;
        written = Write("AltM", target_);
    } else if (ground_ + kPlaceKeepHeightBelow > oldAltitude_) {
        target_ = (oldAltitude_ - oldGround_) + ground_;
        written = Write("AltM", target_);
    } else {
        target_ = oldAltitude_;
    }
    if (written && state_ == kPlaneStateTurned) written = Write("Hdg", heading_);
    if (!written) {
        Fail();
        return;
    }
    if (!tracking_.Checked("MnuTrackPlane")) {
        tracking_.SetPreview(std::nullopt);
        tracking_.DrawPlaneOnMap(tracking_.Window().Pane(), true, false);
        if (tracking_.Window().RefreshMap) tracking_.Window().RefreshMap();
    }
    passes_ = 0;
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
    Call(window_.SetBusy, false);
    RestoreWindow();
}

}  // namespace vp
