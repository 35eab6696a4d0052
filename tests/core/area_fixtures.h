// SPDX-License-Identifier: GPL-3.0-or-later
// Small scenery tables with one or two records in every table, for the area tests.
#pragma once

#include <filesystem>
#include <string>

#include "core/records/scenery_tables.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::test {

// Builds scenery records from a few coordinates and fills the other fields with fixed values that
// the tests compare against. The single-record helpers return a record and touch no table, while
// the line helper appends to a line table and its point table together so that their indices
// agree. The full set of tables is put together from these helpers. Tables count from 1, so point
// indices do as well. Names and record numbers here enter into expected file sizes and header
// counts, so a change shows up in those tests.
inline AirportRecord Airport(const std::string& icao, double lon, double lat, int32_t areaId = 1) {
    AirportRecord a;
    a.Lon = lon;
    a.Lat = lat;
    a.MergeCount = 1;
    // The order is west, north, east, south, which differs from the exclusion rectangle further
    // down.
    a.Box = {static_cast<float>(lon - 0.01), static_cast<float>(lat + 0.01),
             static_cast<float>(lon + 0.01), static_cast<float>(lat - 0.01)};
    a.Elevation = 110;
    a.FreqCount = 1;
    // Slot 1 is the first frequency, in line with a FreqCount of 1.
    a.Freq[1] = {4, 118.5f};
    a.Source = 1;
    a.AreaId = areaId;
    a.FileIndex = 2;
    a.Icao = icao;
    a.Name = icao + " Field";
    a.City = "Town";
    return a;
}

inline RunwayRecord Runway(double lon, double lat, float length, int32_t areaId = 1) {
    RunwayRecord r;
    r.Lon = lon;
    r.Lat = lat;
    r.Elevation = 110;
    r.Length = length;
    r.Width = 150;
    r.Heading = 90;
    r.Source = 1;
    r.AreaId = areaId;
    // Two characters each, which the expected file size counts.
    r.Designator = {"09", "27"};
    return r;
}

// Serves VOR, NDB and ILS records alike, as it sets just the fields these types share. The type
// must be named at the call because no argument reveals it.
template <typename T>
T Navaid(const std::string& ident, float lon, float lat, float freq) {
    T n;
    n.Lon = lon;
    n.Lat = lat;
    n.Frequency = freq;
    n.Ident = ident;
    n.Name = ident + " station";
    n.AreaId = 1;
    return n;
}

inline MarkerRecord Marker(float lon, float lat, int16_t kind) {
    MarkerRecord m;
    m.Lon = lon;
    m.Lat = lat;
    m.Kind = kind;
    m.Name = "OM";
    m.AreaId = 1;
    m.FileIndex = 3;
    return m;
}

// The end points may come in any order, since the box is made from their minimum and maximum. Both
// indices are inclusive and no point is created, so tests of the box alone can pass any numbers.
inline PolylineHeader Line(float lon0, float lat0, float lon1, float lat1, int32_t first,
                           int32_t last) {
    PolylineHeader h;
    h.MinLon = std::min(lon0, lon1);
    h.MaxLon = std::max(lon0, lon1);
    h.MinLat = std::min(lat0, lat1);
    h.MaxLat = std::max(lat0, lat1);
    h.FirstPoint = first;
    h.LastPoint = last;
    return h;
}

// A line of two points from (lon0, lat0) to (lon1, lat1), appended to lines and points.
inline void AddLine(Table1<PolylineHeader>& lines, Table1<PolylinePoint>& points, float lon0,
                    float lat0, float lon1, float lat1) {
    // Taken before the points are added. An empty table has upper bound 0 and gives 1, and a table
    // with two points gives 3, so the line covers points 3 and 4.
    const int32_t first = points.UpperBound() + 1;
    // Latitude comes before longitude in a point, the reverse of this function's parameters.
    points.push_back({1, lat0, lon0});
    points.push_back({1, lat1, lon1});
    lines.push_back(Line(lon0, lat0, lon1, lat1, first, first + 1));
}

