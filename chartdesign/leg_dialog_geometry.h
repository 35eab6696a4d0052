// SPDX-License-Identifier: GPL-3.0-or-later
// Where the leg dialogs put a new leg's first fixes: a point along a course, the 30 degree
// turn off a reference course, the altitude of a new fix, the segments and legs they build
// and the sorted combo entries.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_combo_list.h"
#include "charts/chart_env.h"
#include "charts/chart_segments.h"
#include "core/charts/chart_record.h"
#include "core/geo/geodesy.h"

namespace vp {

inline constexpr float kNewLegTurn = 30;                     // degrees off the reference course
inline constexpr double kNewLegDistance = 9259.25926;        // 5 NM
inline constexpr double kRunwayClimbDistance = 3703.703704;  // 2 NM

// The point metres along a (true) course; the start itself for no distance.
GeoPoint PointOnCourse(float lon, float lat, double metres, float course);

// Metres of an altitude rounded to the nearest 100 ft (halves to even) plus 1000 ft.
float RoundedPlusThousandFeet(double metres);

// The course at a fix W a new leg is turned from, and the bearing from the airport to W.
struct FixReference {
    float Course = 0;
    float AirportBearing = 0;
};
// The course from the from-fix F to W (reversed: W to F). Without F the course is the one from
// the airport centre to W; when W is within 30 m of the centre, both are the heading of the
// first runway of the list (000 without runways).
FixReference ReferenceAtFix(const Chart& chart, int32_t fromFix, int32_t fix,
                            const AirportRecord& airport, const Table1<RunwayRecord>& runways,
                            bool reversed);

// The reference course turned 30 degrees toward the airport bearing (right when they agree),
// or away from it (left when they agree).
float TurnToward(const FixReference& r);
float TurnAway(const FixReference& r);

// The segment at a leg position, and whether the position is one of the leg's.
ChartSegment& SegmentAt(Chart& chart, const LegPosition& at);
bool ValidPosition(const Chart& chart, const LegPosition& at);
// The table element behind the selected entry; (0, 0) for none or a "no fix" entry.
LegPosition SelectedPosition(const ComboList& combo, const Table1<LegPosition>& table);
// A plain, editable, insertable segment with a new fix at a point.
NewSegment PlainSegment(GeoPoint at, float altitude, int32_t altitudeType);
int32_t AppendSegment(Chart& chart, int32_t leg, const NewSegment& s, const ChartEnv& env);
// Ident, name and the display name of a leg.
void NameLeg(ChartLeg& l, const std::string& ident, const std::string& name);

// Adds an entry keeping the combo sorted by text.
void AddSortedComboItem(ComboList& combo, const std::string& text, int32_t data);
// Sorts the entries by text (the dialogs' lists are sorted lists); no entry stays selected.
void SortComboByText(ComboList& combo);

}  // namespace vp
