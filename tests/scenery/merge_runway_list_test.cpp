// SPDX-License-Identifier: GPL-3.0-or-later
// Runway-list records through the merge of a scan: which ends and parallels become one runway,
// and airports with long runways, from builder-made runway lists of the Alps region.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "merge_fixtures.h"
#include "scenery/bgl/runway_list_section.h"
#include "scenery/merge/airport_match.h"
#include "scenery/merge/table_merge.h"
#include "scenery/scan/area_scan.h"
#include "tools/bglbuilder/bgl_runway_list.h"
#include "tools/bglbuilder/listed_airfields.h"

namespace vp {
namespace {

using bglbuild::FieldLayout;
using bglbuild::ListedAirfield;
using bglbuild::RunwayListEnds;
using bglbuild::RunwayListEntrySpec;
using bglbuild::RunwayListOf;
using bglbuild::RunwayListRecordSpec;
using bglbuild::StepAlongCourse;

constexpr double kFeetPerMetre = 3.28084;
constexpr double kGenevaLat = 46.2381, kGenevaLon = 6.1090;

// The runway-list tables of a scan, read from builder-made sections (no variation grid, so the
// headings stay as written), and the merge that follows the reading.
struct ListScan {
    AreaState areas;
    SceneryTables tables;
    ScanState scan;
    ScanDefaults options;
    ScanWindow window;
    MagVarGrid grid{};

