// SPDX-License-Identifier: GPL-3.0-or-later
// Printed PDFs read back with QtPdf: the texts of the pages, a page rendered to pixels, and a
// pixel comparison that forgives the one-pixel rounding between two rasterisers.
#pragma once

#include <QImage>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPdfSelection>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vp::testing {

// The text of each page, empty when the file cannot be read.
inline std::vector<std::string> PdfPageTexts(const std::filesystem::path& p) {
    QPdfDocument doc(nullptr);
    std::vector<std::string> out;
    if (doc.load(QString::fromStdString(p.string())) != QPdfDocument::Error::None) return out;
    for (int i = 0; i < doc.pageCount(); ++i) out.push_back(doc.getAllText(i).text().toStdString());
    return out;
}

// The page (from 0) rendered at dpi, paths and text without anti-aliasing as the canvas draws
// them; a null image when the file or page cannot be read.
inline QImage RenderPdfPage(const std::filesystem::path& p, int page, double dpi) {
    QPdfDocument doc(nullptr);
    if (doc.load(QString::fromStdString(p.string())) != QPdfDocument::Error::None) return {};
    if (page < 0 || page >= doc.pageCount()) return {};
    const QSizeF points = doc.pagePointSize(page);
    const QSize size(static_cast<int>(points.width() * dpi / 72 + 0.5),
                     static_cast<int>(points.height() * dpi / 72 + 0.5));
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::PathAliased |
                           QPdfDocumentRenderOptions::RenderFlag::TextAliased);
    const QImage image = doc.render(page, size, options).convertToFormat(QImage::Format_ARGB32);
    // Pages come with a transparent background: paper is white.
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(paper.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(src[x]) != 0) dst[x] = src[x];
    }
    return paper;
}

// The page size in centimetres.
inline QSizeF PdfPageSizeCm(const std::filesystem::path& p, int page) {
    QPdfDocument doc(nullptr);
    if (doc.load(QString::fromStdString(p.string())) != QPdfDocument::Error::None) return {};
    return doc.pagePointSize(page) * (2.54 / 72);
}

// Pixels of a with no pixel of b within one pixel around that matches it within tolerance in
// every channel, and the other way round (the larger count). A size mismatch counts every
// pixel and one more.
inline long DifferingPixelsNear(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size()) return static_cast<long>(a.width()) * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const auto close = [tolerance](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= tolerance &&
               std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
               std::abs(qBlue(p) - qBlue(q)) <= tolerance;
    };
    const auto oneWay = [&](const QImage& from, const QImage& to) {
        long n = 0;
        const int w = from.width(), h = from.height();
        for (int r = 0; r < h; ++r) {
            const QRgb* p = reinterpret_cast<const QRgb*>(from.constScanLine(r));
            for (int c = 0; c < w; ++c) {
                bool found = false;
                for (int rr = std::max(0, r - 1); rr <= std::min(h - 1, r + 1) && !found; ++rr) {
                    const QRgb* q = reinterpret_cast<const QRgb*>(to.constScanLine(rr));
                    for (int cc = std::max(0, c - 1); cc <= std::min(w - 1, c + 1) && !found; ++cc)
                        found = close(p[c], q[cc]);
                }
                if (!found) ++n;
            }
        }
        return n;
    };
    return std::max(oneWay(x, y), oneWay(y, x));
}

// An image whose device resolution is dpi, so that a canvas on it measures like a printer.
inline QImage ImageAtDpi(int width, int height, double dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

}  // namespace vp::testing
