// SPDX-License-Identifier: GPL-3.0-or-later
// The gauge control: draws a GaugeModel as an instrument and lets the user drag its pointers.
// A horizontal gauge is a bar with the value caption on a line above it, pointer marks (small
// triangles) just above the bar, and the end captions and scale numbers on a line below it; the
// unit on whichever line the gauge has room on (see CaptionRole). A vertical gauge is a tall panel:
// bands and tics across their extents, pointers across theirs with their numeric labels at the
// outer edge, the gauge's own ruler in its middle strip. Vertical gauges grow upward, horizontal
// ones to the right. Events: MouseDown on every press, Slide while a pointer is dragged (with the
// pointer), Change when the drag ends. Where pointers meet under the mouse, the first move
// decides which one the drag takes; they show one label.
#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>
#include <functional>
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
    // Horizontal: the scale, a caption line above and below, and as wide as the captions need
    // to stand apart. Vertical: a modest panel, wider when it has pointer labels and a ruler.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // The scale value at a pixel position along the gauge, and back.
    double ValueAt(QPoint p) const;
    QPoint PointOf(double value) const;
    // The pointer nearest to p within a few pixels (and within its extent across), -1 when none.
    int PointerAt(QPoint p) const;
    // Every pointer that near: more than one where pointers meet.
    std::vector<int> PointersAt(QPoint p) const;
    // Which of the pointers met under the mouse a drag toward higher (+1) or lower (-1) values
    // takes, -1 while none can move that way. Without one: the first whose movement range
    // lets it go that way.
    using PointerChooser = std::function<int(const std::vector<int>& pointers, int direction)>;
    void SetPointerChooser(PointerChooser chooser) { chooser_ = std::move(chooser); }

    enum class TextKind { Caption, ScaleNumber, PointerLabel };
    struct PlacedCaption {
        QString Text;
        QPoint BaseLine;  // the left end of the text's base line
        QRect Box;        // the room the text takes
        TextKind Kind = TextKind::Caption;
        int Id = -1;  // the caption's or the pointer's number; -1 for a scale number
    };
    // Where every text is written on a gauge of this size: the captions by their roles, the
    // scale's own numbers and the pointer labels. None lies over another or over a tic, all lie
    // inside the gauge; a scale number without room is left out.
    std::vector<PlacedCaption> PlaceCaptions(QSize size) const;
    std::vector<PlacedCaption> PlaceCaptions() const { return PlaceCaptions(size()); }
    // Every tic line drawn on a gauge of this size (the tic ranges and the scale's own tics),
    // only inside the scale range.
    std::vector<QLine> TicLines(QSize size) const;
    std::vector<QLine> TicLines() const { return TicLines(size()); }
    // Where a pointer is drawn and grabbed: its value brought onto the scale.
    double PeggedValue(const GaugePointer& p) const;

    struct TicLine {
        QLine Line;
        QColor Colour;
        bool Own = false;  // the gauge's own scale tic, not one of a tic range
    };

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
    struct Frame;
    struct Placement;
    Frame FrameFor(QSize size) const;
    Placement Place(QSize size) const;
    double Fraction(double value) const;
    double Along(const Frame& f, double value) const;
    bool OnScale(double value, bool labelled = false) const;
    std::vector<double> ScaleNumberValues() const;
    std::vector<TicLine> AllTics(QSize size) const;
    std::vector<TicLine> ColouredTics(QSize size) const;
    int LabelRoom() const;
    bool HasLineAbove() const;
    void DragTo(QPoint p);
    bool ChoosePointer(QPoint p);

    Qt::Orientation orientation_;
    GaugeModel own_;
    GaugeModel* model_ = &own_;
    int dragging_ = -1;
    int dragOffset_ = 0;    // pointer position minus press position, along the gauge
    std::vector<int> met_;  // pointers met at the press, until the first move picks one
    QPoint pressedAt_;
    PointerChooser chooser_;
};

}  // namespace vp
