// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/worlddata/magdec.h"

#include <algorithm>
#include <cmath>

#include "core/store/record_stream.h"

namespace vp {

// Computes the variation grid from the magnetic model and lays it out as a file image. Each angle
// is folded to half a turn either side of north and scaled to 16 bits. The serializer writes the
// values in the order the grid was filled.
int16_t DeclinationToGridUnits(double degreesEast) {
    double d = std::fmod(degreesEast, 360.0);
    if (d >= 180) d -= 360;
    if (d < -180) d += 360;
    const long units = std::lround(d * 65536.0 / 360.0);
    // 179.999 degrees rounds to 32768, one too many for 16 bits, and is held at 32767.
    return static_cast<int16_t>(std::clamp(units, -32768L, 32767L));
}

std::vector<int16_t> BuildMagdecGrid(const MagneticModel& model, double year) {
    std::vector<int16_t> grid(kMagdecLonCount * kMagdecLatCount);
    for (int lon = 0; lon < kMagdecLonCount; ++lon) {
        for (int k = 0; k < kMagdecLatCount; ++k) {
            const double lat = std::clamp(k - 90.0, -89.99, 89.99);
            grid[lon * kMagdecLatCount + k] =
                DeclinationToGridUnits(MagneticDeclination(model, lat, lon, 0.0, year));
        }
    }
    return grid;
}

std::vector<uint8_t> SerializeMagdec(const std::vector<int16_t>& grid) {
    RecordWriter w;
    w.Bytes().resize(110, 0);
    w.WriteLong(kMagdecOffsetValue);
    // The offset ends at byte 114, so 14 zero bytes lead up to the grid at 128.
    w.Bytes().resize(kMagdecOffsetValue + 8, 0);
    for (int16_t v : grid) w.WriteInteger(v);
    return std::move(w.Bytes());
}

}  // namespace vp
