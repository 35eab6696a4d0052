// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recording_canvas.h"

#include <cmath>

namespace vp {

// Turns each drawing call into a RecordedFigure appended to one list, in call order, and paints
// nothing. Stamp copies the canvas settings at the moment of the call, so a later change of
// colour, font or AutoRedraw leaves earlier figures as they were; the drawing method then adds its
// own coordinates, points or text. Cls, Line and Print also move the current position, from which
// the next Print takes its place.
RecordedFigure RecordingCanvas::Stamp(CanvasOp op) const {
    RecordedFigure f;
    f.op = op;
    f.fore = ForeColor();
    f.fill = FillColor();
    f.fillStyle = GetFillStyle();
    f.drawStyle = GetDrawStyle();
    f.width = DrawWidth();
    f.mode = GetDrawMode();
    f.font = Font();
    f.persistent = AutoRedraw();
    return f;
}

void RecordingCanvas::Cls() {
    // Clearing is recorded as an entry of its own and earlier figures stay in the list; only
    // ClearFigures empties it.
    figures_.push_back(Stamp(CanvasOp::Cls));
    SetCurrentX(ScaleLeft());
    SetCurrentY(ScaleTop());
}

void RecordingCanvas::Line(double x1, double y1, double x2, double y2) {
    RecordedFigure f = Stamp(CanvasOp::Line);
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    figures_.push_back(std::move(f));
    SetCurrentX(x2);
    SetCurrentY(y2);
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
    // With a count of zero or less the pointer is not read, and a figure without points is still
    // recorded.
    if (count > 0) f.points.assign(points, points + count);
    figures_.push_back(std::move(f));
}

void RecordingCanvas::Polyline(const DevicePoint* points, int count) {
    RecordedFigure f = Stamp(CanvasOp::Polyline);
    if (count > 0) f.points.assign(points, points + count);
    figures_.push_back(std::move(f));
}

DeviceRect RecordingCanvas::BoxPixels(double x1, double y1, double x2, double y2) const {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    auto px = [](double v) { return static_cast<int32_t>(std::lround(v)); };
    return DeviceRect{px(PixelX(x1)), px(PixelY(y1)), px(PixelX(x2)), px(PixelY(y2))};
}

void RecordingCanvas::Print(std::string_view text) {
    RecordedFigure f = Stamp(CanvasOp::Print);
    f.x1 = CurrentX();
    f.y1 = CurrentY();
    f.text = std::string(text);
    figures_.push_back(std::move(f));
    // X stays where it was, so the next Print starts directly below this one.
    SetCurrentY(CurrentY() + TextHeight(text));
}

double RecordingCanvas::CellHeightPixels() const {
    if (!perPoint_) return charH_;
    // A 12 point font at 15 twips per pixel gives 12 * 20 / 15 = 16 pixels.
    return Font().sizePoints * kTwipsPerPoint / TwipsPerPixelY();
}

double RecordingCanvas::CellWidthPixels() const {
    if (!perPoint_) return charW_;
    return CellHeightPixels() * (Font().bold ? 0.55 : 0.5);
}

double RecordingCanvas::TextWidth(std::string_view text) const {
    // Counts bytes, so a two-byte UTF-8 letter takes two cells. Pixels are then scaled to canvas
    // units: 4 bytes of 6 pixels on a surface 600 pixels and 300 units wide measure 24 * 300 / 600
    // = 12.
    return static_cast<double>(text.size()) * CellWidthPixels() * ScaleWidth() / PixelWidth();
}

double RecordingCanvas::TextHeight(std::string_view) const {
    return CellHeightPixels() * ScaleHeight() / PixelHeight();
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
