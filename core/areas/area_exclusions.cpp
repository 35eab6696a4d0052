// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/area_exclusions.h"

namespace vp {

// Both tests scan the exclusion table from index 1, skip entries whose Kinds share no bit with
// kind, and stop at the first rectangle that matches. Points are tested by position and lines by
// the bounding box in their header, with edges counted as inside.
bool PointExcluded(const Table1<ExclusionRecord>& exclusions, int16_t kind, float lon, float lat) {
    for (size_t i = 1; i < exclusions.size(); ++i) {
        const ExclusionRecord& e = exclusions[i];
        if ((e.Kinds & kind) == 0) continue;
        const ViewRect& r = e.Rect;
        if (r.X1 <= lon && lon <= r.X2 && r.Y1 <= lat && lat <= r.Y2) return true;
    }
    return false;
}

bool PolylineExcluded(const Table1<ExclusionRecord>& exclusions, int16_t kind,
                      const PolylineHeader& line) {
    for (size_t i = 1; i < exclusions.size(); ++i) {
        const ExclusionRecord& e = exclusions[i];
        if ((e.Kinds & kind) == 0) continue;
        const ViewRect& r = e.Rect;
        // All four sides must fit, so a line that only crosses the rectangle is not excluded.
        if (line.MaxLon <= r.X2 && line.MaxLat <= r.Y2 && line.MinLon >= r.X1 &&
            line.MinLat >= r.Y1) {
            return true;
        }
    }
    return false;
}

}  // namespace vp
