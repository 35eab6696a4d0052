// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recording_canvas.h"

namespace vp {

RecordingCanvas::RecordingCanvas(int pixelWidth, int pixelHeight, double twipsPerPixel,
                                 bool printer)
    : pw_(pixelWidth), ph_(pixelHeight), tpp_(twipsPerPixel), printer_(printer) {
    width_ = pw_;
    height_ = ph_;
}

void RecordingCanvas::SetScale(double left, double top, double right, double bottom) {
    left_ = left;
    top_ = top;
    width_ = right - left;
    height_ = bottom - top;
}

RecordedFigure RecordingCanvas::Stamp(CanvasOp op) const {
    RecordedFigure f;
    f.op = op;
    f.fore = fore_;
    f.fill = fill_;
    f.fillStyle = fillStyle_;
    f.drawStyle = drawStyle_;
    f.width = drawWidth_;
    f.mode = mode_;
    f.font = font_;
    f.persistent = autoRedraw_;
    return f;
}

void RecordingCanvas::Cls() {
    figures_.push_back(Stamp(CanvasOp::Cls));
    curX_ = left_;
    curY_ = top_;
}

void RecordingCanvas::Line(double x1, double y1, double x2, double y2) {
    RecordedFigure f = Stamp(CanvasOp::Line);
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    figures_.push_back(std::move(f));
    curX_ = x2;
    curY_ = y2;
}

void RecordingCanvas::Box(double x1, double y1, double x2, double y2) {
    RecordedFigure f = Stamp(CanvasOp::Box);
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    figures_.push_back(std::move(f));
}

void RecordingCanvas::Circle(double x, double y, double radius, double aspect) {
    RecordedFigure f = Stamp(CanvasOp::Circle);
    f.x1 = x;
    f.y1 = y;
    f.r = radius;
    f.aspect = aspect;
    figures_.push_back(std::move(f));
}

void RecordingCanvas::Arc(double x, double y, double radius, double startDegrees, double endDegrees,
                          double aspect) {
    RecordedFigure f = Stamp(CanvasOp::Arc);
    f.x1 = x;
    f.y1 = y;
    f.r = radius;
    f.aspect = aspect;
    f.startDeg = startDegrees;
    f.endDeg = endDegrees;
    figures_.push_back(std::move(f));
}

void RecordingCanvas::Polygon(const DevicePoint* points, int count) {
    RecordedFigure f = Stamp(CanvasOp::Polygon);
    if (count > 0) f.points.assign(points, points + count);
    figures_.push_back(std::move(f));
}

void RecordingCanvas::Polyline(const DevicePoint* points, int count) {
    RecordedFigure f = Stamp(CanvasOp::Polyline);
    if (count > 0) f.points.assign(points, points + count);
    figures_.push_back(std::move(f));
}

void RecordingCanvas::Print(std::string_view text) {
    RecordedFigure f = Stamp(CanvasOp::Print);
    f.x1 = curX_;
    f.y1 = curY_;
    f.text = std::string(text);
    figures_.push_back(std::move(f));
    curY_ += TextHeight(text);
}

double RecordingCanvas::TextWidth(std::string_view text) const {
    return static_cast<double>(text.size()) * charW_ * width_ / pw_;
}

double RecordingCanvas::TextHeight(std::string_view) const {
    return charH_ * height_ / ph_;
}

std::vector<RecordedFigure> RecordingCanvas::FiguresOf(CanvasOp op) const {
    std::vector<RecordedFigure> out;
    for (const auto& f : figures_)
        if (f.op == op) out.push_back(f);
    return out;
}

std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> out;
    for (const auto& f : figures_)
        if (f.op == CanvasOp::Print) out.push_back(f.text);
    return out;
}

}  // namespace vp
