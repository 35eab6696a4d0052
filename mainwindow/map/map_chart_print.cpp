// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_chart_print.h"

#include <cmath>

#include "platform/canvas_scale.h"
#include "platform/message_service.h"
#include "platform/text_fit.h"

namespace vp {

namespace {
// Prints the map as a framed chart page with a title above and a footer below. SetMapScale gives
// the page a scale in map units that puts the source's section into the frame, the renderer draws
// with it, and the page then returns to centimetres for the white cover, the frame line and the
// texts. That order matters: the layers may draw past the frame, so the cover must follow them and
// come before the texts in the margins. ChartScope brackets the whole drawing.
constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr Colour kBlack = MakeColour(0, 0, 0);
constexpr double kFrameLineTwips = 30;
constexpr double kTextLineTwips = 15;
constexpr double kTitleAboveCm = 0.8;
constexpr double kFooterBelowCm = 0.1;
constexpr double kDateGapCm = 1.0;

// Title and footer sizes: printer, preview.
constexpr double kTitlePoints[2] = {12, 10};
constexpr double kFooterPoints[2] = {10, 8};

bool Finite(double v) {
    return std::isfinite(v);
}

// Pointer, transparent text and font size back as they were, also on an early return.
class ChartScope {
  public:
    // The font is copied before it is changed, since the destructor needs the old size. The hooks
    // are held by reference and must outlive this object.
    ChartScope(Canvas& s, const MapDrawHooks& h) : s_(s), h_(h), font_(s.Font()) {
        if (h_.SetBusyPointer) h_.SetBusyPointer(true);
        FontSpec f = font_;
        f.transparent = true;
        s_.SetFont(f);
    }
    ~ChartScope() {
        // Starts from the font in force at the end, so only size and transparency are changed here
        // and the face last set by SetFontSize stays.
        FontSpec f = s_.Font();
        f.sizePoints = font_.sizePoints;
        f.transparent = false;
        s_.SetFont(f);
        if (h_.SetBusyPointer) h_.SetBusyPointer(false);
    }
    ChartScope(const ChartScope&) = delete;
    ChartScope& operator=(const ChartScope&) = delete;

