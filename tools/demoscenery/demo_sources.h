// SPDX-License-Identifier: GPL-3.0-or-later
// Airports with their runways and frequencies (apt.dat) and radio aids (nav.dat), read from the
// navigation data text files for the demo scenery.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vp::demo {

struct SourceRunwayEnd {
    std::string Designator;
    double Lat = 0, Lon = 0;
};

struct SourceRunway {
    double WidthM = 0;
    int Surface = 0;     // apt.dat surface code
    int EdgeLights = 0;  // apt.dat edge lighting code, 0 none
    std::array<SourceRunwayEnd, 2> Ends;

    // The program's runway surface index of the apt.dat code (asphalt and concrete with their
    // shades, grass, dirt, gravel, water, snow or ice; others: grass/mud).
    int SurfaceCode() const;
};

struct SourceFrequency {
    int Row = 0;  // 50..56
    int Freq10Khz = 0;

    // The scenery's frequency kind of the row: ATIS, UNICOM, Delivery, Ground, Tower, Approach,
    // Departure.
    int Kind() const {
        constexpr int kKindOfRow[] = {1, 3, 7, 5, 6, 8, 9};
        return Row >= 50 && Row <= 56 ? kKindOfRow[Row - 50] : 0;
    }
    double Mhz() const { return Freq10Khz / 100.0; }
};

struct SourceAirportFull {
    std::string Icao, Name;
    int ElevationFt = 0;
    std::vector<SourceRunway> Runways;
    std::vector<std::array<double, 2>> Helipads;  // lat, lon
    std::vector<SourceFrequency> Frequencies;

    // Middle of the box around every runway end and helipad.
    std::array<double, 2> Centre() const;  // lat, lon
};

// Land airports (row code 1) with at least one runway or helipad position.
std::vector<SourceAirportFull> ParseLandAirports(const std::string& aptText);

struct SourceNavaid {
    // 2 NDB, 3 VOR, 4 ILS, 5 localizer, 6 glide slope, 7/8/9 markers, 12 the DME of a VOR or ILS
    int Type = 0;
    double Lat = 0, Lon = 0;
    int ElevationFt = 0;
    int Freq = 0;  // kHz for NDB, 10 kHz for VOR and ILS
    int RangeNm = 0;
    double Extra = 0;
    std::string Ident, Name;
};

// The angle of a glide-slope row in degrees: nav.dat adds the angle in hundredths of a degree,
// times 1000, to the course (300137.311: 3.00 degrees on course 137.311).
double GlideSlopeDegrees(const SourceNavaid& glideSlope);

// NDB, VOR, ILS, localizer, glide slope, marker and VOR/ILS DME rows of nav.dat.
std::vector<SourceNavaid> ParseNavaids(const std::string& navText);

// The DMEs paired with a VOR or ILS (type 12), by ident and frequency: the demo scenery and the
// demo charts give a station its DME from here, so both agree.
class SourceDmeIndex {
  public:
    explicit SourceDmeIndex(const std::vector<SourceNavaid>& navaids);
    // A DME of the station's ident and frequency stands close by.
    bool Has(const SourceNavaid& station) const;

  private:
    std::multimap<std::pair<std::string, int>, std::array<double, 2>> places_;
};

}  // namespace vp::demo
