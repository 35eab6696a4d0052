// The values a walk of the scenery code carries: the local frame handed down to calls, the
// code state shared by all walks of one file, and the per-walk state of the geometry
// commands.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/units/length_units.h"

namespace vp {

// RefAlt of a reference point whose altitude is taken relative to the ground.
inline constexpr double kRefAltAboveGround = -100000.0;

// Frame of a walk: rotation of the enclosing rotated calls and the offset of moved calls.
// Handed down by value.
struct LocalFrame {
    float Rotation = 0;  // degrees
    float RotSin = 0;
    float RotCos = 1;
    float OffsetLon = 0, OffsetLat = 0;  // degrees
    float OffsetAlt = 0;                 // metres
};

// Shared by all walks of one file; reset at the start of every file.
struct CodeState {
    double RefLat = 0, RefLon = 0;  // degrees
    double RefAlt = 0;              // metres, kRefAltAboveGround: relative to the ground
    double CodeScale = 1;           // metres per scenery unit
    double LonFactor = 1;           // 1 / cos(RefLat)
    int32_t CurrentColor = -1;
    int32_t SurfaceOpen = 0;         // -1 while a surface begun by 05 is open
    int32_t SurfacePointsSoFar = 0;  // points given to the open surface
};

// One ribbon kind's line state; every walk starts its own.
struct RibbonLineState {
    float LastLon = 0, LastLat = 0;
    float LastCourse = -500;  // -500: no segment since the last start
    float Width = 0;          // metres
    int32_t Level = 5;
    bool Started = false;  // a start command of this kind was met in this walk
};

// Per-walk state of the geometry commands: the running sums of the open surface and the
// line states of taxiways, roads and rivers (index RibbonKind).
struct GeometryWalkState {
    double SurfaceSumLon = 0, SurfaceSumLat = 0;
    double SurfaceMaxUp = 0;
    RibbonLineState Ribbons[3];
};

// Places a local point (E, N in scenery units) by the frame and the code state:
// e = E * scale / m, n = N * scale / m, longitude and latitude rotated by the frame.
struct PlacedPoint {
    double Lon = 0, Lat = 0;
};
inline PlacedPoint PlaceLocalPoint(const CodeState& code, const LocalFrame& frame, double east,
                                   double north, double scale) {
    const double e = east * scale / kMetresPerDegreeRounded;
    const double n = north * scale / kMetresPerDegreeRounded;
    return {code.RefLon + frame.OffsetLon + (e * frame.RotCos + n * frame.RotSin) * code.LonFactor,
            code.RefLat + frame.OffsetLat + (n * frame.RotCos - e * frame.RotSin)};
}

}  // namespace vp
