// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/catalogue_tree_images.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <array>

namespace vp {

namespace {

// Draws the icons of the tree nodes: CatalogueTreeImage checks the number, takes shape and colour
// from kPictures and lets Draw paint them on a transparent pixmap. The position in the table is
// the number less one, so reordering entries changes what a number shows. Draw's coordinates are
// fixed for a 16 pixel square and do not follow kSize. Each call paints a new icon.
constexpr int kSize = 16;

enum class Shape { Circle, ArrowOut, ArrowIn, Square, Diamond, Line, Dot, Sheet };

struct Picture {
    Shape shape;
    // Alpha comes first, as in 0xAARRGGBB, but QColor ignores it when built from a QRgb.
    QRgb colour;
};

// 1 airport, 2 departures, 3 SID, 4 en route, 5 STAR, 6 approach, 7 arrivals, 8 route line,
// 9 and 10 content lines, 11 flight plan.
constexpr std::array<Picture, 11> kPictures{{
    {Shape::Circle, 0xff1f5fbf},
    {Shape::ArrowOut, 0xff2f8f2f},
    {Shape::Square, 0xff2f8f2f},
    {Shape::Diamond, 0xff7f3fbf},
    {Shape::Square, 0xffbf5f1f},
    {Shape::Diamond, 0xffbf1f1f},
    {Shape::ArrowIn, 0xffbf5f1f},
    {Shape::Line, 0xff7f3fbf},
    {Shape::Dot, 0xff1f5fbf},
    {Shape::Dot, 0xff5f5f5f},
    {Shape::Sheet, 0xff1f7f7f},
}};

void Draw(QPainter& p, const Picture& pic) {
    p.setRenderHint(QPainter::Antialiasing);
    // The outline has the full colour and the fill a lighter shade of it. Half the pen width, 0.75
    // pixel, falls outside each shape, so shapes need a margin to the pixmap's edge.
    p.setPen(QPen(QColor(pic.colour), 1.5));
    p.setBrush(QColor(pic.colour).lighter(150));
    switch (pic.shape) {
        case Shape::Circle:
            p.drawEllipse(2, 2, 12, 12);
            break;
        case Shape::ArrowOut:
            p.drawPolygon(QPolygon({QPoint(2, 6), QPoint(9, 6), QPoint(9, 2), QPoint(14, 8),
                                    QPoint(9, 14), QPoint(9, 10), QPoint(2, 10)}));
            break;
        case Shape::ArrowIn:
            // ArrowOut mirrored, each x becoming 16 - x: the tip moves from 14 to 2.
            p.drawPolygon(QPolygon({QPoint(14, 6), QPoint(7, 6), QPoint(7, 2), QPoint(2, 8),
                                    QPoint(7, 14), QPoint(7, 10), QPoint(14, 10)}));
            break;
        case Shape::Square:
            p.drawRect(3, 3, 10, 10);
            break;
        case Shape::Diamond:
            // Reaches from 1 to 15, which leaves one pixel for the outer half of the pen.
            p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 8), QPoint(8, 15), QPoint(1, 8)}));
            break;
        case Shape::Line:
            p.drawLine(2, 12, 14, 4);
            break;
        case Shape::Dot:
            p.drawEllipse(5, 5, 6, 6);
            break;
        case Shape::Sheet:
            p.drawRect(3, 1, 10, 14);
            p.drawLine(5, 5, 11, 5);
            p.drawLine(5, 8, 11, 8);
            p.drawLine(5, 11, 9, 11);
            break;
    }
}

}  // namespace

QIcon CatalogueTreeImage(int32_t number) {
    // Guards the table access below; 0, the default Image of a TreeNode, ends here too.
    if (number < 1 || number > static_cast<int32_t>(kPictures.size())) return {};
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    Draw(p, kPictures[number - 1]);
    // Painting has to be finished before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

}  // namespace vp
