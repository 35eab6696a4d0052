// SPDX-License-Identifier: GPL-3.0-or-later
// Parsers of the navigation data text files (fix.dat, awy.dat, apt.dat): one record a line
// after a two-line header, "99" ends the file.
#pragma once

#include <sstream>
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

// The blank-separated fields of one line.
std::vector<std::string> NavDataFields(const std::string& line);

// Calls body with the fields of every data line (after the two header lines, up to "99").
template <typename Body>
void ForEachNavDataRecord(const std::string& text, Body&& body) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        if (++lineNo <= 2) continue;
        const auto f = NavDataFields(line);
        if (f.empty()) continue;
        if (f.size() == 1 && f[0] == "99") break;
        body(f);
    }
}

std::vector<SourceFix> ParseFixes(const std::string& text);
std::vector<SourceAirwaySegment> ParseAirwaySegments(const std::string& text);
// Airports (land, seaplane bases, heliports) that have at least one runway or helipad position.
std::vector<SourceAirport> ParseAirports(const std::string& text);

}  // namespace vp
