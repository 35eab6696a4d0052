// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/navaid_tuning.h"

#include <cmath>
#include <cstdlib>

#include "core/geo/geodesy.h"
#include "core/records/navaid_kinds.h"

namespace vp {

namespace {

// Picks a NAV1 and a NAV2 navaid for each plan row after row 0, then derives courses, radials,
// distances, heading modes and turn values. AssignPlanNavaids drives it: the Score functions rate
// the navaids in a row's slots, and the Offer functions keep the highest priority in the row
// itself. The order matters, because scoring expects true courses in the Mag fields,
// MagneticCourses converts them in place, and RadialToNavaid and the heading modes build on the
// results.
constexpr float kOnFixMetres = 100;
constexpr float kAlignedDegrees = 0.75f;
constexpr float kToWithinDegrees = 5;

bool LocalizerFamily(int32_t kind) {
    return kind >= kNavLoc && kind <= kNavIlsDme;
}
bool VorFamily(int32_t kind) {
    return kind >= kNavVorInop && kind <= kNavVorDme;
}

// An index outside the list gives a shared default navaid, so callers can look up without checking
// first.
const PlanNavaid& NavaidAt(const PlanNavaidList& navaids, int32_t index) {
    static const PlanNavaid none;
    return index >= 0 && static_cast<size_t>(index) < navaids.size()
               ? navaids[static_cast<size_t>(index)]
               : none;
}

float DistanceTo(const PlanWaypoint& row, const PlanNavaid& n) {
    return RhumbDistance(row.Lon, row.Lat, n.Lon, n.Lat);
}

// NAV1 score of a navaid kind at a distance, 0 for no candidate.
int32_t Nav1Score(int32_t kind, float distance, bool aligned) {
    const bool near = distance <= kOnFixMetres;
    // On the fix a localizer counts only when aligned, and then beats a VOR or NDB, 800 to 700.
    // Farther away an unaligned one still scores 100, the lowest value above none.
    if (LocalizerFamily(kind)) return near ? (aligned ? 800 : 0) : (aligned ? 500 : 100);
    if (kind == kNavVor || kind == kNavVorDme || kind == kNavNdb)
        return near ? 700 : (aligned ? 400 : 200);
    return 0;
}

int32_t DmeScore(int32_t kind, float distance) {
    // Distance is tested first, so below 100 m the kind no longer matters.
    if (distance < kOnFixMetres) return 700;
    if (kind == kNavLocDme || kind == kNavIlsDme) return 100;
    if (kind == kNavDmeTacan || kind == kNavVorDme) return 300;
    return 0;
}

}  // namespace

// Courses are compared modulo 180, so opposite directions count as aligned: 10 and 190.5 differ by
// 180.5, which folds to 0.5 and passes. 359.5 and 0 fold to -0.5 and pass too.
bool CoursesAligned(float a, float b) {
    float d = std::fabs(a - b);
    while (d > 90) d -= 180;
    return -kAlignedDegrees < d && d < kAlignedDegrees;
}

void OfferNav1(PlanWaypoint& row, const PlanNavaidList& navaids, bool sameRow, int32_t score,
               int32_t good, int32_t weight, int32_t index) {
    // Scores stay below 1000, so the weight decides first: weight 2 with score 100 gives 2100 and
    // beats weight 1 with score 800, 1800. On a tie the earlier offer stays.
    const int32_t priority = 1000 * weight + score;
    if (priority <= row.Nav1Priority) return;
    const PlanNavaid& n = NavaidAt(navaids, index);
    // A navaid borrowed from a neighbouring row must be within its range of this row; one from the
    // row's own slots is taken without that test.
    if (!sameRow && !(DistanceTo(row, n) < n.Range)) return;
    row.Nav1Priority = priority;
    row.Nav1Index = index;
    // Follows the current winner, so a heavier candidate with a low score can turn -1 back into 0.
    row.NavaidValid = good;
}

// Works like OfferNav1, but the sign of the index carries the use: positive for a distance,
// negative for a radial. The lookup therefore takes the absolute value.
void OfferNav2(PlanWaypoint& row, const PlanNavaidList& navaids, bool sameRow, int32_t score,
               int32_t weight, int32_t signedIndex) {
    const int32_t priority = 1000 * weight + score;
    if (priority <= row.Nav2Priority) return;
    const PlanNavaid& n = NavaidAt(navaids, std::abs(signedIndex));
    if (!sameRow && !(DistanceTo(row, n) < n.Range)) return;
    row.Nav2Priority = priority;
    row.Nav2Index = signedIndex;
}

// The candidates come from the source row's slots, while course and distance are measured from the
// target row. Slot 0 is skipped.
void ScoreNav1Candidates(PlanWaypointList& rows, size_t target, size_t source,
                         const PlanNavaidList& navaids) {
    PlanWaypoint& row = rows[target];
    for (int k = 1; k < kPlanNavSlots; ++k) {
        const PlanNavSlot slot = rows[source].NavSlots[static_cast<size_t>(k)];
        if (slot.RadialKind <= 0) continue;
        const PlanNavaid& n = NavaidAt(navaids, slot.NavIndex);
        const float c = RhumbCourse(row.Lon, row.Lat, n.Lon, n.Lat);
        const float d = DistanceTo(row, n);
        // MagInCourse still holds the true course at this point, which is why it can be compared
        // with the rhumb course directly.
        const bool aligned = CoursesAligned(row.MagInCourse, c);
        const int32_t score = Nav1Score(n.Kind, d, aligned);
        if (score == 0) continue;
        // From 400 up the navaid is on the fix or aligned, and the row is marked -1, which stops
        // the search in neighbouring rows.
        OfferNav1(row, navaids, source == target, score, score >= 400 ? -1 : 0, slot.RadialKind,
                  slot.NavIndex);
    }
}

void ScoreNav2Candidates(PlanWaypointList& rows, size_t target, size_t source,
                         const PlanNavaidList& navaids) {
    PlanWaypoint& row = rows[target];
    for (int k = 1; k < kPlanNavSlots; ++k) {
        const PlanNavSlot slot = rows[source].NavSlots[static_cast<size_t>(k)];
        if (slot.NavIndex <= 0) continue;
        const PlanNavaid& n = NavaidAt(navaids, slot.NavIndex);
        const float d = DistanceTo(row, n);
        if (slot.DistKind > 0) {
            const int32_t score = DmeScore(n.Kind, d);
            if (score > 0)
                OfferNav2(row, navaids, source == target, score, slot.DistKind, slot.NavIndex);
        }
        // One slot can offer a distance and then a radial. The radial must not repeat the NAV1
        // navaid, so NAV1 has to be settled for this row first. At equal weight its 500 beats a
        // DME away from the fix (300 or 100) but not one on it (700).
        if (slot.RadialKind != 0 && slot.NavIndex != row.Nav1Index && d > kOnFixMetres &&
            (n.Kind == kNavVor || n.Kind == kNavVorDme || n.Kind == kNavNdb))
            OfferNav2(row, navaids, source == target, 500, slot.RadialKind, -slot.NavIndex);
    }
}

// Must run once per set of rows: a second pass would save magnetic courses as true ones and add
// the variation again.
void MagneticCourses(PlanWaypointList& rows, PlanNavaidList& navaids, const ChartEnv& env) {
    for (PlanWaypoint& r : rows) {
        r.TrueInCourse = r.MagInCourse;
        r.MagInCourse = Normalize360(r.TrueInCourse + env.GridVariation(r.Lon, r.Lat));
    }
    for (size_t i = 1; i < navaids.size(); ++i)
        if (navaids[i].HasLoc != 0)
            navaids[i].LocCourse = Normalize360(navaids[i].LocCourse + navaids[i].MagVar);
    // The outbound course takes the variation at the next row, where the leg ends. The last row
    // has no next one and copies its inbound courses.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        rows[i].TrueOutCourse = rows[i].MagOutCourse;
        rows[i].MagOutCourse = Normalize360(rows[i].TrueOutCourse +
                                            env.GridVariation(rows[i + 1].Lon, rows[i + 1].Lat));
    }
    if (!rows.empty()) {
        rows.back().MagOutCourse = rows.back().MagInCourse;
        rows.back().TrueOutCourse = rows.back().TrueInCourse;
    }
}

