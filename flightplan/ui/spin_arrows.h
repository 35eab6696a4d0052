// SPDX-License-Identifier: GPL-3.0-or-later
// The up and down arrows of a spin button on the flight-plan window's pages.
#pragma once

#include <QBoxLayout>
#include <QToolButton>
#include <QWidget>

namespace vp {

// Builds a bare pair of auto-repeating arrow buttons, stacked or side by side, handed back with
// the widget that holds them.
struct SpinArrows {
    QWidget* Box = nullptr;
    QToolButton* Up = nullptr;
    QToolButton* Down = nullptr;
};

// Box starts without a parent, so the caller must give it one or delete it; the layout makes both
// buttons its children.
inline SpinArrows MakeSpinArrows(Qt::Orientation orientation = Qt::Vertical) {
    SpinArrows s;
    s.Box = new QWidget;
    // Up is added first, so right-to-left order puts its right arrow at the right end.
    auto* layout = new QBoxLayout(
        orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::RightToLeft, s.Box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    s.Up = new QToolButton;
    s.Up->setArrowType(orientation == Qt::Vertical ? Qt::UpArrow : Qt::RightArrow);
    s.Down = new QToolButton;
    s.Down->setArrowType(orientation == Qt::Vertical ? Qt::DownArrow : Qt::LeftArrow);
    for (QToolButton* b : {s.Up, s.Down}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    return s;
}

}  // namespace vp
