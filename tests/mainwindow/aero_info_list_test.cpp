// SPDX-License-Identifier: GPL-3.0-or-later
// The aeronautical information list's rows and its filling with the time check.
#include "mainwindow/map/aero_info_list.h"

#include <gtest/gtest.h>

#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

MapMenuChecks AllOff() {
    MapMenuChecks c;
    c.Airports = c.Runways = c.Ils = c.Markers = c.Ndb = c.Vor = false;
    c.Intersections = c.AirwaysLower = c.AirwaysUpper = false;
    return c;
}

IntersectionRecord Point(const char* name, float lon, float lat) {
    IntersectionRecord r;
    r.Name = name, r.Lon = lon, r.Lat = lat, r.Country = 1;
    return r;
}

// Intersections P(1,1) Q(2,1) R(8,1) S(9,1); view 0..5 holds P and Q.
// Airway 1 "L1" (lower) P->Q; airway 2 "U2" (upper) R->P only (crosses into the view, starts
// outside); airway 3 "LU3" (both) P->R and Q->S (starts twice in view).
struct ListWorld {
    WorldData world;
    SceneryTables scenery;
    ViewRect view{0, 0, 5, 5};

    ListWorld() {
        world.CountryTable.push_back(CountryRecord{"ED", "Germany"});
        std::vector<int32_t> map;
        world.Intersections =
            BuildIntersectionSet({IntersectionRecord{}, Point("P", 1, 1), Point("Q", 2, 1),
                                  Point("R", 8, 1), Point("S", 9, 1)},
                                 &map);
        world.AirwayTable.push_back(AirwayRecord{"L1", kAirwayLower});
        world.AirwayTable.push_back(AirwayRecord{"U2", kAirwayUpper});
        world.AirwayTable.push_back(AirwayRecord{"LU3", kAirwayLower | kAirwayUpper});
        auto seg = [&](int from, int to, int airway) {
            AirwaySegment s;
            s.FromPoint = map[from], s.ToPoint = map[to], s.Airway = airway, s.OneWay = 1;
            world.AirwaySegmentTable.push_back(s);
        };
        seg(1, 2, 1), seg(3, 1, 2), seg(1, 3, 3), seg(2, 4, 3);
        world.AirwayIndexTable =
            BuildAirwayIndex(world.AirwaySegmentTable, world.Intersections.Records.UpperBound());
    }
    std::vector<std::string> Keys(const MapMenuChecks& c) const {
        std::vector<std::string> out;
        for (const AeroInfoRow& r : AeroInfoRows(scenery, world, c, view)) out.push_back(r.Key);
        return out;
    }
};

TEST(AeroInfoList, RowsOfTheShownKindsInTheView) {
    ListWorld w;
    NdbRecord edge;
    edge.Lon = 5, edge.Lat = 2.5f, edge.Ident = "ED", edge.Name = "EDGE";  // on the east edge
    NdbRecord out;
    out.Lon = 5.01f, out.Lat = 2;
    w.scenery.NdbTable.push_back(edge);
    w.scenery.NdbTable.push_back(out);
    AirportRecord a;
    a.Lon = 1, a.Lat = 1, a.Icao = "EDDF", a.Name = "  Frankfurt  ";
    w.scenery.AirportTable.push_back(a);

    EXPECT_TRUE(w.Keys(AllOff()).empty());

    MapMenuChecks c = AllOff();
    c.Ndb = c.Airports = c.Intersections = true;
    const auto rows = AeroInfoRows(w.scenery, w.world, c, w.view);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (AeroInfoRow{"100001X", "ED", "NDB", "EDGE"}));
    EXPECT_EQ(rows[1], (AeroInfoRow{"400001X", "EDDF", "APT", "Frankfurt"}));
    EXPECT_EQ(rows[2].Type, "ISC");
    EXPECT_EQ(rows[2].Info, "Germany");
    EXPECT_EQ(rows[3].Id, "Q");
}

TEST(AeroInfoList, AirwaysListedByTheirStartsInTheView) {
    ListWorld w;
    struct Case {
        bool lower, upper;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {true, false, {"800001X", "800003X"}},
        {false, true, {"800003X"}},  // U2 only crosses the view; L1 is lower only
        {true, true, {"800001X", "800003X"}},
    };
    for (const Case& c : cases) {
        MapMenuChecks m = AllOff();
        m.AirwaysLower = c.lower, m.AirwaysUpper = c.upper;
        EXPECT_EQ(w.Keys(m), c.keys) << c.lower << c.upper;
    }
    // An index that points past the segment table ends the walk there.
    w.world.AirwayIndexTable[1] = w.world.AirwaySegmentTable.UpperBound() + 5;
    MapMenuChecks m = AllOff();
    m.AirwaysLower = true;
    EXPECT_NO_THROW(w.Keys(m));
}

