// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mapfixtures/map_fixtures.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/world/date_line.h"
#include "tools/worlddata/world_writers.h"

namespace vp {

namespace {

// Fills world and scenery tables with map data that comes out the same on each run.
// BuildSmallWorld adds hand-placed lines through AddLine, then intersections, airways and their
// segments, each step using the record numbers of the one before. BuildSyntheticArea draws
// positions and values from one Sequence, so the order of its draws is part of the result: an
// added or moved draw changes the records after it. Both append to the tables they are given and
// number records from 1, so they expect empty tables.
struct Pt {
    float lon, lat;
    int32_t level;
};

// Appends one polyline: its points go to the shared point table and its header keeps their first
// and last index. In empty tables the 9 points of the first border take 1 to 9 and the 7 points of
// the second 10 to 16.
void AddLine(Table1<PolylineHeader>& lines, Table1<PolylinePoint>& points,
             const std::vector<Pt>& pts) {
    PolylineHeader h;
    h.FirstPoint = points.UpperBound() + 1;
    for (const Pt& p : pts) {
        PolylinePoint q;
        q.Lon = p.lon;
        q.Lat = p.lat;
        q.Level = p.level;
        points.push_back(q);
    }
    h.LastPoint = points.UpperBound();
    // Follows the loop because the bounds are worked out from the table and the index range in h;
    // h is stored after that, with its bounds set.
    ComputePolylineBounds(points, h);
    lines.push_back(h);
}

// A fixed pseudo-random sequence (the same on every machine).
class Sequence {
  public:
    // A seed of 0 is replaced by 1, so both give the same sequence.
    explicit Sequence(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t Next() {
        // Unsigned arithmetic wraps at 32 bits, which keeps the sequence equal across machines.
        // The low 8 bits are dropped because they repeat soonest in a generator of this kind.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // 24 bits divided by 2^24, so the result can be 0 but stays below 1.
    double Unit() { return (Next() & 0xFFFFFF) / static_cast<double>(0x1000000); }
    // Both ends are included: Int(0, 359) takes the remainder by 360. hi must not be below lo.
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % (hi - lo + 1)); }

