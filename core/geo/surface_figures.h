// SPDX-License-Identifier: GPL-3.0-or-later
// Figures on a drawing surface that the map and the chart drawing share: lines and circles in
// the reversible pen (a second drawing removes them) and text running along a course.
#pragma once

#include <string>

#include "core/geo/surface_geometry.h"
#include "core/records/scenery_records.h"
#include "platform/canvas.h"

namespace vp {

// Pen settings of a reversible figure, put back afterwards whatever happens.
class ReversiblePen {
  public:
    ReversiblePen(Canvas& s, Colour colour, int width, DrawStyle style) : guard_(s) {
        s.SetForeColor(colour);
        s.SetDrawWidth(width);
        s.SetDrawMode(DrawMode::NotXorPen);
        s.SetDrawStyle(style);
        s.SetFillStyle(FillStyle::Transparent);
    }

  private:
    CanvasStateGuard guard_;
};

void DrawMapCircle(Canvas& s, double x, double y, double radius, Colour colour, int width,
                   DrawStyle style, double aspect);
void DrawMapLine(Canvas& s, const ViewRect& line, Colour colour, int width, DrawStyle style);

// Text running along a course, centred on (x, y), on a white box; text is trimmed in place.
void DrawRotatedLabel(Canvas& s, float course, std::string& text, Colour colour, double x, double y,
                      const ViewRect& view, const PixelScale& ps, float cosLat);

}  // namespace vp
