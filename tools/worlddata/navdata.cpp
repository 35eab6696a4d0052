// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/worlddata/navdata.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace vp {

// (Split by hand: a stream per line made reading the whole airport list the larger part of a
// test program's demo home.)
std::vector<std::string> NavDataFields(const std::string& line) {
    std::vector<std::string> out;
    // isspace is undefined for negative values, hence the cast. It also counts a carriage return
    // as blank, so CR LF files leave none in the last field.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (auto at = line.begin(); at != line.end();) {
        const auto start = std::find_if_not(at, line.end(), blank);
        at = std::find_if(start, line.end(), blank);
        // After trailing blanks both iterators stand at the end, and no empty field is added.
        if (start != at) out.emplace_back(start, at);
    }
    return out;
}

namespace {

// The whole field must be a number: "" and "12x" fail. The value is overwritten even then, so
// callers must test the result before using it.
bool ToDouble(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == '\0';
}

bool ToInt(const std::string& s, int& v) {
    char* end = nullptr;
    // Base 10 is fixed so that a level such as "080" reads as 80 and not as octal.
    v = static_cast<int>(std::strtol(s.c_str(), &end, 10));
    return end != s.c_str() && *end == '\0';
}

bool ValidPosition(double lat, double lon) {
    // strtod accepts "nan", which fails these comparisons and is therefore rejected too.
    return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

}  // namespace

std::vector<SourceFix> ParseFixes(const std::string& text) {
    std::vector<SourceFix> out;
    ForEachNavDataRecord(text, [&](const std::vector<std::string>& f) {
        SourceFix x;
        // The size test comes first so that a short line is skipped before a missing field is
        // touched.
        if (f.size() < 3 || !ToDouble(f[0], x.Lat) || !ToDouble(f[1], x.Lon)) return;
        if (!ValidPosition(x.Lat, x.Lon)) return;
        x.Ident = f[2];
        out.push_back(x);
    });
    return out;
}

std::vector<SourceAirwaySegment> ParseAirwaySegments(const std::string& text) {
    std::vector<SourceAirwaySegment> out;
    ForEachNavDataRecord(text, [&](const std::vector<std::string>& f) {
        SourceAirwaySegment s;
        if (f.size() < 10 || !ToDouble(f[1], s.From.Lat) || !ToDouble(f[2], s.From.Lon) ||
            !ToDouble(f[4], s.To.Lat) || !ToDouble(f[5], s.To.Lon) || !ToInt(f[6], s.Kind) ||
            !ToInt(f[7], s.BaseFl) || !ToInt(f[8], s.TopFl))
            return;
        if (!ValidPosition(s.From.Lat, s.From.Lon) || !ValidPosition(s.To.Lat, s.To.Lon)) return;
        s.From.Ident = f[0];
        s.To.Ident = f[3];
        std::string names = f[9];
        size_t start = 0;
        // "A1-B2" gives two names, and empty parts as in "A1--B2" are dropped. After a trailing
        // dash start equals the size, which substr still accepts and answers with an empty string.
        while (start <= names.size()) {
            const size_t dash = names.find('-', start);
            const std::string name =
                names.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
            if (!name.empty()) s.Names.push_back(name);
            if (dash == std::string::npos) break;
            start = dash + 1;
        }
        if (!s.Names.empty()) out.push_back(s);
    });
    return out;
}

std::vector<SourceAirport> ParseAirports(const std::string& text) {
    std::vector<SourceAirport> out;
    // State of the airport being read, shared by the two lambdas and the record loop.
    double sumLat = 0, sumLon = 0;
    int ends = 0;
    bool open = false;  // the last airport still collects runway ends
    // Completes the last entry of the list: ends at latitudes 50.0 and 50.2 give 50.1. An airport
    // without any valid end is taken out again. Calling it with none open only resets the sums.
    const auto close = [&] {
        if (open) {
            if (ends > 0) {
                out.back().Lat = sumLat / ends;
                out.back().Lon = sumLon / ends;
            } else {
                out.pop_back();
            }
        }
        sumLat = sumLon = 0;
        ends = 0;
        open = false;
    };
    // Each end is judged alone, so a runway with one bad position still counts with its other end.
    const auto addEnd = [&](const std::vector<std::string>& f, size_t latAt) {
        double lat, lon;
        if (f.size() > latAt + 1 && ToDouble(f[latAt], lat) && ToDouble(f[latAt + 1], lon) &&
            ValidPosition(lat, lon)) {
            sumLat += lat;
            sumLon += lon;
            ++ends;
        }
    };
    ForEachNavDataRecord(text, [&](const std::vector<std::string>& f) {
        const std::string& code = f[0];
        if (code == "1" || code == "16" || code == "17") {
            // Must run before the new airport is added, as it works on the last entry.
            close();
            // A header with too few fields leaves no airport open, so its runways are skipped and
            // not credited to the previous one.
            if (f.size() >= 5) {
                out.push_back({f[4], 0, 0});
                open = true;
            }
        } else if (!open) {
            return;
        } else if (code == "100") {  // land runway: both ends
            addEnd(f, 9);
            addEnd(f, 18);
        } else if (code == "101") {  // water runway
            addEnd(f, 4);
            addEnd(f, 7);
        } else if (code == "102") {  // helipad
            addEnd(f, 2);
        }
    });
    // No header follows the last airport, so it is completed here.
    close();
    return out;
}

}  // namespace vp
