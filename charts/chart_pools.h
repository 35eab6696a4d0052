// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a chart pool by a stored index: an index outside the pool reads the empty element 0,
// which means "none" everywhere, so a damaged or stale index never reads outside the pool.
#pragma once

#include <cstdint>

#include "core/charts/chart_record.h"

namespace vp {

template <typename T>
const T& PoolAt(const Table1<T>& pool, int32_t index) {
    return index >= 0 && index <= pool.UpperBound() ? pool[static_cast<size_t>(index)] : pool[0];
}

template <typename T>
bool InPool(const Table1<T>& pool, int32_t index) {
    return index >= 1 && index <= pool.UpperBound();
}

// The segment at a 1-based position of a leg; 0 outside the leg.
inline int32_t SegmentAt(const Chart& chart, int32_t leg, int32_t position) {
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    return InPool(l.Segments, position) ? l.Segments[static_cast<size_t>(position)] : 0;
}

}  // namespace vp
