// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/painter_canvas.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace vp {

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252 (0 where the code page has none).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QColor ToQColor(Colour c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

Qt::PenStyle ToPenStyle(DrawStyle s) {
    switch (s) {
        case DrawStyle::Dash:
            return Qt::DashLine;
        case DrawStyle::Dot:
            return Qt::DotLine;
        case DrawStyle::DashDot:
            return Qt::DashDotLine;
        default:
            return Qt::SolidLine;
    }
}

Qt::BrushStyle ToBrushStyle(FillStyle s) {
    switch (s) {
        case FillStyle::Solid:
            return Qt::SolidPattern;
        case FillStyle::UpwardDiagonal:
            return Qt::BDiagPattern;
        case FillStyle::CrossHatch:
            return Qt::CrossPattern;
        default:
            return Qt::NoBrush;
    }
}

QPainter::CompositionMode ToComposition(DrawMode m) {
    switch (m) {
        case DrawMode::XorPen:
            return QPainter::RasterOp_SourceXorDestination;
        case DrawMode::NotXorPen:
            return QPainter::RasterOp_NotSourceXorDestination;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

QString FromCp1252(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes) {
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
            s.append(QChar(kCp1252High[b - 0x80]));
        else
            s.append(QChar(b));
    }
    return s;
}

PainterCanvas::PainterCanvas(int pixelWidth, int pixelHeight, double twipsPerPixel, bool printer,
                             int borderPixels)
    : pw_(std::max(1, pixelWidth)),
      ph_(std::max(1, pixelHeight)),
      tpp_(twipsPerPixel),
      printer_(printer),
      border_(borderPixels) {
    sw_ = pw_;
    sh_ = ph_;
    SetFont(font_);
}

PainterCanvas::~PainterCanvas() {
    Flush();
}

void PainterCanvas::ResizeDevice(int pixelWidth, int pixelHeight) {
    Flush();
    pw_ = std::max(1, pixelWidth);
    ph_ = std::max(1, pixelHeight);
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
    }
    if (stateDirty_ && painter_.isActive()) ApplyState();
    return painter_;
}

void PainterCanvas::ApplyState() {
    QPen pen(ToQColor(fore_));
    pen.setWidth(drawWidth_ <= 1 ? 0 : drawWidth_);
    // Patterned lines are one pixel wide, as on the classic drawing surface.
    pen.setStyle(drawWidth_ <= 1 ? ToPenStyle(drawStyle_) : Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    QBrush brush(ToQColor(fill_), ToBrushStyle(fillStyle_));
    painter_.setBrush(brush);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setCompositionMode(ToComposition(mode_));
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(qfont_);
    stateDirty_ = false;
}

void PainterCanvas::SetScale(double left, double top, double right, double bottom) {
    left_ = left;
    top_ = top;
    sw_ = right - left;
    sh_ = bottom - top;
    if (sw_ == 0) sw_ = 1e-9;
    if (sh_ == 0) sh_ = -1e-9;
}

void PainterCanvas::SetAutoRedraw(bool on) {
    autoRedraw_ = on;
}

void PainterCanvas::SetForeColor(Colour c) {
    fore_ = c;
    stateDirty_ = true;
}
void PainterCanvas::SetFillColor(Colour c) {
    fill_ = c;
    stateDirty_ = true;
}
void PainterCanvas::SetFillStyle(FillStyle s) {
    fillStyle_ = s;
    stateDirty_ = true;
}
void PainterCanvas::SetDrawStyle(DrawStyle s) {
    drawStyle_ = s;
    stateDirty_ = true;
}
void PainterCanvas::SetDrawWidth(int pixels) {
    drawWidth_ = std::max(1, pixels);
    stateDirty_ = true;
}
void PainterCanvas::SetDrawMode(DrawMode m) {
    mode_ = m;
    stateDirty_ = true;
}

QPoint PainterCanvas::ToPixel(double x, double y) const {
    return QPoint(static_cast<int>(std::lround((x - left_) * PixelsPerUnitX())),
                  static_cast<int>(std::lround((y - top_) * PixelsPerUnitY())));
}

void PainterCanvas::Cls() {
    QPainter& p = Painter();
    if (p.isActive()) {
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(0, 0, pw_ + border_, ph_ + border_), ToQColor(back_));
        p.restore();
    }
    curX_ = left_;
    curY_ = top_;
}

void PainterCanvas::Line(double x1, double y1, double x2, double y2) {
    QPainter& p = Painter();
    if (p.isActive()) p.drawLine(ToPixel(x1, y1), ToPixel(x2, y2));
    curX_ = x2;
    curY_ = y2;
}

void PainterCanvas::Box(double x1, double y1, double x2, double y2) {
    QPainter& p = Painter();
    if (!p.isActive()) return;
    QPoint a = ToPixel(x1, y1), b = ToPixel(x2, y2);
    const QPoint corners[4] = {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())};
    p.drawPolygon(corners, 4);
}

