// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_holdings.h"

#include <optional>

#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "charts/chart_turns.h"
#include "core/geo/surface_geometry.h"

namespace vp {

namespace {

// Works out and draws the holding racetrack and the procedure turn from points at a bearing and
// distance, half-circle arcs and straight legs. For a procedure turn at a segment's end, the
// course back is first looked up among the neighbouring segments, turned from magnetic into true
// and then handed to the drawing; without a course nothing is drawn. Both figures hold a pen guard
// that, in feedback mode, puts the surface's draw mode and colour back when the drawing ends.
constexpr float kHoldOutboundRadii = 2.2f;
// At an angle of 35° the outbound leg ends two turn radii to the side of the course line: 3.487 ×
// sin 35° = 2. Other angles keep the length and change only that offset.
constexpr double kProcTurnOutboundRadii = 2 * 1.7434467956212383;  // 2 / sin 35°
constexpr int kMandatoryHoldTwips = 30;
constexpr int kHoldTwips = 15;

// Inverting pen in the handle colour while a feedback figure is drawn.
class FeedbackPen {
  public:
    FeedbackPen(ChartDrawView& v, bool on) : s_(v.Surface), on_(on) {
        if (!on_) return;
        mode_ = s_.GetDrawMode();
        fore_ = s_.ForeColor();
        s_.SetDrawMode(DrawMode::NotXorPen);
        s_.SetForeColor(v.FixHandleColor);
    }
    ~FeedbackPen() {
        if (!on_) return;
        s_.SetDrawMode(mode_);
        s_.SetForeColor(fore_);
    }
    // A copy would put the old pen back a second time when it is destroyed.
    FeedbackPen(const FeedbackPen&) = delete;
    FeedbackPen& operator=(const FeedbackPen&) = delete;

