// SPDX-License-Identifier: GPL-3.0-or-later
// One turn of the pilot's wheel over a scroll area with the pointer held still, the body
// scrolling until a control that was not under the pointer as the turn began comes under it,
// and on to the body's end: what happened at each notch.
#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPoint>
#include <QScrollBar>
#include <algorithm>

#include "tools/testsupport/pilot_wheel.h"

namespace vp::testing {

struct RunningTurn {
    // The turn could be set up: the control lies where a scroll brings it under the pointer.
    bool began = false;
    // Notches turned while the control was under the pointer.
    int overControl = 0;
    // A notch before the body's end that did not scroll it.
    bool bodyStopped = false;
    // Where the pointer was held, in the body's viewport.
    QPoint at;
};

// The turn from the body's top down (or from its end up), the pointer where the control comes
// only as the body scrolls; a new turn, after a pause. Stopped as the control comes under the
// pointer when stopOverIt, before a notch is turned over it.
inline RunningTurn TurnTheBodyPast(QAbstractScrollArea& area, QWidget& control,
                                   bool stopOverIt = false) {
    RunningTurn turn;
    QScrollBar* bar = area.verticalScrollBar();
    QWidget* viewport = area.viewport();
    const int least = bar->minimum(), most = bar->maximum();
    // A notch scrolls the lines of the desktop's setting, at most a page.
    const int notch = std::max(
        1, std::min(bar->pageStep(), QApplication::wheelScrollLines() * bar->singleStep()));
    // The control's rows in the body, wherever it is scrolled to.
    const int top = control.mapTo(viewport, QPoint(0, 0)).y() + bar->value();
    const int bottom = top + control.height() - 1, middle = (top + bottom) / 2;
    const int x = control.mapTo(viewport, control.rect().center()).x();
    const int lowest = viewport->height() - 1;
    // The pointer where the control's middle comes after a notch or more (before the last), from
    // the top down or from the end up, and where the control was not as the turn began.
    bool down = true;
    int y = -1;
    for (bool fromTop : {true, false}) {
        const int begin = fromTop ? least : most;
        for (int k = 1; y < 0; ++k) {
            const int scrolled =
                fromTop ? std::min(least + k * notch, most) : std::max(most - k * notch, least);
            // At the end no notch is left to turn over it.
            if (scrolled == (fromTop ? most : least)) break;
            const int at = middle - scrolled;
            if (at >= 0 && at <= lowest && (at + begin < top || at + begin > bottom)) y = at;
        }
        if (y >= 0) {
            down = fromTop;
            break;
        }
    }
    if (y < 0) return turn;
    const QPoint at(x, y);
    const auto under = [&] {
        QWidget* w = viewport->childAt(at);
        return w == &control || control.isAncestorOf(w);
    };
    bar->setValue(down ? least : most);
    QApplication::processEvents();
    if (under()) return turn;
    turn.began = true;
    turn.at = at;
    PauseTheWheel();
    const int end = down ? most : least;
    for (int i = 0; i < 2000 && bar->value() != end; ++i) {
        if (under()) {
            ++turn.overControl;
            if (stopOverIt) break;
        }
        const int before = bar->value();
        TurnWheel(*viewport, at, down ? -1 : 1);
        QApplication::processEvents();
        if (bar->value() == before) {
            turn.bodyStopped = true;
            break;
        }
    }
    return turn;
}

}  // namespace vp::testing
