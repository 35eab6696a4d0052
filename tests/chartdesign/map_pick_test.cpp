// SPDX-License-Identifier: GPL-3.0-or-later
// The map pick: table order and ties, View ticks, the view rectangle, the radius in metres at
// the view's latitude, intersections anywhere within it, and the grid index checked against
// the plain pick on random tables, also after the tables changed.
#include "chartdesign/map_pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "mainwindow/map/map_pick_radius.h"
#include "platform/recording_canvas.h"

namespace vp {
namespace {

// Picks the map object nearest a click in two ways, by the plain pick and through a MapPickIndex,
// and compares the results. A PickRig holds the tables and the query, and its Linear and Indexed
// set the click and pass both on. A pick gives 0 for nothing, else the table's number times 100000
// plus the record's index from 1, so 200001 is the first VOR. Fixed cases pin down ranking and
// limits; the random ones then take the plain pick as the reference for an index that is kept from
// pick to pick.
constexpr double kDeg = 0.017453292519943295;

// The starting query shows every table over the whole globe within 5 km, so a case changes just
// what it is about. Linear and Indexed overwrite X and Y but keep the rest: a view, tick or radius
// set by a test lasts for later picks on the same rig.
struct PickRig {
    SceneryTables scenery;
    IntersectionSet isc;
    MapPickQuery query;
    bool dateLine = false;

