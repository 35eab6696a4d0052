// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas that draws nothing and records every figure with the settings it was drawn with, so
// that painters can be checked for what they draw and in which order. Text is measured with a
// fixed character cell, which keeps label positions predictable.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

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

class RecordingCanvas : public Canvas {
  public:
    // A surface of the given client size in pixels, at the given twips per pixel.
    RecordingCanvas(int pixelWidth, int pixelHeight, double twipsPerPixel = 15.0,
                    bool printer = false);

    // Fixed text cell in pixels (per character width, per line height).
    void SetCharCell(double widthPixels, double heightPixels) {
        charW_ = widthPixels;
        charH_ = heightPixels;
    }
    void SetBorderPixels(int b) { border_ = b; }

    const std::vector<RecordedFigure>& Figures() const { return figures_; }
    void ClearFigures() { figures_.clear(); }
    // Figures of one kind, in drawing order.
    std::vector<RecordedFigure> FiguresOf(CanvasOp op) const;
    // Texts printed, in order.
    std::vector<std::string> Texts() const;

    double Width() const override { return (pw_ + border_) * tpp_; }
    double Height() const override { return (ph_ + border_) * tpp_; }
    double TwipsPerPixelX() const override { return tpp_; }
    double TwipsPerPixelY() const override { return tpp_; }
    int BorderPixelsX() const override { return border_; }
    int BorderPixelsY() const override { return border_; }
    bool IsPrinter() const override { return printer_; }

    void SetScale(double left, double top, double right, double bottom) override;
    double ScaleLeft() const override { return left_; }
    double ScaleTop() const override { return top_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }

    void SetAutoRedraw(bool on) override { autoRedraw_ = on; }
    bool AutoRedraw() const override { return autoRedraw_; }
    void RestorePersistentImage() override { ++restores_; }
    int RestoreCount() const { return restores_; }
    void Cls() override;
    void SetBackColor(Colour c) override { back_ = c; }
    Colour BackColor() const override { return back_; }

    void SetForeColor(Colour c) override { fore_ = c; }
    Colour ForeColor() const override { return fore_; }
    void SetFillColor(Colour c) override { fill_ = c; }
    Colour FillColor() const override { return fill_; }
    void SetFillStyle(FillStyle s) override { fillStyle_ = s; }
    FillStyle GetFillStyle() const override { return fillStyle_; }
    void SetDrawStyle(DrawStyle s) override { drawStyle_ = s; }
    DrawStyle GetDrawStyle() const override { return drawStyle_; }
    void SetDrawWidth(int pixels) override { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int DrawWidth() const override { return drawWidth_; }
    void SetDrawMode(DrawMode m) override { mode_ = m; }
    DrawMode GetDrawMode() const override { return mode_; }

    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double x1, double y1, double x2, double y2) override;
    void Circle(double x, double y, double radius, double aspect) override;
    void Arc(double x, double y, double radius, double startDegrees, double endDegrees,
             double aspect) override;
    void Polygon(const DevicePoint* points, int count) override;
    void Polyline(const DevicePoint* points, int count) override;

    void SetCurrentX(double x) override { curX_ = x; }
    void SetCurrentY(double y) override { curY_ = y; }
    double CurrentX() const override { return curX_; }
    double CurrentY() const override { return curY_; }
    void Print(std::string_view text) override;
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;
    void SetFont(const FontSpec& font) override { font_ = font; }
    const FontSpec& Font() const override { return font_; }

  private:
    RecordedFigure Stamp(CanvasOp op) const;

    int pw_, ph_;
    double tpp_;
    bool printer_;
    int border_ = 0;
    double charW_ = 6, charH_ = 13;
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    bool autoRedraw_ = false;
    int restores_ = 0;
    Colour back_ = MakeColour(255, 255, 255), fore_ = 0, fill_ = 0;
    FillStyle fillStyle_ = FillStyle::Transparent;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    int drawWidth_ = 1;
    DrawMode mode_ = DrawMode::CopyPen;
    double curX_ = 0, curY_ = 0;
    FontSpec font_;
    std::vector<RecordedFigure> figures_;
};

}  // namespace vp
