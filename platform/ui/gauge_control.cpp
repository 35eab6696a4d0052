// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/gauge_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/stored_text.h"

namespace vp {

namespace {

constexpr int kGrabPixels = 5;
constexpr int kCaptionMargin = 2;

QColor ToQColor(Colour c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

}  // namespace

GaugeControl::GaugeControl(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {}

std::vector<GaugeControl::PlacedCaption> GaugeControl::PlaceCaptions(int width) const {
    const QFontMetrics fm = fontMetrics();
    const int gap = fm.horizontalAdvance("  ");
    std::vector<PlacedCaption> placed;
    int x = kCaptionMargin, line = 1;
    for (const auto& [id, caption] : model_->Captions) {
        if (caption.empty()) continue;
        const QString text = FromCp1252(caption);
        const int w = fm.horizontalAdvance(text);
        if (x > kCaptionMargin && x + w > width - kCaptionMargin) {
            x = kCaptionMargin;
            ++line;
        }
        const QPoint base(x, line * fm.height());
        placed.push_back({text, base, QRect(x, base.y() - fm.ascent(), w, fm.height())});
        x += w + gap;
    }
    return placed;
}

QSize GaugeControl::minimumSizeHint() const {
    const QSize scale = orientation_ == Qt::Vertical ? QSize(60, 200) : QSize(150, 40);
    const QFontMetrics fm = fontMetrics();
    int widest = 0;
    for (const auto& [id, caption] : model_->Captions)
        widest = std::max(widest, fm.horizontalAdvance(FromCp1252(caption)));
    // At its narrowest the captions take the most lines; wider, they take no more.
    const int width = std::max(scale.width(), widest + 2 * kCaptionMargin);
    const std::vector<PlacedCaption> placed = PlaceCaptions(width);
    const int bottom = placed.empty() ? 0 : placed.back().BaseLine.y() + fm.descent() + 1;
    return QSize(width, std::max(scale.height(), bottom));
}

double GaugeControl::Fraction(double value) const {
    const double span = model_->ScaleMax - model_->ScaleMin;
    return span == 0 ? 0 : (value - model_->ScaleMin) / span;
}

double GaugeControl::ValueAt(QPoint p) const {
    const double f = orientation_ == Qt::Vertical
                         ? 1.0 - static_cast<double>(p.y()) / std::max(1, height() - 1)
                         : static_cast<double>(p.x()) / std::max(1, width() - 1);
    return model_->ScaleMin + std::clamp(f, 0.0, 1.0) * (model_->ScaleMax - model_->ScaleMin);
}

QPoint GaugeControl::PointOf(double value) const {
    const double f = Fraction(value);
    if (orientation_ == Qt::Vertical)
        return {width() / 2, static_cast<int>(std::lround((1.0 - f) * (height() - 1)))};
    return {static_cast<int>(std::lround(f * (width() - 1))), height() / 2};
}

int GaugeControl::PointerAt(QPoint p) const {
    int best = -1;
    int bestDistance = kGrabPixels + 1;
    for (const auto& [id, pointer] : model_->Pointers) {
        if (!pointer.Visible) continue;
        const QPoint at = PointOf(pointer.Value);
        const int d =
            orientation_ == Qt::Vertical ? std::abs(at.y() - p.y()) : std::abs(at.x() - p.x());
        if (d < bestDistance) {
            best = id;
            bestDistance = d;
        }
    }
    return best;
}

void GaugeControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const bool vertical = orientation_ == Qt::Vertical;
    const auto across = [&](double x1, double x2, double v1, double v2) {
        const QPoint a = PointOf(v1), b = PointOf(v2);
        if (vertical) {
            const int l = static_cast<int>(x1 * width()), r = static_cast<int>(x2 * width());
            return QRect(QPoint(std::min(l, r), std::min(a.y(), b.y())),
                         QPoint(std::max(l, r), std::max(a.y(), b.y())));
        }
        const int t = static_cast<int>(x1 * height()), u = static_cast<int>(x2 * height());
        return QRect(QPoint(std::min(a.x(), b.x()), std::min(t, u)),
                     QPoint(std::max(a.x(), b.x()), std::max(t, u)));
    };
    for (const auto& [id, band] : model_->Bands)
        p.fillRect(across(band.X1, band.X2, band.Start, band.Stop),
                   model_->Enabled ? ToQColor(band.Color) : QColor(192, 192, 192));
    for (const auto& [id, tics] : model_->Tics) {
        if (tics.Delta <= 0 || tics.Stop < tics.Start) continue;
        p.setPen(ToQColor(tics.Color));
        for (double v = tics.Start; v <= tics.Stop + 1e-9; v += tics.Delta) {
            const QRect r = across(tics.X1, tics.X2, v, v);
            vertical ? p.drawLine(r.left(), r.top(), r.right(), r.top())
                     : p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        }
    }
    p.setPen(palette().windowText().color());
    for (const auto& [id, pointer] : model_->Pointers) {
        if (!pointer.Visible) continue;
        const QPoint at = PointOf(pointer.Value);
        vertical ? p.drawLine(0, at.y(), width() - 1, at.y())
                 : p.drawLine(at.x(), 0, at.x(), height() - 1);
        if (pointer.Digital) {
            const int y = static_cast<int>((1.0 - pointer.DigitalY) * height());
            p.drawText(vertical ? QPoint(2, y) : QPoint(at.x() + 2, y),
                       QString::number(std::lround(pointer.Value)));
        }
    }
    for (const PlacedCaption& caption : PlaceCaptions(width()))
        p.drawText(caption.BaseLine, caption.Text);
}

void GaugeControl::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    emit MouseDown(static_cast<int>(e->button()), pos.x(), pos.y());
    dragging_ = (model_->Enabled && e->button() == Qt::LeftButton) ? PointerAt(pos) : -1;
}

void GaugeControl::DragTo(QPoint p) {
    const double v = model_->LimitToPointer(dragging_, ValueAt(p));
    model_->Pointers[dragging_].Value = v;
    update();
}

void GaugeControl::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_ < 0) return;
    DragTo(e->position().toPoint());
    emit Slide(dragging_, model_->Pointers[dragging_].Value);
}

void GaugeControl::mouseReleaseEvent(QMouseEvent* e) {
    if (dragging_ < 0) return;
    DragTo(e->position().toPoint());
    const int pointer = dragging_;
    dragging_ = -1;
    emit Change(pointer, model_->Pointers[pointer].Value);
}

}  // namespace vp
