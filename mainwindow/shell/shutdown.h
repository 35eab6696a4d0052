// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the main window: the flight-plan window and the open chart design windows are asked
// to close in their order, any of them may refuse; then everything is written. The host-window
// watch ends the program when the map pane's host window is gone.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "mainwindow/shell/main_state.h"

namespace vp {

// What a window's close through its Exit button ended with.
enum class CloseAnswer { Closed, Refused };

// The flight-plan window as the shutdown sees it.
class PlanWindowCloser {
  public:
    virtual ~PlanWindowCloser() = default;
    virtual bool Visible() const = 0;
    virtual bool ExitEnabled() const = 0;
    virtual void Exit() = 0;    // asks whether to save the plan; may leave the window open
    virtual void Cancel() = 0;  // leaves without a question
};

// The chart design windows (kinds 2 to 5) as the shutdown sees them.
class DesignWindowCloser {
  public:
    virtual ~DesignWindowCloser() = default;
    virtual bool ExitEnabled(int kind) const = 0;
    virtual void Focus(int kind) = 0;
    // The window's Exit (asks whether to save its chart). The answer is the window's own: a
    // focus hand-over to the next design window while it closes is not a refusal.
    virtual CloseAnswer Exit(int kind) = 0;
};

// The plan window left as the program's closing leaves it: its Exit (which asks whether to save
// and may leave the window open), or its Cancel while Exit is disabled. Its own close box too.
void LeavePlanWindow(PlanWindowCloser& plan);

// Form_QueryUnload's window steps: true when the shutdown goes on. Windows not built yet are
// passed as nullptr.
bool CloseOpenWindows(MainState& state, PlanWindowCloser* plan, DesignWindowCloser* designs);

// Writes what the run changed: all settings, areas.cfg, charts.cfg, FltPlans.cfg and the
// extras written with the store (FlpTpl.dat). Each write reports its own failure; the others
// are still written.
void WriteProgramData(const MainState& state);

inline const std::string kHostLostMessage =
    "Flight Simulator seems to have exited without saying good bye !\r\n\r\nVantorplanner has "
    "to terminate, too !";

// The watch timer's test: the main window hidden and the map pane without a parent window.
inline bool HostWindowLost(bool mainHidden, bool paneHasParent) {
    return mainHidden && !paneHasParent;
}

// The watch timer's tick: when the host window is lost, the warning is shown, the program's
// data written and the end requested. True when the end was requested.
bool WatchHostWindow(const MainState& state, bool mainHidden, bool paneHasParent);

}  // namespace vp
