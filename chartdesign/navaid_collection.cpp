// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/navaid_collection.h"

#include <cmath>

#include "charts/chart_navaid_builders.h"
#include "core/geo/geodesy.h"
#include "platform/text_compare.h"

namespace vp {

namespace {

// Selects the radio aids a new chart offers and lists them in the design combos. NavaidNearness
// works out the route's courses once and then judges one position at a time; the collected records
// of each kind are converted into a single navaid table, to which runways can be appended. Combo
// entries refer to that table by index, so the combos have to be refilled when its order or
// content is replaced.
constexpr float kQuarterTurn = 90;
constexpr const char* kNoNavaidItem = "(none)";

// Courses compared the short way round, so routes near 000/360 keep their navaids.
float CourseGap(float a, float b) {
    return std::fabs(NegateAngle180(a - b));
}

// The sorted position for a text (after equal texts, as a sorted list box adds them).
void AddSorted(ComboList& combo, const std::string& text, int32_t data) {
    size_t at = 0;
    while (at < combo.Texts.size() && !LessNoCase(text, combo.Texts[at])) ++at;
    combo.Texts.insert(combo.Texts.begin() + static_cast<long>(at), text);
    combo.ItemData.insert(combo.ItemData.begin() + static_cast<long>(at), data);
    // An entry inserted at or above the selected one moves it down a row, so the selection stays
    // on the same text. A negative selection is left as it is.
    if (combo.Selected >= static_cast<int>(at)) ++combo.Selected;
}

}  // namespace

NavaidNearness::NavaidNearness(const ViewRect& pair, float radius)
    : aLon_(pair.X1), aLat_(pair.Y1), bLon_(pair.X2), bLat_(pair.Y2), radius_(radius) {
    float distance = 0;
    if (aLon_ == bLon_ && aLat_ == bLat_) {
        oneAirport_ = true;
        // With both ends equal there is no route to take a course from; Passes then tests the
        // distance alone.
        c0_ = c1_ = kQuarterTurn;
        return;
    }
    c0_ = GreatCircleCourseDistance(c1_, distance, aLon_, aLat_, bLon_, bLat_);
}

// The circle around the departure counts in all directions. Other positions must lie ahead of the
// departure, within 90 degrees of the route's first course, and be either near the destination or
// within the radius of the great circle.
bool NavaidNearness::Passes(float lon, float lat) const {
    float finalAP = 0, dAP = 0, finalPB = 0, dPB = 0;
    const float courseAP = GreatCircleCourseDistance(finalAP, dAP, aLon_, aLat_, lon, lat);
    const bool near1 = dAP <= radius_;
    if (near1 || oneAirport_) return near1;
    GreatCircleCourseDistance(finalPB, dPB, lon, lat, bLon_, bLat_);
    const bool near2 = dPB <= radius_;
    const bool ahead = CourseGap(courseAP, c0_) <= kQuarterTurn;
    if (!ahead) return false;
    if (near2) return true;
    // Beyond the destination the course back to it runs against the route, so the gap exceeds 90
    // degrees and the position is dropped.
    const float gap = CourseGap(c1_, finalPB);
    if (gap > kQuarterTurn) return false;
    const float angle = GreatCircleAngle(lon, lat, bLon_, bLat_);
    return std::fabs(CrossTrackDistance(angle, gap * static_cast<float>(kDegToRad))) <= radius_;
}

void CollectChartNavaids(Table1<ChartNavaid>& navaids, const Table1<IlsRecord>& ils,
                         const Table1<VorRecord>& vor, const Table1<NdbRecord>& ndb,
                         const Table1<MarkerRecord>& markers, const ViewRect& pair, float radius,
                         const std::string& markerName, const ChartEnv& env) {
    Table1<IlsRecord> i;
    Table1<VorRecord> v;
    Table1<NdbRecord> n;
    Table1<MarkerRecord> m;
    CollectNearbyIls(i, ils, pair, radius);
    CollectNearbyVor(v, vor, pair, radius);
    CollectNearbyNdb(n, ndb, pair, radius);
    // Without a marker name m stays empty, and the marker loop below adds nothing.
    if (!markerName.empty()) CollectNearbyMarkers(m, markers, pair, radius);
    navaids.Reset();
    navaids.reserve(static_cast<size_t>(i.Count() + v.Count() + n.Count() + m.Count() + 1));
    // One object serves all the loops, so a field that a builder left unset would carry over from
    // the record before.
    ChartNavaid c;
    for (int32_t k = 1; k <= i.UpperBound(); ++k) {
        NavaidFromIls(c, i[static_cast<size_t>(k)], env);
        navaids.push_back(c);
    }
    for (int32_t k = 1; k <= v.UpperBound(); ++k) {
        NavaidFromVor(c, v[static_cast<size_t>(k)]);
        navaids.push_back(c);
    }
    for (int32_t k = 1; k <= n.UpperBound(); ++k) {
        NavaidFromNdb(c, n[static_cast<size_t>(k)]);
        navaids.push_back(c);
    }
    for (int32_t k = 1; k <= m.UpperBound(); ++k) {
        NavaidFromMarker(c, m[static_cast<size_t>(k)], markerName);
        navaids.push_back(c);
    }
}

void AddRunwaysAsNavaids(Table1<ChartNavaid>& navaids, const Table1<RunwayRecord>& runways,
                         const ChartEnv& env) {
    ChartNavaid c;
    for (int32_t k = 1; k <= runways.UpperBound(); ++k) {
        NavaidFromRunway(c, runways[static_cast<size_t>(k)], env);
        navaids.push_back(c);
    }
}

std::string NavaidComboText(const ChartNavaid& n) {
    return JoinIdAndName(JoinIdAndName(n.Ident, n.KindText), n.Name);
}

void AddNavaidComboItem(ComboList& combo, const ChartNavaid& navaid, int32_t index) {
    AddSorted(combo, NavaidComboText(navaid), index);
}

void FillNavaidCombos(ComboList& combo0, ComboList& combo1, const Table1<ChartNavaid>& navaids) {
    for (ComboList* combo : {&combo0, &combo1}) {
        combo->Clear();
        // Data 0 is free for this entry because navaid indexes start at 1. It is sorted in like
        // the others, not held at the top.
        AddSorted(*combo, kNoNavaidItem, 0);
        for (int32_t i = 1; i <= navaids.UpperBound(); ++i)
            AddNavaidComboItem(*combo, navaids[static_cast<size_t>(i)], i);
    }
}

}  // namespace vp
