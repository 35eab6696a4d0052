// SPDX-License-Identifier: GPL-3.0-or-later
// The two navaid slots of a segment: which navaid gives its fix a radial or a distance, and
// how a wanted fix position is snapped onto the locked radial and DME circle.
#pragma once

#include <cstdint>

#include "core/charts/chart_record.h"

namespace vp {

inline constexpr int kNavaidSlots = 2;

// The first slot (0, then 1) holding navaid or empty; when both hold others, -1, or 0 when
// overwrite is set.
int FindNavaidSlot(const ChartSegment& segment, int32_t navaid, bool overwrite);
// A navaid below 0 leaves the slot as it is.
void SetNavaidSlot(ChartSegment& segment, int slot, int32_t navaid, int16_t radialLocked,
                   int16_t distLocked);
void CopyNavaidSlots(ChartSegment& target, const ChartSegment& source);

// The navaid giving the segment's radial: a locked radial, else one with a bearing or a
// localizer (slot 0 first); 0 when none.
int32_t FindRadialNavaid(const Chart& chart, int32_t segment);
// The navaid giving its distance: a locked distance, else one with DME, else an intersection
// (slot 0 first); 0 when none.
int32_t FindDmeNavaid(const Chart& chart, int32_t segment);

// What the locks leave of the fix's freedom.
struct FixLockGeometry {
    bool Movable = true;
    int32_t RadialNavaid = 0;
    float Radial = 0;  // true bearing from RadialNavaid to the fix
    int32_t DmeNavaid = 0;
    float Distance = 0;  // metres from DmeNavaid to the fix
};
FixLockGeometry FixNavaidGeometry(const Chart& chart, int32_t segment);

// Snaps a wanted position (in-out) onto the locks of the segment's to-fix.
void FixFromNavaids(const Chart& chart, int32_t segment, const FixLockGeometry& geometry,
                    float& lon, float& lat);

}  // namespace vp