    PickRig() {
        for (bool& b : query.Shown) b = true;
        query.View = ViewRect{-180, -90, 180, 90};
        query.RadiusMetres = 5000;
    }
    // Built anew for each pick, so a dateLine changed between two picks reaches the next one.
    MapPickTables Tables() const { return MapPickTables{scenery, isc, dateLine}; }
    int32_t Linear(float x, float y) {
        query.X = x, query.Y = y;
        return PickMapObjectLinear(Tables(), query);
    }
    int32_t Indexed(MapPickIndex& index, float x, float y) {
        query.X = x, query.Y = y;
        return index.Pick(Tables(), query);
    }
};

NdbRecord Ndb(float lon, float lat) {
    NdbRecord r;
    r.Lon = lon, r.Lat = lat, r.Ident = "N";
    return r;
}
VorRecord Vor(float lon, float lat) {
    VorRecord r;
    r.Lon = lon, r.Lat = lat, r.Ident = "V";
    return r;
}
IntersectionRecord Isc(float lon, float lat, uint8_t kind = 1) {
    IntersectionRecord r;
    r.Lon = lon, r.Lat = lat, r.Kind = kind, r.Name = "ISC";
    return r;
}

// The cases of the pick, each on a fresh rig with the click at (10, 50).
TEST(MapPick, FindsTheNearestShownObjectInTableOrder) {
    struct Case {
        const char* name;
        void (*setUp)(PickRig&);
        int32_t want;
    };
    const Case cases[] = {
        {"nothing near", [](PickRig& r) { r.scenery.NdbTable.push_back(Ndb(10.2f, 50)); }, 0},
        {"strictly nearest",
         [](PickRig& r) {
             // At 50 North 0.01 degrees of longitude is about 714 m, so the VOR wins at 714 m over
             // the NDB at some 2.1 km, although the NDB table comes first.
             r.scenery.NdbTable.push_back(Ndb(10.03f, 50));
             r.scenery.VorTable.push_back(Vor(10.01f, 50));
         },
         200001},
        {"tie keeps the earlier table",
         [](PickRig& r) {
             // The VOR is added first, yet the NDB wins the tie: the table's number decides, not
             // the order of insertion.
             r.scenery.VorTable.push_back(Vor(10.01f, 50));
             r.scenery.NdbTable.push_back(Ndb(10.01f, 50));
         },
         100001},
        {"tie keeps the lower index",
         [](PickRig& r) {
             r.scenery.NdbTable.push_back(Ndb(10.05f, 50));
             r.scenery.NdbTable.push_back(Ndb(10.01f, 50));
             r.scenery.NdbTable.push_back(Ndb(10.01f, 50));
         },
         100002},
        {"unticked table skipped",
         [](PickRig& r) {
             // The NDB is much the nearer, about 71 m against 1.4 km, so only its cleared tick can
             // hand the pick to the VOR.
             r.scenery.NdbTable.push_back(Ndb(10.001f, 50));
             r.scenery.VorTable.push_back(Vor(10.02f, 50));
             r.query.Shown[static_cast<int>(PickTable::Ndb)] = false;
         },
         200001},
        {"outside the view",
         [](PickRig& r) {
             // Within the radius at 714 m, but west of the view's left edge at 10.
             r.scenery.NdbTable.push_back(Ndb(9.99f, 50));
             r.query.View = ViewRect{10, 40, 20, 60};
         },
         0},
        {"on the view's edge",
         [](PickRig& r) {
             // The object lies on the west and north edges at once, so both limits must be
             // inclusive. The same float literal for object and edge keeps the comparison exact.
             r.scenery.NdbTable.push_back(Ndb(10, 50.01f));
             r.query.View = ViewRect{10, 40, 20, 50.01f};
         },
         100001},
        {"intersection at a navaid skipped",
         [](PickRig& r) { r.isc.Records.push_back(Isc(10.001f, 50, 4)); }, 0},
        {"intersection at a navaid shown",
         [](PickRig& r) {
             r.isc.Records.push_back(Isc(10.001f, 50, 4));
             r.query.IntersectionsAtNavaids = true;
         },
         700001},
        {"marker has its own range",
         [](PickRig& r) {
             MarkerRecord m;
             m.Lon = 10.001f, m.Lat = 50;
             r.scenery.MarkerTable.push_back(m);
         },
         600001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickRig r;
        c.setUp(r);
        // A new index for each case, so no grid built for another case's tables can take part.
        MapPickIndex index;
        EXPECT_EQ(r.Linear(10, 50), c.want);
        EXPECT_EQ(r.Indexed(index, 10, 50), c.want);
    }
}

// 5 mm on a pane whose view is 20 degrees of longitude wide, at 60 degrees North: the radius is
// measured east-west at the cosine of 60, so half as many metres as at the equator.
TEST(MapPick, FiveMillimetresAtSixtyNorth) {
    RecordingCanvas pane(1000, 800, 15);
    pane.SetScale(0, 65, 20, 55);
    // The width comes to 14940 / 56.7, about 263.5 mm, for 20 degrees: some 0.0759 degrees per mm.
    // Five of them at the cosine 0.5 make about 21.1 km.
    const double mmDeg = 20.0 / ((1000 * 15.0 - 60) / 56.7);  // degrees of longitude per mm
    const double wantMetres = 5 * mmDeg * 0.5 * 111130.5556;
    EXPECT_NEAR(MmToGroundMetres(pane, 5, static_cast<float>(std::cos(60 * kDeg))), wantMetres,
                wantMetres * 1e-4);

    PickRig r;
    r.query.RadiusMetres = MmToGroundMetres(pane, 5, 0.5f);
    const float fiveMm = static_cast<float>(5 * mmDeg);  // 5 mm of longitude on screen
    // 5 mm is about 0.38 degrees here: the NDB first lies about 20.0 km away, inside the 21.1 km
    // radius, and is then moved to 22.1 km, just outside.
    r.scenery.NdbTable.push_back(Ndb(10 + fiveMm * 0.95f, 60));
    EXPECT_EQ(r.Linear(10, 60), 100001);
    r.scenery.NdbTable[1].Lon = 10 + fiveMm * 1.05f;
    EXPECT_EQ(r.Linear(10, 60), 0);
}

// The click rounds into the cell of 10..20 degrees; the intersection lies just west of 10.
TEST(MapPick, IntersectionAcrossACellBorder) {
    PickRig r;
    // 0.03 degrees from the click, about 2.1 km at 50 North: within reach, so the index has to
    // look beyond the click's own cell.
    r.isc.Records.push_back(Isc(9.98f, 50));
    MapPickIndex index;
    EXPECT_EQ(r.Linear(10.01f, 50), 700001);
    EXPECT_EQ(r.Indexed(index, 10.01f, 50), 700001);
}

// In date-line mode the map runs 0..360 and the intersections keep -180..180.
TEST(MapPick, IntersectionEastOfTheDateLine) {
    PickRig r;
    r.dateLine = true;
    r.query.View = ViewRect{0.05f, -90, 359.95f, 90};
    // -179.98 is 180.02 in the map's range, 0.01 degrees or about 1.1 km from the click; compared
    // unwrapped, the two would be almost 360 degrees apart.
    r.isc.Records.push_back(Isc(-179.98f, 10));
    MapPickIndex index;
    EXPECT_EQ(r.Linear(180.01f, 10), 700001);
    EXPECT_EQ(r.Indexed(index, 180.01f, 10), 700001);
}

// Appends perTable records to each of the seven tables and clears nothing, so a second call adds
// to the first.
void FillRandom(PickRig& r, std::mt19937& rng, int perTable, float west, float east) {
    std::uniform_real_distribution<float> lon(west, east), lat(-80, 80);
    // Clusters and exact duplicates make ties and dense cells.
    auto pos = [&](float& x, float& y) {
        x = lon(rng), y = lat(rng);
        if (rng() % 4 == 0) x = std::round(x * 10) / 10, y = std::round(y * 10) / 10;
    };
    for (int i = 0; i < perTable; ++i) {
        float x, y;
        pos(x, y);
        r.scenery.NdbTable.push_back(Ndb(x, y));
        pos(x, y);
        r.scenery.VorTable.push_back(Vor(x, y));
        IlsRecord ils;
        pos(ils.Lon, ils.Lat);
        r.scenery.IlsTable.push_back(ils);
        AirportRecord a;
        pos(x, y);
        a.Lon = x, a.Lat = y;
        r.scenery.AirportTable.push_back(a);
        RunwayRecord w;
        pos(x, y);
        w.Lon = x, w.Lat = y;
        r.scenery.RunwayTable.push_back(w);
        MarkerRecord m;
        pos(m.Lon, m.Lat);
        r.scenery.MarkerTable.push_back(m);
        pos(x, y);
        // Intersections go in as -180..180 whatever range was asked for: 190 becomes -170. The
        // kinds run from 1 to 4, so the IntersectionsAtNavaids tick has something to act on.
        r.isc.Records.push_back(Isc(x > 180 ? x - 360 : x, y, static_cast<uint8_t>(1 + rng() % 4)));
    }
}

// Random clicks at three zooms with random View ticks: the index names the same object as the
// plain pick.
void ExpectSamePicks(PickRig& r, MapPickIndex& index, std::mt19937& rng, int clicks, float west,
                     float east) {
    std::uniform_real_distribution<float> lon(west, east), lat(-85, 85);
    for (double zoom : {1.0, 16.0, 256.0}) {
        // About 472 km at zoom 1, 29.5 km at 16 and 1.8 km at 256, before the cosine of the
        // click's latitude shrinks it.
        const float radius = static_cast<float>(5 * 0.85 / zoom * 111130.5556);
        for (int k = 0; k < clicks; ++k) {
            for (bool& b : r.query.Shown) b = rng() % 3 != 0;
            r.query.IntersectionsAtNavaids = rng() % 2;
            const float x = lon(rng), y = lat(rng);
            const float half = static_cast<float>(180 / zoom);
            // Centred on the click and half as high as wide, then cut off at the map's limits.
            r.query.View = ViewRect{std::max(west, x - half), std::max(-90.f, y - half / 2),
                                    std::min(east, x + half), std::min(90.f, y + half / 2)};
            r.query.RadiusMetres = radius * static_cast<float>(std::cos(y * kDeg));
            const int32_t want = r.Linear(x, y);
            ASSERT_EQ(r.Indexed(index, x, y), want) << "zoom " << zoom << " at " << x << ", " << y;
        }
    }
}

TEST(MapPick, IndexAgreesWithThePlainPickOnRandomTables) {
    std::mt19937 rng(15);
    PickRig r;
    FillRandom(r, rng, 3000, -180, 180);
    MapPickIndex index;
    ExpectSamePicks(r, index, rng, 1500, -180, 180);
}

// Load, add, unload and the date-line toggle: the next pick never uses the old grid.
TEST(MapPick, IndexIsNeverStale) {
    std::mt19937 rng(18);
    PickRig r;
    // One index lives through all the stages; a new one for each would leave nothing to go stale.
    MapPickIndex index;
    FillRandom(r, rng, 500, -180, 180);  // load
    ExpectSamePicks(r, index, rng, 200, -180, 180);
    FillRandom(r, rng, 500, -180, 180);  // add
    ExpectSamePicks(r, index, rng, 200, -180, 180);
    // Date-line toggle: scenery longitudes move into 0..360 in place, the mode changes.
    auto wrap = [](auto& table) {
        // -10 becomes 350. The record counts stay the same, so they alone could not tell the index
        // that its grid is out of date.
        for (int32_t i = 1; i <= table.UpperBound(); ++i)
            if (table[i].Lon < 0) table[i].Lon += 360;
    };
    wrap(r.scenery.NdbTable), wrap(r.scenery.VorTable), wrap(r.scenery.IlsTable);
    wrap(r.scenery.AirportTable), wrap(r.scenery.RunwayTable), wrap(r.scenery.MarkerTable);
    r.dateLine = true;
    ExpectSamePicks(r, index, rng, 200, 0.05f, 359.95f);
    r.scenery.ResetSceneryArrays();  // unload
    ExpectSamePicks(r, index, rng, 200, 0.05f, 359.95f);
}

TEST(MapPick, PickedObjectBecomesAChartNavaid) {
    PickRig r;
    VorRecord v = Vor(10.001f, 50);
    v.Ident = "FFM", v.Name = "FRANKFURT", v.Flags = 7, v.Range = 185200;
    r.scenery.VorTable.push_back(v);
    MapPickIndex index;
    ChartNavaid n;
    // The call below takes the query as it stands, so the click is set by hand rather than by
    // Linear or Indexed.
    r.query.X = 10, r.query.Y = 50;
    EXPECT_EQ(PickMapObjectAsNavaid(n, index, r.Tables(), r.query, ChartEnv{}), 200001);
    EXPECT_EQ(n.Ident, "FFM");
    EXPECT_EQ(n.Name, "FRANKFURT");
    ChartNavaid untouched;
    untouched.Ident = "KEEP";
    // Ten degrees from the VOR nothing is in reach; the 0 must come with the navaid left as it
    // was.
    r.query.X = 20;
    EXPECT_EQ(PickMapObjectAsNavaid(untouched, index, r.Tables(), r.query, ChartEnv{}), 0);
    EXPECT_EQ(untouched.Ident, "KEEP");
}

TEST(MapPick, NavaidFitsChartKind) {
    struct Case {
        int32_t navaidKind;
        std::array<bool, 6> fits;  // chart kinds 0..5
    };
    // The kinds do not follow from one another: 4 and 16 each fit chart kinds 1 to 5, yet 20 fits
    // kind 3 alone, so a new value needs a row of its own.
    const Case cases[] = {
        {0, {true, true, false, false, true, true}},
        {3, {true, true, false, false, true, true}},
        {4, {false, true, true, true, true, true}},
        {8, {false, true, true, true, true, true}},
        {16, {false, true, true, true, true, true}},
        {12, {false, false, false, false, false, true}},
        {15, {false, false, false, false, false, true}},
        {24, {false, false, false, false, false, true}},
        {20, {false, false, false, true, false, false}},
        {9, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        ChartNavaid n;
        n.Kind = c.navaidKind;
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(NavaidFitsChartKind(n, k), c.fits[k]) << c.navaidKind << " in " << k;
    }
}

}  // namespace
}  // namespace vp
