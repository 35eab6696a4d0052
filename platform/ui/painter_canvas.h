// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas on top of QPainter: PainterCanvas draws on any paint device (a printer page, a
// preview picture); ImageCanvas keeps the map pane's two images, the persistent one that a full
// drawing paints and the screen image that repaints restore from it and draw overlays on.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "platform/canvas_state.h"
#include "platform/ui/stored_text.h"

namespace vp {

class PainterCanvas : public CanvasState {
  public:
    // Device size in pixels of the drawing area, its twips per pixel, and its border.
    PainterCanvas(int pixelWidth, int pixelHeight, double twipsPerPixel, bool printer,
                  int borderPixels = 0);
    ~PainterCanvas() override;

    void RestorePersistentImage() override {}
    void Cls() override;

    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double x1, double y1, double x2, double y2) override;
    void Circle(double x, double y, double radius, double aspect) override;
    void Arc(double x, double y, double radius, double startDegrees, double endDegrees,
             double aspect) override;
    void Polygon(const DevicePoint* points, int count) override;
    void Polyline(const DevicePoint* points, int count) override;
    DeviceRect BoxPixels(double x1, double y1, double x2, double y2) const override;
    // In a plain pen on the screen, rectangles set their pixels directly on an image and
    // polylines go out as one path: see DrawsBatchesAtOnce.
    void Rectangles(const DeviceRect* rects, int count) override;
    void Polylines(const DevicePoint* points, const int* counts, int lines) override;

    void Print(std::string_view text) override;
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;

    // Ends painting so that the target can be read or shown.
    void Flush();

    // Texts measured as on a device of dpi dots per inch and drawn at the device's own
    // resolution: a preview picture then lays its texts out as the paper it stands for, whose
    // fonts are hinted to other whole pixels. 0 measures on the device itself.
    void MeasureTextAt(double dpi);

  protected:
    // The device drawing goes to now; null when there is none.
    virtual QPaintDevice* Target() = 0;
    // Called when the target changes (persistent image switched on or off).
    void TargetChanged();
    void ResizeDevice(int pixelWidth, int pixelHeight);
    QPainter& Painter();
    void StateChanged() override { stateDirty_ = true; }
    void FontChanged() override;

  private:
    void ApplyState();
    // Whether figures in the current pen may go out together: one pixel, solid, copied (an
    // opaque pixel set twice stays the same), on the screen (the printer keeps its figures).
    bool DrawsBatchesAtOnce() const;
    QPoint ToPixel(double x, double y) const;
    // Pixel radii of a circle of radius (horizontal units) and aspect.
    QPointF Radii(double radius, double aspect) const;
    double PixelsPerUnitX() const { return PixelWidth() / ScaleWidth(); }
    double PixelsPerUnitY() const { return PixelHeight() / ScaleHeight(); }

    // The font metrics of the texts' measure: the measuring device's, else the target's.
    QFontMetricsF Metrics() const;
    // Device pixels per measured pixel.
    double MeasureScaleX() const;
    double MeasureScaleY() const;

    QFont qfont_;
    std::unique_ptr<QImage> measure_;  // a device of the measuring resolution, when set
    QPainter painter_;
    QPaintDevice* active_ = nullptr;
    bool stateDirty_ = true;
    bool fontDirty_ = true;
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
    // Painting ends before the images go: they are destroyed before the base class.
    ~ImageCanvas() override { Flush(); }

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
