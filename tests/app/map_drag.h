// SPDX-License-Identifier: GPL-3.0-or-later
// A left-button drag over the main window's map pane as the window system delivers it: press,
// moves in steps with the button held, release.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace vp::testing {

inline void SendMapMouse(QWidget* pane, QEvent::Type type, QPointF at, Qt::MouseButton button,
                         Qt::MouseButtons held) {
    QMouseEvent e(type, at, pane->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(pane, &e);
}

inline void DragOverMap(QWidget* pane, QPointF from, QPointF to) {
    SendMapMouse(pane, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        SendMapMouse(pane, QEvent::MouseMove, from + (to - from) * (double(i) / steps),
                     Qt::NoButton, Qt::LeftButton);
    SendMapMouse(pane, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

}  // namespace vp::testing
