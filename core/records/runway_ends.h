// SPDX-License-Identifier: GPL-3.0-or-later
// A runway record seen from its other end.
#pragma once

#include "core/records/scenery_records.h"

namespace vp {

// Heading turned by 180 into 0..360, designators and thresholds exchanged; frequencies and ILS
// courses are kept.
RunwayRecord ReverseRunway(const RunwayRecord& runway);

}  // namespace vp
