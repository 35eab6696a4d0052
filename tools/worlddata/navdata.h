// SPDX-License-Identifier: GPL-3.0-or-later
// Parsers of the navigation data text files (fix.dat, awy.dat, apt.dat): one record a line
// after a two-line header, "99" ends the file.
#pragma once

#include <string>
#include <vector>

namespace vp {

struct SourceFix {
    std::string Ident;
    double Lat = 0, Lon = 0;
};

struct SourceAirwaySegment {
    SourceFix From, To;
    int Kind = 0;  // 1 lower, 2 upper
    int BaseFl = 0, TopFl = 0;
    std::vector<std::string> Names;  // the names joined with '-' in the file
};

struct SourceAirport {
    std::string Icao;
    double Lat = 0, Lon = 0;  // mean of its runway ends
};

std::vector<SourceFix> ParseFixes(const std::string& text);
std::vector<SourceAirwaySegment> ParseAirwaySegments(const std::string& text);
// Airports (land, seaplane bases, heliports) that have at least one runway or helipad position.
std::vector<SourceAirport> ParseAirports(const std::string& text);

}  // namespace vp
