// SPDX-License-Identifier: GPL-3.0-or-later
// The busy pointer (the hourglass) of the whole program. Every piece of long work turns it on
// and off through here, so nested work shows it once, the outermost end brings the default
// pointer back, and a message box or a question waits under the default pointer.
#pragma once

#include <functional>

namespace vp {

// Lets the engine's busy work and the message boxes reach the pointer (done by the main window
// and by the first use; calling it again does nothing more).
void InstallBusyPointer();

// On: the busy pointer shows (counted); off: one "on" ends, the last one restores the pointer.
// An "off" without an "on" does nothing.
void ShowBusyPointer(bool busy);
bool BusyPointerShown();

// How often the pointer was turned on and off, for the tests that watch long work.
struct BusyPointerCalls {
    int On = 0;
    int Off = 0;
};
BusyPointerCalls BusyPointerCallCount();
// Told of every counted on and off as it comes, before the pointer changes, so a test can look
// at what the work has done at those moments (nullptr: nobody is told).
void SetBusyPointerWatch(std::function<void(bool busy)> watch);

// The busy pointer for the lifetime of the scope.
class BusyScope {
  public:
    BusyScope() { ShowBusyPointer(true); }
    ~BusyScope() { ShowBusyPointer(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// The default pointer while a box waits for the user; the busy pointer comes back afterwards
// when it was on.
class PointerAtRest {
  public:
    PointerAtRest();
    ~PointerAtRest();
    PointerAtRest(const PointerAtRest&) = delete;
    PointerAtRest& operator=(const PointerAtRest&) = delete;

  private:
    bool rested_ = false;
};

}  // namespace vp