// Returns a positive course when flying to the navaid and a negative radial otherwise. With no
// variation and the navaid on course 90, flying 90 gives 90 and flying 270 gives -270. The row's
// inbound course must already be magnetic, as the variation is taken off again here.
float RadialToNavaid(const PlanWaypoint& row, const PlanNavaid& n, const ChartEnv& env) {
    const float grid = env.GridVariation(row.Lon, row.Lat);
    const float d = DistanceTo(row, n);
    // Closer than 100 m the direction to the navaid says little, so the inbound course stands in
    // for it.
    const float toNavaid = d >= kOnFixMetres ? RhumbCourse(row.Lon, row.Lat, n.Lon, n.Lat)
                                             : Normalize360(row.MagInCourse - grid);
    const float v =
        (env.UseVorMagVar == 1 && (n.Kind == kNavVor || n.Kind == kNavVorDme)) ? n.MagVar : grid;
    const float r = Normalize360(toNavaid + v);
    // Flying towards the navaid (within 5° of the course to it) reads a course, else a radial.
    const float trueIn = Normalize360(row.MagInCourse - grid);
    if (std::fabs(NegateAngle180(trueIn - toNavaid)) < kToWithinDegrees) return r;
    return -Normalize360(r + 180);
}

int32_t HeadingModeOfRow(const PlanWaypoint& row, const PlanNavaid& n) {
    int32_t m = kModeVector;
    if (row.NavaidValid != 0 && row.Nav1 != 0) {
        if (n.Kind == kNavLoc || n.Kind == kNavLocDme)
            m = kModeLoc;
        else if (n.Kind == kNavIls || n.Kind == kNavIlsDme)
            m = kModeIls;
        else if (VorFamily(n.Kind))
            m = kModeRadial;
        else if (n.Kind == kNavNdb)
            m = kModeDirect;
    }
    // Without a usable NAV1 navaid the leg type decides, and a row matching neither case stays a
    // vector.
    if (m == kModeVector) {
        if (row.LegType == 1)
            m = kModeVfr;
        else if (row.LegType == 3)
            m = row.AltitudeKind == 11 ? kModeVfr : kModeLnav;
    }
    if (!row.Airway.empty()) m += kModeAirway;
    // The arc replaces the whole mode, airway part included, while airway and intercept are added
    // to the base mode.
    if (row.SegmentTypeMod4 == 3) m = kModeDmeArc;
    if (row.SegmentTypeMod4 == 2) m += kModeIntercept;
    return m;
}

