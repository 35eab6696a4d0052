// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/chartfixtures/chart_fixtures.h"

#include <cmath>
#include <vector>

#include "charts/chart_navaid_builders.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "tools/worlddata/world_writers.h"

namespace vp::chartfix {

namespace {

// Builds a small world of two airports with their runways, radio aids and fixes, and four charts
// that use it. BuildChartWorld has to run first, because the chart functions pick records by fixed
// table indices. Each of them starts a cleared chart, copies in airports and any runways and
// navaids it needs, appends segments to legs through LegBuilder, links legs that share a fix, and
// names the fixes last. Legs, segments, fixes and navaids refer to each other by index into the
// chart's tables.
constexpr double kNm = 1852;
constexpr double kFeetPerMetre = 3.28084;

AirportRecord Airport(const char* icao, const char* name, double lat, double lon, int32_t elev,
                      AirportBox box) {
    AirportRecord a;
    a.Icao = icao;
    a.Name = name;
    a.Lat = lat;
    a.Lon = lon;
    a.Elevation = elev;
    a.Box = box;
    a.MergeCount = 1;
    return a;
}

// A runway from its two threshold positions: centre, true heading of the first end, length.
RunwayRecord Runway(const char* end0, const char* end1, float lat0, float lon0, float lat1,
                    float lon1, int32_t elev) {
    // The centre is the plain mean of the two thresholds, which is close enough over a runway's
    // length. The geodesy calls take longitude before latitude, the reverse of this function's
    // parameters.
    RunwayRecord r;
    r.Designator = {end0, end1};
    r.Lat = (lat0 + lat1) / 2.0;
    r.Lon = (lon0 + lon1) / 2.0;
    r.Heading = RhumbCourse(lon0, lat0, lon1, lat1);
    // The rhumb distance is in metres and the record's length in feet, unlike the elevation, which
    // stays in metres.
    r.Length = static_cast<float>(RhumbDistance(lon0, lat0, lon1, lat1) * kFeetPerMetre);
    r.Width = 197;
    r.Elevation = elev;
    return r;
}

VorRecord Vor(const char* ident, const char* name, float lat, float lon, float mhz, float nm) {
    VorRecord v;
    v.Ident = ident;
    v.Name = name;
    v.Lat = lat;
    v.Lon = lon;
    v.Frequency = mhz;
    // The range is given in nautical miles and stored in metres: 40 becomes 74080.
    v.Range = static_cast<float>(nm * kNm);
    v.Flags = 1;  // bearing and DME
    return v;
}

MarkerRecord Marker(int16_t kind, GeoPoint at) {
    MarkerRecord m;
    m.Kind = kind;
    m.Lon = at.Lon;
    m.Lat = at.Lat;
    return m;
}

IntersectionRecord Fix(const char* name, float lat, float lon) {
    IntersectionRecord r;
    r.Name = name;
    r.Lat = lat;
    r.Lon = lon;
    r.Kind = 1;
    return r;
}

// Takes longitude first, unlike the record helpers above, and the distance in nautical miles.
GeoPoint From(float lon, float lat, double nm, double course) {
    GeoPoint p;
    RhumbDestination(p, lon, lat, nm * kNm, course);
    return p;
}

// One fix after another along a leg.
struct LegBuilder {
    Chart& chart;
    // Kept as an index and looked up on each use, so the builder holds no reference to the leg
    // itself.
    int32_t leg;
    const ChartEnv& env;

