// SPDX-License-Identifier: GPL-3.0-or-later
// A window minimised and restored, or maximised, as a window manager does it: the windows it owns
// (its tool windows and dialogs, whose transient parent it is) go with it and come back with it.
// Each window's state is changed on its platform window, which tells the application as a window
// manager's change does: the widget gets the window manager's state change and its hide and
// show events (the offscreen platform sends an owned window none of these by itself).
#pragma once

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "tools/testsupport/run_until.h"

namespace vp::testing {

// The window and the shown windows it owns.
inline std::vector<QWidget*> WindowWithOwnedWindows(QWidget& window) {
    std::vector<QWidget*> windows{&window};
    const QWindow* handle = window.windowHandle();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible() && w->windowHandle() && handle &&
            w->windowHandle()->transientParent() == handle)
            windows.push_back(w);
    return windows;
}

// Every window of windows put into state by its platform window; true once each widget is in it.
inline bool WindowManagerSets(const std::vector<QWidget*>& windows, Qt::WindowState state) {
    for (QWidget* w : windows)
        if (w->windowHandle()) w->windowHandle()->setWindowStates(state);
    return RunEventsUntil([&] {
        for (QWidget* w : windows)
            if (w->isMinimized() != (state == Qt::WindowMinimized)) return false;
        return true;
    });
}

// The window and the windows it owns minimised together, then restored together.
inline bool MinimiseAndRestoreWithOwnedWindows(QWidget& window) {
    const std::vector<QWidget*> windows = WindowWithOwnedWindows(window);
    return WindowManagerSets(windows, Qt::WindowMinimized) &&
           WindowManagerSets(windows, Qt::WindowNoState);
}

// What a window manager sends as it maximises a window: the window at the size of the screen's
// available area, then the new state.
inline void WindowManagerMaximises(QWidget& window) {
    QWindow* handle = window.windowHandle();
    handle->setGeometry(window.screen()->availableGeometry());
    handle->setWindowStates(Qt::WindowMaximized);
}

}  // namespace vp::testing