  private:
    Canvas& s_;
    const MapDrawHooks& h_;
    FontSpec font_;
};

void FilledBox(Canvas& s, double x1, double y1, double x2, double y2, Colour c) {
    s.SetForeColor(c);
    s.SetFillColor(c);
    s.SetFillStyle(FillStyle::Solid);
    s.Box(x1, y1, x2, y2);
}

void SetFontSize(Canvas& s, const FontSpec& face, double points) {
    FontSpec f = face;
    f.sizePoints = points;
    f.transparent = true;
    f.escapementDegrees = 0;
    s.SetFont(f);
}
}  // namespace

ChartFrame StandardChartFrame(Canvas& surface) {
    // The margins are in centimetres, so the scale must be switched before the size is read, and
    // the surface keeps that scale afterwards. A drawing area of 21 by 29.7 gives 1, 2, 20 and
    // 28.7.
    ScaleToCentimetres(surface);
    return {1, 2, surface.ScaleWidth() - 1, surface.ScaleHeight() - 1};
}

// Shows at least the source's whole section in the frame, at equal enlargement both ways, by
// extending the axis that has room to spare. On false neither the surface's scale nor mapRect has
// been changed.
bool SetMapScale(Canvas& surface, const ChartFrame& frame, MapFrame& mapRect,
                 const Canvas& source) {
    const double srcW = source.Width() / kTwipsPerCm, srcH = source.Height() / kTwipsPerCm;
    const double fw = frame.Right - frame.Left, fh = frame.Bottom - frame.Top;
    // Written as negated comparisons so that NaN sizes are refused as well as zero and negative
    // ones.
    if (!(fw > 0) || !(fh > 0) || !(srcW > 0) || !(srcH > 0)) return false;
    // A source of 20 by 10 cm in a frame of 20 by 20 cm gives rx 1 and ry 2, so the width is kept
    // and the height shown is doubled around its centre.
    const double rx = fw / srcW, ry = fh / srcH;
    const double sl = source.ScaleLeft(), st = source.ScaleTop();
    const double sw = source.ScaleWidth(), sh = source.ScaleHeight();
    const double cx = sl + sw / 2, cy = st + sh / 2;
    double left = sl, top = st, right = sl + sw, bottom = st + sh;
    if (rx >= ry) {
        left = cx - (rx / ry) * sw / 2;
        right = cx + (rx / ry) * sw / 2;
    } else {
        top = cy - (ry / rx) * sh / 2;
        bottom = cy + (ry / rx) * sh / 2;
    }
    const double pageW = DrawingWidthTwips(surface) / kTwipsPerCm;
    const double pageH = DrawingHeightTwips(surface) / kTwipsPerCm;
    // Map units per centimetre, used to carry the scale from the frame out to the page edges. With
    // 2 units per centimetre and a left margin of 1 cm, the page starts 2 units before the map. ky
    // takes the sign of the source's scale height, so an axis running upwards needs no case of its
    // own.
    const double kx = (right - left) / fw, ky = (bottom - top) / fh;
    const double l = left - frame.Left * kx, t = top - frame.Top * ky;
    const double r = right + kx * (pageW - frame.Right), b = bottom + ky * (pageH - frame.Bottom);
    if (!Finite(l) || !Finite(t) || !Finite(r) || !Finite(b) || l == r || t == b) return false;
    surface.SetScale(l, t, r, b);
    mapRect = MapFrame{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                       static_cast<float>(bottom)};
    return true;
}

void PrintMapChart(MapRenderer& renderer, Canvas& s, const ChartFrame& frame, const Canvas& source,
                   const MapChartText& text) {
    ChartScope scope(s, renderer.Hooks());
    MapFrame map;
    if (!SetMapScale(s, frame, map, source)) return;

    MapStyle& style = renderer.Style();
    const Colour fill = text.ColourFill ? style.Colors.MapBackGround : kWhite;
    s.SetFillStyle(FillStyle::Solid);
    s.SetFillColor(fill);
    // A preview page already has its background; paper gets the fill drawn.
    if (s.IsPrinter()) FilledBox(s, map.Left, map.Top, map.Right, map.Bottom, fill);
    // The style belongs to the renderer and outlasts this call, so the flag is put back once the
    // layers are drawn.
    const bool previousFill = style.PrintColourFill;
    style.PrintColourFill = text.ColourFill;
    renderer.DrawMap(s, map);
    renderer.DrawMapOverlays(s);
    style.PrintColourFill = previousFill;

    // What the layers drew outside the frame is covered, then the frame is drawn.
    ScaleToCentimetres(s);
    // The frame is given in centimetres, so these sizes and the boxes below need the scale that
    // was just restored.
    const double pw = s.ScaleWidth(), ph = s.ScaleHeight();
    s.SetDrawStyle(DrawStyle::Solid);
    s.SetDrawMode(DrawMode::CopyPen);
    s.SetDrawWidth(TwipsToDrawWidth(s, kFrameLineTwips));
    // A PDF page shows the printer's unprintable border too: the cover reaches past the
    // drawing area by a page on every side.
    FilledBox(s, -pw, -ph, frame.Left, 2 * ph, kWhite);
    FilledBox(s, -pw, -ph, 2 * pw, frame.Top, kWhite);
    FilledBox(s, frame.Right, -ph, 2 * pw, 2 * ph, kWhite);
    FilledBox(s, -pw, frame.Bottom, 2 * pw, 2 * ph, kWhite);
    s.SetForeColor(kBlack);
    s.SetFillStyle(FillStyle::Transparent);
    s.Box(frame.Left, frame.Top, frame.Right, frame.Bottom);

    s.SetDrawWidth(TwipsToDrawWidth(s, kTextLineTwips));
    s.SetForeColor(kBlack);
    const int device = s.IsPrinter() ? 0 : 1;
    const double width = frame.Right - frame.Left;
    SetFontSize(s, text.PageFont, kTitlePoints[device]);
    s.PrintAt(frame.Left, frame.Top - kTitleAboveCm, FitTextToWidth(s, text.Title, width));
    SetFontSize(s, text.PageFont, kFooterPoints[device]);
    // Measured only after the footer size is set, because the footer gets what the date leaves: in
    // an 18 cm frame with a 2 cm date, 18 - 2 - 1 = 15 cm.
    const double dateW = std::fabs(s.TextWidth(text.Date));
    const std::string footer = std::string(kProgramTitle) + kChartFooterText + text.UserName;
    s.PrintAt(frame.Left, frame.Bottom + kFooterBelowCm,
              FitTextToWidth(s, footer, width - dateW - kDateGapCm));
    s.PrintAt(frame.Right - dateW, frame.Bottom + kFooterBelowCm, text.Date);
}

}  // namespace vp
