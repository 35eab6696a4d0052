// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records/runway_ends.h"

#include <utility>

#include "core/geo/geodesy.h"

namespace vp {

// Turns a copy end for end, leaving the caller's record unchanged: heading 270 becomes 450, which
// normalizes to 90.
RunwayRecord ReverseRunway(const RunwayRecord& runway) {
    RunwayRecord r = runway;
    r.Heading = Normalize360(runway.Heading + 180);
    std::swap(r.Designator[0], r.Designator[1]);
    std::swap(r.Threshold[0], r.Threshold[1]);
    return r;
}

}  // namespace vp