    void Read(const std::vector<RunwayListEntrySpec>& entries) {
        const bglbuild::Bytes bytes = bglbuild::BuildRunwayListSection(entries);
        ReadAtisSection(ByteView(bytes), 0,
                        {scan.SourceAirportTables[kSourceOfRunwayList],
                         scan.SourceRunwayTables[kSourceOfRunwayList], grid, 5, 1});
    }
    void Merge() {
        ScanContext c{areas, tables, scan, options, window, {}, nullptr};
        MergeScannedTables(c, false);
    }
    // The airport with the code; none when there is none or more than one.
    const AirportRecord* AirportByIcao(const std::string& icao) const {
        const AirportRecord* found = nullptr;
        for (int32_t i = 1; i <= tables.AirportTable.Count(); ++i) {
            if (tables.AirportTable[i].Icao != icao) continue;
            if (found) return nullptr;
            found = &tables.AirportTable[i];
        }
        return found;
    }
};

RunwayListRecordSpec EndRecord(double lat, double lon, double heading, const std::string& text) {
    RunwayListRecordSpec r;
    r.Lat = lat;
    r.Lon = lon;
    r.Heading = heading;
    r.IlsCourse = heading;
    r.Text = text;
    return r;
}

// The runway record the reader makes of one runway-list record.
RunwayRecord ListRunway(const RunwayListRecordSpec& spec) {
    ListScan s;
    s.Read({{"GENEVA", {spec}, {}}});
    return s.scan.SourceRunwayTables[kSourceOfRunwayList][1];
}

// What a second record is: another runway-list record, or a runway of the scenery code with
// its published designators.
struct Other {
    double heading;
    std::string text;  // runway list
    int16_t source;    // 1: runway list; 16: scenery code with the designators below
    std::string d0, d1;
};

struct RunwayDesignatorCase {
    const char* name;
    double heading;  // of the first record, a runway-list end at Geneva
    std::string text;
    Other other;
    double along, beside;  // where the other end lies from the first one, metres
    bool same;
};

Other List(double heading, std::string text) {
    return {heading, std::move(text), kSourceRunwayList, {}, {}};
}
Other Published(double heading, std::string d0, std::string d1) {
    return {heading, {}, 16, std::move(d0), std::move(d1)};
}

TEST(MergeDesignators, PairsOfRunwaysSideBySideAndEndToEnd) {
    // Ends of one runway 2000 m long lie 2000 m apart along it; parallels 150 m to the left.
    const RunwayDesignatorCase cases[] = {
        {"05 beside 05L", 50, "GENEVA - RWY 05/23", List(50, "GENEVA - RWY 05L/23R"), 0, 150,
         false},
        {"05L beside 05", 50, "GENEVA - RWY 05L/23R", List(50, "GENEVA - RWY 05/23"), 0, 150,
         false},
        {"05L and 05L listed twice", 50, "RWY 05L", List(50, "RWY 05L"), 0, 20, true},
        {"05 and 05 listed twice", 50, "RWY 05/23", List(50, "RWY 05"), 0, 20, true},
        {"no designator beside 05L", 50, "GENEVA", List(50, "GENEVA - RWY 05L"), 0, 150, true},
        {"05L beside no designator", 50, "GENEVA - RWY 05L", List(50, "GENEVA"), 0, 150, true},
        {"05R beside 05L", 50, "RWY 05R", List(50, "RWY 05L"), 0, 150, false},
        {"ends 05 and 23", 50, "RWY 05", List(230, "RWY 23"), 2000, 0, true},
        {"ends 05L and 23R", 50, "RWY 05L", List(230, "RWY 23R"), 2000, 0, true},
        {"ends 05 and 23R", 50, "RWY 05", List(230, "RWY 23R"), 2000, 0, false},
        // The number comes from the heading (044 gives 04L, 048 05L), the letter from the text.
        {"heading number 04L and 05L", 44, "RWY 05L", List(48, "RWY 05L"), 0, 20, true},
        {"heading number 04L and 05R", 44, "RWY 05L", List(48, "RWY 05R"), 0, 150, false},
        {"list 05L on published 05L", 50, "RWY 05L", Published(50, "05L", "23R"), 0, 20, true},
        {"list 05L on published 04L", 50, "RWY 05L", Published(47, "04L", "22R"), 0, 20, true},
        {"list 05L beside published 05", 50, "RWY 05L", Published(50, "05", "23"), 0, 150, false},
        {"list 05 beside published 05L", 50, "RWY 05/23", Published(50, "05L", "23R"), 0, 150,
         false},
        {"no designator on published 05L", 50, "GENEVA", Published(50, "05L", "23R"), 0, 20, true},
    };
    for (const RunwayDesignatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunwayRecord a = ListRunway(EndRecord(kGenevaLat, kGenevaLon, c.heading, c.text));
        auto at = StepAlongCourse(kGenevaLat, kGenevaLon, c.heading, c.along);
        at = StepAlongCourse(at[0], at[1], c.heading - 90, c.beside);
        RunwayRecord b;
        if (c.other.source == kSourceRunwayList) {
            b = ListRunway(EndRecord(at[0], at[1], c.other.heading, c.other.text));
        } else {
            // Centred where a list record's centre would be: 228.6 m along from the end.
            const auto centre = StepAlongCourse(at[0], at[1], c.other.heading, 228.6);
            b = testfix::Runway(centre[1], centre[0], static_cast<float>(c.other.heading),
                                c.other.source, c.other.d0, c.other.d1);
        }
        EXPECT_EQ(IsSameRunway(a, b), c.same);
        EXPECT_EQ(IsSameRunway(b, a), c.same);
    }
}

TEST(MergeDesignators, DesignatorsOfTheListCarryTheTextsLetter) {
    struct Case {
        double heading;
        const char* text;
        const char* d0;
        const char* d1;
    };
    const Case cases[] = {
        {50, "GENEVA - RWY 05/23", "05", "23"},
        {50, "GENEVA - RWY 05L/23R", "05L", "23R"},
        {44, "RWY 05L", "04L", "22R"},
        {50, "GENEVA", "05", "23"},
    };
    for (const Case& c : cases) {
        const RunwayRecord r = ListRunway(EndRecord(kGenevaLat, kGenevaLon, c.heading, c.text));
        EXPECT_EQ(r.Designator[0], c.d0) << c.text;
        EXPECT_EQ(r.Designator[1], c.d1) << c.text;
    }
}

TEST(MergeDesignators, MainRunwayAndGrassParallelStayTwoRunways) {
    // Geneva: the main runway 05/23 of 3900 m, and a grass strip 05L/23R of 800 m 150 m to the
    // north-west of it, each listed from both ends.
    const auto main = RunwayListEnds(kGenevaLat, kGenevaLon, 50, 3900, "GENEVA LSGG - RWY 05/23",
                                     "GENEVA LSGG - RWY 23/05");
    const auto grassCentre = StepAlongCourse(kGenevaLat, kGenevaLon, 320, 150);
    const auto grass = RunwayListEnds(grassCentre[0], grassCentre[1], 50, 800,
                                      "GENEVA LSGG - RWY 05L", "GENEVA LSGG - RWY 23R");
    ListScan s;
    s.Read({{"GENEVA", {main[0], grass[0], main[1], grass[1]}, {}}});
    s.Merge();
    ASSERT_EQ(s.tables.RunwayTable.Count(), 2);
    const RunwayRecord* mainRunway = nullptr;
    const RunwayRecord* grassRunway = nullptr;
    for (int32_t i = 1; i <= 2; ++i) {
        const RunwayRecord& r = s.tables.RunwayTable[i];
        (r.Designator[0] == "05" ? mainRunway : grassRunway) = &r;
    }
    ASSERT_NE(mainRunway, nullptr);
    ASSERT_NE(grassRunway, nullptr);
    EXPECT_EQ(mainRunway->Designator[1], "23");
    EXPECT_EQ(grassRunway->Designator[0], "05L");
    EXPECT_EQ(grassRunway->Designator[1], "23R");
    EXPECT_NEAR(mainRunway->Length, 3900 * kFeetPerMetre, 10);  // 12795 ft
    EXPECT_NEAR(grassRunway->Length, 800 * kFeetPerMetre, 10);  // 2625 ft
    EXPECT_NEAR(mainRunway->Lat, kGenevaLat, 1e-4);
    EXPECT_NEAR(mainRunway->Lon, kGenevaLon, 1e-4);
    EXPECT_NEAR(grassRunway->Lat, grassCentre[0], 1e-4);
    EXPECT_NEAR(grassRunway->Lon, grassCentre[1], 1e-4);
    // Both runways belong to the one airport.
    ASSERT_EQ(s.tables.AirportTable.Count(), 1);
    EXPECT_EQ(s.tables.AirportTable[1].Icao, "LSGG");
}

TEST(MergeLongRunways, EveryAirportComesOutOnceWithBothRunwayEnds) {
    const std::vector<ListedAirfield> airports = {
        {"LSXA", 46.90, 7.50, 140, 1500},
        {"LSXB", 46.60, 8.30, 70, 2500},
        {"LSXC", 47.30, 8.90, 160, 3900},
        {"LSXD", 46.20, 9.40, 90, 3900},  // along a parallel: the widest box
    };
    ListScan s;
    s.Read(RunwayListOf(airports));
    s.Merge();
    EXPECT_EQ(s.tables.AirportTable.Count(), 4);
    EXPECT_EQ(s.tables.RunwayTable.Count(), 4);
    for (const ListedAirfield& l : airports) {
        SCOPED_TRACE(l.Icao);
        const AirportRecord* a = s.AirportByIcao(l.Icao);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->MergeCount, 2);  // one airport from each end's record
        const auto ends = RunwayListEnds(l.Lat, l.Lon, l.Heading, l.LengthMetres, "", "");
        for (const RunwayListRecordSpec& e : ends)
            EXPECT_TRUE(
                PointInAirportBox(static_cast<float>(e.Lon), static_cast<float>(e.Lat), a->Box))
                << "end at " << e.Lat << ", " << e.Lon;
        // The box is centred on the runway.
        EXPECT_NEAR(a->Lat, l.Lat, 1e-4);
        EXPECT_NEAR(a->Lon, l.Lon, 1e-4);
        const RunwayRecord* runway = nullptr;
        for (int32_t i = 1; i <= s.tables.RunwayTable.Count(); ++i)
            if (PointInAirportBox(static_cast<float>(s.tables.RunwayTable[i].Lon),
                                  static_cast<float>(s.tables.RunwayTable[i].Lat), a->Box))
                runway = &s.tables.RunwayTable[i];
        ASSERT_NE(runway, nullptr);
        EXPECT_NEAR(runway->Length, l.LengthMetres * kFeetPerMetre, 10);
    }
}

TEST(MergeLongRunways, RunwayListAirportsBeforeTheMergeSpanTheirRunway) {
    // What the airports of the two ends of a 3900 m runway look like once their ends are joined:
    // the same box, spanning the runway from end to end.
    ListScan s;
    s.Read(RunwayListOf({{"LSXC", 47.30, 8.90, 160, 3900}}));
    auto& airports = s.scan.SourceAirportTables[kSourceOfRunwayList];
    auto& runways = s.scan.SourceRunwayTables[kSourceOfRunwayList];
    ASSERT_EQ(airports.Count(), 2);
    EXPECT_FALSE(IsSameAirport(airports[1], airports[2]));  // each around its own end
    JoinRunwayListEnds(runways, airports);
    ASSERT_EQ(runways.Count(), 1);
    EXPECT_NEAR(runways[1].Length, 3900 * kFeetPerMetre, 10);
    EXPECT_TRUE(IsSameAirport(airports[1], airports[2]));
    const AirportBox& b = airports[1].Box;
    EXPECT_FLOAT_EQ(b.North, airports[2].Box.North);
    EXPECT_FLOAT_EQ(b.West, airports[2].Box.West);
    EXPECT_NEAR(AirportBoxDiagonal(b), 3900, 5);
}

TEST(MergeLongRunways, AirportsFiveKilometresApartStayTwo) {
    // Two fields with runways of 1500 m side by side, 5 km apart north to south.
    const auto south = StepAlongCourse(46.70, 7.80, 180, 5000);
    ListScan s;
    s.Read(RunwayListOf({{"LSXE", 46.70, 7.80, 90, 1500}, {"LSXF", south[0], south[1], 90, 1500}}));
    s.Merge();
    EXPECT_EQ(s.tables.AirportTable.Count(), 2);
    EXPECT_EQ(s.tables.RunwayTable.Count(), 2);
    EXPECT_NE(s.AirportByIcao("LSXE"), nullptr);
    EXPECT_NE(s.AirportByIcao("LSXF"), nullptr);
}

TEST(MergeNeighbourFields, FieldsWithTwoKilometreRunwaysFarFromEachOtherStayTwo) {
    // Two fields whose runways of 2 km neither cross nor share an end, their centres 2.8 km
    // apart: each keeps its airport and its name, whichever way they lie to each other.
    const struct {
        const char* name;
        FieldLayout layout;
    } cases[] = {
        {"side by side", FieldLayout::SideBySide},
        {"at an angle", FieldLayout::AtAnAngle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListScan s;
        s.Read(RunwayListOf(
            bglbuild::NeighbourAirfields(46.95, 7.25, 60, 2800, 2000, c.layout, "LSXG", "LSXH")));
        s.Merge();
        EXPECT_EQ(s.tables.RunwayTable.Count(), 2);
        ASSERT_EQ(s.tables.AirportTable.Count(), 2);
        const AirportRecord* g = s.AirportByIcao("LSXG");
        const AirportRecord* h = s.AirportByIcao("LSXH");
        ASSERT_NE(g, nullptr);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(g->Name, "Field");
        EXPECT_EQ(g->MergeCount, 2);  // the airports of its own two ends
        EXPECT_EQ(h->MergeCount, 2);
    }
}

TEST(MergeNeighbourFields, RunwaysOfOneFieldMakeOneAirport) {
    // Runways that cross, share an end, lie side by side within 2 km or nearly touch belong to
    // one field, however far apart their centres (up to the 5 km of every airport).
    const double lat = 47.10, lon = 8.10;
    const auto far = StepAlongCourse(lat, lon, 90, 3300);
    // A second runway from the first one's east end, turned 40 degrees.
    const auto east = StepAlongCourse(lat, lon, 90, 1000);
    const auto vee = StepAlongCourse(east[0], east[1], 130, 1400);
    const auto stagger = StepAlongCourse(far[0], far[1], 0, 1000);
    const struct {
        const char* name;
        std::vector<ListedAirfield> runways;
    } cases[] = {
        {"crossing", {{"LSXJ", lat, lon, 90, 2500}, {"LSXJ", lat, lon, 160, 2000}}},
        {"sharing an end", {{"LSXJ", lat, lon, 90, 2000}, {"LSXJ", vee[0], vee[1], 130, 2800}}},
        {"parallel 1.5 km apart",
         {{"LSXJ", lat, lon, 90, 3000},
          {"LSXJ", StepAlongCourse(lat, lon, 0, 1500)[0], StepAlongCourse(lat, lon, 0, 1500)[1], 90,
           3000}}},
        {"staggered parallels, 3.4 km between centres, ends 100 m apart",
         {{"LSXJ", lat, lon, 90, 3200}, {"LSXJ", stagger[0], stagger[1], 90, 3200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListScan s;
        s.Read(RunwayListOf(c.runways));
        s.Merge();
        EXPECT_EQ(s.tables.RunwayTable.Count(), 2);
        ASSERT_EQ(s.tables.AirportTable.Count(), 1);
        EXPECT_EQ(s.tables.AirportTable[1].MergeCount, 4);
    }
}

}  // namespace
}  // namespace vp
