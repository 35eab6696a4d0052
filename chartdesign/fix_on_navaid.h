// SPDX-License-Identifier: GPL-3.0-or-later
// A fix put onto a navaid or intersection picked on the map: it carries the object's ident and
// name, and the object stands in navaid slot 0 at distance 0, so that the fix stays on it.
#pragma once

#include <cstdint>

#include "core/charts/chart_record.h"

namespace vp {

// The to-fix of segment named after the chart navaid (as named by the user); slot 0 holds the
// navaid with its distance locked, the radial free (no radial exists at the navaid itself);
// slot 1 loses its locks, and the navaid when it is the same one.
void PutFixOnNavaid(Chart& chart, int32_t segment, int32_t navaid);

}  // namespace vp
