// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/start_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace vp {

namespace {

// An aircraft seen from above, nose up, in a 100 x 100 box.
QPolygonF AircraftOutline() {
    // Runs clockwise from the nose. Each point on the right has a partner at 100 - x on the left,
    // such as 96 and 4 at the wing tips, so a change on one side needs the same on the other.
    return QPolygonF({{50, 0},
                      {55, 10},
                      {56, 38},
                      {96, 58},
                      {96, 64},
                      {56, 54},
                      {54, 80},
                      {68, 90},
                      {68, 95},
                      {50, 91},
                      {32, 95},
                      {32, 90},
                      {46, 80},
                      {44, 54},
                      {4, 64},
                      {4, 58},
                      {44, 38},
                      {45, 10}});
}

}  // namespace

// Paints from back to front, with positions as fractions of the width and height so that the
// layout follows the size. Sky and ground together cover the full height, 0.62 and 0.38, and so
// leave none of the new pixmap's undefined content.
QPixmap DrawStartPicture(QSize size) {
    QPixmap pixmap(size);
    const double w = size.width();
    const double h = size.height();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h * 0.62);
    sky.setColorAt(0, QColor(18, 52, 110));
    sky.setColorAt(1, QColor(150, 200, 235));
    p.fillRect(QRectF(0, 0, w, h * 0.62), sky);
    QLinearGradient ground(0, h * 0.62, 0, h);
    ground.setColorAt(0, QColor(110, 140, 80));
    ground.setColorAt(1, QColor(60, 90, 45));
    p.fillRect(QRectF(0, h * 0.62, w, h * 0.38), ground);

    // Runway in perspective with its centre line.
    QPolygonF runway({{w * 0.47, h * 0.62}, {w * 0.53, h * 0.62}, {w * 0.75, h}, {w * 0.25, h}});
    // Without this the runway would get an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 75));
    p.drawPolygon(runway);
    p.setPen(QPen(QColor(240, 240, 240), 2, Qt::DashLine));
    p.drawLine(QPointF(w * 0.5, h * 0.64), QPointF(w * 0.5, h));

    // Aircraft climbing away, tilted to the right.
    p.save();
    // The last transform set is the first to act on a point: the outline is centred on the origin,
    // scaled, turned 35 degrees clockwise and then moved to its place in the sky.
    p.translate(w * 0.68, h * 0.30);
    p.rotate(35);
    // One factor for both axes keeps the aircraft undistorted: at 700 pixels width its box is 100
    // pixels wide.
    p.scale(w / 700.0, w / 700.0);
    p.translate(-50, -50);
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(QColor(245, 245, 245));
    p.drawPolygon(AircraftOutline());
    // The texts below need the plain coordinates back.
    p.restore();

    QFont title("Sans Serif");
    title.setBold(true);
    // A size in pixels ties the title to the picture and not to the screen's resolution: 300
    // pixels height gives 42.
    title.setPixelSize(static_cast<int>(h * 0.14));
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(0, h * 0.36, w, h * 0.2), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Vantorplanner"));
    QFont sub("Sans Serif");
    sub.setPixelSize(static_cast<int>(h * 0.05));
    p.setFont(sub);
    // This box overlaps the title's, but the centred lines lie at 0.46 and 0.56 of the height and
    // stay apart.
    p.drawText(QRectF(0, h * 0.52, w, h * 0.08), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Charts and flight plans for flight simulators"));
    return pixmap;
}

}  // namespace vp
