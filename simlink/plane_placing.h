// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking > Set Plane Position: a press on the map shows the aircraft there, a drag turns it,
// the release moves it in the simulator, keeps its height above the ground where that makes
// sense and waits for the simulator to settle. The map's mouse holds the placing's state and
// calls this link side; the waits run as a timer-driven sequence with the same reads, writes,
// order and bounds, so the window repaints. From arming to the end the tracking timer stays
// off and the link stays held; while the release runs, presses, drags, the Tracking items and
// a second placing wait (the window refuses its input meanwhile).
#pragma once

#include <functional>
#include <optional>

#include "mainwindow/map/map_mouse.h"
#include "simlink/tracking.h"

namespace vp {

inline constexpr int kPlaneStateIdle = 0;
inline constexpr int kPlaneStateArmed = 1;
inline constexpr int kPlaneStateTarget = 2;
inline constexpr int kPlaneStateTurned = 3;

inline constexpr int kPlaceFirstPauseMs = 1000;
inline constexpr int kPlacePassPauseMs = 500;
inline constexpr int kPlaceSettlePauseMs = 2500;
inline constexpr int kPlaceSeaPasses = 50;     // more passes than this end the wait over sea
inline constexpr int kPlaceGroundPasses = 20;  // ... over land, and for the altitude
inline constexpr int kPlaceNearPasses = 4;
inline constexpr float kPlaceNearMetres = 5000;
inline constexpr double kPlaceGroundChangeMetres = 0.8;
inline constexpr double kPlaceOnGroundMetres = 25;
// Compared with altitudes in metres, as the placing always did.
inline constexpr double kPlaceKeepHeightBelow = 1640.42;
inline constexpr double kPlaceAltitudeTolerance = 0.5;
inline constexpr float kPlaceNoGround = -10000;
// The pointer the map gets back after the placing: the one of its mouse mode.
inline constexpr int kPlaceModePointer = 1;

inline constexpr const char* kPlacingFailedMessage =
    "Flight Simulator disconnected. The plane could not be placed !";
// After the fault of a server that still answers.
inline constexpr const char* kPlacingFailedConsequence = "The plane could not be placed !";

// Runs a step after a pause; the window uses a single-shot timer, tests a fast clock.
class PauseClock {
  public:
    virtual ~PauseClock() = default;
    virtual void After(int ms, std::function<void()> next) = 0;
};

// What the placing needs of the window besides tracking's.
struct PlacingWindow {
    std::function<void(bool busy)> SetBusy;  // hourglass
    std::function<void()> SetSizingPointer;  // the map's four-arrow pointer while armed
    // While the release runs the window refuses its input (menus, buttons, map, closing).
    std::function<void(bool blocked)> BlockInput;
};

template <HooksOf<PlacingWindow> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("SetBusy", h.SetBusy);
    visit("SetSizingPointer", h.SetSizingPointer);
    visit("BlockInput", h.BlockInput);
}
VP_HOOKS_LISTED(PlacingWindow, 3);

class PlanePlacing {
  public:
    PlanePlacing(SimTracking& tracking, MapMouse& mouse, PauseClock& clock, PlacingWindow window);

    // Fills the map mouse's link side with the placing's steps.
    void Install();
    // Set Plane Position: connects, stops the tracking timer and arms the mouse. Nothing while
    // a placing is armed or runs.
    void Arm();
    // The release's sequence is under way.
    bool Running() const { return running_; }
    double PlaceHeading() const { return heading_; }
    const PlacingWindow& Window() const { return window_; }
    PlacingWindow& Window() { return window_; }

  private:
    std::optional<float> PressLink();
    void DrawPreview(GeoPoint point, float heading, bool erase);
    void EraseForCancel(bool drawTracked);
    void Place(GeoPoint target, float heading);
    void SetRunning(bool on);  // the release's sequence starts or ends
    void Fail();
    void Finish();
    void GroundPass();
    void GroundChecked();
    void WriteAltitude();
    void AltitudePass();
    std::optional<double> Read(const char* property);
    bool Write(const char* property, double value);
    bool AccessFailed() const;
    void EndLink();  // released unless tracking still needs it
    void Refresh();

    SimTracking& tracking_;
    MapMouse& mouse_;
    PauseClock& clock_;
    PlacingWindow window_;
    bool running_ = false;
    float targetLon_ = 0, targetLat_ = 0;
    double heading_ = 0;
    bool turned_ = false;
    // Release sequence.
    float oldLon_ = 0, oldLat_ = 0, oldAltitude_ = 0, oldHeight_ = 0;
    double oldGround_ = 0;
    float ground_ = kPlaceNoGround, previousGround_ = kPlaceNoGround;
    double target_ = 0;
    int passes_ = 0;
};

}  // namespace vp
