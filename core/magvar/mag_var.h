// SPDX-License-Identifier: GPL-3.0-or-later
// Magnetic variation: the simulator's variation grid (MAGDEC.BGL), the variation at a position
// and its display text. Variations are degrees, West positive (magnetic = true + variation);
// a value above 4999 (written 5000) means "none given, use the grid".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/units/scenery_units.h"

namespace vp {

inline constexpr float kNoMagVar = 5000.0f;
inline constexpr float kMaxGivenMagVar = 4999.0f;

// Layout of MAGDEC.BGL as read: a Long V at byte offset 110 (0-based); the grid starts at
// offset V + 8 and holds 360 longitude runs of 181 little-endian 16-bit values.
inline constexpr size_t kMagDecOffsetField = 110;
inline constexpr int64_t kMagDecGridBias = 8;
inline constexpr int kMagVarLonCount = 360;
inline constexpr int kMagVarLatCount = 181;
inline constexpr size_t kMagVarGridBytes = 2u * kMagVarLonCount * kMagVarLatCount;  // 130320
inline constexpr double kMagVarUnitsPerDegree = 182.04444;  // 65536 = 360 degrees, East positive

// 360 x 181 values, longitude-major: index 0..359 degrees East, latitude index 0..180 for
// -90..+90. Zero until loaded.
struct MagVarGrid {
    std::array<int16_t, kMagVarLonCount * kMagVarLatCount> Values{};

    int16_t At(int lonIndex, int latIndex) const {
        return Values[static_cast<size_t>(lonIndex) * kMagVarLatCount +
                      static_cast<size_t>(latIndex)];
    }
    int16_t& At(int lonIndex, int latIndex) {
        return Values[static_cast<size_t>(lonIndex) * kMagVarLatCount +
                      static_cast<size_t>(latIndex)];
    }
    void Clear() { Values.fill(0); }
};

// Reads the grid from the bytes of a MAGDEC.BGL. False (grid untouched) when the offset is
// negative or the file ends before the whole grid.
bool ParseMagVarGrid(ByteView file, MagVarGrid& grid);

// Loads the grid from simulatorFolder + "\Scenery\MAGDEC.BGL" (a program path). A missing
// folder or file, or a damaged file, shows its message, leaves every value 0 and returns false.
bool LoadMagVarGrid(MagVarGrid& grid, const std::string& simulatorFolder);

// The grid cell of a position: nearest whole degree East (0..359) and from -90 (0..180).
int MagVarLonIndex(float lon);
int MagVarLatIndex(float lat);

// given when it is 4999 or less; otherwise the grid's variation at the position.
float MagVarAt(const MagVarGrid& grid, float lon, float lat, const float& given);

// The given variation of a navaid: its own when useVorMagVar is 1 and its kind is 5 (VOR) or
// 7 (VOR/DME), else 5000 (use the grid).
float GetStationMagVar(float navaidMagVar, int32_t navaidKind, int32_t useVorMagVar);
template <typename Navaid>
float GetStationMagVar(const Navaid& navaid, int32_t useVorMagVar) {
    return GetStationMagVar(navaid.MagVar, static_cast<int32_t>(navaid.Kind), useVorMagVar);
}

// "05.0°W", "12.3°E": brought into -180..180 first.
std::string FormatMagVar(float variation);

}  // namespace vp
