// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_fix_texts.h"

#include <cmath>

#include "charts/chart_geometry.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"

namespace vp {

namespace {

constexpr float kLocalizerRadialTolerance = 3;  // degrees either side of the course and back
// One decimal would turn 99.96 into "100.0"; switching at 99.95 gives "99.9" just below the limit
// and "100" above it.
constexpr float kLongDistanceNm = 99.95f;       // from here on whole NM

std::string Degrees(float course) {
    return FormatDecimal(course, 3, 0, 0);
}

const ChartNavaid& SlotNavaid(const Chart& chart, int32_t segment, int slot) {
    return PoolAt(chart.Navaids, PoolAt(chart.Segments, segment).Navaid[slot]);
}

const ChartWaypoint& ToFixOf(const Chart& chart, int32_t segment) {
    return PoolAt(chart.Waypoints, PoolAt(chart.Segments, segment).ToFix);
}

}  // namespace

// The general pattern is set first and the special legs then overwrite parts of it. The first fix
// of a leg normally bears the leg's own ident, the third gets the ident plus "/3"; SID transitions
// and en-route routes number their first fix too.
void AutoNameFix(const Chart& chart, int32_t leg, int32_t position, ChartWaypoint& fix) {
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    const std::string n = std::to_string(position);
    const bool numbered = position > 1 || l.LegType == kLegSidTransition ||
                          (l.LegType == kLegEnRouteRoute && position == 1);
    fix.Ident = numbered ? l.Ident + "/" + n : l.Ident;
    fix.Name = numbered ? l.Name + " " + n : l.Name;
    // Replaces the "/2" form that the numbering above has just produced for this position.
    if (l.LegType == kLegEnRouteDeparture && position == 2) {
        fix.Ident = "WP/1";
        fix.Name = "Waypoint 1";
    } else if (l.LegType == kLegInitialApproach && position == 1) {
        // Only the ident changes for the two approach cases; Name stays that of the leg.
        fix.Ident = l.Ident + "(IAF)";
    } else if (l.LegType == kLegFinalApproach && position == 1) {
        fix.Ident = "FAF";
    }
    // Has to follow the special cases, because it joins the final ident and name.
    fix.DisplayName = JoinIdAndName(fix.Ident, fix.Name);
    // With the flag cleared, FixTextBackColour marks the fix as automatically named.
    fix.NameSetByUser = kFalse;
}

std::string FormatFixAltitude(const ChartWaypoint& fix, int32_t legType, bool withPrefix) {
    if (fix.AltitudeType == kAltitudeNone) return "";
    const double feet = fix.Altitude * kMetresToFeet;
    const bool tens = legType == kLegEnRouteDeparture || legType == kLegEnRouteDestination ||
                      legType == kLegFinalApproach;
    const long long step = tens ? 10 : 100;
    // Half a step is added, then the integer division drops the remainder: at a step of 100, 3047
    // ft becomes 3097 and gives 3000, while 3060 ft becomes 3110 and gives 3100.
    const auto rounded = static_cast<long long>(std::nearbyint(feet + step / 2));
    std::string text = FormatWhole(rounded / step * step);
    // The range check guards the table lookup; a type outside the table gives the bare number.
    if (withPrefix && fix.AltitudeType >= 0 &&
        fix.AltitudeType < static_cast<int32_t>(kAltitudeTypeTexts.size()))
        text = kAltitudeTypeTexts[static_cast<size_t>(fix.AltitudeType)].gridPrefix + text;
    return text;
}

std::string FormatSegmentCourse(const Chart& chart, int32_t segment, const ChartEnv& env) {
    constexpr const char* kNone = "- - -";
    const SegmentCourses c = GetSegmentCourses(chart, segment, env);
    // A negative Outbound means no course can be given and blanks the inbound part as well. The
    // second part appears only when the two courses differ.
    std::string text = c.Outbound < 0 ? kNone : Degrees(c.Inbound);
    if (c.Outbound != c.Inbound) text += " / " + (c.Outbound < 0 ? kNone : Degrees(c.Outbound));
    return text;
}

bool NavaidRadialDistance(float& distance, float& radial, const Chart& chart, int32_t segment,
                          int slot, const ChartEnv& env) {
    const ChartNavaid& n = SlotNavaid(chart, segment, slot);
    const ChartWaypoint& fix = ToFixOf(chart, segment);
    // The distance is set before the early return, so callers get it even when there is no radial.
    distance = RhumbDistance(n.Lon, n.Lat, fix.Lon, fix.Lat);
    if (distance < kOnNavaidMetres) {
        radial = kNoCourse;
        return false;
    }
    // The radial runs from the navaid to the fix, with the variation added to the true course: 358
    // true and a variation of 5 wrap round to 3.
    radial = Normalize360(RhumbCourse(n.Lon, n.Lat, fix.Lon, fix.Lat) +
                          env.StationVariation(fix.Lon, fix.Lat, n.MagVar, n.Kind));
    return true;
}

bool FormatNavaidRadialDistance(std::string& distText, std::string& radialText, const Chart& chart,
                                int32_t segment, int slot, const ChartEnv& env) {
    float distance = 0, radial = 0;
    if (!NavaidRadialDistance(distance, radial, chart, segment, slot, env)) {
        distText = "0.0 ";
        radialText = "ANY";
        return false;
    }
    const ChartNavaid& n = SlotNavaid(chart, segment, slot);
    bool shown = n.HasBearing != 0;
    // For a localizer this replaces the HasBearing answer. With a course of 90, radial 92 is 2
    // degrees off and shown, radial 268 is 178 off and shown as the back course, and radial 100
    // becomes "N/A".
    if (n.HasLocalizer != 0) {
        const float off = std::fabs(NegateAngle180(radial - n.Course));
        shown = off <= kLocalizerRadialTolerance || off >= 180 - kLocalizerRadialTolerance;
    }
    radialText = shown ? Degrees(radial) : "N/A";
    const double nm = distance * kMetresToNm;
    // The trailing blank is part of the text; FormatFixNavaids adds another before the ident.
    distText =
        (nm < kLongDistanceNm ? FormatDecimal(nm, 1, 1, 1) : FormatDecimal(nm, 1, 0, 0)) + " ";
    return true;
}

std::string FormatFixNavaids(FixEditState& state, const Chart& chart, int32_t segment,
                             const ChartEnv& env) {
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    // Slots without a lock are not recomputed and keep their earlier texts and validity in the
    // state.
    for (int slot = 0; slot < kNavaidSlots; ++slot)
        if (s.RadialLocked[slot] != 0 || s.DistLocked[slot] != 0)
            state.SlotValid[slot] =
                FormatNavaidRadialDistance(state.DistText[slot], state.RadialText[slot], chart,
                                           segment, slot, env)
                    ? kTrue
                    : kFalse;
    for (int slot = 0; slot < kNavaidSlots; ++slot) {
        std::string& text = state.NavaidText[slot];
        text.clear();
        // A fix on the navaid has no valid radial, so a locked radial is left out there, while a
        // locked distance still appears as "D0.0 ".
        if (s.RadialLocked[slot] != 0 && state.SlotValid[slot] != 0)
            text = state.RadialText[slot] + kDegreeSign;
        if (s.DistLocked[slot] != 0) text += (text.empty() ? "D" : "/D") + state.DistText[slot];
        if (text.empty()) continue;
        // The separator is stored at the end of slot 0's own text, and only once slot 1 is known
        // to have something to show. Two locked radials give, for example, "123° ABC/045° DEF".
        if (slot == 1 && !state.NavaidText[0].empty()) state.NavaidText[0] += "/";
        text += " " + SlotNavaid(chart, segment, slot).Ident;
    }
    return state.NavaidText[0] + state.NavaidText[1];
}

std::array<bool, 2> FixTooCloseToNavaids(const Chart& chart, int32_t segment) {
    std::array<bool, 2> close{};
    const ChartWaypoint& fix = ToFixOf(chart, segment);
    for (int slot = 0; slot < kNavaidSlots; ++slot) {
        const ChartNavaid& n = SlotNavaid(chart, segment, slot);
        // The limit is the one NavaidRadialDistance uses, so a slot flagged here is one whose
        // radial text reads "ANY".
        close[slot] = RhumbDistance(n.Lon, n.Lat, fix.Lon, fix.Lat) < kOnNavaidMetres;
    }
    return close;
}

// Boxes start disabled and the cases are tried in order, the first match returning. Two locks of
// the kinds handled here settle the fix, so then just the locked boxes stay enabled, for releasing
// them; with fewer locks the navaid's abilities decide what may be added.
NavaidLockBoxes UpdateNavaidFixLabels(const Chart& chart, int32_t segment,
                                      const std::array<bool, 2>& tooClose,
                                      const std::array<std::string, 2>& radialTexts) {
    NavaidLockBoxes b;
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    for (int slot = 0; slot < kNavaidSlots; ++slot)
        if (s.DistLocked[slot] != 0 && tooClose[slot]) {
            b.Distance[slot] = true;  // only releasing that lock is left
            return b;
        }
    int d = -1, r = -1;
    // Keeps the last locked slot of each kind, or -1 for none; the distance and the radial may
    // belong to different slots.
    for (int slot = 0; slot < kNavaidSlots; ++slot) {
        if (s.DistLocked[slot] != 0) d = slot;
        if (s.RadialLocked[slot] != 0) r = slot;
    }
    if (d < 0 && s.RadialLocked[0] != 0 && s.RadialLocked[1] != 0) {
        b.Radial = {true, true};
        return b;
    }
    if (d >= 0 && r >= 0) {
        b.Distance[d] = true;
        b.Radial[r] = true;
        return b;
    }
    for (int slot = 0; slot < kNavaidSlots; ++slot) {
        // A slot without a navaid keeps both its boxes disabled.
        if (!InPool(chart.Navaids, s.Navaid[slot])) continue;
        const ChartNavaid& n = chart.Navaids[static_cast<size_t>(s.Navaid[slot])];
        // Close to the navaid the distance box is enabled even without DME, and the radial box is
        // disabled because no radial exists there.
        b.Distance[slot] = tooClose[slot] || n.HasDme != 0;
        b.Radial[slot] = !tooClose[slot] &&
                         (n.HasBearing != 0 || (n.HasLocalizer != 0 && radialTexts[slot] != "N/A"));
    }
    // A locked distance bars the other slot's distance box: with slot 0 locked and DME at both
    // navaids, Distance ends as true, false. This must come after the loop above, which would
    // enable it again.
    for (int slot = 0; slot < kNavaidSlots; ++slot)
        if (s.DistLocked[slot] != 0) b.Distance[1 - slot] = false;
    return b;
}

// Any nonzero flag counts as a name set by the user and keeps the window's own colour.
Colour FixTextBackColour(int16_t nameSetByUser, Colour windowBackground) {
    return nameSetByUser != 0 ? windowBackground : kAutomaticNameColour;
}

}  // namespace vp
