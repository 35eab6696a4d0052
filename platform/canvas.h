// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface every map, chart and printed page is drawn on: a picture-box-like canvas
// with a user coordinate scale (degrees on the map, north up), a persistent image, pen and fill
// settings, raster modes for reversible figures, device-pixel polygons and text output at a
// current position. Plain C++ so that the engine draws without knowing the window system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vp {

// Colours are stored as the settings file keeps them: red + 256 green + 65536 blue (the same
// number as vp::Rgb of the settings).
using Colour = int32_t;
constexpr Colour MakeColour(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colour c) {
    return c & 0xFF;
}
constexpr int GreenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(Colour c) {
    return (c >> 16) & 0xFF;
}

// Values kept as the picture box numbers them, since settings and callers pass them as numbers.
enum class FillStyle : int {
    Solid = 0,
    Transparent = 1,
    UpwardDiagonal = 4,
    CrossHatch = 6,
};

enum class DrawStyle : int {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
};

enum class DrawMode : int {
    XorPen = 7,
    NotXorPen = 10,  // drawing the same figure twice restores the surface
    CopyPen = 13,
};

// One device pixel, counted from the top left corner of the client area.
struct DevicePoint {
    int32_t x = 0, y = 0;
};

// An axis-parallel rectangle of device pixels between the corner pixels (x1, y1) and (x2, y2),
// both included. Its outline runs from the first corner along y1 to x2, then to the second.
struct DeviceRect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct FontSpec {
    std::string name = "Arial";
    double sizePoints = 8.25;
    bool bold = false;
    bool transparent = true;  // text drawn without a background box
    // Rotated text: angle of the base line in degrees, anticlockwise from east.
    double escapementDegrees = 0;
    // Average character width in points; 0 keeps the font's own proportions.
    double widthPoints = 0;
};

inline constexpr double kTwipsPerPoint = 20.0;
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerMm = 56.7;
inline constexpr double kTwipsPerCm = 567.0;

class Canvas {
  public:
    virtual ~Canvas() = default;

    // --- Size and device ---
    // Outer size of the surface in twips (for a pane: its client size plus any border).
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
    // Border in pixels between the outer size and the drawing area (0 for a borderless pane,
    // the unprintable margin on a printer page).
    virtual int BorderPixelsX() const = 0;
    virtual int BorderPixelsY() const = 0;
    virtual bool IsPrinter() const = 0;

    // --- User scale: (left, top) is the upper left corner, width and height may be negative ---
    virtual void SetScale(double left, double top, double right, double bottom) = 0;
    virtual double ScaleLeft() const = 0;
    virtual double ScaleTop() const = 0;
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    // --- Persistent image ---
    // While on, drawing goes into the persistent image; switching it off shows that image and
    // sends later drawing to the screen image only, where a repaint wipes it.
    virtual void SetAutoRedraw(bool on) = 0;
    virtual bool AutoRedraw() const = 0;
    // Screen image back to the persistent image (the start of every repaint).
    virtual void RestorePersistentImage() = 0;
    // Clears to the back colour and sets CurrentX/CurrentY to the upper left corner.
    virtual void Cls() = 0;
    virtual void SetBackColor(Colour c) = 0;
    virtual Colour BackColor() const = 0;

    // --- Pen and fill ---
    virtual void SetForeColor(Colour c) = 0;
    virtual Colour ForeColor() const = 0;
    virtual void SetFillColor(Colour c) = 0;
    virtual Colour FillColor() const = 0;
    virtual void SetFillStyle(FillStyle s) = 0;
    virtual FillStyle GetFillStyle() const = 0;
    virtual void SetDrawStyle(DrawStyle s) = 0;
    virtual DrawStyle GetDrawStyle() const = 0;
    virtual void SetDrawWidth(int pixels) = 0;
    virtual int DrawWidth() const = 0;
    virtual void SetDrawMode(DrawMode m) = 0;
    virtual DrawMode GetDrawMode() const = 0;

    // --- Figures in user units ---
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // Outline of the box between two corners, filled by FillStyle and FillColor.
    virtual void Box(double x1, double y1, double x2, double y2) = 0;
    // Circle around (x, y); radius in horizontal units; aspect = vertical / horizontal radius
    // (1 is round in pixels). Filled by FillStyle and FillColor.
    virtual void Circle(double x, double y, double radius, double aspect = 1.0) = 0;
    // Arc anticlockwise from startDegrees to endDegrees (0 = east), not filled.
    virtual void Arc(double x, double y, double radius, double startDegrees, double endDegrees,
                     double aspect = 1.0) = 0;

