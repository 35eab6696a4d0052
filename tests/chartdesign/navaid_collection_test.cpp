// SPDX-License-Identifier: GPL-3.0-or-later
// Which radio aids a new chart collects: a circle around one airport, the corridor of an
// en-route pair, routes near north, the list order and the two combos.
#include "chartdesign/navaid_collection.h"

#include <gtest/gtest.h>

#include "core/geo/geodesy.h"

namespace vp {
namespace {

// Places radio aids at known distances from an airport or a route and checks which ones are
// collected. From lays out points along great circles, VorAt turns them into records, and Idents
// flattens the result so that one comparison covers content, order and duplicates. The later tests
// go on to the chart's navaid list and to the combos filled from such a list.
constexpr float kNmInMetres = 1851.851852f;

GeoPoint From(GeoPoint p, float course, float nm) {
    GeoPoint out{};
    GreatCircleDestination(out.Lon, out.Lat, p.Lon, p.Lat, course, nm * kNmInMetres);
    return out;
}

VorRecord VorAt(GeoPoint p, const char* ident) {
    VorRecord v;
    v.Lon = p.Lon;
    v.Lat = p.Lat;
    v.Ident = ident;
    return v;
}

// Table1 counts from 1 up to and including UpperBound(), unlike the vector filled here.
std::vector<std::string> Idents(const Table1<VorRecord>& t) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= t.UpperBound(); ++i) out.push_back(t[static_cast<size_t>(i)].Ident);
    return out;
}

TEST(NavaidCollection, OneAirportIsACircleOfTheRadius) {
    const GeoPoint ap{8.55f, 47.45f};
    Table1<VorRecord> vors;
    for (float course : {0.0f, 90.0f, 135.0f, 270.0f}) {
        // One mile either side of the 100 mile limit, in four directions, so a wrong east-west
        // scale fails as well.
        vors.push_back(VorAt(From(ap, course, 99), "IN"));
        vors.push_back(VorAt(From(ap, course, 101), "OUT"));
    }
    Table1<VorRecord> got;
    // Both ends of the pair are the same point, which makes this the one-airport case.
    CollectNearbyVor(got, vors, ViewRect{ap.Lon, ap.Lat, ap.Lon, ap.Lat}, 100 * kNmInMetres);
    EXPECT_EQ(Idents(got), (std::vector<std::string>{"IN", "IN", "IN", "IN"}));
}

TEST(NavaidCollection, EnRouteCorridorAheadAndBefore) {
    struct Case {
        float routeCourse;  // from the departure
    };
    // Eastbound, and northbound where the courses to the navaids straddle 000/360.
    for (const Case& c : {Case{90}, Case{0}, Case{2}}) {
        const GeoPoint a{5.0f, 40.0f};
        const GeoPoint b = From(a, c.routeCourse, 800);
        float finalCourse = 0, distance = 0;
        const float c0 =
            GreatCircleCourseDistance(finalCourse, distance, a.Lon, a.Lat, b.Lon, b.Lat);
        const GeoPoint mid = From(a, c0, 400);
        float midCourse = 0;
        // A great circle changes course on its way, so the course is taken anew at the midpoint;
        // with c0 the abeam points would not lie square to an eastbound route.
        GreatCircleCourse(midCourse, a.Lon, a.Lat, mid.Lon, mid.Lat);
        Table1<VorRecord> vors;
        // Seen from the departure these two lie about 14 degrees either side of the route, near
        // 346 and 014 on the northbound one, so course differences must work across 360.
        vors.push_back(VorAt(From(mid, midCourse - 90, 100), "ABEAM100L"));
        vors.push_back(VorAt(From(mid, midCourse + 90, 100), "ABEAM100R"));
        vors.push_back(VorAt(From(mid, midCourse + 90, 300), "ABEAM300"));
        // This one and the next lie in line with the route, so only a limit at its ends can drop
        // them: 300 miles against 250.
        vors.push_back(VorAt(From(a, c0 + 180, 300), "BEHIND300"));
        vors.push_back(VorAt(From(b, finalCourse, 300), "BEYOND300"));
        Table1<VorRecord> got;
        CollectNearbyVor(got, vors, ViewRect{a.Lon, a.Lat, b.Lon, b.Lat}, 250 * kNmInMetres);
        EXPECT_EQ(Idents(got), (std::vector<std::string>{"ABEAM100L", "ABEAM100R"}))
            << "route " << c.routeCourse;
    }
}