void SetTurnValue(PlanWaypoint& row, int32_t next) {
    static constexpr int kByMode[20] = {10, 14, 23, 20, 20, 15, 12, 12, 10, 10,
                                        10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    // The double modulo keeps the index in 0 to 19 even for a negative mode: -3 becomes 17.
    int x = kByMode[((next % 20) + 20) % 20];
    const int32_t hundred = next % 100;
    if (hundred >= 60)
        x = 10;
    else if (hundred >= 20)
        x = 12;
    // Added on top of the choice above: 125 has remainder 25, so x is 12 and ends as 17. Exactly
    // 100 gets nothing extra.
    if (next > 100) x += 5;
    row.TurnValue = static_cast<float>(x);
}

void AssignPlanNavaids(const FlightPlan&, PlanWaypointList& rows, PlanNavaidList& navaids,
                       const ChartEnv& env) {
    // Without this guard size() - 1 would wrap around on an empty list.
    if (rows.empty()) return;
    const size_t n = rows.size() - 1;
    for (size_t i = 1; i <= n; ++i) {
        rows[i].Nav1Index = 0;
        rows[i].Nav1Priority = 0;
        ScoreNav1Candidates(rows, i, i, navaids);
        // Neighbours are asked only while no good navaid is found, the previous row before the
        // next.
        if (rows[i].NavaidValid != -1 && i > 1) ScoreNav1Candidates(rows, i, i - 1, navaids);
        if (rows[i].NavaidValid != -1 && i < n) ScoreNav1Candidates(rows, i, i + 1, navaids);
    }
    for (size_t i = 1; i <= n; ++i) {
        rows[i].Nav2Index = 0;
        rows[i].Nav2Priority = 0;
        ScoreNav2Candidates(rows, i, i, navaids);
        // NAV2 is less demanding than NAV1: any candidate from the row itself keeps the neighbours
        // out.
        if (rows[i].Nav2Priority < 1 && i > 1) ScoreNav2Candidates(rows, i, i - 1, navaids);
        if (rows[i].Nav2Priority < 1 && i < n) ScoreNav2Candidates(rows, i, i + 1, navaids);
    }
    // Placed after all scoring, which compares true courses, and before RadialToNavaid, which
    // expects magnetic ones.
    MagneticCourses(rows, navaids, env);
    for (size_t i = 1; i <= n; ++i) {
        PlanWaypoint& r = rows[i];
        if (r.Nav1Index > 0) {
            r.Nav1 = -r.Nav1Index;
            r.Nav1Value = RadialToNavaid(r, NavaidAt(navaids, r.Nav1Index), env);
        }
        if (r.Nav2Index < 0) {
            r.Nav2 = r.Nav2Index;
            // NAV2 drops the sign that tells course from radial; NAV1 keeps it in Nav1Value.
            r.Nav2Value = std::fabs(RadialToNavaid(r, NavaidAt(navaids, -r.Nav2Index), env));
        } else if (r.Nav2Index > 0) {
            r.Nav2 = r.Nav2Index;
            r.Nav2Value =
                static_cast<float>(DistanceTo(r, NavaidAt(navaids, r.Nav2Index)) * kMetresToNm);
        }
    }
    rows[0].HeadingMode = kModeDirect;
    for (size_t i = 1; i <= n; ++i)
        rows[i].HeadingMode = HeadingModeOfRow(rows[i], NavaidAt(navaids, rows[i].Nav1Index));
    // Each turn value depends on the mode of the row after it, so all heading modes must be set
    // before this loop.
    for (size_t i = 1; i < n; ++i) SetTurnValue(rows[i], rows[i + 1].HeadingMode);
    if (n >= 1) rows[n].TurnValue = 0;
}

}  // namespace vp
