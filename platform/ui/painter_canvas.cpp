// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/painter_canvas.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "platform/ui/colour_number.h"

namespace vp {

namespace {

template <typename From, typename To>
struct StyleRow {
    From from;
    To to;
};

constexpr StyleRow<DrawStyle, Qt::PenStyle> kPenStyles[] = {{DrawStyle::Solid, Qt::SolidLine},
                                                            {DrawStyle::Dash, Qt::DashLine},
                                                            {DrawStyle::Dot, Qt::DotLine},
                                                            {DrawStyle::DashDot, Qt::DashDotLine}};

constexpr StyleRow<FillStyle, Qt::BrushStyle> kBrushStyles[] = {
    {FillStyle::Solid, Qt::SolidPattern},
    {FillStyle::Transparent, Qt::NoBrush},
    {FillStyle::UpwardDiagonal, Qt::BDiagPattern},
    {FillStyle::CrossHatch, Qt::CrossPattern}};

constexpr StyleRow<DrawMode, QPainter::CompositionMode> kModes[] = {
    {DrawMode::XorPen, QPainter::RasterOp_SourceXorDestination},
    {DrawMode::NotXorPen, QPainter::RasterOp_NotSourceXorDestination},
    {DrawMode::CopyPen, QPainter::CompositionMode_SourceOver}};

// The row's target for a value, or the first row's when the value is not in the table.
template <typename From, typename To, size_t N>
To Lookup(const StyleRow<From, To> (&table)[N], From value) {
    for (const auto& row : table)
        if (row.from == value) return row.to;
    return table[0].to;
}

// The rectangle a closed five-point outline with axis-parallel sides traces, corner to corner.
bool ClosedAxisRectangle(const DevicePoint* p, int count, QRectF& rect) {
    if (count != 5 || p[0].x != p[4].x || p[0].y != p[4].y) return false;
    for (int i = 0; i < 4; ++i) {
        const bool horizontal = p[i].y == p[i + 1].y, vertical = p[i].x == p[i + 1].x;
        // Sides alternate: horizontal, vertical, horizontal, vertical (or the other way round).
        if (horizontal == vertical || horizontal != ((p[0].y == p[1].y) == (i % 2 == 0)))
            return false;
    }
    rect = QRectF(QPointF(std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y)),
                  QPointF(std::max(p[0].x, p[2].x), std::max(p[0].y, p[2].y)));
    return true;
}

// The image the painter paints on when its pixels may be set directly: a 32-bit image of its
// own, without clipping or transformation; null otherwise.
QImage* DirectImage(QPainter& p) {
    QPaintDevice* d = p.device();
    if (!d || d->devType() != QInternal::Image || p.hasClipping() ||
        !p.worldTransform().isIdentity())
        return nullptr;
    auto* image = static_cast<QImage*>(d);
    const QImage::Format f = image->format();
    const bool rgb32 = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                       f == QImage::Format_ARGB32_Premultiplied;
    return rgb32 && image->isDetached() ? image : nullptr;
}

// Sets the pixels a one-pixel solid outline of r sets, its border rows and columns, in an
// opaque colour. False, with nothing set, when r has no width or height or is not wholly on the
// image: the pen's clipping and end pixels are its own there.
bool SetOutlinePixels(QImage& image, const DeviceRect& r, QRgb colour) {
    const int left = std::min(r.x1, r.x2), right = std::max(r.x1, r.x2);
    const int top = std::min(r.y1, r.y2), bottom = std::max(r.y1, r.y2);
    if (left == right || top == bottom || left < 0 || top < 0 || right >= image.width() ||
        bottom >= image.height())
        return false;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    std::fill(row(top) + left, row(top) + right + 1, colour);
    std::fill(row(bottom) + left, row(bottom) + right + 1, colour);
    for (int y = top + 1; y < bottom; ++y) {
        row(y)[left] = colour;
        row(y)[right] = colour;
    }
    return true;
}

}  // namespace

PainterCanvas::PainterCanvas(int pixelWidth, int pixelHeight, double twipsPerPixel, bool printer,
                             int borderPixels)
    : CanvasState(pixelWidth, pixelHeight, twipsPerPixel, printer, borderPixels) {
    FontChanged();
}

