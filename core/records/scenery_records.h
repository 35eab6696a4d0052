// Records of the navaid and scenery tables, field for field in their stored order.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/store/record_stream.h"

namespace vp {

// Source bits of airports and runways: which sections produced the record.
enum SourceBits : int16_t {
    kSourceRunwayList = 1,
    kSourceRunwayEnd0 = 2,
    kSourceRunwayEnd1 = 4,
    kSourceFacility = 8,
    kSourceSceneryCode = 16,
    kSourceDuplicate = 32,
};

// Exclusion kinds (bit set).
enum ExclusionKindBits : int16_t {
    kExcludeAirports = 1,
    kExcludeVorIls = 2,
    kExcludeNdbMarkers = 4,
    kExcludeComs = 8,
};

// West, south, east, north in degrees (x = longitude, y = latitude).
struct ViewRect {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The airport box: note the order West, North, East, South.
struct AirportBox {
    float West = 0, North = 0, East = 0, South = 0;
};

struct AirportFrequency {
    int32_t Kind = 0;
    float Mhz = 0;
};

constexpr int kAirportFrequencySlots = 21;  // entries 0..20, entry 0 unused

struct AirportRecord {
    double Lat = 0, Lon = 0;
    int16_t MergeCount = 0;
    AirportBox Box;
    int32_t Elevation = 0;
    int32_t FreqCount = 0;
    std::array<AirportFrequency, kAirportFrequencySlots> Freq{};
    int16_t Source = 0;
    int32_t AreaId = 0, FileIndex = 0;
    std::string Icao, Name, City;
};

struct RunwayRecord {
    double Lat = 0, Lon = 0;
    int32_t Elevation = 0;
    float Length = 0, Width = 0;
    float Heading = 0;
    std::array<float, 2> AtisFreq{};
    std::array<float, 2> IlsFreq{};
    std::array<float, 2> IlsCourse{};
    int32_t Surface = 0;
    int32_t Lights = 0;
    std::array<float, 2> Threshold{};
    int16_t Source = 0;
    int32_t AreaId = 0, FileIndex = 0;
    std::array<std::string, 2> Designator;
    std::string Text;
};

struct NdbRecord {
    float Lat = 0, Lon = 0, Range = 0;
    int32_t Elevation = 0;
    float Frequency = 0;
    float Reserved = 0;
    int32_t AreaId = 0, FileIndex = 0;
    std::string Ident, Name;
};

struct VorRecord {
    float Lat = 0, Lon = 0, Range = 0;
    int32_t Elevation = 0;
    int16_t Flags = 0;
    float Frequency = 0;
    float MagVar = 0;
    int32_t AreaId = 0, FileIndex = 0;
    std::string Ident, Name;
};

struct IlsRecord {
    float Lat = 0, Lon = 0, Range = 0;
    int32_t Elevation = 0;
    int16_t Flags = 0;
    float Frequency = 0;
    float MagVar = 0;
    float Course = 0;
    float GlideSlope = 0;
    int32_t AreaId = 0, FileIndex = 0;
    std::string Ident, Name;
};

struct MarkerRecord {
    float Lat = 0, Lon = 0;
    int32_t Elevation = 0;
    int16_t Kind = 0;  // 4 inner, 5 middle, 6 outer
    std::string Name;
    int32_t AreaId = 0;
    int16_t FileIndex = 0;  // 16 bits in the stored form
};

struct ExclusionRecord {
    ViewRect Rect;
    int16_t Kinds = 0;
    int32_t AreaId = 0, FileIndex = 0;
};

struct SurfaceRecord {
    float CentreLon = 0, CentreLat = 0;
    float Altitude = 0;
    int16_t Kind = 0;
    int32_t Index = 0;
    int32_t FirstPoint = 0;
    int32_t PointCount = 0;  // negative: hidden by the ground-surface editor
    int32_t Color = -1;
    float MinLat = 0, MaxLat = 0, MinLon = 0, MaxLon = 0;
};

struct SurfacePoint {
    float Lon = 0, Lat = 0;
};

struct BuildingRecord {
    float Lat = 0, Lon = 0;
    std::array<float, 4> Footprint{};
    float Corners = 0;
};

struct PolylineHeader {
    float MinLat = 180, MaxLat = -180, MinLon = 360, MaxLon = -360;
    int32_t FirstPoint = 0, LastPoint = 0;
};

struct PolylinePoint {
    int32_t Level = 0;
    float Lat = 0, Lon = 0;
};

// Smallest stored size of each record (strings empty), for checking counts against a file.
template <typename T>
constexpr size_t kMinStoredSize = 0;
template <>
inline constexpr size_t kMinStoredSize<AirportRecord> = 220 + 6;
template <>
inline constexpr size_t kMinStoredSize<RunwayRecord> = 82 + 6;
template <>
inline constexpr size_t kMinStoredSize<MarkerRecord> = 20 + 2;
template <>
inline constexpr size_t kMinStoredSize<NdbRecord> = 32 + 4;
template <>
inline constexpr size_t kMinStoredSize<VorRecord> = 34 + 4;
template <>
inline constexpr size_t kMinStoredSize<IlsRecord> = 42 + 4;
template <>
inline constexpr size_t kMinStoredSize<ExclusionRecord> = 26;
template <>
inline constexpr size_t kMinStoredSize<SurfaceRecord> = 46;
template <>
inline constexpr size_t kMinStoredSize<SurfacePoint> = 8;
template <>
inline constexpr size_t kMinStoredSize<BuildingRecord> = 28;
template <>
inline constexpr size_t kMinStoredSize<PolylineHeader> = 24;
template <>
inline constexpr size_t kMinStoredSize<PolylinePoint> = 12;

// Stored form of each record (field order as declared above).
void WriteRecord(RecordWriter& w, const ViewRect& r);
void WriteRecord(RecordWriter& w, const AirportRecord& r);
void WriteRecord(RecordWriter& w, const RunwayRecord& r);
void WriteRecord(RecordWriter& w, const NdbRecord& r);
void WriteRecord(RecordWriter& w, const VorRecord& r);
void WriteRecord(RecordWriter& w, const IlsRecord& r);
void WriteRecord(RecordWriter& w, const MarkerRecord& r);
void WriteRecord(RecordWriter& w, const ExclusionRecord& r);
void WriteRecord(RecordWriter& w, const SurfaceRecord& r);
void WriteRecord(RecordWriter& w, const SurfacePoint& r);
void WriteRecord(RecordWriter& w, const BuildingRecord& r);
void WriteRecord(RecordWriter& w, const PolylineHeader& r);
void WriteRecord(RecordWriter& w, const PolylinePoint& r);

void ReadRecord(RecordReader& r, ViewRect& v);
void ReadRecord(RecordReader& r, AirportRecord& v);
void ReadRecord(RecordReader& r, RunwayRecord& v);
void ReadRecord(RecordReader& r, NdbRecord& v);
void ReadRecord(RecordReader& r, VorRecord& v);
void ReadRecord(RecordReader& r, IlsRecord& v);
void ReadRecord(RecordReader& r, MarkerRecord& v);
void ReadRecord(RecordReader& r, ExclusionRecord& v);
void ReadRecord(RecordReader& r, SurfaceRecord& v);
void ReadRecord(RecordReader& r, SurfacePoint& v);
void ReadRecord(RecordReader& r, BuildingRecord& v);
void ReadRecord(RecordReader& r, PolylineHeader& v);
void ReadRecord(RecordReader& r, PolylinePoint& v);

// Reads count records in a row and appends them to out. The count is checked against what
// remains of the data before anything is allocated, so a damaged count cannot exhaust memory.
template <typename T>
void AppendRecords(RecordReader& r, std::vector<T>& out, int64_t count) {
    r.RequireElements(count, kMinStoredSize<T>);
    out.reserve(out.size() + static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        T rec;
        ReadRecord(r, rec);
        out.push_back(std::move(rec));
    }
}

// Writes the records from index `first` to the end in a row.
template <typename T>
void WriteRecords(RecordWriter& w, const std::vector<T>& records, size_t first = 0) {
    for (size_t i = first; i < records.size(); ++i) WriteRecord(w, records[i]);
}

}  // namespace vp
