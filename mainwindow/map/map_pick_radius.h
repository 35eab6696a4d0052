// SPDX-License-Identifier: GPL-3.0-or-later
// Pick radii on the map: millimetres of the pane as metres on the ground. A millimetre is
// first horizontal map units (degrees of longitude); those shrink by the cosine of the view's
// latitude on the ground.
#pragma once

#include "core/geo/geodesy.h"
#include "mainwindow/map/map_geometry.h"

namespace vp {

inline float MmToGroundMetres(const Canvas& pane, float mm, float mapCosLat) {
    return MmToScaleUnits(pane, mm) * mapCosLat * static_cast<float>(kMetresPerDegree);
}

}  // namespace vp