PainterCanvas::~PainterCanvas() {
    Flush();
}

void PainterCanvas::ResizeDevice(int pixelWidth, int pixelHeight) {
    Flush();
    SetPixelSize(pixelWidth, pixelHeight);
}

void PainterCanvas::Flush() {
    if (painter_.isActive()) painter_.end();
    active_ = nullptr;
}

void PainterCanvas::TargetChanged() {
    Flush();
    stateDirty_ = true;
}

QPainter& PainterCanvas::Painter() {
    QPaintDevice* t = Target();
    if (t != active_ || !painter_.isActive()) {
        if (painter_.isActive()) painter_.end();
        active_ = t;
        if (t) painter_.begin(t);
        stateDirty_ = true;
        fontDirty_ = true;
    }
    if (stateDirty_ && painter_.isActive()) ApplyState();
    return painter_;
}

void PainterCanvas::ApplyState() {
    QPen pen(ColourFromNumber(ForeColor()));
    const int width = DrawWidth();
    pen.setWidth(width <= 1 ? 0 : width);
    // Patterned lines are one pixel wide, as on the classic drawing surface.
    pen.setStyle(width <= 1 ? Lookup(kPenStyles, GetDrawStyle()) : Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(QBrush(ColourFromNumber(FillColor()), Lookup(kBrushStyles, GetFillStyle())));
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setCompositionMode(Lookup(kModes, GetDrawMode()));
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Setting a font is costly and pen and fill change far more often.
    if (fontDirty_) painter_.setFont(qfont_);
    fontDirty_ = false;
    stateDirty_ = false;
}

QPoint PainterCanvas::ToPixel(double x, double y) const {
    return QPoint(static_cast<int>(std::lround((x - ScaleLeft()) * PixelsPerUnitX())),
                  static_cast<int>(std::lround((y - ScaleTop()) * PixelsPerUnitY())));
}

QPointF PainterCanvas::Radii(double radius, double aspect) const {
    const double r = std::abs(radius * PixelsPerUnitX());
    // An aspect above 1 measures the radius vertically.
    if (aspect > 1) return QPointF(r / aspect, r);
    return QPointF(r, r * aspect);
}

void PainterCanvas::Cls() {
    QPainter& p = Painter();
    if (p.isActive()) {
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(0, 0, PixelWidth() + BorderPixelsX(), PixelHeight() + BorderPixelsY()),
                   ColourFromNumber(BackColor()));
        p.restore();
    }
    SetCurrentX(ScaleLeft());
    SetCurrentY(ScaleTop());
}

void PainterCanvas::Line(double x1, double y1, double x2, double y2) {
    QPainter& p = Painter();
    if (p.isActive()) p.drawLine(ToPixel(x1, y1), ToPixel(x2, y2));
    SetCurrentX(x2);
    SetCurrentY(y2);
}

void PainterCanvas::Box(double x1, double y1, double x2, double y2) {
    QPainter& p = Painter();
    if (!p.isActive()) return;
    const QPoint a = ToPixel(x1, y1), b = ToPixel(x2, y2);
    if (IsPrinter()) {
        // The same outline as the polygon below, but one short operator in a PDF instead of a
        // five-point path: the map's thousands of symbol boxes made the file slow to write.
        p.drawRect(QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                          QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
        return;
    }
    const QPoint corners[4] = {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())};
    p.drawPolygon(corners, 4);
}

void PainterCanvas::Circle(double x, double y, double radius, double aspect) {
    QPainter& p = Painter();
    if (!p.isActive()) return;
    const QPointF r = Radii(radius, aspect);
    p.drawEllipse(ToPixel(x, y), static_cast<int>(std::lround(r.x())),
                  static_cast<int>(std::lround(r.y())));
}

void PainterCanvas::Arc(double x, double y, double radius, double startDegrees, double endDegrees,
                        double aspect) {
    QPainter& p = Painter();
    if (!p.isActive()) return;
    const QPointF r = Radii(radius, aspect);
    double span = std::fmod(endDegrees - startDegrees, 360.0);
    if (span <= 0) span += 360.0;
    const QPoint c = ToPixel(x, y);
    const QRectF box(c.x() - r.x(), c.y() - r.y(), 2 * r.x(), 2 * r.y());
    p.drawArc(box, static_cast<int>(std::lround(startDegrees * 16)),
              static_cast<int>(std::lround(span * 16)));
}

