// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/facility_section.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/geo/geodesy.h"
#include "core/text/text_formats.h"
#include "core/units/length_units.h"
#include "scenery/bgl/record_bounds.h"
#include "scenery/bgl/runway_names.h"
#include "scenery/bgl/text_case.h"
#include "scenery/merge/airport_match.h"

namespace vp {

namespace {

constexpr int64_t kHeadCountPos = 0x94;
constexpr int64_t kHeadTablePos = 0x9C;
constexpr int64_t kHeadSize = 24;
constexpr int kFacilityRecord = 1;
constexpr int kRegionRecord = 4;
constexpr int kAirportRecord = 5;
constexpr uint32_t kSubPosition = 0x10001;
constexpr uint32_t kSubRunway = 0x10002;
constexpr uint32_t kSubLengthCheck = 0x10005;
constexpr uint32_t kSubIcao = 0x10006;
constexpr uint32_t kSubFrequency = 0x20001;
constexpr int kMaxFrequencies = 20;
constexpr int32_t kCombatSimType = 2;
constexpr double kAirportHalfDiagonalM = 152.4;  // 500 ft
constexpr double kHeadingUnitsPerDegree = 11930464.711081984;
constexpr float kCheckDistanceM = 200;
constexpr int32_t kLitRunwayLights = 127;

// Bytes of an unsigned dword at a 0-based offset, or none when outside the view.
std::optional<uint32_t> DwordAt(ByteView v, int64_t offset) {
    if (offset < 0 || !v.Has(offset + 1, 4)) return std::nullopt;
    return static_cast<uint32_t>(ReadInt32At(v, offset + 1));
}

// A text field at a 0-based offset, cut at the end of the view and at its first NUL.
std::string TextCutAtNul(ByteView v, int64_t offset, int64_t n) {
    return CutAtNul(TextAt(v, offset + 1, n));
}

// The point at distance metres from (lon, lat) along course, and its mirror through it.
struct Span {
    GeoPoint ahead, behind;
};
Span SpanAround(double lon, double lat, double metres, double course) {
    std::array<GeoPoint, 2> out{};
    IntersectCourseWithArc(out, lon, lat, metres, lon, lat, course);
    const GeoPoint a = out[0];
    return {a, {static_cast<float>(2 * lon - a.Lon), static_cast<float>(2 * lat - a.Lat)}};
}

// Offset of the block head whose records are read, none when there is no head at all.
std::optional<int64_t> FindRecordHead(ByteView file, int64_t first) {
    int64_t p = first;
    while (file.Has(p + 1, kHeadSize) && ReadWordAt(file, p + 1) == 1 &&
           ReadWordAt(file, p + 3) == 3) {
        const uint32_t id = static_cast<uint32_t>(ReadInt32At(file, p + 9));
        if (id == kFacilityHeadIdA || id == kFacilityHeadIdB) return p;
        const int64_t step = static_cast<int64_t>(ReadInt32At(file, p + 5)) + 8;
        if (step <= 0) break;
        p += step;
    }
    if (!file.Has(first + 1, kHeadSize)) return std::nullopt;
    return first;
}

class FacilityReader {
  public:
    FacilityReader(ByteView leading, const FacilityTarget& target)
        : leading_(leading), t_(target) {}

    void Record(int subkind, const std::string& text, int64_t chain) {
        if (subkind == kRegionRecord) {
            region_ = text;
            upperRegion_ = UpperText(region_);
        } else if (subkind == kAirportRecord) {
            AddAirport(text, chain);
        }
    }

  private:
    void AddAirport(const std::string& text, int64_t chain) {
        // Built in place: an airport record is large, so it is not made first and moved in.
        AirportRecord& airport = t_.Airports.emplace_back();
        airport.Name =
            UpperText(text).find(upperRegion_) != std::string::npos ? text : region_ + " - " + text;
        elevationTaken_ = false;
        WalkChain(airport, chain);
    }