    // Appends a segment to a new position at the end of the leg and returns its index in
    // chart.Segments, not its place within the leg. The altitude comes in feet and is stored in
    // metres.
    int32_t Next(GeoPoint at, float altitudeFt, int32_t altitudeType = kAltitudeAt,
                 int32_t type = kSegmentStandard) {
        NewSegment n;
        n.SegmentType = type;
        n.Lon = at.Lon;
        n.Lat = at.Lat;
        n.Altitude = static_cast<float>(altitudeFt / kFeetPerMetre);
        n.AltitudeType = altitudeType;
        return InsertSegment(chart, Count() + 1, leg, n, env);
    }
    // Ends the next segment at an existing fix.
    int32_t NextAt(int32_t fix, int32_t type = kSegmentStandard) {
        // Only the fix index is set, so the segment ends at the waypoint another leg already uses
        // instead of a second one at the same place. This is how the charts join their legs.
        NewSegment n;
        n.SegmentType = type;
        n.FixIndex = fix;
        return InsertSegment(chart, Count() + 1, leg, n, env);
    }
    int32_t Count() const { return chart.Legs[static_cast<size_t>(leg)].Segments.UpperBound(); }
    ChartSegment& Seg(int32_t s) { return chart.Segments[static_cast<size_t>(s)]; }
    int32_t FixOf(int32_t s) { return Seg(s).ToFix; }
};

// Ties a segment to a navaid of the chart by radial, by distance or by both. The segment's
// position is not changed here, so callers place the fix to suit the navaid first.
void Lock(Chart& chart, int32_t segment, int32_t navaid, bool radial, bool dist) {
    ChartSegment& s = chart.Segments[static_cast<size_t>(segment)];
    SetNavaidSlot(s, FindNavaidSlot(s, navaid, true), navaid, radial ? kTrue : kFalse,
                  dist ? kTrue : kFalse);
}

// Returns the VOR's index in the chart's navaid table. Asking twice for the same VOR gives the
// same index.
int32_t VorNavaid(Chart& chart, const ChartWorld& w, int32_t vor) {
    ChartNavaid n;
    NavaidFromVor(n, w.Scenery.VorTable[static_cast<size_t>(vor)]);
    return AddChartNavaid(chart, n);
}

void StartChart(Chart& chart, ChartKind kind) {
    // Clearing comes first, since it would otherwise wipe the kind.
    ClearChart(chart);
    chart.Header.Kind = kind;
}

// The runways of one airport, in table order, from index 1.
Table1<RunwayRecord> RunwaysOf(const ChartWorld& w, std::initializer_list<int32_t> indices) {
    Table1<RunwayRecord> runways;
    for (int32_t i : indices) runways.push_back(w.Scenery.RunwayTable[static_cast<size_t>(i)]);
    return runways;
}

void RenameAll(Chart& chart) {
    for (int32_t l = 1; l <= chart.Legs.UpperBound(); ++l) RenameLegFixes(chart, l);
}

}  // namespace

std::unique_ptr<MagVarGrid> ConstantVariationGrid(float degrees) {
    auto grid = std::make_unique<MagVarGrid>();
    // The grid holds the opposite sign to the argument, so a positive variation fills it with
    // negative values.
    grid->Values.fill(static_cast<int16_t>(std::lround(-degrees * kMagVarUnitsPerDegree)));
    return grid;
}

ChartEnv ChartWorld::Env() const {
    // The result only points into this world, so it must not outlive it. Before BuildChartWorld
    // has run, the grid pointer is null.
    ChartEnv env;
    env.MagVar = Grid.get();
    env.Scenery = &Scenery;
    env.World = &World;
    return env;
}

void BuildChartWorld(ChartWorld& w, float variation) {
    w.Grid = ConstantVariationGrid(variation);
    SceneryTables& t = w.Scenery;
    // Emptying the tables first lets a world be built again without doubling its records. The
    // order of the additions below must match the index constants that the chart functions use.
    t.ResetSceneryArrays();
    // Sorted by the north edge of the box, as after every load.
    t.AirportTable.push_back(
        Airport("LSZH", "Zurich", 47.4647, 8.5492, 432, {8.52f, 47.49f, 8.58f, 47.44f}));
    t.AirportTable.push_back(
        Airport("EDDF", "Frankfurt am Main", 50.0333, 8.5706, 111, {8.49f, 50.06f, 8.60f, 50.02f}));
    // The first threshold of runway 14 is repeated as plain numbers for the localizer and markers
    // below and in BuildApproachChart. Changing it here alone would move the runway off its own
    // approach.
    t.RunwayTable.push_back(Runway("14", "32", 47.483081f, 8.534725f, 47.461294f, 8.564456f, 432));
    t.RunwayTable.push_back(Runway("16", "34", 47.475581f, 8.535947f, 47.445436f, 8.556733f, 432));
    t.RunwayTable.push_back(
        Runway("07C", "25C", 50.032617f, 8.534631f, 50.045128f, 8.586981f, 111));
    t.VorTable.push_back(Vor("KLO", "Kloten", 47.457139f, 8.545583f, 114.85f, 40));
    t.VorTable.push_back(Vor("ZUE", "Zurich East", 47.592167f, 8.817667f, 110.05f, 130));
    t.VorTable.push_back(Vor("TRA", "Trasadingen", 47.6895f, 8.436947f, 114.3f, 100));
    t.VorTable.push_back(Vor("FFM", "Frankfurt", 50.053742f, 8.637092f, 114.2f, 130));
    NdbRecord ndb;
    ndb.Ident = "FFM";
    ndb.Name = "Frankfurt";
    ndb.Lat = 50.056389f;
    ndb.Lon = 8.651111f;
    ndb.Frequency = 320;
    ndb.Range = static_cast<float>(50 * kNm);
    t.NdbTable.push_back(ndb);
    // The localizer of runway 14, placed on the centre line 300 m beyond the threshold (the
    // approach side of the runway centre), as the chart lookups expect it.
    const RunwayRecord& r14 = t.RunwayTable[kRunwayLszh14];
    // From expects nautical miles, so the 300 metres are divided by kNm. The course is the runway
    // heading, which leads from the threshold towards the centre.
    const GeoPoint loc = From(8.534725f, 47.483081f, 300 / kNm, r14.Heading);
    IlsRecord ils;
    ils.Ident = "IKL";
    ils.Name = "LSZH 14";
    ils.Lat = loc.Lat;
    ils.Lon = loc.Lon;
    ils.Course = 137.331f;
    ils.GlideSlope = 3;
    ils.Flags = 65;
    ils.Frequency = 108.3f;
    ils.Range = static_cast<float>(18 * kNm);
    ils.Elevation = 432;
    t.IlsTable.push_back(ils);
    // About 317 degrees, the way out from the threshold against the landing direction.
    const float back = Normalize360(r14.Heading + 180);
    // The distances of 4.5 and 0.6 NM return in the final approach leg, whose fixes therefore fall
    // on the markers.
    t.MarkerTable.push_back(Marker(6, From(8.534725f, 47.483081f, 4.5, back)));
    t.MarkerTable.push_back(Marker(5, From(8.534725f, 47.483081f, 0.6, back)));

    // The blank record takes index 0, so the named fixes start at 1.
    const std::vector<IntersectionRecord> fixes = {IntersectionRecord{},
                                                   Fix("ALBIX", 47.249722f, 8.564444f),
                                                   Fix("BREGO", 47.39f, 8.346667f),
                                                   Fix("DALIK", 47.524488f, 8.681471f),
                                                   Fix("EGABI", 47.30722f, 8.663611f),
                                                   Fix("EDUMI", 47.761389f, 8.458611f)};
    w.World.Intersections = BuildIntersectionSet(fixes);
}

int32_t AddChartNavaid(Chart& chart, const ChartNavaid& navaid) {
    // Index 0 means not found, which works because the table counts from 1. A navaid already
    // present is not added again.
    if (int32_t at = FindChartNavaid(navaid, chart.Navaids)) return at;
    chart.Navaids.push_back(navaid);
    return chart.Navaids.UpperBound();
}

Chart BuildSidChart(const ChartWorld& w) {
    const ChartEnv env = w.Env();
    Chart c;
    StartChart(c, kChartSid);
    c.DepAirport = w.Scenery.AirportTable[kLszh];
    c.DepRunways = RunwaysOf(w, {kRunwayLszh14, kRunwayLszh16});
    // Runways 14 and 16 stay at indices 1 and 2 after this call, and the code below relies on
    // that.
    AddReciprocalRunways(c.DepRunways);
    const int32_t klo = VorNavaid(c, w, kVorKlo);
    const int32_t tra = VorNavaid(c, w, kVorTra);
    // Refers into c.Navaids, so it is taken after both VORs have been added.
    const ChartNavaid& k = c.Navaids[static_cast<size_t>(klo)];

    const int32_t main = SetChartLeg(c, 0, kLegSidMain, "GERSA", "Gersa", kTrue);
    LegBuilder m{c, main, env};
    // The main leg winds outward from KLO, from 3 NM on course 160 to 20 NM on course 230,
    // climbing from 3000 to 9000 feet.
    m.Next(From(k.Lon, k.Lat, 3, 160), 3000);
    const int32_t m2 = m.Next(From(k.Lon, k.Lat, 8, 175), 5000);
    Lock(c, m2, klo, true, true);
    m.Next(From(k.Lon, k.Lat, 14, 200), 7000, kAltitudeAtOrAbove);
    m.Next(From(k.Lon, k.Lat, 20, 230), 9000);

    const int32_t runway = SetChartLeg(c, 0, kLegRunwayDeparture, "RW16", "Runway 16", kTrue);
    // Index 2 in DepRunways is runway 16.
    c.Legs[static_cast<size_t>(runway)].Runway = 2;
    LegBuilder r{c, runway, env};
    const RunwayRecord& r16 = c.DepRunways[2];
    // The mile is measured from the runway's centre, not from its far end.
    r.Next(From(static_cast<float>(r16.Lon), static_cast<float>(r16.Lat), 1, r16.Heading), 2000);
    // Ends on the main leg's first fix by sharing it, so both legs meet in one waypoint.
    r.NextAt(c.Segments[static_cast<size_t>(c.Legs[main].Segments[1])].ToFix);
    // The flight goes on with the main leg's second segment, as the first one already ends at the
    // shared fix.
    c.Legs[static_cast<size_t>(runway)].NextLeg = {main, 2};

    // The transition branches off at the main leg's second fix and ends at TRA.
    const int32_t trans = SetChartLeg(c, 0, kLegSidTransition, "TRA1", "Trasadingen", kFalse);
    LegBuilder t{c, trans, env};
    const int32_t t1 = t.Next(From(k.Lon, k.Lat, 10, 300), 6000);
    // A leg's first segment has no segment before it to start from, so its start is set by hand to
    // the main leg's second fix.
    c.Segments[static_cast<size_t>(t1)].FromFix = c.Segments[static_cast<size_t>(m2)].ToFix;
    const ChartNavaid& tv = c.Navaids[static_cast<size_t>(tra)];
    const int32_t t2 = t.Next({tv.Lon, tv.Lat}, 7000, kAltitudeAtOrAbove);
    Lock(c, t2, tra, true, true);
    c.Legs[static_cast<size_t>(trans)].PrevLeg = {main, 1};
    // Has to follow the changes to FromFix and PrevLeg, because the first segment was inserted
    // before its start was known.
    RecomputeLegCourses(c, trans, 1, false, env);
    RenameAll(c);
    return c;
}

Chart BuildStarChart(const ChartWorld& w) {
    const ChartEnv env = w.Env();
    Chart c;
    StartChart(c, kChartStar);
    c.DestAirport = w.Scenery.AirportTable[kEddf];
    c.DestRunways = RunwaysOf(w, {kRunwayEddf07C});
    AddReciprocalRunways(c.DestRunways);
    const int32_t ffm = VorNavaid(c, w, kVorFfm);
    const ChartNavaid& f = c.Navaids[static_cast<size_t>(ffm)];

    const int32_t main = SetChartLeg(c, 0, kLegStarMain, "FFM", "Frankfurt", kTrue);
    LegBuilder m{c, main, env};
    // The main leg closes in on FFM from the south at 40, 25 and 12 NM and ends over the station,
    // descending from 15000 to 6000 feet.
    m.Next(From(f.Lon, f.Lat, 40, 170), 15000);
    const int32_t m2 = m.Next(From(f.Lon, f.Lat, 25, 175), 11000, kAltitudeAtOrBelow);
    Lock(c, m2, ffm, true, true);
    m.Next(From(f.Lon, f.Lat, 12, 180), 8000);
    const int32_t m4 = m.Next({f.Lon, f.Lat}, 6000, kAltitudeAtOrAbove);
    // Only the distance is locked, and it is zero because the fix lies over FFM itself.
    Lock(c, m4, ffm, false, true);

    // A transition from the south-west that runs into the main leg at its second fix.
    const int32_t trans = SetChartLeg(c, 0, kLegStarTransition, "FFM1", "South West", kFalse);
    LegBuilder t{c, trans, env};
    t.Next(From(f.Lon, f.Lat, 45, 210), 16000);
    t.Next(From(f.Lon, f.Lat, 33, 195), 13000);
    t.NextAt(c.Segments[static_cast<size_t>(m2)].ToFix);
    // The join is at the end of the main leg's second segment, so the route continues with the
    // third.
    c.Legs[static_cast<size_t>(trans)].NextLeg = {main, 3};
    RenameAll(c);
    return c;
}

Chart BuildApproachChart(const ChartWorld& w) {
    const ChartEnv env = w.Env();
    Chart c;
    StartChart(c, kChartApproach);
    c.DestAirport = w.Scenery.AirportTable[kLszh];
    c.DestRunways = RunwaysOf(w, {kRunwayLszh14, kRunwayLszh16});
    AddReciprocalRunways(c.DestRunways);
    c.DestRunway = 1;  // runway 14
    const RunwayRecord& r14 = c.DestRunways[1];
    ChartNavaid ilsNavaid;
    // The ILS is held as a navaid in the table, as an index to it, as a separate copy and as the
    // full record. A change to one of them has to be carried to the others.
    NavaidFromIls(ilsNavaid, w.Scenery.IlsTable[kIlsIkl], env);
    const int32_t ils = AddChartNavaid(c, ilsNavaid);
    c.ApproachIls = ils;
    c.ApproachIlsNavaid = ilsNavaid;
    c.ApproachIlsRecords.push_back(w.Scenery.IlsTable[kIlsIkl]);
    const int32_t klo = VorNavaid(c, w, kVorKlo);
    const int32_t zue = VorNavaid(c, w, kVorZue);
    ChartNavaid rwy;
    NavaidFromRunway(rwy, r14, env);
    AddChartNavaid(c, rwy);
    Table1<MarkerRecord> markers;
    // The box spans longitudes 8 to 9 and latitudes 47 to 48, wide enough for both markers of
    // runway 14.
    CollectMarkersOnCourse(static_cast<float>(r14.Lon), static_cast<float>(r14.Lat), r14.Heading,
                           markers, w.Scenery.MarkerTable, {8.0f, 47.0f, 9.0f, 48.0f});
    for (int32_t i = 1; i <= markers.UpperBound(); ++i) {
        ChartNavaid m;
        NavaidFromMarker(m, markers[static_cast<size_t>(i)], "LSZH 14");
        AddChartNavaid(c, m);
    }
    const float back = Normalize360(r14.Heading + 180);
    const float thrLon = 8.534725f, thrLat = 47.483081f;
    // Must agree with the 4000 feet given to the final approach fix below; here it is stored in
    // metres, about 1219.
    c.FafAltitude = static_cast<float>(4000 / kFeetPerMetre);

    const int32_t missed = SetChartLeg(c, 0, kLegMissedApproach, "MA", "Missed Approach", kTrue);
    LegBuilder ma{c, missed, env};
    ma.Next(From(thrLon, thrLat, 2, r14.Heading), 2000);
    const ChartNavaid& k = c.Navaids[static_cast<size_t>(klo)];
    const int32_t ma2 = ma.Next(From(k.Lon, k.Lat, 8, 110), 5000, kAltitudeAtOrAbove);
    Lock(c, ma2, klo, true, true);
    // The holding course 290 is the reverse of the course 110 on which the fix lies from KLO, so
    // it points back at the VOR.
    c.Segments[static_cast<size_t>(ma2)].Hold = kTrue;
    c.Segments[static_cast<size_t>(ma2)].HoldCourse = 290;
    c.Segments[static_cast<size_t>(ma2)].HoldTurn = 1;

    const int32_t final = SetChartLeg(c, 0, kLegFinalApproach, "ILS", "ILS 14", kTrue);
    LegBuilder fa{c, final, env};
    // The final leg runs in along the extended centre line at 7.5, 4.5, 0.6 and 0 NM from the
    // threshold. Its last altitude, 1416 feet, is about the runway's 432 metres.
    const int32_t faf = fa.Next(From(thrLon, thrLat, 7.5, back), 4000);
    Lock(c, faf, ils, true, true);
    fa.Next(From(thrLon, thrLat, 4.5, back), 2900);
    fa.Next(From(thrLon, thrLat, 0.6, back), 1700);
    fa.Next({thrLon, thrLat}, 1416, kAltitudeApproach);
    // Kept so that the initial approach can end on this same waypoint.
    const int32_t fafFix = fa.FixOf(faf);

    const int32_t initial = SetChartLeg(c, 0, kLegInitialApproach, "ZUE", "Zurich East", kTrue);
    LegBuilder ia{c, initial, env};
    const ChartNavaid& z = c.Navaids[static_cast<size_t>(zue)];
    const int32_t i1 = ia.Next({z.Lon, z.Lat}, 8000);
    Lock(c, i1, zue, true, true);
    c.Segments[static_cast<size_t>(i1)].Hold = kTrue;
    c.Segments[static_cast<size_t>(i1)].HoldCourse = 250;
    // This fix is also the start of the arc that follows, so its 12 NM from KLO must equal the
    // distance at the arc's end.
    const int32_t i2 = ia.Next(From(k.Lon, k.Lat, 12, 60), 7000);
    Lock(c, i2, klo, true, true);
    c.Segments[static_cast<size_t>(i2)].ProcTurn = kTrue;
    c.Segments[static_cast<size_t>(i2)].ProcTurnAngle = 45;
    c.Segments[static_cast<size_t>(i2)].ProcTurnSide = 1;
    // The DME arc around KLO at 12 NM from radial 060 to radial 000.
    const int32_t i3 = ia.Next(From(k.Lon, k.Lat, 12, 0), 6000, kAltitudeAt, kSegmentDmeArc);
    Lock(c, i3, klo, true, true);
    // Names the centre of the arc. The lock alone only fixes the arc's end point.
    c.Segments[static_cast<size_t>(i3)].RefNavaid = klo;
    // The intercept of the localizer to the FAF.
    const int32_t i4 = ia.NextAt(fafFix, kSegmentIntercept);
    // Only the localizer's radial is locked here; the distance was locked on the final leg's own
    // segment to this fix.
    Lock(c, i4, ils, true, false);
    ChartSegment& icpt = c.Segments[static_cast<size_t>(i4)];
    icpt.RefNavaid = ils;
    // The intercept meets the localizer at 30 degrees: with a runway heading of about 137 it flies
    // 167, while the radial is the reverse of the runway, about 317.
    icpt.InterceptCourse = Normalize360(r14.Heading + 30);
    icpt.InterceptRadial = back;
    // The final leg's first segment ends at the shared fix, so the flight resumes with its second.
    c.Legs[static_cast<size_t>(initial)].NextLeg = {final, 2};
    // Runs after the procedure turn, arc and intercept fields are filled in, since those were set
    // only after their segments had been inserted.
    RecomputeLegCourses(c, initial, 1, false, env);
    RenameAll(c);
    return c;
}

Chart BuildEnRouteChart(const ChartWorld& w) {
    const ChartEnv env = w.Env();
    Chart c;
    StartChart(c, kChartEnRoute);
    c.DepAirport = w.Scenery.AirportTable[kLszh];
    c.DestAirport = w.Scenery.AirportTable[kEddf];
    const GeoPoint dep{static_cast<float>(c.DepAirport.Lon), static_cast<float>(c.DepAirport.Lat)};
    const GeoPoint dest{static_cast<float>(c.DestAirport.Lon),
                        static_cast<float>(c.DestAirport.Lat)};

    const int32_t depLeg = SetChartLeg(c, 0, kLegEnRouteDeparture, "LSZH", "Zurich", kTrue);
    LegBuilder d{c, depLeg, env};
    // 1416 feet is about the airport's elevation of 432 metres.
    d.Next(dep, 1416);
    const int32_t first = d.Next(From(dep.Lon, dep.Lat, 6, 330), 5000);

    const int32_t route = SetChartLeg(c, 0, kLegEnRouteRoute, "WP", "Waypoint", kTrue);
    LegBuilder r{c, route, env};
    // The route's first segment shares the departure leg's last fix, so the loop below begins with
    // segment 2.
    r.NextAt(d.FixOf(first));
    const ChartWaypoint& wp1 = c.Waypoints[static_cast<size_t>(d.FixOf(first))];
    // The position is copied out because the loop adds waypoints to the table that wp1 refers
    // into.
    const GeoPoint start{wp1.Lon, wp1.Lat};
    for (int32_t i = 2; i <= kEnRouteRouteSegments; ++i) {
        // Runs from 1/n to (n-1)/n for n segments, so the last route fix stops one step short of
        // the airport and the destination leg covers the rest.
        const float f = static_cast<float>(i - 1) / kEnRouteRouteSegments;
        // Even segments end 0.03 degrees east of the straight line and odd ones as far west, so
        // the course changes at each fix.
        const float zig = (i % 2 == 0 ? 0.03f : -0.03f);
        const GeoPoint at{start.Lon + (dest.Lon - start.Lon) * f + zig,
                          start.Lat + (dest.Lat - start.Lat) * f};
        // Segments 10, 20 and so on are great circles.
        const int32_t type = i % 10 == 0 ? kSegmentGreatCircle : kSegmentStandard;
        const int32_t s = r.Next(at, 24000, kAltitudeAt, type);
        // The two airways cover nine and five segments with a gap between them, so the route has
        // stretches with and without an airway name. The second is complete only if the route has
        // at least 30 segments.
        if (i >= 12 && i <= 20) c.Segments[static_cast<size_t>(s)].Airway = "UN850";
        if (i >= 26 && i <= 30) c.Segments[static_cast<size_t>(s)].Airway = "UL613";
    }
    const int32_t destLeg =
        SetChartLeg(c, 0, kLegEnRouteDestination, "EDDF", "Frankfurt am Main", kTrue);
    LegBuilder e{c, destLeg, env};
    // Starts the destination leg on the route's last fix. The segment count serves as the index
    // because a leg's segments count from 1.
    e.NextAt(r.FixOf(c.Legs[static_cast<size_t>(route)].Segments[kEnRouteRouteSegments]));
    const int32_t last = e.Next(dest, 364);
    // Not RenameAll, because the destination leg is left out and its last fix gets the airport's
    // name by hand.
    RenameLegFixes(c, depLeg);
    RenameLegFixes(c, route);
    // The destination leg's fixes are the route's last fix and the airport itself.
    ChartWaypoint& airport = c.Waypoints[static_cast<size_t>(e.FixOf(last))];
    airport.Ident = "EDDF";
    airport.Name = "Frankfurt am Main";
    // Joined last, as it is built from the ident and name just set.
    airport.DisplayName = JoinIdAndName(airport.Ident, airport.Name);
    return c;
}

}  // namespace vp::chartfix
