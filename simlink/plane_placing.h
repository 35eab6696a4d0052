// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking > Set Plane Position: a press on the map shows the aircraft there, a drag turns it,
// the release moves it in the simulator, keeps its height above the ground where that makes
// sense and waits for the simulator to settle. The waits run as a timer-driven sequence with
// the same reads, writes, order and bounds, so the window stays responsive; the tracking timer
// stays off and no second placing starts meanwhile.
#pragma once

#include <functional>

#include "simlink/tracking.h"

namespace vp {

inline constexpr int kPlaneStateIdle = 0;
inline constexpr int kPlaneStateArmed = 1;
inline constexpr int kPlaneStateTarget = 2;
inline constexpr int kPlaneStateTurned = 3;

inline constexpr float kPlaceTurnTwips = 50;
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

inline constexpr const char* kPlacingFailedMessage =
    "Flight Simulator disconnected. The plane could not be placed !";

// Map pane pointers the placing sets (numbered as the window's pointer property).
inline constexpr int kPointerArrow = 1;
inline constexpr int kPointerSizeAll = 15;

// Runs a step after a pause; the window uses a single-shot timer, tests a fast clock.
class PauseClock {
  public:
    virtual ~PauseClock() = default;
    virtual void After(int ms, std::function<void()> next) = 0;
};

// What the placing needs of the window besides tracking's.
struct PlacingWindow {
    std::function<void(bool busy)> SetBusy;  // hourglass
    std::function<int()> MapPointer;
    std::function<void(int pointer)> SetMapPointer;
};

class PlanePlacing {
  public:
    PlanePlacing(SimTracking& tracking, PauseClock& clock, PlacingWindow window);

    // Set Plane Position: connects and arms (state 1). Nothing while a placing runs.
    void Arm();
    // A press on the map while armed or placing: left takes the target, right or middle
    // cancels. button: 1 left, 2 right, 4 middle.
    void Press(int button, float lon, float lat);
    // The cursor moved with the left button held (states 2 and 3).
    void Drag(float lon, float lat);
    // The left button released (states 2 and 3): the aircraft is moved.
    void Release();

    int SetPlaneState() const { return state_; }
    bool Running() const { return running_; }
    float PlaceTargetLon() const { return targetLon_; }
    float PlaceTargetLat() const { return targetLat_; }
    double PlaceHeading() const { return heading_; }

  private:
    void ShowPreview(bool erase);
    void Cancel();
    void Fail();
    void Finish();
    void GroundPass();
    void GroundChecked();
    void WriteAltitude();
    void AltitudePass();
    std::optional<double> Read(const char* property);
    bool Write(const char* property, double value);
    void EndLink();  // released unless tracking still needs it
    void RestoreWindow();

    SimTracking& tracking_;
    PauseClock& clock_;
    PlacingWindow window_;
    int state_ = kPlaneStateIdle;
    bool running_ = false;  // the release sequence is under way
    float targetLon_ = 0, targetLat_ = 0;
    double heading_ = 0;
    bool savedTimerEnabled_ = false;
    int savedPointer_ = 0;
    // Release sequence.
    float oldLon_ = 0, oldLat_ = 0, oldAltitude_ = 0, oldHeight_ = 0;
    double oldGround_ = 0;
    float ground_ = kPlaceNoGround, previousGround_ = kPlaceNoGround;
    double target_ = 0;
    int passes_ = 0;
};

}  // namespace vp
