// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel comparison of two rasters for the drawing tests.
#pragma once

#include <QImage>
#include <cstdlib>

namespace vp {

// Pixels whose colour differs in any channel by more than tolerance (a size mismatch counts
// every pixel and one more).
inline long DifferingPixels(const QImage& a, const QImage& b, int tolerance = 0) {
    if (a.size() != b.size()) return static_cast<long>(a.width()) * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long n = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++n;
        }
    return n;
}

}  // namespace vp
