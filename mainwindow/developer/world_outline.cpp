// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/developer/world_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "core/geo/geodesy.h"
#include "core/store/record_stream.h"

namespace vp {

namespace {

// Cut points lie just beside the dividing line, so each piece keeps the sign of its own side: one
// ending at 179.9999 goes on at -179.9999.
constexpr float kDateLineCut = 179.9999f;
constexpr float kMeridianCut = 0.0001f;
// Lies outside the wrapped longitudes and fails the prevLon < 400 test below, so a polygon's first
// point is not compared with the polygon before it.
constexpr float kNoPreviousLon = 500;

// Accepts one finite number with blanks around it and nothing else; value may be changed even when
// the result is false.
bool ParseNumber(const std::string& text, float& value) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    char* end = nullptr;
    const char* s = text.c_str() + start;
    value = std::strtof(s, &end);
    // end == s means that no number was found. The finite test refuses "nan", "inf" and numbers
    // too large for a float, which strtof returns as infinity.
    if (end == s || !std::isfinite(value)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
    return *end == '\0';
}

// "lat, lon" on one line.
bool ParsePair(const std::string& line, float& lat, float& lon) {
    // Splits at the first comma only. In "1, 2, 3" the rest "2, 3" goes to ParseNumber, which
    // refuses it at the second comma.
    const size_t comma = line.find(',');
    if (comma == std::string::npos) return false;
    return ParseNumber(line.substr(0, comma), lat) && ParseNumber(line.substr(comma + 1), lon);
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

std::string Whole(int64_t v) {
    return std::to_string(v) + " ";
}

}  // namespace

void StoreOutlinePoint(std::vector<OutlinePoint>& points, int32_t i, float lat, float lon,
                       OutlineBounds& bounds) {
    if (i < 0) return;
    // Grows 256 entries past i, so a run of cut points does not resize the table each time.
    if (points.size() <= static_cast<size_t>(i)) points.resize(static_cast<size_t>(i) + 256);
    points[i] = {lat, lon};
    if (lat < bounds.MinLat) bounds.MinLat = lat;
    if (lat > bounds.MaxLat) bounds.MaxLat = lat;
    if (lon < bounds.MinLon) bounds.MinLon = lon;
    if (lon > bounds.MaxLon) bounds.MaxLon = lon;
}

// Works on the polygon n that is being ended, so the caller sets LastPoint before the call and
// FirstPoint after it, when n already means the next polygon.
void CloseOutlinePolygon(std::vector<PolylineHeader>& polygons, int32_t& n, OutlineBounds& bounds) {
    if (polygons.size() <= static_cast<size_t>(n)) polygons.resize(static_cast<size_t>(n) + 1);
    polygons[n].MinLat = bounds.MinLat;
    polygons[n].MaxLat = bounds.MaxLat;
    polygons[n].MinLon = bounds.MinLon;
    polygons[n].MaxLon = bounds.MaxLon;
    ++n;
    polygons.resize(static_cast<size_t>(n) + 1);
    bounds = kEmptyOutlineBounds;
}

int32_t ImportWorldOutline(const std::filesystem::path& homeFolder, WorldOutline& outline) {
    const auto path = homeFolder / "World.txt";
    std::ifstream in(path);
    if (!in) {
        outline.Report.push_back("Error: could not open '" + path.string() + "'.");
        return 0;
    }
    // Every line is checked before the tables change, so a bad file leaves the last load.
    std::vector<std::pair<float, float>> pairs;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // Blank lines are skipped but still counted, so an error names the line as a text editor
        // shows it.
        if (IsBlank(line)) continue;
        float lat, lon;
        if (!ParsePair(line, lat, lon)) {
            outline.Report.push_back("Error: line " + std::to_string(lineNo) + " of '" +
                                     path.string() + "' is not a latitude, longitude pair.");
            return 0;
        }
        pairs.emplace_back(lat, lon);
    }

    auto& points = outline.OutlinePoints;
    auto& polygons = outline.OutlinePolygons;
    // Rounds up to whole blocks of 256, for example 512 entries for 300 pairs. Cuts add points
    // beyond the pairs, and StoreOutlinePoint makes room for those.
    points.assign(256 * (pairs.size() / 256 + 1), OutlinePoint{});
    polygons.resize(1);
    polygons[0] = PolylineHeader{};
    int32_t n = 0, i = 0;
    float prevLat = 0, prevLon = kNoPreviousLon;
    OutlineBounds bounds{0, 0, 0, 0};

