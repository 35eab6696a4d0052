// SPDX-License-Identifier: GPL-3.0-or-later
// What a user would see wrong with a gauge's texts: a caption left out, outside the gauge, over
// another text or over a tic; and, painted, a text drawn elsewhere than its placement says.
#pragma once

#include <QImage>
#include <QPalette>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/gauge_control.h"
#include "platform/ui/stored_text.h"

namespace vp::testing {

inline std::string BoxText(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

// The placement's faults on a gauge of this size; every caption with a text must be placed.
inline std::vector<std::string> GaugeTextProblems(const GaugeControl& g, QSize size) {
    std::vector<std::string> problems;
    const auto placed = g.PlaceCaptions(size);
    const QRect inside(QPoint(0, 0), size);
    for (const auto& [id, text] : g.Model().Captions) {
        if (text.empty()) continue;
        const bool found = std::any_of(placed.begin(), placed.end(), [&](const auto& p) {
            return p.Kind == GaugeControl::TextKind::Caption && p.Id == id;
        });
        if (!found)
            problems.push_back("caption " + std::to_string(id) + " \"" + text + "\" left out");
    }
    std::vector<QRect> tics;
    for (const QLine& l : g.TicLines(size)) tics.push_back(QRect(l.p1(), l.p2()).normalized());
    for (size_t i = 0; i < placed.size(); ++i) {
        const std::string name =
            "\"" + placed[i].Text.toStdString() + "\" " + BoxText(placed[i].Box);
        if (!inside.contains(placed[i].Box)) problems.push_back(name + " outside the gauge");
        for (size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i].Box.intersects(placed[j].Box))
                problems.push_back(name + " over \"" + placed[j].Text.toStdString() + "\"");
        for (const QRect& t : tics)
            if (placed[i].Box.intersects(t)) {
                problems.push_back(name + " over the tic " + BoxText(t));
                break;
            }
    }
    return problems;
}

// A pixel of the texts' colour in the check below (also where anti-aliasing blends it).
inline bool IsTextPixel(QColor c) {
    return c.red() - c.green() > 60 && c.blue() - c.green() > 60;
}

struct DrawnTexts {
    int PixelsOutside = 0;            // text pixels outside every placed box
    std::vector<std::string> Unseen;  // placed texts with no pixel drawn in their box
};

// Paints the gauge with its texts in magenta (nothing else of a gauge has that colour) and
// compares the drawn text pixels with the placement.
inline DrawnTexts CheckDrawnTexts(GaugeControl& g) {
    const QPalette saved = g.palette();
    QPalette magenta = saved;
    magenta.setColor(QPalette::WindowText, QColor(255, 0, 255));
    g.setPalette(magenta);
    QImage image(g.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    g.render(&image);
    g.setPalette(saved);
    const auto placed = g.PlaceCaptions();
    DrawnTexts result;
    std::vector<int> seen(placed.size(), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!IsTextPixel(image.pixelColor(x, y))) continue;
            bool inBox = false;
            for (size_t i = 0; i < placed.size(); ++i)
                if (placed[i].Box.contains(x, y)) {
                    ++seen[i];
                    inBox = true;
                }
            if (!inBox) ++result.PixelsOutside;
        }
    for (size_t i = 0; i < placed.size(); ++i)
        if (seen[i] == 0) result.Unseen.push_back(placed[i].Text.toStdString());
    return result;
}

}  // namespace vp::testing
