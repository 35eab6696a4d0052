// SPDX-License-Identifier: GPL-3.0-or-later
// The pilot's mouse wheel: each notch reaches the window through the window system, as the
// desktop delivers a real one, so that Qt does what it does only for such a turn (it gives the
// keyboard to a control that takes it from the wheel) and hands a turn left unaccepted on to the
// parents. Each notch comes a moment after the one before on the pilot's own clock, so that
// notches turned one after another over one place are one turn of the wheel, as a hand turns
// it, however long the test takes between them; PauseTheWheel ends a turn, a shorter rest does not.
// Needs Qt's platform headers (the test binary links Qt6::GuiPrivate).
#pragma once

#include <qpa/qwindowsysteminterface.h>

#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace vp::testing {

// The time of the pilot's last notch, in milliseconds.
inline ulong& WheelClock() {
    static ulong ms = 1000000;
    return ms;
}
// The wheel left still for a while before the next notch.
inline void RestTheWheel(ulong ms) {
    WheelClock() += ms;
}
// A pause that ends a turn of the wheel: the pilot's wheel rests for a second, as web browsers
// take it; a little longer here.
inline constexpr ulong kWheelPauseMs = 1200;
inline void PauseTheWheel() {
    RestTheWheel(kWheelPauseMs);
}

// One notch is 120 eighths of a degree; positive notches turn away from the pilot (up).
inline void TurnWheel(QWidget& over, QPoint at, int notches) {
    QWidget* window = over.window();
    QWindow* handle = window->windowHandle();
    if (!handle) return;
    const QPoint local = over.mapTo(window, at);
    const QPoint global = over.mapToGlobal(at);
    for (int i = 0; i < std::abs(notches); ++i) {
        WheelClock() += 20;
        QWindowSystemInterface::handleWheelEvent(handle, WheelClock(), local, global, QPoint(),
                                                 QPoint(0, notches > 0 ? 120 : -120));
        QWindowSystemInterface::flushWindowSystemEvents();
    }
}

// The same over the middle of a control.
inline void TurnWheel(QWidget& over, int notches) {
    TurnWheel(over, over.rect().center(), notches);
}

}  // namespace vp::testing
