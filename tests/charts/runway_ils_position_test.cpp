// SPDX-License-Identifier: GPL-3.0-or-later
// Which ILS serves a runway end, wherever the data puts its localizer: on the approach side as
// some simulator scenery does, or at its real antenna beyond the far end; never the ILS of a
// parallel runway or of the other end.
#include <gtest/gtest.h>

#include <cmath>

#include "charts/chart_geometry.h"
#include "charts/chart_navaid_builders.h"
#include "charts/chart_navaid_lookups.h"
#include "core/geo/geodesy.h"
#include "core/records/runway_ends.h"

namespace vp {
namespace {

constexpr float kHeading = 140;       // true, of the runway end
constexpr double kHalfLength = 1650;  // metres: a 3300 m runway
constexpr float kCentreLon = 8.5f, kCentreLat = 47.5f;

RunwayRecord Runway14() {
    RunwayRecord r;
    r.Lon = kCentreLon;
    r.Lat = kCentreLat;
    r.Heading = kHeading;
    r.Length = static_cast<float>(2 * kHalfLength / 0.3048);
    r.Designator = {"14", "32"};
    return r;
}

// An ILS `along` metres from the runway centre in the landing direction (negative: on the
// approach side), then `aside` metres to the right of the centre line.
IlsRecord IlsAt(double along, double aside, float courseOffset) {
    GeoPoint onLine{}, p{};
    RhumbDestination(onLine, kCentreLon, kCentreLat, std::fabs(along),
                     along >= 0 ? kHeading : kHeading + 180);
    RhumbDestination(p, onLine.Lon, onLine.Lat, aside, kHeading + 90);
    IlsRecord ils;
    ils.Lon = p.Lon;
    ils.Lat = p.Lat;
    ils.Course = Normalize360(kHeading + courseOffset);
    ils.Ident = "IKL";
    ils.Name = "LSZH 14";
    ils.Frequency = 10890;
    return ils;
}

TEST(RunwayIls, AcceptedOnTheApproachSideAndAtTheAntennaBeyondTheFarEnd) {
    struct Case {
        const char* what;
        double along, aside;
        float courseOffset;
        bool chartNavaid;  // FindRunwayIls among the chart's navaids
        bool database;     // IlsMatchesRunway for the database ILS
    };
    const double end = kHalfLength;
    const Case cases[] = {
        {"approach side, within half the length", -1200, 0, 0, true, true},
        {"approach side, farther out", -5000, 0, 0, false, true},
        {"antenna 300 m beyond the far end", end + 300, 0, 0, true, true},
        {"antenna 2.9 km beyond the far end", end + 2900, 0, 0, true, true},
        {"3.2 km beyond the far end", end + 3200, 0, 0, false, false},
        {"beyond the far end, course 2 degrees off", end + 300, 0, 2, true, true},
        {"beyond the far end, course 4 degrees off", end + 300, 0, 4, false, false},
        {"parallel runway 200 m aside, beyond the far end", end + 300, 200, 0, false, false},
        {"parallel runway 400 m aside, beyond the far end", end + 300, -400, 0, false, false},
        {"parallel runway 400 m aside, approach side", -1200, 400, 0, false, false},
        {"other end's antenna beyond our threshold", -(end + 300), 0, 180, false, false},
        {"other end's ILS where ours stands", end + 300, 0, 180, false, false},
    };
    const RunwayRecord r = Runway14();
    const ChartEnv env;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const IlsRecord ils = IlsAt(k.along, k.aside, k.courseOffset);
        EXPECT_EQ(IlsMatchesRunway(r, ils), k.database);
        Table1<ChartNavaid> navaids;
        ChartNavaid n, found;
        NavaidFromIls(n, ils, env);
        navaids.push_back(n);
        EXPECT_EQ(FindRunwayIls(navaids, r, found, env), k.chartNavaid ? 1 : 0);
        if (k.chartNavaid) EXPECT_EQ(found.Ident, "IKL");
    }
}

TEST(RunwayIls, TheOtherEndOfTheRunwayIsNotServedByTheAntennaBeyondOurFarEnd) {
    const RunwayRecord r = Runway14();
    const IlsRecord ils = IlsAt(kHalfLength + 300, 0, 0);
    ASSERT_TRUE(IlsMatchesRunway(r, ils));
    EXPECT_FALSE(IlsMatchesRunway(ReverseRunway(r), ils));
    Table1<ChartNavaid> navaids;
    ChartNavaid n, found;
    const ChartEnv env;
    NavaidFromIls(n, ils, env);
    navaids.push_back(n);
    EXPECT_EQ(FindRunwayIls(navaids, ReverseRunway(r), found, env), 0);
}

}  // namespace
}  // namespace vp