    // --- Figures in device pixels ---
    // Closed polygon: outlined in ForeColor, filled by FillStyle and FillColor.
    virtual void Polygon(const DevicePoint* points, int count) = 0;
    virtual void Polyline(const DevicePoint* points, int count) = 0;
    // The corner pixels of the outline Box draws between (x1, y1) and (x2, y2), user units, as
    // this surface rounds them.
    virtual DeviceRect BoxPixels(double x1, double y1, double x2, double y2) const = 0;

    // --- Batches: many figures in the same pen, one call ---
    // The picture is the one the single figures give; a surface may draw them faster at once.
    // Outlines of rectangles, each as Polyline draws its closed ring (RectangleRing); never
    // filled.
    virtual void Rectangles(const DeviceRect* rects, int count);
    // Polylines one after the other in points, counts[i] points the i-th, each as Polyline
    // draws it.
    virtual void Polylines(const DevicePoint* points, const int* counts, int lines);

    // --- Text ---
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    // Prints with the top left corner at (CurrentX, CurrentY) in ForeColor (rotated about that
    // corner when the font has an escapement); afterwards CurrentX is left where it was and
    // CurrentY moves one text height on (to the next line).
    virtual void Print(std::string_view text) = 0;
    // Extents of the unrotated text in user units; signed like the scale (a text height is
    // negative on a north-up map).
    virtual double TextWidth(std::string_view text) const = 0;
    virtual double TextHeight(std::string_view text) const = 0;
    virtual void SetFont(const FontSpec& font) = 0;
    virtual const FontSpec& Font() const = 0;

    // --- Shortcuts on top of the primitives ---
    void SetFontBold(bool bold) {
        FontSpec f = Font();
        f.bold = bold;
        SetFont(f);
    }
    void PrintAt(double x, double y, std::string_view text) {
        SetCurrentX(x);
        SetCurrentY(y);
        Print(text);
    }
    // User units to device pixels (not rounded), from the top left of the drawing area.
    double PixelX(double x) const { return (x - ScaleLeft()) * DrawingPixelsX() / ScaleWidth(); }
    double PixelY(double y) const { return (y - ScaleTop()) * DrawingPixelsY() / ScaleHeight(); }
    // Size of the drawing area in pixels (the outer size less the border).
    double DrawingPixelsX() const { return Width() / TwipsPerPixelX() - BorderPixelsX(); }
    double DrawingPixelsY() const { return Height() / TwipsPerPixelY() - BorderPixelsY(); }
};

// The closed ring of five points round a rectangle: (x1, y1), (x2, y1), (x2, y2), (x1, y2),
// (x1, y1).
inline void RectangleRing(const DeviceRect& r, DevicePoint (&ring)[5]) {
    ring[0] = {r.x1, r.y1};
    ring[1] = {r.x2, r.y1};
    ring[2] = {r.x2, r.y2};
    ring[3] = {r.x1, r.y2};
    ring[4] = ring[0];
}

inline void Canvas::Rectangles(const DeviceRect* rects, int count) {
    DevicePoint ring[5];
    for (int i = 0; i < count; ++i) {
        RectangleRing(rects[i], ring);
        Polyline(ring, 5);
    }
}

inline void Canvas::Polylines(const DevicePoint* points, const int* counts, int lines) {
    for (int i = 0; i < lines; ++i) {
        Polyline(points, counts[i]);
        points += counts[i];
    }
}

// Saves the pen, fill and mode settings of a canvas and puts them back when it goes out of
// scope, whatever happens in between.
class CanvasStateGuard {
  public:
    explicit CanvasStateGuard(Canvas& c)
        : c_(c),
          fore_(c.ForeColor()),
          fill_(c.FillColor()),
          fillStyle_(c.GetFillStyle()),
          drawStyle_(c.GetDrawStyle()),
          width_(c.DrawWidth()),
          mode_(c.GetDrawMode()) {}
    ~CanvasStateGuard() {
        c_.SetForeColor(fore_);
        c_.SetFillColor(fill_);
        c_.SetFillStyle(fillStyle_);
        c_.SetDrawStyle(drawStyle_);
        c_.SetDrawWidth(width_);
        c_.SetDrawMode(mode_);
    }
    CanvasStateGuard(const CanvasStateGuard&) = delete;
    CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

  private:
    Canvas& c_;
    Colour fore_, fill_;
    FillStyle fillStyle_;
    DrawStyle drawStyle_;
    int width_;
    DrawMode mode_;
};

}  // namespace vp
