// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/stays_on_top.h"

#include <QRect>
#include <QWidget>

namespace vp {

void SetStaysOnTop(QWidget* window, bool on) {
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    const bool shown = window->isVisible();
    // Placed by the program, or shown: its body goes back where it stood.
    const bool placed = shown || window->testAttribute(Qt::WA_Moved);
    const QRect body = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (placed) window->setGeometry(body);
    if (shown) window->show();
}

}  // namespace vp
