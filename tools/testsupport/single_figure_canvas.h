// SPDX-License-Identifier: GPL-3.0-or-later
// The map pane's canvas with every batch of figures sent out figure by figure: the picture a
// batch must give.
#pragma once

#include "platform/ui/painter_canvas.h"

namespace vp::testing {

class SingleFigureCanvas : public ImageCanvas {
  public:
    using ImageCanvas::ImageCanvas;
    void Rectangles(const DeviceRect* rects, int count) override {
        Canvas::Rectangles(rects, count);
    }
    void Polylines(const DevicePoint* points, const int* counts, int lines) override {
        Canvas::Polylines(points, counts, lines);
    }
};

}  // namespace vp::testing
