// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas on top of QPainter: PainterCanvas draws on any paint device (a printer page, a
// preview picture); ImageCanvas keeps the map pane's two images, the persistent one that a full
// drawing paints and the screen image that repaints restore from it and draw overlays on.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/canvas.h"

namespace vp {

// Windows-1252 bytes to a QString and back (texts stay 8-bit inside the program).
QString FromCp1252(std::string_view bytes);

class PainterCanvas : public Canvas {
  public:
    // Device size in pixels of the drawing area, its twips per pixel, and its border.
    PainterCanvas(int pixelWidth, int pixelHeight, double twipsPerPixel, bool printer,
                  int borderPixels = 0);
    ~PainterCanvas() override;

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
    double ScaleWidth() const override { return sw_; }
    double ScaleHeight() const override { return sh_; }

    void SetAutoRedraw(bool on) override;
    bool AutoRedraw() const override { return autoRedraw_; }
    void RestorePersistentImage() override {}
    void Cls() override;
    void SetBackColor(Colour c) override { back_ = c; }
    Colour BackColor() const override { return back_; }

    void SetForeColor(Colour c) override;
    Colour ForeColor() const override { return fore_; }
    void SetFillColor(Colour c) override;
    Colour FillColor() const override { return fill_; }
    void SetFillStyle(FillStyle s) override;
    FillStyle GetFillStyle() const override { return fillStyle_; }
    void SetDrawStyle(DrawStyle s) override;
    DrawStyle GetDrawStyle() const override { return drawStyle_; }
    void SetDrawWidth(int pixels) override;
    int DrawWidth() const override { return drawWidth_; }
    void SetDrawMode(DrawMode m) override;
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
    void SetFont(const FontSpec& font) override;
    const FontSpec& Font() const override { return font_; }

    // Ends painting so that the target can be read or shown.
    void Flush();

  protected:
    // The device drawing goes to now; null when there is none.
    virtual QPaintDevice* Target() = 0;
    // Called when the target changes (persistent image switched on or off).
    void TargetChanged();
    void ResizeDevice(int pixelWidth, int pixelHeight);
    QPainter& Painter();

  private:
    void ApplyState();
    QPoint ToPixel(double x, double y) const;
    double PixelsPerUnitX() const { return pw_ / sw_; }
    double PixelsPerUnitY() const { return ph_ / sh_; }

    int pw_, ph_;
    double tpp_;
    bool printer_;
    int border_;
    double left_ = 0, top_ = 0, sw_ = 1, sh_ = 1;
    bool autoRedraw_ = false;
    Colour back_ = MakeColour(255, 255, 255), fore_ = 0, fill_ = 0;
    FillStyle fillStyle_ = FillStyle::Transparent;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    int drawWidth_ = 1;
    DrawMode mode_ = DrawMode::CopyPen;
    double curX_ = 0, curY_ = 0;
    FontSpec font_;
    QFont qfont_;
    QPainter painter_;
    QPaintDevice* active_ = nullptr;
    bool stateDirty_ = true;
};

// A canvas on an outside paint device (a printer page, a preview picture); the device must
// outlive the canvas. The persistent image does not apply: everything goes to the device.
class DeviceCanvas : public PainterCanvas {
  public:
    // twipsPerPixel from the device's resolution; borderPixels its unprintable margin.
    DeviceCanvas(QPaintDevice* device, bool printer, int borderPixels = 0);

  protected:
    QPaintDevice* Target() override { return device_; }

  private:
    QPaintDevice* device_;
};

// The map pane's canvas: persistent image plus screen image of the same size.
class ImageCanvas : public PainterCanvas {
  public:
    ImageCanvas(int pixelWidth, int pixelHeight, double twipsPerPixel = 15.0);

    void Resize(int pixelWidth, int pixelHeight);
    void SetAutoRedraw(bool on) override;
    void RestorePersistentImage() override;

    // The images, with painting ended first.
    const QImage& ScreenImage();
    const QImage& PersistentImage();

  protected:
    QPaintDevice* Target() override;

  private:
    void MakeImages(int w, int h);
    QImage persistent_, screen_;
};

}  // namespace vp
