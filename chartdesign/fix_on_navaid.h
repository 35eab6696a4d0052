// SPDX-License-Identifier: GPL-3.0-or-later
// A fix put onto a navaid or intersection picked on the map: it carries the object's ident and
// name, and the object stands in a navaid slot at distance 0, so that the fix stays on it.
#pragma once

#include <cstdint>

#include "core/charts/chart_record.h"

namespace vp {

// The to-fix of segment named after the chart navaid (as named by the user). The navaid goes
// into the slot that holds it or is empty (slot 0 first; slot 0 when both hold others) with
// its distance locked and its radial free (no radial exists at the navaid itself); the other
// slot stays as it is.
void PutFixOnNavaid(Chart& chart, int32_t segment, int32_t navaid);

}  // namespace vp
