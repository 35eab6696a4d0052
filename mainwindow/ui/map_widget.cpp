// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/map_widget.h"

#include <QPainter>
#include <QResizeEvent>

namespace vp {

// Keeps a canvas the size of the pane and copies its screen image to the widget on each paint
// event, so drawing happens in the handlers, not in painting. The canvas starts at one pixel until
// a resize or FitCanvasToPane sizes it.
MapWidget::MapWidget(QWidget* parent) : QWidget(parent), canvas_(1, 1) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(50, 50);
}

void MapWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resized before the handler runs, so the owner draws at the new size.
    canvas_.Resize(width(), height());
    if (handlers_.Resize) handlers_.Resize();
}

void MapWidget::FitCanvasToPane() {
    canvas_.Resize(width(), height());
}

void MapWidget::Refresh() {
    if (handlers_.Repaint)
        handlers_.Repaint();
    else
        canvas_.RestorePersistentImage();
    update();
}

void MapWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_.ScreenImage());
}

}  // namespace vp