TEST(NavaidCollection, ListOrderAndMarkersOnlyWithAName) {
    const GeoPoint ap{8.55f, 47.45f};
    Table1<IlsRecord> ils;
    Table1<VorRecord> vor;
    Table1<NdbRecord> ndb;
    Table1<MarkerRecord> markers;
    IlsRecord i;
    i.Lon = ap.Lon, i.Lat = ap.Lat, i.Ident = "IKL";
    ils.push_back(i);
    vor.push_back(VorAt(From(ap, 10, 5), "KLO"));
    // Out of the 30 mile radius, and placed between two that stay, so the order of the kept ones
    // shows too.
    vor.push_back(VorAt(From(ap, 10, 500), "FAR"));
    vor.push_back(VorAt(From(ap, 200, 20), "ZUE"));
    NdbRecord n;
    n.Lon = ap.Lon + 0.1f, n.Lat = ap.Lat, n.Ident = "ZH";
    ndb.push_back(n);
    MarkerRecord m;
    m.Lon = ap.Lon, m.Lat = ap.Lat - 0.05f;
    markers.push_back(m);
    const ViewRect pair{ap.Lon, ap.Lat, ap.Lon, ap.Lat};
    Table1<ChartNavaid> navaids;
    navaids.push_back(ChartNavaid{});  // replaced, not kept
    CollectChartNavaids(navaids, ils, vor, ndb, markers, pair, 30 * kNmInMetres, "", ChartEnv{});
    std::vector<std::string> idents;
    for (int32_t k = 1; k <= navaids.UpperBound(); ++k)
        idents.push_back(navaids[static_cast<size_t>(k)].Ident);
    EXPECT_EQ(idents, (std::vector<std::string>{"IKL", "KLO", "ZUE", "ZH"}));
    CollectChartNavaids(navaids, ils, vor, ndb, markers, pair, 30 * kNmInMetres, "RWY 14",
                        ChartEnv{});
    // Five, not nine: the second call starts the list over, and the marker comes last.
    ASSERT_EQ(navaids.UpperBound(), 5);
    EXPECT_EQ(navaids[5].Name, "RWY 14");
}

TEST(NavaidCollection, CombosListNoneAndEveryNavaidSorted) {
    Table1<ChartNavaid> navaids;
    ChartNavaid a;
    a.Ident = "ZUE", a.KindText = "VOR", a.Name = "Zurich East";
    ChartNavaid b;
    b.Ident = "KLO", b.KindText = "VOR/DME", b.Name = "Kloten";
    navaids.push_back(a);
    navaids.push_back(b);
    navaids.push_back(b);
    ComboList c0, c1;
    c0.Add("old", 9);
    FillNavaidCombos(c0, c1, navaids);
    EXPECT_EQ(c0.Texts, (std::vector<std::string>{"(none)", "KLO VOR/DME Kloten",
                                                  "KLO VOR/DME Kloten", "ZUE VOR Zurich East"}));
    // Item data is the index in the navaid table, 0 for none: ZUE was added first and sorts last,
    // with 1. The two equal KLO rows both stay, with 2 and 3.
    EXPECT_EQ(c0.ItemData, (std::vector<int32_t>{0, 2, 3, 1}));
    EXPECT_EQ(c1.Texts, c0.Texts);
}

}  // namespace
}  // namespace vp
