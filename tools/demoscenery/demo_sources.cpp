// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoscenery/demo_sources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/worlddata/navdata.h"

namespace vp::demo {

namespace {

// How far a station's DME may stand from it: a VOR's stands with it, an ILS's by the glide
// slope, a few kilometres from the localizer.
constexpr double kDmeNearDegrees = 0.1;

double Num(const std::string& s) {
    return std::strtod(s.c_str(), nullptr);
}
int Int(const std::string& s) {
    return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}

// The fields from index first on, joined by single blanks.
std::string Rest(const std::vector<std::string>& f, size_t first) {
    std::string s;
    for (size_t i = first; i < f.size(); ++i) {
        if (!s.empty()) s += ' ';
        s += f[i];
    }
    return s;
}

bool HasPosition(const SourceAirportFull& a) {
    return !a.Runways.empty() || !a.Helipads.empty();
}

}  // namespace

int SourceRunway::SurfaceCode() const {
    // apt.dat code -> index into the program's runway surface table (0 grass/mud, 1 cement,
    // 2 asphalt, 3 grass, 4 gravel, 8 ice, 9 water); the scenery code's runway command carries
    // the index as it is.
    struct Range {
        int first, last, surface;
    };
    constexpr Range kSurfaces[] = {
        {1, 1, 2},    // asphalt
        {2, 2, 1},    // concrete
        {3, 3, 3},    // turf or grass
        {4, 4, 0},    // dirt
        {5, 5, 4},    // gravel
        {12, 12, 0},  // dry lakebed
        {13, 13, 9},  // water
        {14, 14, 8},  // snow or ice
        {15, 15, 2},  // transparent: a hard surface drawn by the scenery itself
        {20, 38, 2},  // asphalt shades
        {50, 57, 1},  // concrete shades
    };
    for (const Range& r : kSurfaces) {
        if (Surface >= r.first && Surface <= r.last) return r.surface;
    }
    return 0;
}

std::array<double, 2> SourceAirportFull::Centre() const {
    double south = 90, north = -90, west = 180, east = -180;
    auto add = [&](double lat, double lon) {
        south = std::min(south, lat);
        north = std::max(north, lat);
        west = std::min(west, lon);
        east = std::max(east, lon);
    };
    for (const auto& r : Runways) {
        for (const auto& e : r.Ends) add(e.Lat, e.Lon);
    }
    for (const auto& h : Helipads) add(h[0], h[1]);
    return {(south + north) / 2, (west + east) / 2};
}

std::vector<SourceAirportFull> ParseLandAirports(const std::string& aptText) {
    std::vector<SourceAirportFull> out;
    SourceAirportFull current;
    bool inLand = false;
    auto finish = [&] {
        if (inLand && HasPosition(current)) out.push_back(std::move(current));
        current = SourceAirportFull{};
        inLand = false;
    };
    ForEachNavDataRecord(aptText, [&](const std::vector<std::string>& f) {
        const int code = Int(f[0]);
        if (code == 1 || code == 16 || code == 17) {
            finish();
            if (code != 1 || f.size() < 5) return;
            inLand = true;
            current.ElevationFt = Int(f[1]);
            current.Icao = f[4];
            current.Name = Rest(f, 5);
            return;
        }
        if (!inLand) return;
        if (code == 100 && f.size() >= 20) {
            SourceRunway r;
            r.WidthM = Num(f[1]);
            r.Surface = Int(f[2]);
            r.EdgeLights = Int(f[6]);
            r.Ends[0] = {f[8], Num(f[9]), Num(f[10])};
            r.Ends[1] = {f[17], Num(f[18]), Num(f[19])};
            current.Runways.push_back(r);
        } else if (code == 102 && f.size() >= 4) {
            current.Helipads.push_back({Num(f[2]), Num(f[3])});
        } else if (code >= 50 && code <= 56 && f.size() >= 2) {
            current.Frequencies.push_back({code, Int(f[1])});
        }
    });
    finish();
    return out;
}

double GlideSlopeDegrees(const SourceNavaid& glideSlope) {
    return std::floor(glideSlope.Extra / 1000) / 100;
}

std::vector<SourceNavaid> ParseNavaids(const std::string& navText) {
    std::vector<SourceNavaid> out;
    ForEachNavDataRecord(navText, [&](const std::vector<std::string>& f) {
        const int type = Int(f[0]);
        if (((type < 2 || type > 9) && type != 12) || f.size() < 8) return;
        SourceNavaid n;
        n.Type = type;
        n.Lat = Num(f[1]);
        n.Lon = Num(f[2]);
        n.ElevationFt = Int(f[3]);
        n.Freq = Int(f[4]);
        n.RangeNm = Int(f[5]);
        n.Extra = Num(f[6]);
        n.Ident = f[7];
        n.Name = Rest(f, 8);
        out.push_back(n);
    });
    return out;
}

SourceDmeIndex::SourceDmeIndex(const std::vector<SourceNavaid>& navaids) {
    for (const auto& n : navaids)
        if (n.Type == 12) places_.insert({{n.Ident, n.Freq}, {n.Lat, n.Lon}});
}

bool SourceDmeIndex::Has(const SourceNavaid& station) const {
    const auto [first, last] = places_.equal_range({station.Ident, station.Freq});
    return std::any_of(first, last, [&](const auto& p) {
        return std::fabs(p.second[0] - station.Lat) < kDmeNearDegrees &&
               std::fabs(p.second[1] - station.Lon) < kDmeNearDegrees;
    });
}

}  // namespace vp::demo
