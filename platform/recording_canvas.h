// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas that draws nothing and records every figure with the settings it was drawn with, so
// that painters can be checked for what they draw and in which order. Text is measured with a
// fixed character cell, which keeps label positions predictable.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas_state.h"

namespace vp {

enum class CanvasOp { Cls, Line, Box, Circle, Arc, Polygon, Polyline, Print };

struct RecordedFigure {
    CanvasOp op = CanvasOp::Line;
    // Line/Box: (x1, y1)-(x2, y2); Circle/Arc: centre (x1, y1), radius r, aspect, angles;
    // Print: (x1, y1) the top left corner.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double r = 0, aspect = 1, startDeg = 0, endDeg = 0;
    std::vector<DevicePoint> points;
    std::string text;
    Colour fore = 0, fill = 0;
    FillStyle fillStyle = FillStyle::Transparent;
    DrawStyle drawStyle = DrawStyle::Solid;
    int width = 1;
    DrawMode mode = DrawMode::CopyPen;
    FontSpec font;
    bool persistent = false;  // drawn while AutoRedraw was on
};

class RecordingCanvas : public CanvasState {
  public:
    // A surface of the given client size in pixels, at the given twips per pixel.
    RecordingCanvas(int pixelWidth, int pixelHeight, double twipsPerPixel = 15.0,
                    bool printer = false, int borderPixels = 0)
        : CanvasState(pixelWidth, pixelHeight, twipsPerPixel, printer, borderPixels) {}

    // Fixed text cell in pixels (per character width, per line height).
    void SetCharCell(double widthPixels, double heightPixels) {
        charW_ = widthPixels;
        charH_ = heightPixels;
        perPoint_ = false;
    }
    // Text cells that follow the font size: a line is the point size high (in this surface's
    // twips per pixel) and a character half of that wide, bold ones a tenth wider.
    void SetTextFollowsPointSize() { perPoint_ = true; }

    const std::vector<RecordedFigure>& Figures() const { return figures_; }
    void ClearFigures() { figures_.clear(); }
    // Figures of one kind, in drawing order.
    std::vector<RecordedFigure> FiguresOf(CanvasOp op) const;
    // Texts printed, in order.
    std::vector<std::string> Texts() const;

    void RestorePersistentImage() override { ++restores_; }
    int RestoreCount() const { return restores_; }
    void Cls() override;

    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double x1, double y1, double x2, double y2) override;
    void Circle(double x, double y, double radius, double aspect) override;
    void Arc(double x, double y, double radius, double startDegrees, double endDegrees,
             double aspect) override;
    void Polygon(const DevicePoint* points, int count) override;
    void Polyline(const DevicePoint* points, int count) override;
    // Corners rounded to the nearest pixel. Batches are recorded figure by figure, as the
    // single figures they stand for.
    DeviceRect BoxPixels(double x1, double y1, double x2, double y2) const override;

    void Print(std::string_view text) override;
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;

  private:
    RecordedFigure Stamp(CanvasOp op) const;

    double CellWidthPixels() const;
    double CellHeightPixels() const;

    double charW_ = 6, charH_ = 13;
    bool perPoint_ = false;
    int restores_ = 0;
    std::vector<RecordedFigure> figures_;
};

}  // namespace vp
