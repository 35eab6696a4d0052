// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_runways.h"

#include <utility>

#include "core/geo/geodesy.h"
#include "mainwindow/map/map_geometry.h"
#include "scenery/merge/surface_merge.h"

namespace vp {

// Tests each runway's centre against the inner box worked out from the airport's own box and
// copies the matches, so changing the result leaves the source table as it was.
Table1<RunwayRecord> GetAirportRunways(const AirportRecord& airport,
                                       const Table1<RunwayRecord>& runways) {
    ViewRect inner;
    GetInnerAirportBox(inner, airport.Box);
    Table1<RunwayRecord> out;
    for (int32_t i = 1; i <= runways.UpperBound(); ++i) {
        const RunwayRecord& r = runways[i];
        if (PointInRect(static_cast<float>(r.Lon), static_cast<float>(r.Lat), inner))
            out.push_back(r);
    }
    return out;
}

}  // namespace vp
