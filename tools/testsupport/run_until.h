// SPDX-License-Identifier: GPL-3.0-or-later
// Lets the application's events and timers run until a condition holds, within a bound that is
// a safety net, never a measured time.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace vp::testing {

// True when done() holds, at the latest after limitMs of running events.
inline bool RunEventsUntil(const std::function<bool()>& done, int limitMs = 30000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace vp::testing