    void WalkChain(AirportRecord& airport, int64_t p) {
        auto type = DwordAt(leading_, p);
        if (type && *type == 1) p += 16;
        for (;;) {
            type = DwordAt(leading_, p);
            const auto size = DwordAt(leading_, p + 4);
            if (!type || !size || static_cast<int32_t>(*type) <= 1) return;
            Subrecord(airport, *type, p, static_cast<int32_t>(*size));
            const int64_t step = static_cast<int64_t>(static_cast<int32_t>(*size)) + 8;
            if (step <= 0) return;  // a size that cannot move on ends the chain
            p += step;
        }
    }

    bool Has(int64_t p, int64_t offset, size_t n) const { return leading_.Has(p + offset + 1, n); }
    int32_t Int32(int64_t p, int64_t offset) const { return ReadInt32At(leading_, p + offset + 1); }

    void Subrecord(AirportRecord& airport, uint32_t type, int64_t p, int32_t size) {
        switch (type) {
            case kSubPosition:
                if (Has(p, 12, 12)) Position(airport, p);
                break;
            case kSubRunway:
                if (Has(p, 12, 48)) Runway(airport, p);
                break;
            case kSubLengthCheck:
                if (t_.SimType == kCombatSimType && Has(p, 12, 32)) LengthCheck(p);
                break;
            case kSubIcao:
                airport.Icao = TextCutAtNul(leading_, p + 8, size);
                break;
            case kSubFrequency:
                if (Has(p, 8, 8) && airport.FreqCount < kMaxFrequencies) {
                    airport.Freq[++airport.FreqCount] = {Int32(p, 12),
                                                         BcdToFrequency4(leading_, p + 9)};
                }
                break;
            default:
                break;
        }
    }

    void Position(AirportRecord& airport, int64_t p) {
        const double lat = ReadBglLat32(leading_.Field(p + 13, 4));
        const double lon = ReadBglCoord32(leading_.Field(p + 21, 4), false);
        const Span s = SpanAround(lon, lat, kAirportHalfDiagonalM, 45);
        SetAirportBox(airport, s.ahead.Lon, s.ahead.Lat, s.behind.Lon, s.behind.Lat);
        airport.Lat = lat;
        airport.Lon = lon;
        airport.Source = kSourceFacility;
        airport.AreaId = t_.AreaId;
        airport.FileIndex = t_.FileIndex;
    }

    void Runway(AirportRecord& airport, int64_t p) {
        const int32_t side = Int32(p, 48);
        if (side > 3) return;
        RunwayRecord& r = t_.Runways.emplace_back();  // built in place, like the airports
        r.Lat = ReadBglLat32(leading_.Field(p + 13, 4));
        r.Lon = ReadBglCoord32(leading_.Field(p + 21, 4), false);
        // Stored in metres like every other source's elevation.
        r.Elevation = ReadInt16At(leading_, p + 29);
        // The airport record has no elevation of its own; its first runway's stands for it.
        if (!elevationTaken_) {
            airport.Elevation = r.Elevation;
            elevationTaken_ = true;
        }
        r.Heading = static_cast<float>(ReadUInt32At(leading_, p + 33) / kHeadingUnitsPerDegree);
        r.Length = static_cast<float>(ReadInt16At(leading_, p + 41));
        r.Width = static_cast<float>(ReadInt16At(leading_, p + 45));
        if (t_.SimType == kCombatSimType) {
            r.Length = static_cast<float>(r.Length * kMetresToFeet);
            r.Width = static_cast<float>(r.Width * kMetresToFeet);
        }
        SetRunwayDesignators(r, Int32(p, 52) + kRunwaySideLeft * side);
        const int32_t code = Int32(p, 56) - 1;
        r.Surface = code > 9 ? 1 : code < 0 ? 0 : code;
        r.Lights = (r.Surface == 1 || r.Surface == 2) ? kLitRunwayLights : 0;
        r.Source = kSourceFacility;
        r.AreaId = t_.AreaId;
        r.FileIndex = t_.FileIndex;

        AirportRecord runwayBox;
        const Span s = SpanAround(r.Lon, r.Lat, r.Length * kFeetToMetres / 2, r.Heading);
        SetAirportBox(runwayBox, s.ahead.Lon, s.ahead.Lat, s.behind.Lon, s.behind.Lat);
        WidenAirportBox(airport, runwayBox);
        lengthChecked_ = false;
    }

