// SPDX-License-Identifier: GPL-3.0-or-later
// The settings every canvas keeps the same way: device size, user scale, persistent-image
// switch, colours, fill and draw styles, width, mode, current position and font. Concrete
// canvases add the figures and the text, and hear about changed settings through
// StateChanged and FontChanged.
#pragma once

#include <algorithm>

#include "platform/canvas.h"

namespace vp {

class CanvasState : public Canvas {
  public:
    // A drawing area of the given size in pixels, at twipsPerPixel, with a border in pixels.
    CanvasState(int pixelWidth, int pixelHeight, double twipsPerPixel, bool printer,
                int borderPixels)
        : pw_(std::max(1, pixelWidth)),
          ph_(std::max(1, pixelHeight)),
          tpp_(twipsPerPixel),
          printer_(printer),
          border_(borderPixels),
          sw_(pw_),
          sh_(ph_) {}

    double Width() const override { return (pw_ + border_) * tpp_; }
    double Height() const override { return (ph_ + border_) * tpp_; }
    double TwipsPerPixelX() const override { return tpp_; }
    double TwipsPerPixelY() const override { return tpp_; }
    int BorderPixelsX() const override { return border_; }
    int BorderPixelsY() const override { return border_; }
    bool IsPrinter() const override { return printer_; }

    void SetScale(double left, double top, double right, double bottom) override {
        left_ = left;
        top_ = top;
        sw_ = right - left;
        sh_ = bottom - top;
        // A scale without extent would divide by zero in every conversion.
        if (sw_ == 0) sw_ = 1e-9;
        if (sh_ == 0) sh_ = -1e-9;
    }
    double ScaleLeft() const override { return left_; }
    double ScaleTop() const override { return top_; }
    double ScaleWidth() const override { return sw_; }
    double ScaleHeight() const override { return sh_; }

    void SetAutoRedraw(bool on) override { autoRedraw_ = on; }
    bool AutoRedraw() const override { return autoRedraw_; }
    void SetBackColor(Colour c) override { back_ = c; }
    Colour BackColor() const override { return back_; }

    void SetForeColor(Colour c) override { Set(fore_, c); }
    Colour ForeColor() const override { return fore_; }
    void SetFillColor(Colour c) override { Set(fill_, c); }
    Colour FillColor() const override { return fill_; }
    void SetFillStyle(FillStyle s) override { Set(fillStyle_, s); }
    FillStyle GetFillStyle() const override { return fillStyle_; }
    void SetDrawStyle(DrawStyle s) override { Set(drawStyle_, s); }
    DrawStyle GetDrawStyle() const override { return drawStyle_; }
    void SetDrawWidth(int pixels) override { Set(drawWidth_, std::max(1, pixels)); }
    int DrawWidth() const override { return drawWidth_; }
    void SetDrawMode(DrawMode m) override { Set(mode_, m); }
    DrawMode GetDrawMode() const override { return mode_; }

    void SetCurrentX(double x) override { curX_ = x; }
    void SetCurrentY(double y) override { curY_ = y; }
    double CurrentX() const override { return curX_; }
    double CurrentY() const override { return curY_; }
    void SetFont(const FontSpec& font) override {
        font_ = font;
        FontChanged();
    }
    const FontSpec& Font() const override { return font_; }

  protected:
    virtual void StateChanged() {}
    virtual void FontChanged() {}
    // Size of the drawing area in pixels.
    int PixelWidth() const { return pw_; }
    int PixelHeight() const { return ph_; }
    void SetPixelSize(int w, int h) {
        pw_ = std::max(1, w);
        ph_ = std::max(1, h);
    }

  private:
    template <typename T>
    void Set(T& field, T value) {
        field = value;
        StateChanged();
    }

    int pw_, ph_;
    double tpp_;
    bool printer_;
    int border_;
    double left_ = 0, top_ = 0, sw_, sh_;
    bool autoRedraw_ = false;
    Colour back_ = MakeColour(255, 255, 255), fore_ = 0, fill_ = 0;
    FillStyle fillStyle_ = FillStyle::Transparent;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    int drawWidth_ = 1;
    DrawMode mode_ = DrawMode::CopyPen;
    double curX_ = 0, curY_ = 0;
    FontSpec font_;
};

}  // namespace vp
