// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/gauge_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/colour_number.h"
#include "platform/ui/stored_text.h"

namespace vp {

namespace {

constexpr int kGrabPixels = 5;
constexpr int kMargin = 2;      // between a text and the gauge's edge
constexpr int kTextGap = 6;     // between two texts on a line
constexpr int kMark = 6;        // the pointer triangle's length
constexpr int kBar = 9;         // the thickness of a horizontal gauge's bar
constexpr int kBarGap = 1;      // between the bar and the line below it
constexpr int kEdge = 0;        // above and below a horizontal gauge's content
constexpr int kMaxTics = 2000;  // more than that is a fault of the model, not a scale
// Used by AddTics: tics that would lie closer than this are thinned out, so a dense range reads as
// separate lines and not as a block.
constexpr int kMinTicSpacing = 2;
// On a scale from 0 to 400 this lets an unlabelled pointer stand up to 2 units past either end and
// still be drawn, at that end.
constexpr double kPegged = 0.005;  // of the scale's span
const QSize kVerticalMinimum(60, 200);
const QSize kRuledMinimum(100, 240);
constexpr int kHorizontalMinWidth = 150;
constexpr int kHorizontalMaxWidth = 480;
constexpr int kHorizontalPreferredWidth = 200;

const QColor kPointerColour(0, 0, 128);
const QColor kRulerColour(96, 96, 96);
const QColor kGreyed(160, 160, 160);
const QColor kBandGreyed(192, 192, 192);

bool Finite(double v) {
    return std::isfinite(v);
}

}  // namespace

// The layout worked out by FrameFor for a given size, which need not be the widget's own:
// minimumSizeHint tries sizes the gauge does not have yet. Drawing, placing of texts and mouse
// handling take their pixels from it, so they agree on where a value lies.
struct GaugeControl::Frame {
    QSize Size;
    bool Vertical = false;
    // On a vertical gauge Low is normally the larger number, since y grows downwards. Code that
    // needs a length takes the absolute difference, and code that needs a rectangle sorts the two
    // ends first.
    double Low = 0, High = 0;   // the pixel of ScaleMin and of ScaleMax along the gauge
    QRect Bar;                  // bands, tics and pointers lie in it
    int MarkTop = 0;            // horizontal: the top of the pointer triangles' strip
    QRect TopLine, BottomLine;  // the caption lines
};

struct GaugeControl::Placement {
    std::vector<PlacedCaption> Texts;
    // Pointer labels and scale numbers left out are not counted, so they do not make
    // minimumSizeHint ask for a wider gauge.
    int Dropped = 0;  // captions that found no room
};

GaugeControl::GaugeControl(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {}

// ---- Geometry ----

// A horizontal gauge writes a line above its scale only for a value, a caption without a place
// or a labelled pointer; the ends, the scale numbers and otherwise the unit go below it.
bool GaugeControl::HasLineAbove() const {
    for (const auto& [id, caption] : model_->Captions) {
        const CaptionRole role = model_->RoleOf(id);
        if (!caption.empty() && (role == CaptionRole::Value || role == CaptionRole::Free))
            return true;
    }
    // Pointer 0 is passed over because Place writes no label for it on a horizontal gauge; a line
    // reserved for it would stay empty.
    return std::any_of(model_->Pointers.begin(), model_->Pointers.end(), [](const auto& p) {
        return p.first != 0 && p.second.Visible && p.second.Digital;
    });
}

// The width of three digits and a margin. paintEvent moves a labelled pointer's triangle inwards
// by this much and minimumSizeHint reserves it on both sides, so the three have to keep using the
// same figure.
int GaugeControl::LabelRoom() const {
    return fontMetrics().horizontalAdvance("000") + kMargin;
}

// The multiples of ScaleNumberEvery that lie on the scale, rising also when ScaleMin is the larger
// end. A scale from 50 to 400 numbered every 100 gives 100, 200, 300 and 400.
std::vector<double> GaugeControl::ScaleNumberValues() const {
    std::vector<double> values;
    const double every = model_->ScaleNumberEvery;
    const double lo = std::min(model_->ScaleMin, model_->ScaleMax);
    const double hi = std::max(model_->ScaleMin, model_->ScaleMax);
    // Written as "not greater than" so that a NaN step is refused together with zero and negative
    // ones.
    if (!(every > 0) || !Finite(every) || !Finite(lo) || !Finite(hi)) return values;
    // The small slack here and in the count keeps a number that falls exactly on an end: a
    // quotient of 3.0000000000000004 would otherwise round up to 4 and lose it.
    const double first = std::ceil(lo / every - 1e-9) * every;
    const double count = std::floor((hi - first) / every + 1e-9) + 1;
    // Checked while still a double, since a tiny step can give a count too large for an int. Too
    // many numbers means none, not a selection of them.
    if (count > 200) return values;
    for (int i = 0; i < static_cast<int>(count); ++i) values.push_back(first + i * every);
    return values;
}

// Depends on the size passed in, the font, the orientation and the model, and changes nothing, so
// it can be asked for any trial size. The two orientations fill the fields differently; MarkTop
// has a meaning for the horizontal one alone.
GaugeControl::Frame GaugeControl::FrameFor(QSize size) const {
    const QFontMetrics fm = fontMetrics();
    const int w = size.width(), h = size.height(), line = fm.height();
    Frame f;
    f.Size = size;
    f.Vertical = orientation_ == Qt::Vertical;
    if (f.Vertical) {
        // A caption line above for the high end, value, unit and the rest, one below for the
        // low end, each only when there is such a caption.
        bool above = false, below = false;
        // A caption at a scale value needs no line of its own, as Place stands it beside the bar
        // at that value's height.
        for (const auto& [id, caption] : model_->Captions) {
            if (caption.empty()) continue;
            const CaptionRole role = model_->RoleOf(id);
            if (role == CaptionRole::LowEnd)
                below = true;
            else if (role != CaptionRole::AtScale)
                above = true;
        }
        const int roomAbove = above ? line + kMargin : 0, roomBelow = below ? line + kMargin : 0;
        f.TopLine = QRect(0, kMargin, w, line);
        f.BottomLine = QRect(0, h - roomBelow, w, line);
        // Both are pixel rows inside the bar. With a height of 240, a font 15 high and captions
        // above and below, each line takes 17, so the bar runs from row 17 to row 222.
        const int top = roomAbove, bottom = h - 1 - roomBelow;
        const double length = bottom - top;
        // The insets are fractions of the bar's length kept free beyond the scale's ends. With 0.1
        // at both ends of a bar from row 17 to 222, ScaleMin lies at 201.5 and ScaleMax at 37.5,
        // while the bar itself keeps its full length.
        f.Low = top + (1 - model_->InsetLow) * length;
        f.High = top + model_->InsetHigh * length;
        f.Bar = QRect(0, top, w, bottom - top + 1);
        return f;
    }
    const int above = HasLineAbove() ? line : 0;
    // From top to bottom: the caption line if there is one, the triangles, the bar, a gap and the
    // lower line. With a font 15 high and a line above that is 46; in a gauge 60 high it starts at
    // row 7, with the bar on rows 28 to 36. minimumSizeHint adds up the same parts, so a change
    // here has to be made there too.
    const int content = 2 * kEdge + above + line + kMark + kBar + kBarGap;
    const int top = std::max(0, (h - content) / 2);
    f.TopLine = QRect(0, top + kEdge, w, above);
    f.MarkTop = top + kEdge + above;
    // The scale numbers at the ends stand centred under them: the bar leaves them room.
    int pad = kMark;
    for (const auto& [id, place] : model_->CaptionPlaces) {
        const auto it = model_->Captions.find(id);
        if (place.Role != CaptionRole::AtScale || it == model_->Captions.end()) continue;
        // Half the text's width rounded up, plus the margin: a number 21 pixels wide needs 13
        // pixels between the bar's end and the gauge's edge.
        pad = std::max(pad, (fm.horizontalAdvance(FromCp1252(it->second)) + 1) / 2 + kMargin);
    }
    for (double v : ScaleNumberValues())
        pad = std::max(pad, (fm.horizontalAdvance(QString::number(v)) + 1) / 2 + kMargin);
    // Keeps the low end left of the high end in a very narrow gauge: at a width of 20 a wish for
    // 13 is cut to 9, and the scale runs from pixel 9 to 10 instead of turning round.
    pad = std::min(pad, std::max(0, w / 2 - 1));
    f.Low = pad;
    f.High = w - 1 - pad;
    f.Bar =
        QRect(QPoint(pad, f.MarkTop + kMark), QPoint(w - 1 - pad, f.MarkTop + kMark + kBar - 1));
    f.BottomLine = QRect(0, f.Bar.bottom() + 1 + kBarGap, w, line);
    return f;
}

// Where a value lies between ScaleMin (0) and ScaleMax (1). The result is not clamped, and a scale
// that runs downwards works as well: from 400 to 0, the value 100 gives 0.75. A scale without a
// span answers 0 and avoids the division.
double GaugeControl::Fraction(double value) const {
    const double span = model_->ScaleMax - model_->ScaleMin;
    return span == 0 ? 0 : (value - model_->ScaleMin) / span;
}

// A pointer a hair beyond an end (a rounded flight level of -1) stands at that end; one far
// beyond it is out of sight, unless it carries its value as a label: then it is a present
// layer reaching past the scale, pegged at the end so that it can be grabbed.
bool GaugeControl::OnScale(double value, bool labelled) const {
    // The fraction is tested, not the value, so the tolerance grows with the scale and holds for
    // either direction. From 0 to 400, an unlabelled -1 (-0.0025) passes and -3 (-0.0075) does
    // not.
    const double fraction = Fraction(value);
    return Finite(fraction) && (labelled || (fraction >= -kPegged && fraction <= 1 + kPegged));
}

// The value at whose pixel the pointer is drawn and grabbed; the model keeps the real one. The
// ends are sorted because std::clamp needs its lower bound first, also on a scale that runs
// downwards.
double GaugeControl::PeggedValue(const GaugePointer& p) const {
    const double lo = std::min(model_->ScaleMin, model_->ScaleMax);
    const double hi = std::max(model_->ScaleMin, model_->ScaleMax);
    return std::clamp(p.Value, lo, hi);
}

// Unrounded, and outside the bar for a value outside the scale: the callers clamp or round as they
// need.
double GaugeControl::Along(const Frame& f, double value) const {
    return f.Low + Fraction(value) * (f.High - f.Low);
}

// The reverse of Along for the widget's present size. With the scale 0 to 400 between pixels 10
// and 210, pixel 60 gives 100 and pixel 250 gives 400: the clamp holds a drag past the end at the
// end.
double GaugeControl::ValueAt(QPoint p) const {
    const Frame f = FrameFor(size());
    const double at = f.Vertical ? p.y() : p.x();
    const double span = f.High - f.Low;
    const double fraction = span == 0 ? 0 : (at - f.Low) / span;
    return model_->ScaleMin +
           std::clamp(fraction, 0.0, 1.0) * (model_->ScaleMax - model_->ScaleMin);
}

// Only the coordinate along the gauge carries the value; the other one is just the middle. The
// mouse code therefore compares y on a vertical gauge and x on a horizontal one.
QPoint GaugeControl::PointOf(double value) const {
    const Frame f = FrameFor(size());
    const int at = static_cast<int>(std::lround(Along(f, value)));
    if (f.Vertical) return {width() / 2, at};
    return {at, f.Bar.center().y()};
}

// Gives all pointers that share the smallest distance, not just one, because pointers with the
// same value lie on top of each other. mousePressEvent keeps the whole list until the direction of
// the drag tells which one is meant.
std::vector<int> GaugeControl::PointersAt(QPoint p) const {
    const bool vertical = orientation_ == Qt::Vertical;
    std::vector<int> nearest;
    int bestDistance = kGrabPixels + 1;
    for (const auto& [id, pointer] : model_->Pointers) {
        if (!pointer.Visible) continue;
        // Pointers on the left and right of a vertical gauge can stand at the same height, so the
        // press must also lie beside the pointer's own extent. A horizontal gauge's pointers cross
        // the whole bar, and there x alone decides.
        if (vertical) {
            const double x1 = std::min(pointer.X1, pointer.X2) * width() - kGrabPixels;
            const double x2 = std::max(pointer.X1, pointer.X2) * width() + kGrabPixels;
            if (p.x() < x1 || p.x() > x2) continue;
        }
        if (!Finite(pointer.Value) || !OnScale(pointer.Value, pointer.Digital)) continue;
        // Measured from where the pointer is drawn: a labelled one beyond the scale is grabbed at
        // the end it is pegged to.
        const QPoint at = PointOf(PeggedValue(pointer));
        const int d = vertical ? std::abs(at.y() - p.y()) : std::abs(at.x() - p.x());
        // A nearer pointer throws out those found so far and one just as near joins them:
        // distances of 3, 1 and 1 leave the last two.
        if (d < bestDistance) {
            nearest.clear();
            bestDistance = d;
        }
        if (d == bestDistance) nearest.push_back(id);
    }
    return nearest;
}

int GaugeControl::PointerAt(QPoint p) const {
    const std::vector<int> nearest = PointersAt(p);
    return nearest.empty() ? -1 : nearest.front();
}

QSize GaugeControl::minimumSizeHint() const {
    if (orientation_ == Qt::Vertical) {
        if (!(model_->ScaleNumberEvery > 0)) return kVerticalMinimum;
        // A label and a triangle on either side, the ruler's numbers between them.
        const QFontMetrics fm = fontMetrics();
        int widest = 0;
        for (double v : ScaleNumberValues())
            widest = std::max(widest, fm.horizontalAdvance(QString::number(v)));
        // The parts paintEvent lays inwards from the outer edge: margin, label, triangle, and a
        // margin again. With a label room of 26 a side takes 36; two sides, a number 21 wide and
        // the gaps make 105, more than the fixed minimum of 100.
        const int side = kMargin + LabelRoom() + kMark + kMargin;
        return {std::max(kRuledMinimum.width(), 2 * side + widest + 2 * kTextGap),
                kRuledMinimum.height()};
    }
    const QFontMetrics fm = fontMetrics();
    // Has to match the content height in FrameFor, or the lowest line would be cut off at the
    // minimum size.
    const int height = 2 * kEdge + (HasLineAbove() ? 2 : 1) * fm.height() + kMark + kBar + kBarGap;
    // The captions of the line above stand side by side; those of the line below where their
    // roles put them: the narrowest width at which nothing is left out.
    const bool lineAbove = HasLineAbove();
    int above = 2 * kMargin;
    int count = 0;
    for (const auto& [id, caption] : model_->Captions) {
        if (caption.empty()) continue;
        const CaptionRole role = model_->RoleOf(id);
        // The same choice Place makes: the unit stands in the upper line only if that line exists
        // anyway, and otherwise goes below the bar and takes no width here.
        if (role == CaptionRole::Free || role == CaptionRole::Value ||
            (role == CaptionRole::Unit && lineAbove)) {
            above += (count++ ? kTextGap : 0) + fm.horizontalAdvance(FromCp1252(caption));
        }
    }
    // Widens in steps of 4 and asks Place each time whether a caption was dropped. The limit is
    // tested before the step, so a search from 150 ends at 482 at the latest, even if a caption
    // still finds no room.
    int width = std::max(kHorizontalMinWidth, above);
    while (width < kHorizontalMaxWidth && Place(QSize(width, height)).Dropped > 0) width += 4;
    return {width, height};
}

QSize GaugeControl::sizeHint() const {
    const QSize minimum = minimumSizeHint();
    if (orientation_ == Qt::Vertical) return minimum;
    return {std::max(minimum.width(), kHorizontalPreferredWidth), minimum.height()};
}

// ---- Tics ----

namespace {

// The tics of one range inside lo..hi of the scale, at least a few pixels apart.
template <class Across>
void AddTics(std::vector<GaugeControl::TicLine>& out, double start, double stop, double delta,
             double lo, double hi, double pixelsPerUnit, const QColor& colour, bool own,
             Across across, double skipEvery = 0) {
    if (!(delta > 0) || !Finite(delta) || !Finite(start) || !Finite(stop)) return;
    // Tics are counted from the range's own start, not from the scale's end, so they stay on their
    // values when the scale cuts the range. A range from 0 to 1000 every 50 on a scale from 120 to
    // 400 begins at 150 and has 6 tics, the last at 400.
    const double from = std::max(start, lo), to = std::min(stop, hi);
    // A range that lies wholly off the scale draws nothing, while one whose start equals its stop
    // still gives a single tic.
    if (to < from - 1e-9) return;
    const double first = start + std::ceil((from - start) / delta - 1e-9) * delta;
    const double count = std::floor((to - first) / delta + 1e-9) + 1;
    if (count <= 0 || count > kMaxTics) return;
    // Tics closer than a few pixels would run together into a block: take every n-th.
    const double spacing = delta * pixelsPerUnit;
    // Half a pixel between tics gives a stride of 4, so each tic drawn is 2 pixels from the next.
    // The lower bound on the divisor covers a scale without a span, where the spacing is 0: the
    // stride then becomes huge and the test below gives up.
    const int stride = spacing >= kMinTicSpacing
                           ? 1
                           : static_cast<int>(std::ceil(kMinTicSpacing / std::max(spacing, 1e-9)));
    if (stride > kMaxTics) return;
    for (int i = 0; i < static_cast<int>(count); i += stride) {
        const double v = first + i * delta;
        // Leaves out a tic whose value is a multiple of skipEvery. With numbers every 50, the tic
        // at 100 (quotient 2) is skipped and the one at 110 (2.2) stays. The comparison allows for
        // rounding in the quotient.
        if (skipEvery > 0) {
            const double q = v / skipEvery;
            if (std::abs(q - std::round(q)) < 1e-6) continue;
        }
        out.push_back({across(v), colour, own});
    }
}

}  // namespace

std::vector<QLine> GaugeControl::TicLines(QSize size) const {
    std::vector<QLine> lines;
    for (const TicLine& t : ColouredTics(size)) lines.push_back(t.Line);
    return lines;
}

// The tics as drawn. Place has to know the tics before it can set the texts, and this needs the
// texts to drop tics, so Place starts from AllTics; calling this from Place would never end.
std::vector<GaugeControl::TicLine> GaugeControl::ColouredTics(QSize size) const {
    std::vector<TicLine> tics = AllTics(size);
    if (orientation_ != Qt::Vertical) return tics;
    // The ruler's numbers stand over the rules' tics (a thunderstorm column on the ruler):
    // there the number is drawn and the tic left out.
    std::vector<QRect> numbers;
    for (const PlacedCaption& p : Place(size).Texts)
        if (p.Kind == TextKind::ScaleNumber) numbers.push_back(p.Box);
    if (numbers.empty()) return tics;
    std::erase_if(tics, [&](const TicLine& t) {
        // Normalized because a line may run from right to left, when RulerX1 is the larger; a
        // rectangle with a negative width would not intersect as expected.
        const QRect r = QRect(t.Line.p1(), t.Line.p2()).normalized();
        return std::any_of(numbers.begin(), numbers.end(),
                           [&](const QRect& n) { return n.intersects(r); });
    });
    return tics;
}

std::vector<GaugeControl::TicLine> GaugeControl::AllTics(QSize size) const {
    const Frame f = FrameFor(size);
    const GaugeModel& m = *model_;
    const double lo = std::min(m.ScaleMin, m.ScaleMax), hi = std::max(m.ScaleMin, m.ScaleMax);
    const double span = hi - lo;
    // Zero for a scale without a span, which makes AddTics draw nothing. The absolute value is
    // needed because a vertical gauge runs from a high pixel to a low one.
    const double perUnit = span > 0 ? std::abs(f.High - f.Low) / span : 0;
    std::vector<TicLine> tics;
    // A fraction of 1 lands one column past the last: at a width of 100 it gives 100, which is
    // brought back to 99.
    const auto clampX = [&](double x) {
        return static_cast<int>(
            std::clamp(std::lround(x), 0L, static_cast<long>(size.width() - 1)));
    };
    for (const auto& [id, range] : m.Tics) {
        const QColor colour = m.Enabled ? ColourFromNumber(range.Color) : kGreyed;
        if (f.Vertical) {
            const int x1 = clampX(std::min(range.X1, range.X2) * size.width());
            const int x2 = clampX(std::max(range.X1, range.X2) * size.width());
            AddTics(tics, range.Start, range.Stop, range.Delta, lo, hi, perUnit, colour, false,
                    [&](double v) {
                        const int y = static_cast<int>(std::lround(Along(f, v)));
                        return QLine(x1, y, x2, y);
                    });
        } else {
            // On a horizontal gauge X1 and X2 are fractions of the bar's thickness, counted from
            // its top. The bar has 9 rows, so 0 is the first, 0.5 the fifth and 1 the last.
            const int thick = f.Bar.height() - 1;
            const int y1 =
                f.Bar.top() + static_cast<int>(std::lround(
                                  std::clamp(std::min(range.X1, range.X2), 0.0, 1.0) * thick));
            const int y2 =
                f.Bar.top() + static_cast<int>(std::lround(
                                  std::clamp(std::max(range.X1, range.X2), 0.0, 1.0) * thick));
            AddTics(tics, range.Start, range.Stop, range.Delta, lo, hi, perUnit, colour, false,
                    [&](double v) {
                        const int x = static_cast<int>(std::lround(Along(f, v)));
                        return QLine(x, y1, x, y2);
                    });
        }
    }
    // The gauge's own scale tics; where a number stands, the number is the mark.
    if (f.Vertical) {
        const int x1 = clampX(m.RulerX1 * size.width()), x2 = clampX(m.RulerX2 * size.width());
        AddTics(
            tics, lo, hi, m.ScaleTicEvery, lo, hi, perUnit, m.Enabled ? kRulerColour : kGreyed,
            true,
            [&](double v) {
                const int y = static_cast<int>(std::lround(Along(f, v)));
                return QLine(x1, y, x2, y);
            },
            m.ScaleNumberEvery);
    } else {
        // No tic is skipped for a number here, since a horizontal gauge's numbers stand below the
        // bar and hide nothing. The tics take the bar's lowest 4 rows.
        AddTics(tics, lo, hi, m.ScaleTicEvery, lo, hi, perUnit, m.Enabled ? kRulerColour : kGreyed,
                true, [&](double v) {
                    const int x = static_cast<int>(std::lround(Along(f, v)));
                    return QLine(x, f.Bar.bottom() - kBar / 3, x, f.Bar.bottom());
                });
    }
    return tics;
}

// ---- Texts ----

GaugeControl::Placement GaugeControl::Place(QSize size) const {
    // Texts are set one after another, and each one placed is an obstacle to those that follow.
    // The order of the steps is therefore the order of precedence: captions first, then pointer
    // labels, then scale numbers. Moving a step changes which text gives way when room is short.
    const Frame f = FrameFor(size);
    const GaugeModel& m = *model_;
    const QFontMetrics fm = fontMetrics();
    const QRect inside(QPoint(0, 0), size);
    // The gauge's own tics are also kept apart, because a vertical gauge's number may cover a tic
    // of the model's ranges but not one of the scale's own.
    std::vector<QRect> tics, ownTics;
    for (const TicLine& t : AllTics(size)) {
        tics.push_back(QRect(t.Line.p1(), t.Line.p2()).normalized());
        if (t.Own) ownTics.push_back(tics.back());
    }

    Placement out;
    const auto isFreeOfTexts = [&](const QRect& r) {
        if (!inside.contains(r)) return false;
        for (const PlacedCaption& p : out.Texts)
            if (p.Box.intersects(r)) return false;
        return true;
    };
    const auto isFree = [&](const QRect& r) {
        if (!isFreeOfTexts(r)) return false;
        for (const QRect& t : tics)
            if (t.intersects(r)) return false;
        return true;
    };
    const auto add = [&](const QString& text, const QRect& box, TextKind kind, int id) {
        // Qt draws a text from its baseline, so the ascent is added to the box's top; the box
        // itself is kept for the overlap tests.
        out.Texts.push_back({text, QPoint(box.left(), box.top() + fm.ascent()), box, kind, id});
    };
    // The box nearest to the wished one that is free: as wished, or moved just past a text in
    // its way (within the gauge).
    const auto nearestFree = [&](QRect wish) -> std::optional<QRect> {
        // If the text is wider than the room, the upper bound would fall below the lower one,
        // which std::clamp does not allow; the text then starts at the margin and isFree decides
        // whether it fits.
        const int lo = kMargin, hi = size.width() - kMargin - wish.width();
        wish.moveLeft(std::clamp(wish.left(), lo, std::max(lo, hi)));
        if (isFree(wish)) return wish;
        std::vector<int> xs;
        for (const PlacedCaption& p : out.Texts) {
            if (!p.Box.intersects(wish)) continue;
            // Two places for each text in the way, just right and just left of it. A wish 30 wide
            // at 40 that meets a box on pixels 50 to 79 may go to 86 or to 14.
            xs.push_back(p.Box.right() + 1 + kTextGap);
            xs.push_back(p.Box.left() - kTextGap - wish.width());
        }
        // The smaller move is tried first: 14 before 86 in a wish for 40. A candidate that meets
        // another text, a tic or the gauge's edge is passed over and not moved again.
        std::sort(xs.begin(), xs.end(), [&](int a, int b) {
            return std::abs(a - wish.left()) < std::abs(b - wish.left());
        });
        for (int x : xs) {
            QRect r = wish;
            r.moveLeft(x);
            if (isFree(r)) return r;
        }
        return std::nullopt;
    };
    const auto textOf = [](const std::string& s) { return FromCp1252(s); };
    const auto placeCaption = [&](int id, const QRect& wish) {
        if (const auto r = nearestFree(wish))
            add(textOf(m.Captions.at(id)), *r, TextKind::Caption, id);
        else
            ++out.Dropped;
    };
    const auto centredAt = [&](double x, int width, const QRect& line) {
        return QRect(static_cast<int>(std::lround(x - width / 2.0)), line.top(), width,
                     line.height());
    };
    const auto byRole = [&](CaptionRole role) {
        std::vector<int> ids;
        for (const auto& [id, caption] : m.Captions)
            if (!caption.empty() && m.RoleOf(id) == role) ids.push_back(id);
        return ids;
    };
    const auto widthOf = [&](int id) { return fm.horizontalAdvance(textOf(m.Captions.at(id))); };
    const double valueAt = Along(f, m.Value());

    if (f.Vertical) {
        // Captions: the high end, the value, the unit and the rest above; the low end below.
        int x = kMargin;
        for (CaptionRole role :
             {CaptionRole::HighEnd, CaptionRole::Value, CaptionRole::Unit, CaptionRole::Free})
            for (int id : byRole(role)) {
                placeCaption(id, QRect(x, f.TopLine.top(), widthOf(id), fm.height()));
                // Moves on even if the caption was shifted or dropped; should the next wish meet a
                // shifted one, nearestFree moves it aside.
                x += widthOf(id) + kTextGap;
            }
        for (int id : byRole(CaptionRole::LowEnd))
            placeCaption(id, QRect(kMargin, f.BottomLine.top(), widthOf(id), fm.height()));
        for (int id : byRole(CaptionRole::AtScale)) {
            const int y = static_cast<int>(std::lround(Along(f, m.CaptionPlaces.at(id).At)));
            placeCaption(id, QRect(kMargin, y - fm.height() / 2, widthOf(id), fm.height()));
        }
        // Pointer labels at the outer edge of their side, moved apart where they would meet.
        struct Label {
            // Top is at first the wished height and is corrected below, once the labels of a side
            // are sorted; X is final from the start.
            int Id, Top, X, Width;
            QString Text;
        };
        std::vector<Label> sides[2];
        for (const auto& [id, p] : m.Pointers) {
            if (!p.Visible || !p.Digital || !Finite(p.Value)) continue;
            if (!OnScale(p.Value, true)) continue;
            const QString text = QString::number(std::lround(p.Value));
            const int tw = fm.horizontalAdvance(text);
            const double x1 = std::min(p.X1, p.X2), x2 = std::max(p.X1, p.X2);
            // The pointer belongs to the side its middle lies on: 0 to 0.4 is left, 0.6 to 1 is
            // right. paintEvent uses the same test, which keeps the label beside its triangle.
            const bool left = x1 + x2 < 1;
            int lx = left ? static_cast<int>(std::lround(x1 * size.width())) + kMargin
                          : static_cast<int>(std::lround(x2 * size.width())) - kMargin - tw;
            lx = std::clamp(lx, kMargin, std::max(kMargin, size.width() - kMargin - tw));
            // The height comes from DigitalY, a fraction of the whole gauge's height, and not from
            // the pointer's value.
            const int top =
                static_cast<int>(std::lround(p.DigitalY * size.height())) - fm.height() / 2;
            sides[left ? 0 : 1].push_back({id, top, lx, tw, text});
        }
        // Pointers that meet (a top dragged onto its base) show one label, the dragged one's.
        for (auto& labels : sides) {
            // Puts the dragged pointer's label first, so it is the one kept when the loop below
            // drops later labels with the same text. The rounded text is compared: 99.6 and 100.2
            // both read 100 and share a label.
            std::stable_partition(labels.begin(), labels.end(),
                                  [&](const Label& l) { return l.Id == dragging_; });
            std::vector<Label> single;
            for (const Label& l : labels)
                if (std::none_of(single.begin(), single.end(),
                                 [&](const Label& s) { return s.Text == l.Text; }))
                    single.push_back(l);
            labels = std::move(single);
        }
        // Labels and numbers stand inside the bar's frame, which they would break.
        const QRect pane = f.Bar.adjusted(1, 1, -1, -1);
        const int lowest = pane.top(),
                  highest = std::max(pane.top(), pane.bottom() + 1 - fm.height());
        for (auto& labels : sides) {
            std::sort(labels.begin(), labels.end(),
                      [](const Label& a, const Label& b) { return a.Top < b.Top; });
            // First pass, downwards: each label starts at or below the pane's top and a full line
            // below the one before it. That may push the last ones out at the bottom, which the
            // second pass, upwards, takes back. With lines of 15 and a lowest start of 200, wishes
            // of 195 and 198 become 195 and 210, then 185 and 200.
            for (size_t i = 0; i < labels.size(); ++i) {
                labels[i].Top = std::max(labels[i].Top, lowest);
                if (i > 0) labels[i].Top = std::max(labels[i].Top, labels[i - 1].Top + fm.height());
            }
            for (size_t i = labels.size(); i-- > 0;) {
                labels[i].Top = std::min(labels[i].Top, highest);
                if (i + 1 < labels.size())
                    labels[i].Top = std::min(labels[i].Top, labels[i + 1].Top - fm.height());
            }
            for (const Label& l : labels) {
                const QRect box(l.X, l.Top, l.Width, fm.height());
                if (isFree(box)) add(l.Text, box, TextKind::PointerLabel, l.Id);
            }
        }
        // The ruler's numbers in its strip, where nothing else stands.
        const double centre = (m.RulerX1 + m.RulerX2) / 2 * size.width();
        for (double v : ScaleNumberValues()) {
            const QString text = QString::number(v);
            const int tw = fm.horizontalAdvance(text);
            const int y = static_cast<int>(std::lround(Along(f, v)));
            QRect box(static_cast<int>(std::lround(centre - tw / 2.0)), y - fm.height() / 2, tw,
                      fm.height());
            // A number at an end of the scale would reach half a line over the frame, so it is
            // shifted inside. The bounds are in order because highest was kept from falling below
            // lowest.
            box.moveTop(std::clamp(box.top(), lowest, highest));
            // Tics of the model's ranges are not asked about, as ColouredTics removes those under
            // a number. One of the scale's own tics through the box leaves the number out.
            const bool onOwnTic = std::any_of(ownTics.begin(), ownTics.end(),
                                              [&](const QRect& t) { return t.intersects(box); });
            if (isFreeOfTexts(box) && !onOwnTic) add(text, box, TextKind::ScaleNumber, -1);
        }
        return out;
    }

    // Horizontal: the unit and any caption without a place from the left of the line above; a
    // unit of a gauge with nothing above its scale stands at the right end of the line below.
    const bool lineAbove = HasLineAbove();
    int x = kMargin;
    for (CaptionRole role : {CaptionRole::Unit, CaptionRole::Free})
        for (int id : byRole(role)) {
            const int tw = widthOf(id);
            // Set before the high end's caption, which wishes for the same corner and so gives
            // way. At a width of 200, a unit 20 wide starts at 178; a high end 25 wide wishes for
            // 173 and moves to 147.
            if (role == CaptionRole::Unit && !lineAbove) {
                placeCaption(
                    id, QRect(size.width() - kMargin - tw, f.BottomLine.top(), tw, fm.height()));
                continue;
            }
            const QRect box(x, f.TopLine.top(), tw, fm.height());
            // Captions in this line are not moved aside. One that does not fit is dropped and x
            // stays, so a shorter one after it can still take the place.
            if (isFree(box)) {
                add(textOf(m.Captions.at(id)), box, TextKind::Caption, id);
                x += tw + kTextGap;
            } else {
                ++out.Dropped;
            }
        }
    // The ends and the scale numbers on the line below.
    for (int id : byRole(CaptionRole::LowEnd))
        placeCaption(id, QRect(kMargin, f.BottomLine.top(), widthOf(id), fm.height()));
    for (int id : byRole(CaptionRole::HighEnd)) {
        const int tw = widthOf(id);
        placeCaption(id, QRect(size.width() - kMargin - tw, f.BottomLine.top(), tw, fm.height()));
    }
    for (int id : byRole(CaptionRole::AtScale))
        placeCaption(id, centredAt(Along(f, m.CaptionPlaces.at(id).At), widthOf(id), f.BottomLine));
    // The value over its pointer.
    for (int id : byRole(CaptionRole::Value))
        placeCaption(id, centredAt(valueAt, widthOf(id), f.TopLine));
    for (const auto& [id, p] : m.Pointers) {
        // Pointer 0 goes without a label here, in step with HasLineAbove, which reserves no line
        // for it.
        if (!p.Visible || !p.Digital || id == 0) continue;
        const QString text = QString::number(std::lround(p.Value));
        const auto r =
            nearestFree(centredAt(Along(f, p.Value), fm.horizontalAdvance(text), f.TopLine));
        if (r) add(text, *r, TextKind::PointerLabel, id);
    }
    for (double v : ScaleNumberValues()) {
        const QString text = QString::number(v);
        const QRect box = centredAt(Along(f, v), fm.horizontalAdvance(text), f.BottomLine);
        // A number is tried at its own place and nowhere else, since one moved aside would stand
        // under another value.
        if (isFree(box)) add(text, box, TextKind::ScaleNumber, -1);
    }
    return out;
}

std::vector<GaugeControl::PlacedCaption> GaugeControl::PlaceCaptions(QSize size) const {
    return Place(size).Texts;
}

// ---- Drawing ----

void GaugeControl::paintEvent(QPaintEvent*) {
    // Painted from back to front: ground, bands, tics, the bar's frame, pointers, texts. Each
    // layer may cover the ones before it, so a band cannot hide a tic, nor a pointer its label.
    QPainter p(this);
    const GaugeModel& m = *model_;
    const Frame f = FrameFor(size());
    const bool on = m.Enabled;
    const QPalette::ColorGroup group = on ? QPalette::Active : QPalette::Disabled;
    p.fillRect(rect(), palette().window());
    p.fillRect(f.Bar, on ? palette().base() : palette().window());

    const double lo = std::min(m.ScaleMin, m.ScaleMax), hi = std::max(m.ScaleMin, m.ScaleMax);
    // Bands: only their part inside the scale; one moved out of sight draws nothing.
    for (const auto& [id, band] : m.Bands) {
        if (!Finite(band.Start) || !Finite(band.Stop)) continue;
        // Start and Stop may come in either order; both are sorted and then cut to the scale. From
        // 0 to 400, a band from 500 to 300 is drawn from 300 to 400.
        const double from = std::max(std::min(band.Start, band.Stop), lo);
        const double to = std::min(std::max(band.Start, band.Stop), hi);
        if (!(to > from)) continue;
        const double a = Along(f, from), b = Along(f, to);
        const double x1 = std::clamp(std::min(band.X1, band.X2), 0.0, 1.0);
        const double x2 = std::clamp(std::max(band.X1, band.X2), 0.0, 1.0);
        QRectF r;
        if (f.Vertical) {
            r = QRectF(QPointF(x1 * width(), std::min(a, b)),
                       QPointF(x2 * width(), std::max(a, b)));
        } else {
            const double t = f.Bar.top(), thick = f.Bar.height();
            r = QRectF(QPointF(std::min(a, b), t + x1 * thick),
                       QPointF(std::max(a, b), t + x2 * thick));
        }
        r = r.intersected(QRectF(f.Bar));
        // toAlignedRect grows a rectangle to whole pixels, so a sliver of 0.1 would show as a full
        // row; anything under half a pixel is left out first.
        if (r.width() < 0.5 || r.height() < 0.5) continue;
        p.fillRect(r.toAlignedRect(), on ? ColourFromNumber(band.Color) : kBandGreyed);
    }
    for (const TicLine& t : ColouredTics(size())) {
        p.setPen(t.Colour);
        p.drawLine(t.Line);
    }
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(Qt::NoBrush);
    // A rectangle drawn with a pen one pixel wide reaches a pixel further right and down than its
    // size, so it is made smaller to keep the frame on the bar's outermost pixels.
    p.drawRect(f.Bar.adjusted(0, 0, -1, -1));

    // Pointers: a line across their extent and a triangle to grab.
    const QColor pointerColour = on ? kPointerColour : kGreyed;
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& [id, pointer] : m.Pointers) {
        if (!pointer.Visible || !Finite(pointer.Value)) continue;
        const double fraction = Fraction(pointer.Value);
        if (!OnScale(pointer.Value, pointer.Digital)) continue;
        // The same end PeggedValue gives, so the pointer is grabbed where it is seen.
        const double pegged = std::clamp(fraction, 0.0, 1.0);
        const int at = static_cast<int>(std::lround(f.Low + pegged * (f.High - f.Low)));
        p.setPen(pointerColour);
        p.setBrush(pointerColour);
        if (f.Vertical) {
            const double x1 = std::min(pointer.X1, pointer.X2),
                         x2 = std::max(pointer.X1, pointer.X2);
            const bool left = x1 + x2 < 1;
            const int dir = left ? 1 : -1;
            // The right edge is one column past the last: at a width of 100, an X2 of 1 gives 100
            // and the pointer starts at 99. The inner end takes the same care on a left pointer.
            const int outer =
                static_cast<int>(std::lround((left ? x1 : x2) * width())) - (left ? 0 : 1);
            const int inner =
                static_cast<int>(std::lround((left ? x2 : x1) * width())) - (left ? 1 : 0);
            // A labelled pointer leaves the label's room free between the edge and its triangle.
            // On the left with a label room of 26, the triangle's base is at 28 and its tip at 34,
            // where the line begins.
            const int base = outer + dir * (kMargin + (pointer.Digital ? LabelRoom() : 0));
            const int tip = base + dir * kMark;
            p.drawPolygon(QPolygon(
                {QPoint(base, at - kMark / 2), QPoint(base, at + kMark / 2), QPoint(tip, at)}));
            p.drawLine(tip, at, inner, at);
        } else {
            p.drawLine(at, f.Bar.top(), at, f.Bar.bottom());
            const int half = kMark / 2 + 1;
            // Stands above the bar and points down, its tip on the row just over the bar.
            p.drawPolygon(QPolygon({QPoint(at - half, f.MarkTop), QPoint(at + half, f.MarkTop),
                                    QPoint(at, f.MarkTop + kMark - 1)}));
        }
    }
    p.setBrush(Qt::NoBrush);

    // Texts; a pointer label or number over the bar keeps a clear ground.
    p.setPen(palette().color(group, QPalette::WindowText));
    for (const PlacedCaption& text : PlaceCaptions(size())) {
        if (text.Kind != TextKind::Caption && f.Bar.intersects(text.Box))
            p.fillRect(text.Box, on ? palette().base() : palette().window());
        p.drawText(text.BaseLine, text.Text);
    }
}

// ---- Dragging ----

void GaugeControl::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // Sent for each press, whichever the button and also on a disabled gauge, before a pointer is
    // looked for: what a receiver changes in the model already counts for the grab.
    emit MouseDown(static_cast<int>(e->button()), pos.x(), pos.y());
    // A press starts afresh. Afterwards either dragging_ holds the one pointer met, or met_ holds
    // several that still wait for a direction, or neither is set and moves do nothing.
    dragging_ = -1;
    met_.clear();
    pressedAt_ = pos;
    if (!model_->Enabled || e->button() != Qt::LeftButton) return;
    met_ = PointersAt(pos);
    if (met_.size() != 1) return;  // none, or several for the first move to choose from
    dragging_ = met_.front();
    met_.clear();
    // Grabbed a little beside its line, the pointer keeps that distance to the mouse.
    const QPoint at = PointOf(PeggedValue(model_->Pointers[dragging_]));
    // A line at 100 grabbed at 103 gives -3, so a mouse moved to 120 puts the pointer at 117.
    // Without it the pointer would jump to the mouse on the first move.
    dragOffset_ = orientation_ == Qt::Vertical ? at.y() - pos.y() : at.x() - pos.x();
}