static_assert(sizeof(DevicePoint) == sizeof(QPoint), "device points are passed as QPoint");

void PainterCanvas::Polygon(const DevicePoint* points, int count) {
    if (count < 2) return;
    QPainter& p = Painter();
    if (p.isActive()) p.drawPolygon(reinterpret_cast<const QPoint*>(points), count);
}

void PainterCanvas::Polyline(const DevicePoint* points, int count) {
    if (count < 2) return;
    QPainter& p = Painter();
    if (!p.isActive()) return;
    QRectF rect;
    if (IsPrinter() && ClosedAxisRectangle(points, count, rect)) {
        // A square symbol as one rectangle operator: see Box.
        const QBrush brush = p.brush();
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
        p.setBrush(brush);
        return;
    }
    p.drawPolyline(reinterpret_cast<const QPoint*>(points), count);
}

DeviceRect PainterCanvas::BoxPixels(double x1, double y1, double x2, double y2) const {
    const QPoint a = ToPixel(x1, y1), b = ToPixel(x2, y2);
    return DeviceRect{a.x(), a.y(), b.x(), b.y()};
}

bool PainterCanvas::DrawsBatchesAtOnce() const {
    return !IsPrinter() && DrawWidth() <= 1 && GetDrawStyle() == DrawStyle::Solid &&
           GetDrawMode() == DrawMode::CopyPen;
}

void PainterCanvas::Rectangles(const DeviceRect* rects, int count) {
    if (!DrawsBatchesAtOnce()) return Canvas::Rectangles(rects, count);
    QPainter& p = Painter();
    if (!p.isActive()) return;
    QImage* image = DirectImage(p);
    const QRgb colour = ColourFromNumber(ForeColor()).rgb();
    for (int i = 0; i < count; ++i)
        if (!image || !SetOutlinePixels(*image, rects[i], colour)) Canvas::Rectangles(rects + i, 1);
}

void PainterCanvas::Polylines(const DevicePoint* points, const int* counts, int lines) {
    if (!DrawsBatchesAtOnce()) return Canvas::Polylines(points, counts, lines);
    QPainter& p = Painter();
    if (!p.isActive()) return;
    // One path of them all: the pen strokes each part as it strokes a lone polyline.
    QPainterPath path;
    for (int i = 0; i < lines; ++i) {
        const DevicePoint* q = points;
        const int n = counts[i];
        points += n;
        // A path leaves out a step that does not move: such a line goes alone.
        bool moves = n >= 2;
        for (int k = 1; k < n && moves; ++k) moves = q[k].x != q[k - 1].x || q[k].y != q[k - 1].y;
        if (!moves) {
            Polyline(q, n);
            continue;
        }
        path.moveTo(q[0].x, q[0].y);
        for (int k = 1; k < n; ++k) path.lineTo(q[k].x, q[k].y);
    }
    if (!path.isEmpty()) p.drawPath(path);
}

void PainterCanvas::FontChanged() {
    const FontSpec& font = Font();
    qfont_ = QFont(QString::fromStdString(font.name));
    qfont_.setPointSizeF(std::max(1.0, font.sizePoints));
    qfont_.setBold(font.bold);
    if (font.widthPoints > 0 && font.sizePoints > 0) {
        // A normal face has an average character width of about half its height.
        const int stretch =
            static_cast<int>(std::lround(100.0 * font.widthPoints / (0.5 * font.sizePoints)));
        qfont_.setStretch(std::clamp(stretch, 25, 400));
    }
    qfont_.setStyleStrategy(QFont::NoAntialias);
    stateDirty_ = true;
    fontDirty_ = true;
}

void PainterCanvas::MeasureTextAt(double dpi) {
    if (!(dpi > 0)) {
        measure_.reset();
        return;
    }
    measure_ = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    measure_->setDotsPerMeterX(dpm);
    measure_->setDotsPerMeterY(dpm);
}

QFontMetricsF PainterCanvas::Metrics() const {
    QPaintDevice* dev = measure_ ? measure_.get() : const_cast<PainterCanvas*>(this)->Target();
    return dev ? QFontMetricsF(qfont_, dev) : QFontMetricsF(qfont_);
}

