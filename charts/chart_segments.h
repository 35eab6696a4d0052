// SPDX-License-Identifier: GPL-3.0-or-later
// Building a leg: inserting a segment with its fix, and keeping the courses and automatic fix
// names of a leg up to date.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"

namespace vp {

// A new segment and the fix it ends at. FixIndex 1 or above ends it at that existing fix (the
// fix fields are then not used); below 0 a new fix is made from the fix fields.
struct NewSegment {
    int32_t SegmentType = kSegmentStandard;
    std::string Ident;
    std::string Name;
    int16_t NameSetByUser = kFalse;
    int16_t Deletable = kTrue;
    int16_t Editable = kTrue;
    bool Insertable = true;
    int16_t ReportSymbol = kFalse;
    int32_t ReportingPoint = kReportAlways;
    float Lon = 0, Lat = 0;
    float Altitude = 0;
    float MinAltitude = 0;
    int32_t AltitudeType = kAltitudeNone;
    int32_t FixIndex = -1;
};

// Inserts at a position of the leg (clamped to 1..n+1) and returns the new segment's index.
// The new segment starts where its predecessor ends (a branching leg's first segment at the
// branch fix); the segment after it now starts at the new fix. Courses from the position on
// are recomputed; links of other legs are left to ShiftLegLinksAfterInsert.
int32_t InsertSegment(Chart& chart, int32_t position, int32_t leg, const NewSegment& segment,
                      const ChartEnv& env);

// Course over the from-fix of the segment at position (unless keepThis), of the one after it,
// and of the fly-over segments that follow in a row. Each takes the true outbound course of the
// segment before it; a segment whose predecessor has no outbound course takes its own.
void RecomputeLegCourses(Chart& chart, int32_t leg, int32_t position, bool keepThis,
                         const ChartEnv& env);

// The leg flown on from a segment of another leg (a plan's sections one after the other): its
// first segment is entered on the true outbound course of the segment before, and the courses
// after it follow as RecomputeLegCourses carries them.
void ContinueLegCourses(Chart& chart, int32_t leg, int32_t before, const ChartEnv& env);

// Every segment of the leg after position is entered on the outbound course of the one before
// it, to the leg's end, whatever the types on the way: what a change to the segment at position
// (its type, its intercept, its fixes) leaves to follow.
void FollowLegCourses(Chart& chart, int32_t leg, int32_t position, const ChartEnv& env);

// Automatic names for every fix of the leg not named by the user (not the joining fix of a leg
// that runs into another).
void RenameLegFixes(Chart& chart, int32_t leg);

}  // namespace vp
