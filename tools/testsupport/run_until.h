// SPDX-License-Identifier: GPL-3.0-or-later
// Lets the application's events and timers run until a condition holds, within a bound that is
// a safety net, never a measured time; and runs them until what was set going has run out, so
// that a check that something must not happen looks after the last moment it could.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <vector>

namespace vp::testing {

// True when done() holds, at the latest after limitMs of running events. The answer is the look
// that ended the wait: a condition that reads the X server can change between two looks with no
// event run, and a second look would take back a state already seen.
// Between two looks the wait sleeps until an event comes, or at the latest until the next beat:
// a condition no event of this thread announces (a worker's result, a child's file, the X
// server's state) is looked at again soon, and a wait on a busy machine leaves the cores to the
// work it waits for instead of spinning.
inline bool RunEventsUntil(const std::function<bool()>& done, int limitMs = 30000) {
    constexpr int kBeatMs = 5;
    QTimer beat;
    beat.start(kBeatMs);
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (done()) return true;
        if (t.elapsed() >= limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

// Runs events until every timer of this thread that is due within longestMs from now has fired,
// whichever object started it (a window's own, a single-shot one of no object): a timer of a
// little longer started now comes due after all of them, and the event loop fires due timers in
// the order they come due. A loaded machine only makes the wait longer, never the look earlier.
// False only when the marker itself has not fired after limitMs (a safety net).
inline bool RunPastTimers(int longestMs, int limitMs = 30000) {
    bool fired = false;
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    // Coarse timers may come due up to 5 % late.
    marker.setInterval(longestMs + longestMs / 10 + 20);
    QObject::connect(&marker, &QTimer::timeout, [&fired] { fired = true; });
    marker.start();
    QElapsedTimer t;
    t.start();
    while (!fired && t.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!fired) QThread::msleep(2);
    }
    return fired;
}

// Runs events until none of the objects, nor any object below them, has a timer waiting and the
// events posted meanwhile are delivered: what they had set going (a view's delayed scroll or
// layout, a deferred repaint) is done. False when they are still busy after limitMs.
inline bool RunUntilIdle(const std::vector<const QObject*>& objects, int limitMs = 30000) {
    auto busy = [&objects] {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        auto timed = [dispatcher](const QObject* o) {
            return !dispatcher->registeredTimers(const_cast<QObject*>(o)).isEmpty();
        };
        for (const QObject* o : objects) {
            if (timed(o)) return true;
            for (const QObject* child : o->findChildren<QObject*>())
                if (timed(child)) return true;
        }
        return false;
    };
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!busy()) return true;
        QThread::msleep(2);
    } while (t.elapsed() < limitMs);
    return false;
}

}  // namespace vp::testing