TEST(AeroInfoList, KeysAndIds) {
    EXPECT_EQ(AeroInfoKey(100001), "100001X");
    EXPECT_EQ(ObjectIdOfKey("200012X"), 200012);
    EXPECT_EQ(ObjectIdOfKey(""), 0);
    EXPECT_EQ(ObjectIdOfKey("X"), 0);
    EXPECT_EQ(ObjectIdOfKey("12a3X"), 0);
}

struct VectorSink : AeroInfoSink {
    std::vector<AeroInfoRow> rows;
    size_t capacity = 1000000;
    size_t Count() const override { return rows.size(); }
    void Clear() override { rows.clear(); }
    bool Add(const AeroInfoRow& r) override {
        if (rows.size() >= capacity) return false;
        rows.push_back(r);
        return true;
    }
};

// A clock that moves by a step with every row added; the answers are scripted.
struct FillRig {
    VectorSink sink;
    double now = 1000;
    double step = 0;
    std::vector<bool> answers;
    std::vector<double> askedAt;
    std::vector<size_t> askedWith;
    int warnings = 0;
    int busy = 0;  // on minus off: the pointer's depth
    int busyUnderflows = 0;
    bool busyAtQuestion = false;
    AeroInfoFillHooks Hooks() {
        AeroInfoFillHooks h;
        h.Now = [this] { return now; };
        h.SetBusy = [this](bool on) {
            busy += on ? 1 : -1;
            if (busy < 0) ++busyUnderflows;
        };
        h.AskForMore = [this](size_t listed) {
            askedAt.push_back(now);
            busyAtQuestion = busyAtQuestion || busy > 0;
            askedWith.push_back(listed);
            const bool a = answers.empty() ? true : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return a;
        };
        h.WarnTruncated = [this] { ++warnings; };
        return h;
    }
};

struct ClockSink : VectorSink {
    FillRig* rig = nullptr;
    bool Add(const AeroInfoRow& r) override {
        rig->now += rig->step;
        return VectorSink::Add(r);
    }
};

std::vector<AeroInfoRow> ManyRows(int n) {
    std::vector<AeroInfoRow> rows(n);
    for (int i = 0; i < n; ++i) rows[i].Key = AeroInfoKey(100001 + i);
    return rows;
}

TEST(AeroInfoList, TimeCheckAsksAfterFifteenSeconds) {
    struct Case {
        const char* name;
        double step;  // seconds per row added
        std::vector<bool> answers;
        size_t wantRows;
        std::vector<size_t> wantAskedWith;
        FillOutcome want;
    };
    const Case cases[] = {
        // Just past 15 s after the start, 250 rows: No keeps them.
        {"No after 250 keeps 250", 15.04 / 250, {false}, 250, {250}, FillOutcome::Stopped},
        // Yes restarts the clock: the next question comes another 250 rows later.
        {"Yes asks again", 15.04 / 250, {true, false}, 500, {250, 500}, FillOutcome::Stopped},
        // A fill that passes a whole minute between two rows is asked too.
        {"past 61 s", 61, {false}, 1, {1}, FillOutcome::Stopped},
        {"quick fill", 0.001, {}, 600, {}, FillOutcome::Complete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRig rig;
        ClockSink sink;
        sink.rig = &rig;
        rig.step = c.step;
        rig.answers = c.answers;
        const FillOutcome got = FillAeroInfoList(sink, ManyRows(600), rig.Hooks());
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(sink.rows.size(), c.wantRows);
        EXPECT_EQ(rig.askedWith, c.wantAskedWith);
        EXPECT_EQ(rig.warnings, 0);
        // Busy while listing, the default pointer at the question, and every "on" ended once.
        EXPECT_FALSE(rig.busyAtQuestion);
        EXPECT_EQ(rig.busy, 0);
        EXPECT_EQ(rig.busyUnderflows, 0);
        if (rig.askedAt.size() == 2) EXPECT_NEAR(rig.askedAt[1] - rig.askedAt[0], 15.04, 0.01);
    }
}

TEST(AeroInfoList, TruncatedOnlyWhenAddingFails) {
    FillRig rig;
    rig.sink.capacity = 100;
    EXPECT_EQ(FillAeroInfoList(rig.sink, ManyRows(300), rig.Hooks()), FillOutcome::Truncated);
    EXPECT_EQ(rig.sink.rows.size(), 100u);
    EXPECT_EQ(rig.warnings, 1);
    EXPECT_EQ(MoreItemsQuestion(250),
              "There are 250 items listed already,\r\nbut there are more items "
              "available.\r\n\r\nDo you want to see more items, still ?");
}

}  // namespace
}  // namespace vp
