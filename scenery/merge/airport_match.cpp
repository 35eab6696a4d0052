// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/merge/airport_match.h"

#include <algorithm>
#include <cmath>

#include "core/geo/geodesy.h"
#include "scenery/bgl/runway_names.h"

namespace vp {

namespace {

constexpr double kAirportNearDegrees = 0.2;
constexpr float kAirportMaxDistance = 5000;
constexpr double kRunwayNearDegrees = 0.1;
constexpr float kRunwayMaxDistance = 6096;
constexpr float kRunwayAlignFrom = 500;
constexpr double kNorthSearchReach = 0.17996850551153548;  // 20000 m of latitude
// Runway-list fields: one airport when their centres are this close, or their boxes.
constexpr float kListFieldsNear = 2000;
constexpr float kListFieldsBoxGap = 500;

float AngleGap(float a, float b) {
    return std::fabs(NegateAngle180(a - b));
}

// The L, R or C after a designator's number, 0 when it has none.
char DesignatorSuffix(const std::string& d) {
    if (d.empty()) return 0;
    const char c = d.back();
    return (c == 'L' || c == 'R' || c == 'C') ? c : 0;
}

// Whether a record says which side letter its runway has (none being an answer too). Records
// of the scenery code and the facility data carry the published designator. A runway-list
// record has a letter only when its text names one, and says "no letter" when its text names
// the runway without one ("RWY 05/23"); a text that names no runway leaves the letter open.
bool SideLetterKnown(const RunwayRecord& r) {
    return r.Source >= kSourceFacility || DesignatorSuffix(r.Designator[0]) != 0 ||
           NamedRunwaySide(r.Text).has_value();
}

// The designators of two records agree. Records of the scenery code and the facility data are
// compared as text. Runway-list designators come from the true heading and may differ by one
// from the published number, so there only the side letters are compared: 05 and 05L are two
// parallel runways, not the ends of one.
bool DesignatorsAgree(const RunwayRecord& a, const RunwayRecord& b, bool opposite) {
    if (a.Source >= kSourceFacility && b.Source >= kSourceFacility)
        return a.Designator[0] == b.Designator[1] || a.Designator[0] == b.Designator[0];
    if (!SideLetterKnown(a) || !SideLetterKnown(b)) return true;
    return DesignatorSuffix(a.Designator[0]) == DesignatorSuffix(b.Designator[opposite ? 1 : 0]);
}

// Metres between two boxes (0 when they meet).
float BoxGap(const AirportBox& a, const AirportBox& b) {
    const float lonGap = std::max({0.0f, a.West - b.East, b.West - a.East});
    const float latGap = std::max({0.0f, a.South - b.North, b.South - a.North});
    return FlatDistance(a.West, a.South, a.West + lonGap, a.South + latGap);
}

// Airports known only from the runway list have a box that spans their runway once its ends are
// joined, so the diagonal rule alone would join every neighbouring field of a long runway. Two
// of them are one field when they lie close, or when their runways cross, touch or nearly do.
bool ListFieldsJoin(const AirportRecord& a, const AirportRecord& b, float d) {
    const bool listOnly =
        (a.Source & 31) == kSourceRunwayList && (b.Source & 31) == kSourceRunwayList;
    return !listOnly || d <= kListFieldsNear || BoxGap(a.Box, b.Box) <= kListFieldsBoxGap;
}

}  // namespace

float AirportBoxDiagonal(const AirportBox& box) {
    return FlatDistance(box.West, box.North, box.East, box.South);
}

bool IsSameAirport(const AirportRecord& a, const AirportRecord& b) {
    if (!(std::fabs(a.Lat - b.Lat) < kAirportNearDegrees &&
          std::fabs(a.Lon - b.Lon) < kAirportNearDegrees))
        return false;
    const float d = FlatDistance(static_cast<float>(a.Lon), static_cast<float>(a.Lat),
                                 static_cast<float>(b.Lon), static_cast<float>(b.Lat));
    if (!(d <= kAirportMaxDistance)) return false;
    return d < 1.5 * (static_cast<double>(AirportBoxDiagonal(a.Box)) + AirportBoxDiagonal(b.Box)) &&
           ListFieldsJoin(a, b, d);
}

bool IsSameRunway(const RunwayRecord& a, const RunwayRecord& b) {
    if (!(std::fabs(a.Lat - b.Lat) < kRunwayNearDegrees &&
          std::fabs(a.Lon - b.Lon) < kRunwayNearDegrees))
        return false;
    const float h = AngleGap(a.Heading, b.Heading);
    if (!(h < 5 || h > 175)) return false;
    const float alon = static_cast<float>(a.Lon), alat = static_cast<float>(a.Lat);
    const float blon = static_cast<float>(b.Lon), blat = static_cast<float>(b.Lat);
    const float d = FlatDistance(alon, alat, blon, blat);
    if (!(d < kRunwayMaxDistance)) return false;
    if (d >= kRunwayAlignFrom) {
        const float c = CourseBetween(alon, alat, blon, blat);
        const float ta = AngleGap(c, a.Heading), tb = AngleGap(c, b.Heading);
        if (!(ta < 20 || ta > 160) || !(tb < 20 || tb > 160)) return false;
    }
    return DesignatorsAgree(a, b, h > 175);
}

bool PointInAirportBox(float lon, float lat, const AirportBox& box) {
    return box.West <= lon && lon <= box.East && box.South <= lat && lat <= box.North;
}

int32_t FindAirportAtPoint(float lon, float lat, const Table1<AirportRecord>& airports,
                           int32_t first, int32_t last) {
    first = std::max(first, 1);
    last = std::min(last, airports.UpperBound());
    while (first <= last) {
        const int32_t mid = first + (last - first) / 2;
        const AirportBox& box = airports[mid].Box;
        if (PointInAirportBox(lon, lat, box)) return mid;
        if (lat >= box.North) {
            first = mid + 1;
            continue;
        }
        for (int32_t k = mid + 1; k <= last && lat >= airports[k].Box.North - kNorthSearchReach;
             ++k)
            if (PointInAirportBox(lon, lat, airports[k].Box)) return k;
        last = mid - 1;
    }
    return 0;
}

AirportRecord& SetAirportBox(AirportRecord& airport, float lon1, float lat1, float lon2,
                             float lat2) {
    airport.MergeCount = 1;
    AirportBox& b = airport.Box;
    b.West = std::min(lon1, lon2);
    b.East = std::max(lon1, lon2);
    b.North = std::max(lat1, lat2);
    b.South = std::min(lat1, lat2);
    airport.Lon = (b.West + b.East) / 2;
    airport.Lat = (b.North + b.South) / 2;
    return airport;
}

void WidenAirportBox(AirportRecord& airport, const AirportRecord& other) {
    AirportBox& b = airport.Box;
    airport.Lat = (b.North + b.South) / 2;
    airport.Lon = (b.West + b.East) / 2;
    airport.MergeCount = static_cast<int16_t>(airport.MergeCount + other.MergeCount);
    b.West = std::min(b.West, other.Box.West);
    b.South = std::min(b.South, other.Box.South);
    b.North = std::max(b.North, other.Box.North);
    b.East = std::max(b.East, other.Box.East);
}

}  // namespace vp
