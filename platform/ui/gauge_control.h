// SPDX-License-Identifier: GPL-3.0-or-later
// The gauge control: draws a GaugeModel (scale, bands with their horizontal extents, tic
// ranges, captions, pointers with labels) and lets the user drag its pointers. Vertical gauges
// grow upward, horizontal ones to the right. Events: MouseDown on every press, Slide while a
// pointer is dragged (with the pointer), Change when the drag ends.
#pragma once

#include <QWidget>
#include <vector>

#include "platform/gauge_model.h"

namespace vp {

class GaugeControl : public QWidget {
    Q_OBJECT
  public:
    explicit GaugeControl(Qt::Orientation orientation, QWidget* parent = nullptr);

    GaugeModel& Model() { return *model_; }
    const GaugeModel& Model() const { return *model_; }
    // Shows a model its owner keeps (the rules' own); null goes back to the gauge's own.
    void SetModel(GaugeModel* model) {
        model_ = model ? model : &own_;
        Refresh();
    }
    // Repaints after the model was changed by its rules; new captions may need more room.
    void Refresh() {
        updateGeometry();
        update();
    }
    // Room for the scale and for every caption on a line of its own.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

    // The scale value at a pixel position along the gauge, and back.
    double ValueAt(QPoint p) const;
    QPoint PointOf(double value) const;
    // The pointer nearest to p within a few pixels, -1 when none.
    int PointerAt(QPoint p) const;

    struct PlacedCaption {
        QString Text;
        QPoint BaseLine;  // the left end of the text's base line
        QRect Box;        // the room the text takes
    };
    // Where the captions are drawn on a gauge of this width: side by side from the upper left
    // corner, on a further line where the next would not fit.
    std::vector<PlacedCaption> PlaceCaptions(int width) const;

  signals:
    void MouseDown(int button, double x, double y);
    void Slide(int pointer, double value);
    void Change(int pointer, double value);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    double Fraction(double value) const;
    void DragTo(QPoint p);

    Qt::Orientation orientation_;
    GaugeModel own_;
    GaugeModel* model_ = &own_;
    int dragging_ = -1;
};

}  // namespace vp