    void LengthCheck(int64_t p) {
        if (lengthChecked_ || t_.Runways.Count() == 0 || Int32(p, 40) > 3) return;
        lengthChecked_ = true;
        RunwayRecord& r = t_.Runways.back();
        const float lat = static_cast<float>(ReadBglLat32(leading_.Field(p + 13, 4)));
        const float lon = static_cast<float>(ReadBglCoord32(leading_.Field(p + 21, 4), false));
        const double half = r.Length * kFeetToMetres / 2;
        const GeoPoint end0 = SpanAround(r.Lon, r.Lat, half, r.Heading).ahead;
        const GeoPoint end1 = SpanAround(r.Lon, r.Lat, half, Normalize360(r.Heading + 180)).ahead;
        if (FlatDistance(lon, lat, end0.Lon, end0.Lat) >= kCheckDistanceM &&
            FlatDistance(lon, lat, end1.Lon, end1.Lat) >= kCheckDistanceM) {
            r.Length = static_cast<float>(r.Length * kMetresToFeet);
            r.Width = static_cast<float>(r.Width * kMetresToFeet);
        }
    }

    ByteView leading_;
    const FacilityTarget& t_;
    std::string region_;  // one file's region: never carried into the next file
    std::string upperRegion_;
    bool lengthChecked_ = true;
    bool elevationTaken_ = false;  // the current airport has its elevation from a runway
};

}  // namespace

void ReadFacilitySection(ByteView file, const FacilityTarget& target) {
    const auto headCount = DwordAt(file, kHeadCountPos);
    if (!headCount) return;
    const auto first =
        DwordAt(file, kHeadTablePos + 4 * static_cast<int64_t>(static_cast<int32_t>(*headCount)));
    if (!first) return;
    const int64_t y = *first;
    // Subrecords lie in the file's leading bytes, up to and including the first head's offset.
    const ByteView leading(file.data(), static_cast<size_t>(std::min<int64_t>(y + 1, file.size())));
    const auto head = FindRecordHead(file, y);
    if (!head) return;
    FacilityReader reader(leading, target);
    const int64_t count = ReadInt32At(file, *head + 21);
    int64_t p = *head + kHeadSize;
    // At most one airport per record; a count the file cannot hold is not trusted.
    // Grown geometrically: an exact reserve per file would copy the table for every file.
    if (count > 0 && count <= static_cast<int64_t>(file.size()) / 16) {
        const size_t needed = target.Airports.size() + static_cast<size_t>(count);
        if (needed > target.Airports.capacity())
            target.Airports.reserve(std::max(needed, 2 * target.Airports.capacity()));
        // Runways likewise, room for two per airport: most airports have one or two, and a
        // table that must grow once copies all its runways.
        const size_t runways = target.Runways.size() + 2 * static_cast<size_t>(count);
        if (runways > target.Runways.capacity())
            target.Runways.reserve(std::max(runways, 2 * target.Runways.capacity()));
    }
    for (int64_t k = 0; k < count && file.Has(p + 1, 16); ++k) {
        const int64_t size = ReadInt32At(file, p + 5);
        if (ReadWordAt(file, p + 9) == kFacilityRecord) {
            const int subkind = ReadWordAt(file, p + 11);
            const int64_t chain = static_cast<uint32_t>(ReadInt32At(file, p + 13));
            reader.Record(subkind, TextCutAtNul(file, p + 16, size - 8), chain);
        }
        if (size + 8 <= 0) break;
        p += size + 8;
    }
}

void ReadFacilitySectionOfFile(BglFileContext& file, uint32_t /*sectionOffset*/) {
    ReadFacilitySection(file.File,
                        {file.Airports(kSourceOfFacility), file.Runways(kSourceOfFacility),
                         file.Scan.ScanSimType, file.AreaId, file.FileIndex});
}

}  // namespace vp