  private:
    Canvas& s_;
    bool on_;
    DrawMode mode_ = DrawMode::CopyPen;
    Colour fore_ = 0;
};

GeoPoint Plus(GeoPoint a, GeoPoint d) {
    return GeoPoint{a.Lon + d.Lon, a.Lat + d.Lat};
}
GeoPoint Minus(GeoPoint a, GeoPoint d) {
    return GeoPoint{a.Lon - d.Lon, a.Lat - d.Lat};
}

// Only a negative course counts as undefined; 0 is north and stays valid.
std::optional<float> Defined(float course) {
    if (course < 0) return std::nullopt;
    return course;
}

// The first segment of the next leg with segments when it starts at the fix, as the sections
// of a plan's chart go on from one another; 0 when none does.
int32_t SegmentGoingOn(const Chart& chart, int32_t leg, int32_t fix) {
    for (int32_t n = leg + 1; n <= chart.Legs.UpperBound(); ++n) {
        // Empty legs are passed over, but the first leg with segments decides: if it starts
        // elsewhere the answer is 0, even when a later leg starts at the fix.
        if (chart.Legs[static_cast<size_t>(n)].Segments.UpperBound() < 1) continue;
        const int32_t first = SegmentAt(chart, n, 1);
        return InPool(chart.Segments, first) && fix > 0 &&
                       chart.Segments[static_cast<size_t>(first)].FromFix == fix
                   ? first
                   : 0;
    }
    return 0;
}

}  // namespace

void DrawHolding(ChartDrawView& v, GeoPoint fix, float radius, float inboundCourse, int32_t turn,
                 int32_t mandatory, bool feedback) {
    Canvas& s = v.Surface;
    FeedbackPen pen(v, feedback);
    const int width = s.DrawWidth();
    s.SetDrawWidth(TwipsToPixels(s, mandatory != 0 ? kMandatoryHoldTwips : kHoldTwips));
    const float side = turn != 0 ? 90.0f : -90.0f;
    // The turn centre lies square to the inbound course on the turn side: inbound 90° with right
    // turns puts it at 180° from the fix, and the outbound leg runs at 270°.
    const GeoPoint c1 = PointAtDistance(fix, radius, Normalize360(side + inboundCourse));
    // This offset in degrees is reused for the far side of both half circles, so the last straight
    // ends exactly on the fix.
    const GeoPoint d = Minus(c1, fix);
    DrawTurnArc(v, c1, radius, inboundCourse, 2 * side);
    const GeoPoint q = Plus(c1, d);
    const float outbound = Normalize360(side + Normalize360(side + inboundCourse));
    const GeoPoint e = PointAtDistance(q, kHoldOutboundRadii * radius, outbound);
    DrawStraight(v, q, e);
    const GeoPoint c2 = Minus(e, d);
    DrawTurnArc(v, c2, radius, outbound, 2 * side);
    DrawStraight(v, Minus(c2, d), fix);
    // The pen guard restores mode and colour only, so the width goes back by hand.
    s.SetDrawWidth(width);
}

bool ProcedureTurnCourse(const Chart& chart, int32_t segment, int32_t leg, int32_t position,
                         const ChartEnv& env, int32_t& course) {
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    std::optional<float> magnetic;
    float variation = 0;
    // An undefined course never becomes a direction: the next source is taken instead.
    auto take = [&](int32_t seg, bool outboundTurned) {
        if (magnetic || seg < 1) return;
        const SegmentCourses c = GetSegmentCourses(chart, seg, env);
        magnetic = outboundTurned ? Defined(c.Outbound) : Defined(c.Inbound);
        // The course at the segment's own end leads into the fix; its reciprocal leads back out.
        if (magnetic && outboundTurned) *magnetic += 180;
        // Overwritten by each source tried until one gives a course, so it is the variation of the
        // very segment the course came from.
        variation = c.Variation;
    };
    if (position < l.Segments.UpperBound()) take(SegmentAt(chart, leg, position + 1), false);
    if (l.NextLeg.Leg > 0) take(SegmentAt(chart, l.NextLeg.Leg, l.NextLeg.Position), false);
    take(SegmentGoingOn(chart, leg, PoolAt(chart.Segments, segment).ToFix), false);
    take(segment, true);
    if (!magnetic) return false;
    // Magnetic is true plus variation, so the variation comes off: an own end of 100° turned round
    // is 280°, and with variation 5 the result is 275. Rounding comes after normalising, so 359.7
    // gives 360, not 0.
    course = RoundHalfEven(Normalize360(*magnetic - variation));
    return true;
}

float ProcedureTurnOutbound(float course, float angle, int32_t side) {
    const float sgn = side != 0 ? 1.0f : -1.0f;
    // Course 90° with angle 45 gives 225° for a right-hand side and 315° for a left-hand one.
    return Normalize360((course + 180.0f) - sgn * angle);
}

void DrawProcedureTurnAtFix(ChartDrawView& v, const Chart& chart, int32_t segment, int32_t leg,
                            int32_t position, bool feedback) {
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    if (!InPool(chart.Waypoints, s.ToFix)) return;
    int32_t course = 0;
    const ChartEnv env = v.Env ? *v.Env : ChartEnv{};
    if (!ProcedureTurnCourse(chart, segment, leg, position, env, course)) return;
    const ChartWaypoint& t = PoolAt(chart.Waypoints, s.ToFix);
    DrawProcedureTurn(v, GeoPoint{t.Lon, t.Lat}, kChartTurnRadius, s.ProcTurnAngle, course,
                      s.ProcTurnSide, feedback);
}

void DrawProcedureTurn(ChartDrawView& v, GeoPoint fix, float radius, float angle, int32_t course,
                       int32_t side, bool feedback) {
    FeedbackPen pen(v, feedback);
    const float sgn = side != 0 ? 1.0f : -1.0f;
    const float s = 90 * sgn;
    const float c1 = ProcedureTurnOutbound(static_cast<float>(course), angle, side);
    const GeoPoint o =
        PointAtDistance(fix, static_cast<float>(kProcTurnOutboundRadii * radius), c1);
    DrawStraight(v, fix, o);
    const float c2 = Normalize360(s + c1);
    const GeoPoint m = PointAtDistance(o, radius, c2);
    DrawTurnArc(v, m, radius, c1, 2 * s);
    // The half circle ends opposite its start, seen from the centre m. With course 90°, angle 45
    // and side right, the legs run 225° out, then 45° back, and the last piece meets the course
    // into the fix.
    const GeoPoint e = Plus(m, Minus(m, o));
    const float c3 = Normalize360(s + c2);
    DrawInterceptSegment(v, e, fix, c3, static_cast<float>(course), radius);
}

}  // namespace vp