// The box extends 0.001 degrees around the centre whatever the outline is. The caller has to add
// count points itself, starting at firstPoint.
inline SurfaceRecord Surface(float lon, float lat, int32_t firstPoint, int32_t count) {
    SurfaceRecord s;
    s.CentreLon = lon;
    s.CentreLat = lat;
    s.Kind = 5;
    s.FirstPoint = firstPoint;
    s.PointCount = count;
    s.MinLon = lon - 0.001f;
    s.MaxLon = lon + 0.001f;
    s.MinLat = lat - 0.001f;
    s.MaxLat = lat + 0.001f;
    return s;
}

inline ExclusionRecord Exclusion(float west, float south, float east, float north, int16_t kinds) {
    ExclusionRecord e;
    // West, south, east, north. The kinds are bit flags, so several can be joined with the or
    // operator.
    e.Rect = {west, south, east, north};
    e.Kinds = kinds;
    e.AreaId = 1;
    return e;
}

// Every one of the fifteen tables (and the exclusions) holds records near (lon, lat).
inline SceneryTables FullTables(float lon, float lat) {
    SceneryTables t;
    t.AirportTable.push_back(Airport("EDDF", lon, lat));
    // One degree away from the first airport in both directions, so a test can tell the two apart
    // by position.
    t.AirportTable.push_back(Airport("EDDS", lon + 1, lat + 1));
    t.RunwayTable.push_back(Runway(lon, lat, 13000));
    t.MarkerTable.push_back(Marker(lon + 0.1f, lat, 6));
    t.NdbTable.push_back(Navaid<NdbRecord>("FFM", lon + 0.2f, lat, 343));
    t.VorTable.push_back(Navaid<VorRecord>("FRD", lon + 0.3f, lat, 114.2f));
    t.IlsTable.push_back(Navaid<IlsRecord>("IFRE", lon + 0.05f, lat, 110.1f));
    BuildingRecord b;
    b.Lon = lon + 0.002f;
    b.Lat = lat;
    b.Footprint = {1, 2, 3, 4};
    b.Corners = 4;
    t.BuildingTable.push_back(b);
    AddLine(t.TaxiwayLines, t.TaxiwayPoints, lon, lat, lon + 0.01f, lat);
    // Two roads, so the second has points 3 and 4 and shows whether indices above the first line
    // survive.
    AddLine(t.RoadLines, t.RoadPoints, lon, lat + 0.1f, lon + 0.2f, lat + 0.1f);
    AddLine(t.RoadLines, t.RoadPoints, lon, lat + 0.2f, lon + 0.2f, lat + 0.2f);
    AddLine(t.RiverLines, t.RiverPoints, lon - 0.5f, lat, lon - 0.4f, lat + 0.1f);
    t.SurfaceTable.push_back(Surface(lon, lat, 1, 3));
    t.SurfacePointTable.push_back({lon, lat});
    t.SurfacePointTable.push_back({lon + 0.001f, lat});
    t.SurfacePointTable.push_back({lon, lat + 0.001f});
    // A square of two degrees around the given position, for kind 1. It covers the first airport
    // of this same set, so reading the set back also shows that an area's own rectangle does not
    // filter it.
    t.ExclusionTable.push_back(Exclusion(lon - 1, lat - 1, lon + 1, lat + 1, 1));
    return t;
}

// A home folder of the test's own (with its db/Areas), removed at the end of the test.
class TempHome {
  public:
    // Creates db and Areas in one call, so tests can write files there without preparing the
    // folders.
    TempHome() { std::filesystem::create_directories(folder_.path() / "db" / "Areas"); }
    const std::filesystem::path& path() const { return folder_.path(); }

  private:
    testing::TempFolder folder_;
};

}  // namespace vp::test
