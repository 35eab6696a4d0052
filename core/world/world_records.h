// SPDX-License-Identifier: GPL-3.0-or-later
// Records of the shipped world data in db\System: runway surfaces, countries, intersections
// with their 10-degree grid, airways and airway segments.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "core/store/record_stream.h"

namespace vp {

struct RunwaySurfaceEntry {
    std::string Name;
    int32_t Color = 0;  // RGB as R + 256 G + 65536 B
};

// Index = runway surface code (the Surface of a RunwayRecord).
using RunwaySurfaceTable = std::array<RunwaySurfaceEntry, 10>;

// InitSurfaceTable: the ten built-in surface names and map colours.
void InitSurfaceTable(RunwaySurfaceTable& table);

struct CountryRecord {
    std::string Id;  // country code, shown as its ID
    std::string Name;
};

struct IntersectionRecord {
    int16_t Country = 0;  // index into the country table
    std::string Name;
    float Lon = 0, Lat = 0;
    uint8_t Kind = 0;  // symbol class: 1..3 plain fixes, 4 and above at a navaid
};

// Range of record indices (both included) of one grid cell; empty: First 0, Last -1.
struct IntersectionCell {
    int32_t First = 0;
    int32_t Last = -1;
};

// The 10-degree grid: longitude cells -18..18, latitude cells -9..9.
constexpr int kGridLonMin = -18, kGridLonMax = 18;
constexpr int kGridLatMin = -9, kGridLatMax = 9;
constexpr int kGridLonCells = kGridLonMax - kGridLonMin + 1;  // 37
constexpr int kGridLatCells = kGridLatMax - kGridLatMin + 1;  // 19

struct IntersectionGrid {
    // Stored longitude-fastest: cell (lonCell, latCell) at
    // (latCell - kGridLatMin) * kGridLonCells + (lonCell - kGridLonMin).
    std::vector<IntersectionCell> Cells =
        std::vector<IntersectionCell>(kGridLonCells * kGridLatCells);

    IntersectionCell& At(int lonCell, int latCell) {
        return Cells[(latCell - kGridLatMin) * kGridLonCells + (lonCell - kGridLonMin)];
    }
    const IntersectionCell& At(int lonCell, int latCell) const {
        return Cells[(latCell - kGridLatMin) * kGridLonCells + (lonCell - kGridLonMin)];
    }
    // Every cell empty.
    void Clear();
};

// One set of intersections (on airways or off airways) with its grid. Records are used from
// index 1; within one latitude cell the cells from west to east cover consecutive ranges.
struct IntersectionSet {
    IntersectionGrid Grid;
    Table1<IntersectionRecord> Records;

    void Clear() {
        Grid.Clear();
        Records.Reset();
    }
};

struct AirwayRecord {
    std::string Name;
    int16_t Kind = 0;  // bit 1 lower airway, bit 2 upper airway
};

enum AirwayKindBits : int16_t { kAirwayLower = 1, kAirwayUpper = 2 };

struct AirwaySegment {
    int32_t FromPoint = 0, ToPoint = 0;  // indices into the on-airway intersections
    int16_t OneWay = 0;                  // 0 both directions, otherwise FromPoint -> ToPoint only
    int32_t Airway = 0;                  // index into the airway table
    float Mea = 0;                       // minimum en-route altitude, feet
};

// Cell number of a position's longitude or latitude: whole degrees (nearest, halves to even)
// divided by 10 toward zero. Not clamped.
int GridCellOf(float degrees);

// Smallest stored sizes, for checking counts against a file.
template <>
inline constexpr size_t kMinStoredSize<CountryRecord> = 4;
template <>
inline constexpr size_t kMinStoredSize<IntersectionRecord> = 2 + 2 + 9;
template <>
inline constexpr size_t kMinStoredSize<IntersectionCell> = 8;
template <>
inline constexpr size_t kMinStoredSize<AirwayRecord> = 2 + 2;
template <>
inline constexpr size_t kMinStoredSize<AirwaySegment> = 18;

void WriteRecord(RecordWriter& w, const CountryRecord& r);
void WriteRecord(RecordWriter& w, const IntersectionRecord& r);
void WriteRecord(RecordWriter& w, const IntersectionCell& r);
void WriteRecord(RecordWriter& w, const AirwayRecord& r);
void WriteRecord(RecordWriter& w, const AirwaySegment& r);

void ReadRecord(RecordReader& r, CountryRecord& v);
void ReadRecord(RecordReader& r, IntersectionRecord& v);
void ReadRecord(RecordReader& r, IntersectionCell& v);
void ReadRecord(RecordReader& r, AirwayRecord& v);
void ReadRecord(RecordReader& r, AirwaySegment& v);

}  // namespace vp
