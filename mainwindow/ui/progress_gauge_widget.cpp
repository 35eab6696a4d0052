// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/progress_gauge_widget.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/twips.h"

namespace vp {

// Paints the gauge from a model that the caller owns and that must outlive the widget. Resizing
// writes the new width back to the model in twips; painting reads the band and captions from it,
// so a change to the model shows at the next paint.
ProgressGaugeWidget::ProgressGaugeWidget(ProgressGaugeModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName("LG_Prog");
}

void ProgressGaugeWidget::Redraw() {
    // Unlike update, repaint draws at once, so progress shows even while a long task keeps the
    // event loop waiting.
    repaint();
}

void ProgressGaugeWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    model_.WidthTwips = PixelsToTwips(width(), screen());
}

void ProgressGaugeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r);
    // The band grows from the left; its outer extent is a fraction of the height.
    if (model_.BandStop >= 0) {
        // A stop of 50 in a frame 200 wide gives a band of 199 * 0.5, cut to 99 pixels; stops
        // above 100 fill the frame, negative ones draw no band.
        const double fraction = std::clamp(model_.BandStop / 100.0, 0.0, 1.0);
        const int h = static_cast<int>(r.height() * model_.BandOuter);
        const QRect band(r.left() + 1, r.bottom() - h, static_cast<int>((r.width() - 1) * fraction),
                         h);
        p.fillRect(band, QColor(0, 0, 160));
    }
    p.setPen(palette().color(QPalette::WindowText));
    for (const GaugeCaption& c : model_.Captions) {
        if (c.Text.empty()) continue;
        const QString t = QString::fromStdString(c.Text);
        const int tw = p.fontMetrics().horizontalAdvance(t);
        const int x = static_cast<int>(r.width() * c.X) - tw / 2;
        p.drawText(QRect(x, 0, tw + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, t);
    }
}

}  // namespace vp