double PainterCanvas::MeasureScaleX() const {
    if (!measure_) return 1;
    return kTwipsPerInch / TwipsPerPixelX() / (measure_->dotsPerMeterX() * 0.0254);
}

double PainterCanvas::MeasureScaleY() const {
    if (!measure_) return 1;
    return kTwipsPerInch / TwipsPerPixelY() / (measure_->dotsPerMeterY() * 0.0254);
}

double PainterCanvas::TextWidth(std::string_view text) const {
    return Metrics().horizontalAdvance(FromCp1252(text)) * MeasureScaleX() / PixelsPerUnitX();
}

double PainterCanvas::TextHeight(std::string_view) const {
    return Metrics().height() * MeasureScaleY() / PixelsPerUnitY();
}

void PainterCanvas::Print(std::string_view text) {
    QPainter& p = Painter();
    const double height = TextHeight(text);
    if (p.isActive() && !text.empty()) {
        const QString s = FromCp1252(text);
        const QFontMetricsF fm(qfont_, p.device());
        const FontSpec& font = Font();
        p.save();
        p.translate(ToPixel(CurrentX(), CurrentY()));
        if (font.escapementDegrees != 0) p.rotate(-font.escapementDegrees);
        // A text measured on another device (a preview laid out as its paper) is drawn no
        // wider than measured: the device's own glyphs may be wider, and a text fitted into a
        // cell by the measure would run over the cell's rule.
        if (measure_) {
            const double measured = Metrics().horizontalAdvance(s) * MeasureScaleX();
            const double drawn = fm.horizontalAdvance(s);
            if (drawn > measured && measured > 0) p.scale(measured / drawn, 1);
        }
        if (!font.transparent)
            p.fillRect(QRectF(0, 0, fm.horizontalAdvance(s), fm.height()),
                       ColourFromNumber(BackColor()));
        p.setPen(ColourFromNumber(ForeColor()));
        p.drawText(QPointF(0, fm.ascent()), s);
        p.restore();
    }
    SetCurrentY(CurrentY() + height);
}

DeviceCanvas::DeviceCanvas(QPaintDevice* device, bool printer, int borderPixels)
    : PainterCanvas(device->width(), device->height(),
                    kTwipsPerInch / std::max(1, device->logicalDpiX()), printer, borderPixels),
      device_(device) {}

ImageCanvas::ImageCanvas(int pixelWidth, int pixelHeight, double twipsPerPixel)
    : PainterCanvas(pixelWidth, pixelHeight, twipsPerPixel, false, 0) {
    MakeImages(std::max(1, pixelWidth), std::max(1, pixelHeight));
}

void ImageCanvas::MakeImages(int w, int h) {
    persistent_ = QImage(w, h, QImage::Format_RGB32);
    int dpm = static_cast<int>(std::lround(kTwipsPerInch / TwipsPerPixelX() / 0.0254));
    persistent_.setDotsPerMeterX(dpm);
    persistent_.setDotsPerMeterY(dpm);
    persistent_.fill(QColor(RedOf(BackColor()), GreenOf(BackColor()), BlueOf(BackColor())));
    screen_ = persistent_.copy();
}

void ImageCanvas::Resize(int pixelWidth, int pixelHeight) {
    ResizeDevice(pixelWidth, pixelHeight);
    MakeImages(std::max(1, pixelWidth), std::max(1, pixelHeight));
    TargetChanged();
}

void ImageCanvas::SetAutoRedraw(bool on) {
    if (on == AutoRedraw()) return;
    CanvasState::SetAutoRedraw(on);
    TargetChanged();
    // The finished persistent image becomes what the screen shows.
    if (!on) screen_ = persistent_.copy();
}

void ImageCanvas::RestorePersistentImage() {
    TargetChanged();
    screen_ = persistent_.copy();
}

QPaintDevice* ImageCanvas::Target() {
    return AutoRedraw() ? &persistent_ : &screen_;
}

const QImage& ImageCanvas::ScreenImage() {
    Flush();
    return screen_;
}

const QImage& ImageCanvas::PersistentImage() {
    Flush();
    return persistent_;
}

}  // namespace vp