  private:
    uint32_t state_;
};

// Turns a heading of 0 to 360 into a two-digit runway number. 94 gives 09; 4 rounds to 0 and 355
// to 36, whose remainder is 0, and both become 36 because there is no runway 00.
std::string Designator(float heading) {
    int n = static_cast<int>(std::lround(heading / 10.0)) % 36;
    if (n == 0) n = 36;
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

void BuildSmallWorld(WorldData& world) {
    InitSurfaceTable(world.RunwaySurfaces);
    // The ring closes by repeating its first point. The edge from 10 E 40 N to 10 E 48 N is also
    // part of the next border, so a change to it belongs in both.
    AddLine(world.BorderLines, world.BorderPoints,
            {{0, 40, 4},
             {5, 39.5f, 2},
             {10, 40, 4},
             {10, 48, 4},
             {7, 49.5f, 3},
             {5, 50, 4},
             {2, 49.5f, 1},
             {0, 48, 4},
             {0, 40, 4}});
    AddLine(world.BorderLines, world.BorderPoints,
            {{10, 40, 4},
             {20, 40, 4},
             {20, 55, 4},
             {15, 55.5f, 2},
             {10, 55, 4},
             {10, 48, 4},
             {10, 40, 4}});
    AddLine(world.RiverMapLines, world.RiverMapPoints,
            {{2, 44, 4}, {5, 45, 3}, {8, 46, 4}, {12, 45.5f, 2}, {15, 45, 4}});
    AddLine(world.LakeLines, world.LakePoints,
            {{13, 50, 4}, {15, 49.5f, 4}, {16, 50.5f, 4}, {14.5f, 51.5f, 4}, {13, 50, 4}});

    // Intersections on a 4 x 3 raster, named from the alphabet.
    static const char* const kNames[] = {"ALFA", "BRAVO", "CHARL", "DELTA", "ECHO", "FOXTR",
                                         "GOLF", "HOTEL", "INDIA", "JULIE", "KILO", "LIMA"};
    // Element 0 is a filler, so the named records sit at 1 to 12.
    std::vector<IntersectionRecord> recs(1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            IntersectionRecord ir;
            // Row r runs north and column c east: r 1, c 2 gives GOLF at 12 E, 46 N.
            ir.Name = kNames[r * 4 + c];
            ir.Lon = 4.0f + 4 * c;
            ir.Lat = 42.0f + 4 * r;
            // Cycles through the kinds 1 to 5: ALFA gets 1, ECHO 5 and FOXTR 1 again.
            ir.Kind = static_cast<uint8_t>(1 + (r * 4 + c) % 5);
            recs.push_back(ir);
        }
    std::vector<int32_t> map;
    world.Intersections = BuildIntersectionSet(recs, &map);
    // Turns a raster place into the record number in the built set. at(1, 2) reads map[7], the
    // entry for GOLF; the segments must use these numbers, not the positions in recs.
    auto at = [&](int r, int c) { return map[static_cast<size_t>(1 + r * 4 + c)]; };

    // The order fixes the airway numbers 1, 2 and 3 that the segments below pass as their last
    // argument.
    world.AirwayTable.push_back(AirwayRecord{"A1", kAirwayLower});
    world.AirwayTable.push_back(AirwayRecord{"UB2", kAirwayUpper});
    world.AirwayTable.push_back(AirwayRecord{"B3", kAirwayLower});
    auto segment = [&](int32_t from, int32_t to, int16_t oneWay, int32_t airway) {
        AirwaySegment s;
        s.FromPoint = from;
        s.ToPoint = to;
        s.OneWay = oneWay;
        s.Airway = airway;
        s.Mea = 5000;
        world.AirwaySegmentTable.push_back(s);
    };
    // A two-way airway is stored as one segment per direction with OneWay 0, so the three legs
    // here make six segments.
    for (int c = 0; c < 3; ++c) {  // A1 along 46 N, both ways
        segment(at(1, c), at(1, c + 1), 0, 1);
        segment(at(1, c + 1), at(1, c), 0, 1);
    }
    for (int r = 0; r < 2; ++r) {  // UB2 along 8 E, both ways
        segment(at(r, 1), at(r + 1, 1), 0, 2);
        segment(at(r + 1, 1), at(r, 1), 0, 2);
    }
    for (int c = 0; c < 3; ++c) segment(at(0, c), at(0, c + 1), -1, 3);  // B3 one way east
    // Has to follow the last segment, since the index is built from the finished segment table.
    world.AirwayIndexTable =
        BuildAirwayIndex(world.AirwaySegmentTable, world.Intersections.Records.UpperBound());
    // The drawn lines repeat the raster coordinates by hand: 46 N is A1, 42 N is B3 and 8 E below
    // is UB2. Moving the raster means moving these too.
    AddLine(world.LowerAirwayLines, world.LowerAirwayPoints,
            {{4, 46, 4}, {8, 46, 4}, {12, 46, 4}, {16, 46, 4}});
    AddLine(world.LowerAirwayLines, world.LowerAirwayPoints,
            {{4, 42, 4}, {8, 42, 4}, {12, 42, 4}, {16, 42, 4}});
    AddLine(world.UpperAirwayLines, world.UpperAirwayPoints, {{8, 42, 4}, {8, 46, 4}, {8, 50, 4}});

    std::vector<IntersectionRecord> off(1);
    for (int k = 0; k < 3; ++k) {
        IntersectionRecord ir;
        ir.Name = std::string("OFF") + static_cast<char>('A' + k);
        ir.Lon = 6.0f + 5 * k;
        ir.Lat = 48.5f;
        ir.Kind = 2;
        off.push_back(ir);
    }
    world.OffAirwayIntersections = BuildIntersectionSet(off);
}

void BuildSyntheticArea(SceneryTables& t, int32_t airports, int32_t runways, int32_t navaids,
                        const ViewRect& region, uint32_t seed) {
    Sequence rnd(seed);
    // Signed differences, so Y1 may be either the north or the south edge of the region.
    const double w = region.X2 - region.X1, h = region.Y2 - region.Y1;
    for (int32_t i = 1; i <= airports; ++i) {
        AirportRecord a;
        a.Lon = region.X1 + rnd.Unit() * w;
        a.Lat = region.Y1 + rnd.Unit() * h;
        // Half the box side, from 0.02 up to 0.04 degrees.
        const float half = 0.02f + 0.02f * static_cast<float>(rnd.Unit());
        a.Box = AirportBox{static_cast<float>(a.Lon - half), static_cast<float>(a.Lat + half),
                           static_cast<float>(a.Lon + half), static_cast<float>(a.Lat - half)};
        // Codes run from X1001 and repeat after 9000 airports.
        a.Icao = "X" + std::to_string(1000 + i % 9000);
        a.Name = (i % 3 == 0) ? "City" + std::to_string(i) + " - Field" + std::to_string(i)
                              : "Airport " + std::to_string(i);
        a.Source = kSourceFacility;
        t.AirportTable.push_back(a);
    }
    for (int32_t i = 1; i <= runways; ++i) {
        RunwayRecord r;
        // Deals the runways out in turn: with 3 airports, runway 4 goes back to airport 1. Without
        // airports the table's element 0 stands in, which avoids a remainder by zero.
        const AirportRecord& a = t.AirportTable[airports > 0 ? 1 + (i - 1) % airports : 0];
        // At most 0.005 degrees off the airport's point, well inside a box that reaches at least
        // 0.02 degrees each way.
        r.Lon = a.Lon + (rnd.Unit() - 0.5) * 0.01;
        r.Lat = a.Lat + (rnd.Unit() - 0.5) * 0.01;
        r.Heading = static_cast<float>(rnd.Int(0, 359));
        r.Length = static_cast<float>(rnd.Int(3000, 11000));
        r.Width = static_cast<float>(rnd.Int(75, 200));
        r.Surface = rnd.Int(0, 9);
        r.Lights = rnd.Int(0, 1);
        r.Source = (i % 5 == 0) ? kSourceRunwayList : static_cast<int16_t>(9);
        // Every fourth runway has a displaced first end and every seventh a displaced second end;
        // runway 28 has both.
        r.Threshold = {(i % 4 == 0) ? 500.02f : 0.0f, (i % 7 == 0) ? 300.015f : 0.0f};
        // The second end uses the opposite heading, brought back below 360: 270 gives 27 and 09.
        r.Designator = {Designator(r.Heading), Designator(std::fmod(r.Heading + 180, 360.0f))};
        t.RunwayTable.push_back(r);
    }
    for (int32_t i = 1; i <= navaids; ++i) {
        const float lon = static_cast<float>(region.X1 + rnd.Unit() * w);
        const float lat = static_cast<float>(region.Y1 + rnd.Unit() * h);
        const std::string id = "N" + std::to_string(i % 1000);
        // The remainder deals out the types: 10 navaids give 3 NDBs, 4 VORs and 3 ILSs, with a
        // marker at the place of each ILS.
        switch (i % 3) {
            case 0: {
                NdbRecord n;
                n.Lon = lon;
                n.Lat = lat;
                n.Frequency = static_cast<float>(rnd.Int(200, 450));
                n.Ident = id;
                n.Name = "Beacon " + std::to_string(i);
                t.NdbTable.push_back(n);
                break;
            }
            case 1: {
                VorRecord v;
                v.Lon = lon;
                v.Lat = lat;
                // Steps of 0.05 from 108.00 to 117.95.
                v.Frequency = 108.0f + 0.05f * static_cast<float>(rnd.Int(0, 199));
                v.Flags = static_cast<int16_t>(rnd.Int(0, 9));
                v.MagVar = static_cast<float>(rnd.Int(-10, 10));
                v.Ident = id;
                v.Name = "Vor " + std::to_string(i);
                t.VorTable.push_back(v);
                break;
            }
            default: {
                IlsRecord il;
                il.Lon = lon;
                il.Lat = lat;
                il.Frequency = 108.1f + 0.2f * static_cast<float>(rnd.Int(0, 19));
                il.Course = static_cast<float>(rnd.Int(0, 359));
                il.Flags = static_cast<int16_t>(64 | rnd.Int(0, 1));
                il.GlideSlope = 3;
                il.Ident = "I" + id;
                t.IlsTable.push_back(il);
                MarkerRecord m;
                m.Lon = lon;
                m.Lat = lat;
                m.Kind = static_cast<int16_t>(4 + i % 3);
                t.MarkerTable.push_back(m);
                break;
            }
        }
    }
}

}  // namespace vp
