// SPDX-License-Identifier: GPL-3.0-or-later
// The approach chart's runway legs: missed approach, final approach on the glide path past the
// markers, and initial-approach legs.
#include "chartdesign/approach_legs.h"

#include <gtest/gtest.h>

#include "core/charts/chart_codes.h"
#include "core/geo/geodesy.h"

namespace vp {
namespace {

// Runway 27: 8000 ft long, true heading 270, elevation 100 m, at (8, 50); no ILS.
struct ApproachChart {
    Chart chart;
    ChartEnv env;
    Table1<MarkerRecord> markers;
    RunwayRecord rwy;
    // Altitudes and elevation are in metres but runway length is in feet, so only the FAF altitude
    // is converted here. The chart receives a copy of rwy; later changes to DestRunways[1] leave
    // rwy as the reference for FromCentre.
    ApproachChart(float fafFeet = 4000) {
        rwy.Lon = 8;
        rwy.Lat = 50;
        rwy.Length = 8000;
        rwy.Heading = 270;
        rwy.Elevation = 100;
        rwy.Designator = {"27", "09"};
        chart.DestRunways.push_back(rwy);
        chart.DestRunway = 1;
        chart.FafAltitude = fafFeet * 0.3048f;
    }
    // A marker on the extended centre line at a distance from the touchdown point.
    void Marker(const std::string& name, int16_t kind, double fromTouchdown) {
        // Room for both crossings of the course line with the circle; the first one is used. The
        // 919.2 m is half the runway less 300 m: 8000 ft = 2438.4 m, and 1219.2 - 300 = 919.2.
        std::array<GeoPoint, 2> out{};
        // Touchdown lies 919.2 m east of the centre; the approach runs east of it.
        IntersectCourseWithArc(out, rwy.Lon, rwy.Lat, 919.2 + fromTouchdown, rwy.Lon, rwy.Lat, 90);
        MarkerRecord m;
        m.Name = name;
        m.Kind = kind;
        m.Lon = out[0].Lon;
        m.Lat = out[0].Lat;
        markers.push_back(m);
    }
    // Position counts from 1 within the leg and leads through the segment's ToFix to the waypoint.
    const ChartWaypoint& FixAt(int32_t leg, int32_t position) const {
        return chart.Waypoints[chart.Segments[chart.Legs[leg].Segments[position]].ToFix];
    }
    float FromCentre(const ChartWaypoint& w) const {
        return RhumbDistance(static_cast<float>(rwy.Lon), static_cast<float>(rwy.Lat), w.Lon,
                             w.Lat);
    }
};

TEST(ApproachLegs, MissedAndFinalApproachFromTheRunwaysNumbers) {
    ApproachChart a;
    a.Marker("OM", 6, 7000);
    a.Marker("LOM", 6, 22000);
    BuildRunwayLegs(a.chart, a.markers, a.env);
    ASSERT_EQ(a.chart.Legs.Count(), 2);
    EXPECT_EQ(a.chart.Legs[1].LegType, kLegMissedApproach);
    EXPECT_EQ(a.chart.Legs[2].LegType, kLegFinalApproach);
    // MA/1 1119.2 m out along 270 (west), MA/2 2 NM on at 1300 ft.
    const ChartWaypoint& ma1 = a.FixAt(1, 1);
    EXPECT_EQ(ma1.Ident, "MA/1");
    // Half the runway less 100 m: 1219.2 - 100 = 1119.2.
    EXPECT_NEAR(a.FromCentre(ma1), 1119.2, 1.0);
    EXPECT_LT(ma1.Lon, 8);
    EXPECT_FLOAT_EQ(ma1.Altitude, 100);
    const ChartWaypoint& ma2 = a.FixAt(1, 2);
    // 100 m is 328 ft, rounded to 300 ft, plus 1000 ft gives 1300 ft = 396.24 m.
    EXPECT_NEAR(ma2.Altitude, 396.24, 0.01);
    EXPECT_NEAR(a.FromCentre(ma2), 1119.2 + 3703.7, 2.0);
    // Final: FAF, OM (7000 m in, below 21355.6 m), TCD 919.2 m in; LOM beyond the FAF is left out.
    ASSERT_EQ(a.chart.Legs[2].Segments.Count(), 3);
    const ChartWaypoint& faf = a.FixAt(2, 1);
    const ChartWaypoint& om = a.FixAt(2, 2);
    const ChartWaypoint& tcd = a.FixAt(2, 3);
    EXPECT_EQ(faf.Ident, "FAF");
    EXPECT_EQ(om.Ident, "OM");
    EXPECT_EQ(om.Name, "Outer Marker");
    EXPECT_EQ(tcd.Ident, "TCD");
    EXPECT_EQ(tcd.Name, "Rwy 27");
    EXPECT_NEAR(a.FromCentre(tcd), 919.2, 1.0);
    // An aircraft landing west crosses the touchdown end east of the centre, the opposite side
    // from MA/1.
    EXPECT_GT(tcd.Lon, 8);
    // The FAF lies where a 3 degree path reaches its altitude: (1219.2 - 100) / tan 3 = 21355.6 m
    // from touchdown.
    EXPECT_NEAR(RhumbDistance(tcd.Lon, tcd.Lat, faf.Lon, faf.Lat), 21355.6, 3.0);
    // Height on the same path at the marker: 100 + 7000 * tan 3 = 466.85 m.
    EXPECT_NEAR(om.Altitude, 466.85, 0.05);
    EXPECT_EQ(om.AltitudeType, kAltitudeAt);
    EXPECT_FLOAT_EQ(faf.Altitude, 4000 * 0.3048f);
}

TEST(ApproachLegs, NoPositiveHeightOrFlatSlopeStillPutsTheFafOut) {
    struct Case {
        float fafFeet, glideSlope;
        bool hasIls;
        double wantMetres;
    };
    // 300 ft is 91.44 m, below the 100 m runway, so no path can be computed and the FAF goes 5 NM
    // out, 9259.26 m. A slope of 0 gives the same distance as 3 degrees, which the last case
    // confirms with a real 3.
    for (const Case c : {Case{300, 3, false, 9259.26}, Case{4000, 0, true, 21355.6},
                         Case{4000, 3, true, 21355.6}}) {
        SCOPED_TRACE(c.fafFeet);
        ApproachChart a(c.fafFeet);
        if (c.hasIls) {
            ChartNavaid ils;
            ils.Kind = 1;
            ils.Course = 270;  // inbound, magnetic = true without a variation grid
            // Set even for the zero slope, so that the 0 itself is put to the test and not a
            // missing glide slope.
            ils.HasGlideSlope = kTrue;
            ils.GlideSlope = c.glideSlope;
            ils.Lon = 7.98f;
            ils.Lat = 50;
            a.chart.Navaids.push_back(ils);
            // The position and the navaid copy are set together, as the runway choice would leave
            // them.
            a.chart.ApproachIls = 1;
            a.chart.ApproachIlsNavaid = ils;
        }
        BuildRunwayLegs(a.chart, a.markers, a.env);
        const ChartWaypoint& faf = a.FixAt(2, 1);
        // With no markers the final approach has just two fixes, so TCD is at position 2.
        const ChartWaypoint& tcd = a.FixAt(2, 2);
        EXPECT_NEAR(RhumbDistance(tcd.Lon, tcd.Lat, faf.Lon, faf.Lat), c.wantMetres, 3.0);
        // Distance alone would also accept a FAF on the wrong side of the runway.
        EXPECT_GT(faf.Lon, tcd.Lon);
    }
}

TEST(ApproachLegs, ShortRunwayKeepsTheFixesOnTheCentre) {
    ApproachChart a;
    a.chart.DestRunways[1].Length = 500;  // 152 m: TCD and MA/1 offsets would be negative
    BuildRunwayLegs(a.chart, a.markers, a.env);
    // Half of 152.4 m is 76.2 m, so taking off 100 m or 300 m goes below zero and the offset is
    // held at 0.
    EXPECT_NEAR(a.FromCentre(a.FixAt(1, 1)), 0, 0.5);
    EXPECT_NEAR(a.FromCentre(a.FixAt(2, 2)), 0, 0.5);
}

TEST(ApproachLegs, InitialApproachLegs3And4JoinTheFaf) {
    ApproachChart a;
    BuildRunwayLegs(a.chart, a.markers, a.env);
    // The runway legs must exist already, because the new leg ends at the FAF of leg 2.
    const int32_t first = AddInitialApproachLeg(a.chart, a.env);
    const int32_t second = AddInitialApproachLeg(a.chart, a.env);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(a.chart.Legs[3].Name, "Initial Approach 1");
    EXPECT_EQ(a.chart.Legs[4].Name, "Initial Approach 2");
    EXPECT_EQ(a.chart.Legs[4].LegType, kLegInitialApproach);
    // The flight continues at position 2 of leg 2, since the initial leg's own last segment
    // already reaches the FAF at position 1.
    EXPECT_EQ(a.chart.Legs[4].NextLeg, (LegPosition{2, 2}));
    const ChartWaypoint& iaf = a.FixAt(4, 1);
    EXPECT_EQ(iaf.Ident, "IAF");
    EXPECT_EQ(iaf.Name, "Inital Approach 2");
    const ChartWaypoint& faf = a.FixAt(2, 1);
    EXPECT_NEAR(RhumbDistance(faf.Lon, faf.Lat, iaf.Lon, iaf.Lat), 9259.26, 2.0);
    EXPECT_FLOAT_EQ(iaf.Altitude, faf.Altitude);
    const ChartSegment& join = a.chart.Segments[a.chart.Legs[4].Segments[2]];
    // Both legs refer to the same waypoint number, not to two fixes at equal coordinates, so they
    // stay joined if the FAF is moved.
    EXPECT_EQ(join.ToFix, a.chart.Segments[a.chart.Legs[2].Segments[1]].ToFix);
    EXPECT_FLOAT_EQ(join.MinAltitude, faf.Altitude);
}

TEST(ApproachLegs, DmeLocksTheIlsDistanceOfTheFinalApproachFixes) {
    struct Lock {
        int16_t radial, distance;
    };
    struct Case {
        bool dme;
        Lock faf, marker, tcd;
    };
    // With DME: FAF and marker fixes lock radial and distance, TCD the distance only.
    for (const Case& c :
         {Case{true, {1, 1}, {1, 1}, {0, 1}}, Case{false, {1, 0}, {1, 0}, {0, 0}}}) {
        SCOPED_TRACE(c.dme);
        ApproachChart a;
        a.Marker("OM", 6, 7000);
        ChartNavaid ils;
        ils.Kind = 1;
        ils.Course = 270;
        // The only input that differs between the two cases, so a changed distance lock must come
        // from the DME.
        ils.HasDme = c.dme ? kTrue : kFalse;
        ils.Lon = 7.98f;
        ils.Lat = 50;
        a.chart.Navaids.push_back(ils);
        a.chart.ApproachIls = 1;
        a.chart.ApproachIlsNavaid = ils;
        BuildRunwayLegs(a.chart, a.markers, a.env);
        ASSERT_EQ(a.chart.Legs[2].Segments.Count(), 3);
        const std::array<Lock, 3> want{c.faf, c.marker, c.tcd};
        for (int32_t p = 1; p <= 3; ++p) {
            const ChartSegment& s = a.chart.Segments[a.chart.Legs[2].Segments[p]];
            // Slot 0 refers to the ILS by its position in Navaids, with or without DME.
            EXPECT_EQ(s.Navaid[0], 1) << p;
            // Comparing against 0 accepts whatever nonzero value marks a lock. The wanted array
            // counts from 0 and positions from 1, hence p - 1.
            EXPECT_EQ(s.RadialLocked[0] != 0, want[p - 1].radial != 0) << p;
            EXPECT_EQ(s.DistLocked[0] != 0, want[p - 1].distance != 0) << p;
        }
    }
}

TEST(ApproachLegs, MissedApproachHeightIsTheRoundedElevationPlus1000Ft) {
    struct Case {
        int32_t elevation;  // metres
        double expectedFt;
    };
    // 15 m = 49.2 ft rounds to 0 ft, 16 m = 52.5 ft to 100 ft.
    for (const Case& c : {Case{15, 1000}, Case{16, 1100}, Case{100, 1300}}) {
        SCOPED_TRACE(c.elevation);
        ApproachChart a;
        a.chart.DestRunways[1].Elevation = c.elevation;
        // Builds this leg alone, which shows that it needs neither markers nor the final approach.
        // Fix 2 is MA/2, where the climb height is stored.
        BuildMissedApproachLeg(a.chart, a.env);
        EXPECT_NEAR(a.FixAt(1, 2).Altitude, c.expectedFt * 0.3048, 0.01);
    }
}

}  // namespace
}  // namespace vp
