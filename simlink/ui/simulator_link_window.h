// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator link inside the main window: the Tracking menu's targets, the tracking timer's
// tick, the route and aircraft in the map drawing, the start-up and exit steps, and the map
// mouse's link side for placing the aircraft.
#pragma once

#include <QObject>
#include <memory>

#include "platform/sim_data_server.h"
#include "simlink/plane_placing.h"
#include "simlink/tracking.h"

namespace vp {

class Main;

// Pauses of the placing as single-shot timers of the window's event loop.
class QtPauseClock : public PauseClock {
  public:
    explicit QtPauseClock(QObject* owner) : owner_(owner) {}
    void After(int ms, std::function<void()> next) override;

  private:
    QObject* owner_;
};

class SimulatorLinkWindow : public QObject {
    Q_OBJECT
  public:
    SimulatorLinkWindow(Main& main, SimDataServerFactory factory);

    SimTracking& Tracking() { return *tracking_; }
    PlanePlacing& Placing() { return *placing_; }

  protected:
    // While the placing's release runs, closing the main window waits.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RegisterTargets();

    Main& main_;
    QtPauseClock clock_;
    std::unique_ptr<SimTracking> tracking_;
    std::unique_ptr<PlanePlacing> placing_;
};

// Builds the link into the main window (owned by it) before its load runs; the factory reaches
// the data server (by default over the socket of VANTORPLANNER_SIMLINK, else the one in the
// runtime folder, named in the message when nothing answers there).
SimulatorLinkWindow& InstallSimulatorLink(Main& main, SimDataServerFactory factory = {});

}  // namespace vp
