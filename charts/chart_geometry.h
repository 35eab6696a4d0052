// SPDX-License-Identifier: GPL-3.0-or-later
// The flown path of a chart segment: its length with the turn, its magnetic courses at both
// ends, the bearings of a DME arc, and the glide-path and ILS helpers around them.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"

namespace vp {

// A to-fix closer than this to the navaid of an intercept lies on the navaid: no radial.
inline constexpr float kOnNavaidMetres = 30;
// A DME arc whose ends differ more than this in distance begins along the from-fix's radial.
inline constexpr float kArcRadialLegMetres = 100;
// A fly-over turn of at most this much is no turn for the courses.
inline constexpr float kNoTurnDegrees = 0.1f;
// What the slope functions give for a point the slope never reaches.
inline constexpr float kNoSlopeDistance = 1e9f;
inline constexpr float kNoCourse = -1;

// Everything the length of one segment depends on. HasCentre is false when the segment has no
// reference navaid: an intercept or arc then counts as a plain rhumb line.
struct SegmentPath {
    float FromLon = 0, FromLat = 0, ToLon = 0, ToLat = 0;
    int32_t Type = kSegmentStandard;
    float Course = 0, InterceptCourse = 0, InterceptRadial = 0;
    bool HasCentre = false;
    float CentreLon = 0, CentreLat = 0;
    float TurnRadius = ChartStartConstants{}.ChartTurnRadius;
};

// Path of a chart segment; an intercept or arc whose RefNavaid is missing becomes type 1.
SegmentPath SegmentPathOf(const Chart& chart, int32_t segment, const ChartEnv& env);
// The type a segment is flown as (types 2, 3 and 6 need their reference navaid).
int32_t EffectiveSegmentType(const Chart& chart, const ChartSegment& segment);

// Metres, turn included.
float ComputeSegmentLength(const SegmentPath& path);

// The line through the to-fix that an intercept meets: toward the navaid when the fix lies at
// least 30 m from it, else the stored radial. Length, courses and drawing share it.
float InterceptLineCourse(float toLon, float toLat, float navLon, float navLat,
                          float interceptRadial);

// Magnetic courses at the start and the end of a segment (0..360, -1 none) and the
// variation they were made magnetic with.
struct SegmentCourses {
    float Inbound = kNoCourse;
    float Outbound = kNoCourse;
    float Variation = 0;
};
SegmentCourses GetSegmentCourses(const Chart& chart, int32_t segment, const ChartEnv& env);

// Rhumb bearings (true) and distances from an arc's centre to its start and end.
struct ArcEnds {
    float StartBearing = 0, EndBearing = 0, StartDistance = 0, EndDistance = 0;
};
ArcEnds ArcGeometry(float centreLon, float centreLat, float startLon, float startLat, float endLon,
                    float endLat);
// Whether an arc is flown along the from-fix's radial to the end's distance before it turns:
// the map draws that radial leg, and the inbound course follows it.
bool ArcBeginsAlongTheRadial(const ArcEnds& a);

// Rhumb course from one fix to another plus the grid variation at the second.
float MagneticBearing(const ChartWaypoint& from, const ChartWaypoint& to, const ChartEnv& env);

// Whether a localizer stands where real ones do: beyond the far end of the runway end it
// serves, on the extended centre line within toleranceDegrees (seen from the runway centre)
// and no more than 3 km past that end.
bool LocalizerBeyondFarEnd(const RunwayRecord& runway, float lon, float lat,
                           float toleranceDegrees);

// The ILS course within 3° of the runway's heading, and the ILS on the extended centre line
// within 1°: on the approach side of the runway centre, or beyond the far end.
bool IlsMatchesRunway(const RunwayRecord& runway, const IlsRecord& ils);

// Glide-path trigonometry, angles in radians. A flat slope (or one that never reaches the
// height) gives kNoSlopeDistance, which callers take as "no position".
float HeightOnSlope(float distance, float angle);
float DistanceFromSlope(float height, float angle);

// A length in NM as the grid shows it: one decimal on approach charts, whole NM elsewhere.
std::string FormatLength(int32_t chartKind, float lengthNm);

}  // namespace vp