    for (auto [lat, lon] : pairs) {
        // The separator is tested on the numbers as read, before any wrapping. It stores no point,
        // so the ended polygon's last point is i - 1 and the next one starts at i.
        if (lat == 0 && lon == 0) {
            polygons[n].LastPoint = i - 1;
            CloseOutlinePolygon(polygons, n, bounds);
            polygons[n].FirstPoint = i;
            prevLon = kNoPreviousLon;
            continue;
        }
        // Brings the longitude into the range around Greenwich: 190 becomes 370, wraps to 10 and
        // ends as -170.
        lon = WrapModulo(lon + 180, 360) - 180;
        // Latitudes within -90..90 stay as they are, so the north pole keeps 90.
        if (lat < -90 || lat > 90) lat = WrapModulo(lat - 90, 180) - 90;
        float cutEnd = 0, cutStart = 0;
        bool cut = false;
        if (prevLon < 400) {
            // A step of more than 180 degrees is taken as the short way over the date line. This
            // is tested first because such a step also changes sign: 179 to -179 differs by 358
            // and is cut at 179.9999 and -179.9999, not at Greenwich.
            if (std::fabs(prevLon - lon) > 180) {
                cut = true;
                cutEnd = prevLon > lon ? kDateLineCut : -kDateLineCut;
                cutStart = -cutEnd;
            } else if (prevLon < 0 && lon >= 0) {
                // Longitude 0 counts as east, so a step from -5 to 0 is cut and one from 5 to 0 is
                // not.
                cut = true;
                cutEnd = -kMeridianCut;
                cutStart = kMeridianCut;
            } else if (prevLon >= 0 && lon < 0) {
                cut = true;
                cutEnd = kMeridianCut;
                cutStart = -kMeridianCut;
            }
        }
        if (cut) {
            // Half way between the two latitudes, wherever the line is really crossed: 10 and 20
            // give 15.
            const float mid = (lat + prevLat) / 2;
            // The order matters: the end point must widen the old bounds before they are copied
            // and emptied, and the start point must widen the new ones.
            StoreOutlinePoint(points, i, mid, cutEnd, bounds);
            polygons[n].LastPoint = i;
            ++i;
            CloseOutlinePolygon(polygons, n, bounds);
            polygons[n].FirstPoint = i;
            StoreOutlinePoint(points, i, mid, cutStart, bounds);
            ++i;
        }
        StoreOutlinePoint(points, i, lat, lon, bounds);
        prevLat = lat;
        prevLon = lon;
        ++i;
    }
    // The last polygon is ended by hand, because CloseOutlinePolygon would add another entry
    // behind it.
    polygons[n].LastPoint = i - 1;
    polygons[n].MinLat = bounds.MinLat;
    polygons[n].MaxLat = bounds.MaxLat;
    polygons[n].MinLon = bounds.MinLon;
    polygons[n].MaxLon = bounds.MaxLon;
    // A separator on the last line ends the last polygon; it starts no empty one.
    if (n > 0 && polygons[n].FirstPoint == i) {
        --n;
        polygons.resize(static_cast<size_t>(n) + 1);
    }
    outline.Report.push_back(Whole(n) + "polygons with " + Whole(i) + "points loaded.");
    outline.OutlinePointCount = i;
    return i;
}

bool ExportWorldOutline(const std::filesystem::path& homeFolder, WorldOutline& outline,
                        int32_t pointCount) {
    const auto path = homeFolder / "World.Map";
    // The count comes from the caller, so it is held against the table; a larger one would make
    // the point loop read past its end.
    if (pointCount <= 0 || static_cast<size_t>(pointCount) > outline.OutlinePoints.size()) {
        outline.Report.push_back("Error: nothing to save, load 'World.txt' first.");
        return false;
    }
    const int32_t n = static_cast<int32_t>(outline.OutlinePolygons.size()) - 1;
    // All records are gathered in memory first, so the file is touched only by the one write at
    // the end.
    RecordWriter w;
    w.WriteLong(n);
    w.WriteLong(pointCount);
    for (int32_t k = 1; k <= n; ++k) {
        const auto& p = outline.OutlinePolygons[k];
        w.WriteSingle(p.MinLat);
        w.WriteSingle(p.MaxLat);
        w.WriteSingle(p.MinLon);
        w.WriteSingle(p.MaxLon);
        w.WriteLong(p.FirstPoint);
        w.WriteLong(p.LastPoint);
    }
    for (int32_t k = 0; k < pointCount; ++k) {
        w.WriteSingle(outline.OutlinePoints[k].Lat);
        w.WriteSingle(outline.OutlinePoints[k].Lon);
    }
    std::string error;
    if (!WriteFileAtomically(path, w.Bytes(), &error)) {
        outline.Report.push_back("Error: " + error);
        return false;
    }
    outline.Report.push_back(Whole(n) + "polygons with " + Whole(pointCount) + "points saved.");
    return true;
}

}  // namespace vp