// Of the pointers met at the press, the one that can move the way the mouse went.
bool GaugeControl::ChoosePointer(QPoint p) {
    // Compared as values, not pixels, so "up" means a greater value on either orientation and on a
    // scale that runs downwards.
    const double moved = ValueAt(p) - ValueAt(pressedAt_);
    // No direction yet, for instance when both points lie past the same end. met_ is kept, and the
    // next move asks again.
    if (moved == 0) return false;
    const int direction = moved > 0 ? 1 : -1;
    int chosen = -1;
    if (chooser_) {
        chosen = chooser_(met_, direction);
    } else {
        for (int id : met_) {
            const GaugePointer& pointer = model_->Pointers[id];
            const double v = pointer.Value;
            // Tries a step of one unit and takes the first pointer the model lets move. With two
            // pointers at 100 and the mouse going up, one held at 100 is passed over and one that
            // may reach 101 is taken.
            if (model_->LimitToPointer(id, direction > 0 ? v + 1 : v - 1) != v) {
                chosen = id;
                break;
            }
        }
    }
    // Refuses the -1 of an unsuccessful search as well as an answer from chooser_ that was not
    // among the pointers met.
    if (std::find(met_.begin(), met_.end(), chosen) == met_.end()) return false;
    dragging_ = chosen;
    met_.clear();
    const QPoint at = PointOf(PeggedValue(model_->Pointers[dragging_]));
    // Measured from the press and not from the present point, so the way the mouse has already
    // gone counts as part of the drag.
    dragOffset_ = orientation_ == Qt::Vertical ? at.y() - pressedAt_.y() : at.x() - pressedAt_.x();
    return true;
}

