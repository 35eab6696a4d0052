// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/ui/simulator_link_window.h"

#include <QApplication>
#include <QTimer>

#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/ui/busy_pointer.h"

namespace vp {

// Joins the tracking and the placing of the aircraft to the Qt main window. The constructor fills
// two sets of callbacks over the main window, builds the tracking object on one and the placing
// object on the other, then routes the tracking timer and the menu targets to them. Tracking comes
// first because the placing takes a reference to it. Pauses run as single shots bound to the
// owner, so a pause still pending when the owner is destroyed never calls back.
void QtPauseClock::After(int ms, std::function<void()> next) {
    QTimer::singleShot(ms, owner_, std::move(next));
}

SimulatorLinkWindow::SimulatorLinkWindow(Main& main, SimDataServerFactory factory)
    : QObject(&main), main_(main), clock_(this) {
    TrackingWindow w;
    // The return type is spelled out because a deduced one would drop the reference and yield a
    // Canvas by value.
    w.Pane = [this]() -> Canvas& { return main_.Map()->Canvas(); };
    w.SetTimerEnabled = [this](bool on) {
        if (on)
            main_.TrackingTimer()->start();
        else
            main_.TrackingTimer()->stop();
    };
    w.SetTimerInterval = [this](int ms) { main_.TrackingTimer()->setInterval(ms); };
    w.TimerInterval = [this] { return main_.TrackingTimer()->interval(); };
    w.DrawMap = [this] { main_.DrawMap(); };
    w.RefreshMap = [this] { main_.RefreshMap(); };
    // Only schedules a paint of the widget, unlike the two hooks above, which go through the main
    // window's own drawing.
    w.ShowPane = [this] { main_.Map()->update(); };
    w.ApplyMapView = [this] { main_.ApplyMapView(); };
    w.ApplyMenuStates = [this] { main_.ApplyMenuStates(); };
    tracking_ = std::make_unique<SimTracking>(main.State(), main.Renderer(), std::move(w));
    // An empty factory, the default of InstallSimulatorLink, tests false and selects the socket
    // server.
    if (factory) {
        tracking_->Link().Factory = std::move(factory);
    } else {
        // Set before the next line, which reads it to build the factory.
        tracking_->Link().ServerSocket = SimServerSocketPath();
        tracking_->Link().Factory = SocketSimServerFactory(tracking_->Link().ServerSocket);
    }
    tracking_->InstallMapHooks();

    PlacingWindow p;
    p.SetBusy = ShowBusyPointer;
    p.SetSizingPointer = [this] { main_.Map()->setCursor(Qt::SizeAllCursor); };
    // Menus, tool buttons and the map wait until the placing is done, as the program did while
    // it blocked for the simulator to settle.
    p.BlockInput = [this](bool blocked) { main_.setEnabled(!blocked); };
    placing_ = std::make_unique<PlanePlacing>(*tracking_, main.Mouse(), clock_, std::move(p));
    placing_->Install();

    connect(main.TrackingTimer(), &QTimer::timeout, this, [this] { tracking_->Tick(); });
    RegisterTargets();
    main.installEventFilter(this);
}

void SimulatorLinkWindow::RegisterTargets() {
    SimTracking& t = *tracking_;
    // The lambdas hold a reference to the object tracking_ owns, so tracking_ must not be reseated
    // once they are registered.
    const std::pair<const char*, std::function<void()>> targets[] = {
        {"MnuTrackPlane", [&t] { t.TrackPlaneClick(); }},
        {"MnuTrackRoute", [&t] { t.TrackRouteClick(); }},
        {"MnuTrackShowRoute", [&t] { t.ShowRouteClick(); }},
        {"MnuTrackClearRoute", [&t] { t.ClearRouteClick(); }},
        {"MnuTrackGoto", [&t] { t.GotoClick(); }},
        {"MnuTrackFollow", [&t] { t.FollowClick(); }},
        {"MnuTrackSetPlane", [this] { placing_->Arm(); }},
    };
    for (const auto& [item, target] : targets) main_.SetMenuTarget(item, target);
    main_.SetMenuTarget(MainTarget::SimLinkRelease, [&t] { t.Release(true); });
    main_.SetMenuTarget(MainTarget::SimLinkBuildPlaneSymbol, [&t] { t.BuildPlaneSymbol(); });
    // k is captured by value, so each item keeps its own number: MnuTrackSpeed3 calls
    // TrackSpeedClick(3), for which kTrackSpeedMs holds 500.
    for (int k = 1; k <= kTrackSpeedCount; ++k)
        main_.SetMenuTarget("MnuTrackSpeed" + std::to_string(k), [&t, k] { t.TrackSpeedClick(k); });
}

bool SimulatorLinkWindow::eventFilter(QObject* watched, QEvent* event) {
    // Closing the program waits for the release too: it would take the link from under it.
    if (watched == &main_ && event->type() == QEvent::Close && placing_->Running()) {
        // Ignoring the event refuses the close, and returning true keeps it from the main window's
        // own handler. The close is not repeated later from here.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

SimulatorLinkWindow& InstallSimulatorLink(Main& main, SimDataServerFactory factory) {
    // No delete is needed: the constructor passes main as QObject parent, which destroys the
    // object with it.
    return *new SimulatorLinkWindow(main, std::move(factory));
}

}  // namespace vp