void PainterCanvas::Circle(double x, double y, double radius, double aspect) {
    QPainter& p = Painter();
    if (!p.isActive()) return;
    double r = std::abs(radius * PixelsPerUnitX());
    double rx = r, ry = r * aspect;
    if (aspect > 1) {
        ry = r;
        rx = r / aspect;
    }
    QPoint c = ToPixel(x, y);
    p.drawEllipse(c, static_cast<int>(std::lround(rx)), static_cast<int>(std::lround(ry)));
}

void PainterCanvas::Arc(double x, double y, double radius, double startDegrees, double endDegrees,
                        double aspect) {
    QPainter& p = Painter();
    if (!p.isActive()) return;
    double r = std::abs(radius * PixelsPerUnitX());
    double rx = r, ry = r * aspect;
    if (aspect > 1) {
        ry = r;
        rx = r / aspect;
    }
    double span = std::fmod(endDegrees - startDegrees, 360.0);
    if (span <= 0) span += 360.0;
    QPoint c = ToPixel(x, y);
    QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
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
    if (p.isActive()) p.drawPolyline(reinterpret_cast<const QPoint*>(points), count);
}

void PainterCanvas::SetFont(const FontSpec& font) {
    font_ = font;
    qfont_ = QFont(QString::fromStdString(font.name));
    qfont_.setPointSizeF(std::max(1.0, font.sizePoints));
    qfont_.setBold(font.bold);
    if (font.widthPoints > 0 && font.sizePoints > 0) {
        // A normal face has an average character width of about half its height.
        int stretch =
            static_cast<int>(std::lround(100.0 * font.widthPoints / (0.5 * font.sizePoints)));
        qfont_.setStretch(std::clamp(stretch, 25, 400));
    }
    qfont_.setStyleStrategy(QFont::NoAntialias);
    stateDirty_ = true;
}

double PainterCanvas::TextWidth(std::string_view text) const {
    QPaintDevice* dev = const_cast<PainterCanvas*>(this)->Target();
    QFontMetricsF fm = dev ? QFontMetricsF(qfont_, dev) : QFontMetricsF(qfont_);
    return fm.horizontalAdvance(FromCp1252(text)) / PixelsPerUnitX();
}

double PainterCanvas::TextHeight(std::string_view) const {
    QPaintDevice* dev = const_cast<PainterCanvas*>(this)->Target();
    QFontMetricsF fm = dev ? QFontMetricsF(qfont_, dev) : QFontMetricsF(qfont_);
    return fm.height() / PixelsPerUnitY();
}

void PainterCanvas::Print(std::string_view text) {
    QPainter& p = Painter();
    double height = TextHeight(text);
    if (p.isActive() && !text.empty()) {
        QString s = FromCp1252(text);
        QFontMetricsF fm(qfont_, p.device());
        QPoint corner = ToPixel(curX_, curY_);
        p.save();
        p.translate(corner);
        if (font_.escapementDegrees != 0) p.rotate(-font_.escapementDegrees);
        if (!font_.transparent)
            p.fillRect(QRectF(0, 0, fm.horizontalAdvance(s), fm.height()), ToQColor(back_));
        p.setPen(ToQColor(fore_));
        p.drawText(QPointF(0, fm.ascent()), s);
        p.restore();
    }
    curY_ += height;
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
    PainterCanvas::SetAutoRedraw(on);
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