void GaugeControl::DragTo(QPoint p) {
    if (orientation_ == Qt::Vertical)
        p.ry() += dragOffset_;
    else
        p.rx() += dragOffset_;
    // Limited twice: ValueAt keeps the value on the scale, then the model applies its own limits
    // for this pointer. dragging_ has to hold a pointer by now.
    const double v = model_->LimitToPointer(dragging_, ValueAt(p));
    model_->Pointers[dragging_].Value = v;
    update();
}

void GaugeControl::mouseMoveEvent(QMouseEvent* e) {
    // While several pointers wait, each move tries again to choose one; until that succeeds
    // nothing moves and no Slide is sent.
    if (dragging_ < 0 && (met_.empty() || !ChoosePointer(e->position().toPoint()))) return;
    DragTo(e->position().toPoint());
    emit Slide(dragging_, model_->Pointers[dragging_].Value);
}

void GaugeControl::mouseReleaseEvent(QMouseEvent* e) {
    // A quick drag may end without a move event between, so the choice is still tried at the
    // release. If the mouse has not moved, several met pointers stay undecided and no Change is
    // sent.
    const bool chosen = dragging_ >= 0 || (!met_.empty() && ChoosePointer(e->position().toPoint()));
    met_.clear();
    if (!chosen) return;
    DragTo(e->position().toPoint());
    // Copied because dragging_ is cleared before the signal, so a receiver of Change finds the
    // drag already over. Change is also sent after a plain click on a single pointer, with the
    // value DragTo worked out from the pixel.
    const int pointer = dragging_;
    dragging_ = -1;
    emit Change(pointer, model_->Pointers[pointer].Value);
}

}  // namespace vp
