// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_navaid_builders.h"

#include <gtest/gtest.h>

#include <memory>

#include "charts/chart_navaid_texts.h"

namespace vp {
namespace {

// A grid with the same variation everywhere (West positive); the stored unit is 1/182.04°.
std::unique_ptr<MagVarGrid> ConstantGrid(float degrees) {
    auto grid = std::make_unique<MagVarGrid>();
    // The argument's sign is reversed on storing, and the cast drops the fraction instead of
    // rounding: 10 gives about -1820.4, so each value is stored as -1820.
    grid->Values.fill(static_cast<int16_t>(-degrees * kMagVarUnitsPerDegree));
    return grid;
}

constexpr float kStoredGridTolerance = 0.01f;  // 10° is stored as 1820 units, 9.9976°

// Only the flags differ between the cases, so they alone must decide the kind, its text and the
// two capability fields. Those fields hold -1 for yes and 0 for no: flags 9 give a station with
// DME (-1) but no bearing (0).
TEST(ChartNavaids, VorBuilderTakesKindsFromFlags) {
    struct Case {
        int16_t flags;
        int32_t kind;
        const char* text;
        int16_t bearing, dme;
    };
    const Case cases[] = {{9, 6, "DME/TACAN", 0, -1},
                          {8, 5, "VOR", -1, 0},
                          {3, 7, "VOR/DME", -1, -1},
                          {10, 4, "VOR(Inop)", 0, 0}};
    for (const auto& c : cases) {
        VorRecord v;
        v.Flags = c.flags;
        v.Lat = 47.5f;
        v.Lon = 8.5f;
        v.Range = 120000;
        v.Frequency = 114.85f;
        v.MagVar = -2;
        v.Ident = "KLO";
        v.Name = "Kloten";
        ChartNavaid n;
        n.Course = 5;  // every field is overwritten
        NavaidFromVor(n, v);
        EXPECT_EQ(n.Kind, c.kind);
        EXPECT_EQ(n.KindText, c.text);
        EXPECT_EQ(n.HasBearing, c.bearing);
        EXPECT_EQ(n.HasDme, c.dme);
        EXPECT_EQ(n.HasLocalizer, 0);
        EXPECT_EQ(n.HasGlideSlope, 0);
        // A VOR has no course or glide slope, so the builder writes -1 for both, which also has to
        // replace the 5 set above.
        EXPECT_EQ(n.Course, -1);
        EXPECT_EQ(n.GlideSlope, -1);
        EXPECT_EQ(n.MagVar, -2);
        EXPECT_EQ(n.Range, 120000);
        EXPECT_EQ(n.Ident, "KLO");
        EXPECT_EQ(n.Name, "Kloten");
    }
}

// The flags stay at 65 while the glide slope changes, so 3 must give an ILS and 0 a localizer
// without glide slope. The course comes out as 250 + 10 = 260, with the variation taken from the
// grid.
TEST(ChartNavaids, IlsBuilderFlagsAndGridCourse) {
    const auto grid = ConstantGrid(10);
    ChartEnv env;
    // The environment holds a plain pointer, so the grid must outlive it; declaring the grid first
    // ensures that.
    env.MagVar = grid.get();
    struct Case {
        float glideSlope;
        int32_t kind;
        const char* text;
        int16_t hasGs;
    };
    for (const Case& c : {Case{3, 3, "ILS/DME", -1}, Case{0, 2, "LOC/DME", 0}}) {
        IlsRecord r;
        r.Flags = 65;
        r.GlideSlope = c.glideSlope;
        r.Course = 250;
        r.MagVar = -3;  // the record's own variation does not make the course magnetic
        ChartNavaid n;
        NavaidFromIls(n, r, env);
        EXPECT_EQ(n.Kind, c.kind);
        EXPECT_EQ(n.KindText, c.text);
        EXPECT_EQ(n.HasGlideSlope, c.hasGs);
        EXPECT_EQ(n.HasDme, -1);
        EXPECT_EQ(n.HasLocalizer, -1);
        EXPECT_EQ(n.HasBearing, 0);
        EXPECT_EQ(n.MagVar, -3);
        EXPECT_NEAR(n.Course, 260, kStoredGridTolerance);
    }
}

TEST(ChartNavaids, IlsRecordRoundTripGivesFlagsAndTrueCourse) {
    const auto grid = ConstantGrid(10);
    ChartEnv env;
    env.MagVar = grid.get();
    struct Case {
        int16_t flags;
        float glideSlope;
        int16_t back;
    };
    // The value 128 is in every result, 64 is there only when the glide slope is 3, and 1 is
    // carried over from the input. So 65 with a glide slope comes back as 128 + 64 + 1 = 193, and
    // 64 without one as 128.
    const Case cases[] = {{128, 0, 128}, {129, 0, 129}, {192, 3, 192},
                          {193, 3, 193}, {65, 3, 193},  {64, 0, 128}};
    for (const auto& c : cases) {
        IlsRecord r;
        r.Flags = c.flags;
        r.GlideSlope = c.glideSlope;
        r.Course = 87.5f;
        r.Lat = 50;
        r.Lon = 7;
        r.Ident = "IXY";
        ChartNavaid n;
        NavaidFromIls(n, r, env);
        IlsRecord back;
        // The target record is updated in place: values set before the call that the conversion
        // does not write must survive it.
        back.Elevation = 123;
        back.AreaId = 7;
        NavaidToIlsRecord(back, n, env);
        EXPECT_EQ(back.Flags, c.back) << c.flags;
        // The same stored variation is added on the way out and removed on the way back, so its
        // truncation cancels and the tolerance can be far tighter than kStoredGridTolerance.
        EXPECT_NEAR(back.Course, 87.5f, 1e-4) << c.flags;
        EXPECT_EQ(back.Ident, "IXY");
        EXPECT_EQ(back.Elevation, 123);
        EXPECT_EQ(back.AreaId, 7);
    }
}

TEST(ChartNavaids, RunwayAndReverseEndNamesAndCourses) {
    const auto grid = ConstantGrid(10);
    SceneryTables scenery;
    AirportRecord apt;
    apt.Icao = "LSZH";
    // The box order is west, north, east, south; the runway at 8.55, 47.45 lies inside and so gets
    // this airport's code as its Ident.
    apt.Box = {8.4f, 47.6f, 8.7f, 47.3f};
    scenery.AirportTable.push_back(apt);
    ChartEnv env;
    env.MagVar = grid.get();
    env.Scenery = &scenery;
    RunwayRecord rwy;
    rwy.Lon = 8.55;
    rwy.Lat = 47.45;
    rwy.Heading = 90;
    rwy.Designator = {"09", "27"};
    RunwayRecord rev = rwy;
    rev.Heading = 270;
    rev.Designator = {"27", "09"};
    ChartNavaid a, b;
    NavaidFromRunway(a, rwy, env);
    NavaidFromRunway(b, rev, env);
    // A runway's own end comes first in its designator pair, so the name reads from the end that
    // the record describes.
    EXPECT_EQ(a.Name, "09/27");
    EXPECT_EQ(b.Name, "27/09");
    EXPECT_EQ(a.Ident, "LSZH");
    EXPECT_EQ(a.Kind, 24);
    EXPECT_EQ(a.KindText, "RWY");
    EXPECT_EQ(a.HasLocalizer, -1);
    EXPECT_NEAR(a.Course, 100, kStoredGridTolerance);
    EXPECT_NEAR(b.Course, 280, kStoredGridTolerance);
    EXPECT_FLOAT_EQ(a.Range, 55555.555f);

    rwy.Lon = 9.5;  // outside every airport box
    // The navaid still holds LSZH from the first call, so the builder must write Ident even when
    // no airport matches.
    NavaidFromRunway(a, rwy, env);
    EXPECT_EQ(a.Ident, "");
}

TEST(ChartNavaids, ConstantKindsOfAirportIntersectionMarkerNdb) {
    ChartEnv env;  // no grid: variation 0
    AirportRecord apt;
    apt.Lat = 47.45;
    apt.Lon = 8.55;
    apt.Icao = "LSZH";
    apt.Name = "Zurich";
    IntersectionRecord isc;
    isc.Name = "GIPOL";
    isc.Lon = 8.1f;
    MarkerRecord mrk;
    mrk.Kind = 6;
    NdbRecord ndb;
    // The NDB builder takes its variation from this field, as the MagVar check below shows.
    ndb.Reserved = 1.5f;
    ndb.Range = 50000;
    ndb.Frequency = 344;

    ChartNavaid a, i, m, n;
    NavaidFromAirport(a, apt, env);
    NavaidFromIntersection(i, isc, env);
    NavaidFromMarker(m, mrk, "Outer ZH");
    NavaidFromNdb(n, ndb);

    EXPECT_EQ(a.Kind, 20);
    EXPECT_EQ(a.KindText, "APT");
    EXPECT_EQ(a.Ident, "LSZH");
    EXPECT_EQ(a.Name, "Zurich");
    EXPECT_FLOAT_EQ(a.Range, 185185.19f);
    EXPECT_EQ(a.Course, -1);

    EXPECT_EQ(i.Kind, 16);
    // The record's only name becomes the Ident, while Name is a fixed word.
    EXPECT_EQ(i.Ident, "GIPOL");
    EXPECT_EQ(i.Name, "Intersection");
    EXPECT_FLOAT_EQ(i.Range, 925925.94f);

    EXPECT_EQ(m.Kind, 15);
    // Marker kind 6 selects both the text and the Ident; the Name comes from the separate
    // argument, not from the record.
    EXPECT_EQ(m.KindText, "Outer Marker");
    EXPECT_EQ(m.Ident, "OM");
    EXPECT_EQ(m.Name, "Outer ZH");
    EXPECT_EQ(m.Frequency, -1);
    EXPECT_EQ(m.MagVar, -1);
    EXPECT_FLOAT_EQ(m.Range, 37037.035f);

    EXPECT_EQ(n.Kind, 8);
    EXPECT_EQ(n.KindText, "NDB");
    EXPECT_EQ(n.MagVar, 1.5f);
    EXPECT_EQ(n.HasBearing, -1);
    EXPECT_EQ(n.HasDme, 0);
    EXPECT_EQ(n.Frequency, 344);
}

TEST(ChartNavaids, RangeLabelInWholeNmExceptSearchOnlyKinds) {
    struct Case {
        int32_t kind;
        float range;
        const char* label;
    };
    // Ranges are in metres and the label must round, not cut: 185185.19 / 1852 is 99.99 and has to
    // read 100. Kinds 16, 20 and 24 give an empty label without even the prefix and suffix.
    const Case cases[] = {{5, 185185.19f, " (100 NM)"}, {8, 50000, " (27 NM)"},
                          {12, 37037.035f, " (20 NM)"}, {16, 925925.94f, ""},
                          {20, 185185.19f, ""},         {24, 55555.555f, ""}};
    for (const auto& c : cases) {
        ChartNavaid n;
        n.Kind = c.kind;
        n.Range = c.range;
        EXPECT_EQ(NavaidRangeLabel(n, " (", " NM)"), c.label) << c.kind;
    }
}

}  // namespace
}  // namespace vp
