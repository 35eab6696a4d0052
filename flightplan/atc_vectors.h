// SPDX-License-Identifier: GPL-3.0-or-later
// Radar vectors built on the spot: turns of at most the set angle between segments of the set
// length, from the end of one section to the start of another, and the take-off, STAR and
// approach vectors that use them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/charts/chart_record.h"
#include "core/geo/geodesy.h"
#include "flightplan/plan_generation_context.h"

namespace vp {

struct VectorTurns {
    float CourseA = 0;  // true outbound course at A
    int SideA = 1;      // +1 right (towards higher courses), -1 left
    GeoPoint CentreA;
    float Intercept = 0;
    float CourseB = 0;  // true inbound course at B
    int SideB = 1;
    GeoPoint CentreB;
    float Radius = 0;
};

VectorTurns VectorGeometry(const Chart& chart, int32_t fromSegment, int32_t toSegment,
                           const PlanGen& gen);

// Offsets from the course at A of the forward vector fixes for a turn (degrees, signed by
// side): the first turn is |turn| / n, every further one maxTurn.
std::vector<float> ForwardTurnSteps(float turn, int side, float maxTurn);

// Vectors from the end of fromSegment to the start of toSegment appended to section k; the
// section gets LegType 2. Nothing is built for ends at one position or a missing segment.
void BuildAtcVectors(PlanGen& gen, int32_t section, int32_t fromSegment, int32_t toSegment,
                     const std::string& prefix, int32_t marker);

// Take-off vectors: "SID Airborne" to "SIDVector" on the runway heading, then vectors to the
// first en-route fix.
void BuildSidAirborneVectors(PlanGen& gen);
// STAR vectors from the en-route exit to the first fix of the approach.
void BuildStarVectors(PlanGen& gen);
// Vectors of a section that ends at the approach's first fix (the STAR vectors in section 4,
// the radar vectors in section 6), from the end of fromSegment, each section with its own names
// and origin marker. The section's earlier vectors are dropped first.
void BuildVectorsToApproach(PlanGen& gen, int32_t section, int32_t fromSegment);
// Final approach on vectors: "FAF Vectors ", "Marker Vectors" and the touchdown on the 3° path.
void BuildApproachVectors(PlanGen& gen);

// The climb-out altitude after take-off, metres: the field elevation to the nearest 100 ft
// plus 1000 ft.
float ClimbOutAltitude(int32_t runwayElevation);

}  // namespace vp
