// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's variation file MAGDEC.BGL as the program reads it: a signed 32-bit offset V
// at byte 110, and at V + 8 a grid of 360 runs (longitude 0..359 degrees East) of 181 signed
// 16-bit values (latitude -90..90), East positive, 65536 = 360 degrees.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/worlddata/wmm.h"

namespace vp {

inline constexpr int kMagdecLonCount = 360;
inline constexpr int kMagdecLatCount = 181;
inline constexpr int32_t kMagdecOffsetValue = 120;  // grid at byte 128

// Declination in grid units (65536 = 360 degrees), rounded to the nearest unit.
int16_t DeclinationToGridUnits(double degreesEast);

// The 1-degree grid, longitude-major, at sea level on the given decimal year. The poles use
// latitudes 0.01 degree short of them, where the declination is still defined.
std::vector<int16_t> BuildMagdecGrid(const MagneticModel& model, double year);

std::vector<uint8_t> SerializeMagdec(const std::vector<int16_t>& grid);

}  // namespace vp
