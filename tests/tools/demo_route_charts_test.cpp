// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoroute/demo_route_charts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "charts/chart_files.h"
#include "charts/chart_pools.h"
#include "core/records/navaid_kinds.h"
#include "core/store/catalogue_files.h"
#include "platform/message_service.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoscenery/demo_sources.h"
#include "tools/demostore/demo_store.h"
#include "tools/demotables/demo_tables.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/worlddata/source_files.h"

namespace vp {
namespace {

// Follows the chart's links from leg to segment to fix and navaid, since a chart can hold the
// right records and still join them wrongly. The approach chart built from the same world is
// checked for leg order, runway and ILS.
TEST(DemoRouteCharts, EnRouteChartFliesOverTheThreeVorDmesEachItsFixsNavaidOne) {
    demo::DemoChartWorld world;
    demo::BuildDemoChartWorld(world);
    // These tables count from 1, so UpperBound() is both the last index and the number of records.
    ASSERT_EQ(world.Scenery.AirportTable.UpperBound(), 3);
    EXPECT_EQ(world.Scenery.AirportTable[demo::kDemoEddm].Icao, "EDDM");
    EXPECT_EQ(world.Scenery.AirportTable[demo::kDemoLsgg].Icao, "LSGG");
    // Three at LSZH, two at EDDM, two at LSGG.
    EXPECT_EQ(world.Scenery.RunwayTable.UpperBound(), 7);
    // EXPECT_EQ compares floats exactly, so the course has to arrive in the record without any
    // rounding to whole or tenth degrees.
    EXPECT_EQ(world.Scenery.IlsTable[demo::kDemoImnw].Course, 263.385f);
    EXPECT_EQ(world.Scenery.IlsTable[demo::kDemoImnw].GlideSlope, 3.0f);
    const Chart c = demo::BuildDemoEnRouteChart(world);
    // Stays 0 when the chart has no en-route leg. The assertion after the loop then ends the test
    // before 0 is used as a leg index.
    int32_t route = 0;
    for (int32_t l = 1; l <= c.Legs.UpperBound(); ++l)
        if (c.Legs[static_cast<size_t>(l)].LegType == kLegEnRouteRoute) route = l;
    ASSERT_GT(route, 0);
    const ChartLeg& leg = c.Legs[static_cast<size_t>(route)];
    ASSERT_EQ(leg.Segments.UpperBound(), 4);
    const char* idents[] = {"ZUE", "KPT", "MAH"};
    // Position 1 is passed over because the three VOR/DMEs belong to positions 2 to 4. Hence the p
    // - 2: position 2 expects ZUE and position 4 expects MAH.
    for (int32_t p = 2; p <= 4; ++p) {
        // A leg holds only indexes into the chart's shared segment pool, and ToFix and Navaid[0]
        // are in turn indexes into the waypoint and navaid pools. Using a position directly as a
        // pool index would pick the wrong segment.
        const ChartSegment& s =
            c.Segments[static_cast<size_t>(leg.Segments[static_cast<size_t>(p)])];
        const ChartWaypoint& fix = c.Waypoints[static_cast<size_t>(s.ToFix)];
        const ChartNavaid& n = PoolAt(c.Navaids, s.Navaid[0]);
        EXPECT_EQ(fix.Ident, idents[p - 2]);
        EXPECT_EQ(n.Ident, idents[p - 2]);
        EXPECT_EQ(n.Kind, kNavVorDme);
        // The coordinates are compared without tolerance: the fix must lie exactly on its navaid,
        // not merely near it.
        EXPECT_EQ(n.Lat, fix.Lat);
        EXPECT_EQ(n.Lon, fix.Lon);
    }
    // The legs are stored with the missed approach first and the initial approach third, the
    // reverse of the order in which they are flown. Code that picks a leg by number depends on
    // this.
    const Chart a = demo::BuildDemoApproachChart(world);
    EXPECT_EQ(a.Legs[1].LegType, kLegMissedApproach);
    EXPECT_EQ(a.Legs[2].LegType, kLegFinalApproach);
    EXPECT_EQ(a.Legs[3].LegType, kLegInitialApproach);
    // DestRunway is an index into the chart's own DestRunways, not into the world's RunwayTable.
    EXPECT_EQ(a.DestRunways[static_cast<size_t>(a.DestRunway)].Designator[0], "26R");
    EXPECT_EQ(PoolAt(a.Navaids, a.ApproachIls).Ident, "IMNW");
}

// The second AddDemoCharts call must succeed without adding anything, so the catalogue ends with 2
// entries and not 4.
TEST(DemoRouteCharts, AddedOnceToTheDemoHomesCatalogue) {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
    std::string error;
    ASSERT_TRUE(demo::WriteEmptyDataStore(home.path(), &error)) << error;
    ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
    ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
    DataStore store;
    store.HomeFolder = home.path();
    ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
    ASSERT_EQ(store.ChartCatalog.UpperBound(), 2);
    EXPECT_EQ(store.ChartCatalog[1].Kind, kChartEnRoute);
    EXPECT_EQ(store.ChartCatalog[2].Kind, kChartApproach);
    for (int32_t slot : {1, 2}) {
        Chart c;
        ASSERT_TRUE(LoadChart(store, slot, c)) << slot;
        // The number stored inside the chart has to agree with the catalogue slot it was loaded
        // from.
        EXPECT_EQ(c.Header.Number, slot);
    }
    EXPECT_TRUE(messages.shown().empty());
}

// The lines the demo charts are built from are the demo world's own: every airport and radio
// aid reads the same through the converter from data/navdata as from the kept text.
TEST(DemoRouteCharts, SourceLinesAreThoseOfTheDemoWorldsData) {
    const std::filesystem::path navdata =
        std::filesystem::path(VP_TEST_DATA_DIR) / ".." / ".." / "data" / "navdata";
    // Indexed by ICAO code for the lookups below. If a code came twice, emplace would keep the
    // first airport.
    std::map<std::string, demo::SourceAirportFull> world;
    for (demo::SourceAirportFull& a :
         demo::ParseLandAirports(ReadSourceFile(navdata / "apt-core.dat.gz")))
        world.emplace(a.Icao, std::move(a));
    const auto kept = demo::ParseLandAirports(demo::kDemoChartAirportLines);
    ASSERT_EQ(kept.size(), 3u);
    for (const demo::SourceAirportFull& a : kept) {
        SCOPED_TRACE(a.Icao);
        // Asserted before at(), which would throw for a code that is absent from the world data.
        ASSERT_EQ(world.count(a.Icao), 1u);
        const demo::SourceAirportFull& w = world.at(a.Icao);
        EXPECT_EQ(a.Name, w.Name);
        EXPECT_EQ(a.ElevationFt, w.ElevationFt);
        EXPECT_EQ(a.Centre(), w.Centre());
        // Equal sizes are asserted first because the loop uses the same index on both lists. It
        // also makes the order of the runways part of the comparison.
        ASSERT_EQ(a.Runways.size(), w.Runways.size());
        for (size_t r = 0; r < a.Runways.size(); ++r) {
            EXPECT_EQ(a.Runways[r].Surface, w.Runways[r].Surface);
            EXPECT_EQ(a.Runways[r].WidthM, w.Runways[r].WidthM);
            for (size_t e = 0; e < 2; ++e) {
                EXPECT_EQ(a.Runways[r].Ends[e].Designator, w.Runways[r].Ends[e].Designator);
                EXPECT_EQ(a.Runways[r].Ends[e].Lat, w.Runways[r].Ends[e].Lat);
                EXPECT_EQ(a.Runways[r].Ends[e].Lon, w.Runways[r].Ends[e].Lon);
            }
        }
        // As with the runways, a difference in length must stop the test before w.Frequencies is
        // indexed.
        ASSERT_EQ(a.Frequencies.size(), w.Frequencies.size());
        for (size_t f = 0; f < a.Frequencies.size(); ++f) {
            EXPECT_EQ(a.Frequencies[f].Row, w.Frequencies[f].Row);
            EXPECT_EQ(a.Frequencies[f].Freq10Khz, w.Frequencies[f].Freq10Khz);
        }
    }
    const auto navaids = demo::ParseNavaids(ReadSourceFile(navdata / "nav.dat.gz"));
    const auto keptNavaids = demo::ParseNavaids(demo::kDemoChartNavaidLines);
    ASSERT_EQ(keptNavaids.size(), 19u);
    for (const demo::SourceNavaid& n : keptNavaids) {
        // An ident alone does not single out a radio aid, since stations in different places may
        // share one. A kept line therefore counts as found only when one world entry agrees with
        // it in all eight fields.
        const bool found = std::any_of(navaids.begin(), navaids.end(), [&](const auto& w) {
            return w.Type == n.Type && w.Ident == n.Ident && w.Name == n.Name && w.Lat == n.Lat &&
                   w.Lon == n.Lon && w.Freq == n.Freq && w.ElevationFt == n.ElevationFt &&
                   w.Extra == n.Extra;
        });
        EXPECT_TRUE(found) << n.Ident << " " << n.Name;
    }
}

// The airport records every demo chart takes: Zurich's elevation and frequencies, Munich's
// concrete runways (apt.dat surface 2), Geneva's grass strip (3) beside its concrete one.
TEST(DemoRouteCharts, AirportsCarryElevationFrequenciesAndSurfaces) {
    demo::DemoChartWorld world;
    demo::BuildDemoChartWorld(world);
    const AirportRecord& zurich = world.Scenery.AirportTable[demo::kDemoLszh];
    // Elevations are whole metres: 1416 ft x 0.3048 = 431.6, which rounds to 432.
    EXPECT_EQ(zurich.Elevation, 432);  // 1416 ft
    ASSERT_EQ(zurich.FreqCount, 6);
    // The order is checked as well as the values. The record's list counts from 1, so published[0]
    // is compared with Freq[1] and published[5] with Freq[6].
    const struct {
        int kind;
        float mhz;
    } published[] = {{1, 128.52f}, {7, 121.92f}, {5, 121.90f},
                     {6, 118.10f}, {8, 127.75f}, {9, 125.95f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(zurich.Freq[static_cast<size_t>(i + 1)].Kind, published[i].kind) << i;
        EXPECT_FLOAT_EQ(zurich.Freq[static_cast<size_t>(i + 1)].Mhz, published[i].mhz) << i;
    }
    const Table1<RunwayRecord> munich = demo::DemoRunwaysOf(world, demo::kDemoEddm);
    ASSERT_EQ(munich.UpperBound(), 2);
    for (int32_t i = 1; i <= 2; ++i)
        EXPECT_EQ(munich[static_cast<size_t>(i)].Surface, 1) << i;  // "Cement"
    const Table1<RunwayRecord> geneva = demo::DemoRunwaysOf(world, demo::kDemoLsgg);
    ASSERT_EQ(geneva.UpperBound(), 2);
    // The surface codes are translated, not copied: concrete is 2 in apt.dat but 1 in the record,
    // while grass is 3 in both.
    EXPECT_EQ(geneva[1].Surface, 1);
    EXPECT_EQ(geneva[2].Surface, 3);  // "Grass"
    EXPECT_EQ(geneva[2].Designator[0], "05L");
}

// Segment positions within a leg count from 1, so the result is also the last valid position for
// FixIdent.
int32_t LegLength(const Chart& c, int32_t leg) {
    return c.Legs[static_cast<size_t>(leg)].Segments.UpperBound();
}
// The ident of the fix the leg's segment at position leads to.
std::string FixIdent(const Chart& c, int32_t leg, int32_t position) {
    // The position yields an index into the segment pool, and that segment's ToFix an index into
    // the waypoint pool. Both leg and position start at 1.
    const int32_t segment =
        c.Legs[static_cast<size_t>(leg)].Segments[static_cast<size_t>(position)];
    return PoolAt(c.Waypoints, PoolAt(c.Segments, segment).ToFix).Ident;
}

// Every demo chart is stored under its own name, the en-route chart to Munich too, and each
// holds its airports' own records.
TEST(DemoCharts, EveryChartStoredUnderItsOwnNameWithItsAirportsRecords) {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
    std::string error;
    ASSERT_TRUE(demo::WriteEmptyDataStore(home.path(), &error)) << error;
    // The order of the two calls fixes the slots. The five charts written here take slots 1 to 5,
    // and AddDemoCharts appends its en-route and approach charts as 6 and 7, which the name list
    // and the slot numbers below rely on.
    ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
    ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
    DataStore store;
    store.HomeFolder = home.path();
    ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
    std::vector<std::string> names;
    for (int32_t i = 1; i <= store.ChartCatalog.UpperBound(); ++i)
        names.push_back(store.ChartCatalog[static_cast<size_t>(i)].Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ZUE 1A", "ZUE 2B", "ILS/DME Rwy 16", "Company Route",
                                        "GVA 1C", "LSZH - EDDM", "ILS Rwy 26R"}));
    // Feet are converted to metres and rounded to the nearest: 1487 ft is 453.2 and gives 453,
    // 1410 ft is 429.8 and gives 430. A chart with an airport outside this map would make at()
    // throw.
    const std::map<std::string, int32_t> elevations{
        {"LSZH", 432}, {"EDDM", 453}, {"LSGG", 430}};  // 1416, 1487, 1410 ft
    for (int32_t slot = 1; slot <= store.ChartCatalog.UpperBound(); ++slot) {
        Chart c;
        ASSERT_TRUE(LoadChart(store, slot, c)) << slot;
        // A chart may have only a departure or only a destination airport. The side it lacks has
        // an empty ICAO code and is skipped.
        for (const auto* side : {&c.DepAirport, &c.DestAirport}) {
            if (side->Icao.empty()) continue;
            SCOPED_TRACE(c.Header.Name + " " + side->Icao);
            EXPECT_EQ(side->Elevation, elevations.at(side->Icao));
            EXPECT_GT(side->FreqCount, 4);
        }
        // A chart lists the two directions of a runway as separate records, which is how ZUE 1A
        // finds four runway ends at an airport with three runways. Two runways, as at Munich and
        // Geneva, thus give at least 4.
        const Table1<RunwayRecord>& runways =
            c.DepAirport.Icao.empty() ? c.DestRunways : c.DepRunways;
        EXPECT_GE(runways.UpperBound(), 4) << c.Header.Name;
    }
    // The fixes the Zurich - Geneva route and the STAR GVA 1C fly over, in order.
    const std::pair<int32_t, std::vector<std::string>> flown[] = {
        {4, {"LSZH", "WP/1", "WP/1", "WIL", "FRI", "SPR", "SPR", "LSGG"}},
        {5, {"SPR", "GV501", "GVA"}}};
    // The list takes the end fix of each segment, leg after leg, without merging repeats. That is
    // why WP/1 and SPR each stand twice in a row in the Geneva route.
    for (const auto& [slot, idents] : flown) {
        Chart c;
        ASSERT_TRUE(LoadChart(store, slot, c));
        std::vector<std::string> fixes;
        for (int32_t l = 1; l <= c.Legs.UpperBound(); ++l)
            for (int32_t p = 1; p <= LegLength(c, l); ++p) fixes.push_back(FixIdent(c, l, p));
        EXPECT_EQ(fixes, idents) << c.Header.Name;
    }
    // ZUE 1A: its main leg first (the chart's name), then a runway leg from each of 28, 32, 34
    // and 16 that starts at its threshold and joins the main leg at its second segment.
    Chart sid;
    ASSERT_TRUE(LoadChart(store, 1, sid));
    ASSERT_EQ(sid.Legs.UpperBound(), 5);
    EXPECT_EQ(sid.Legs[1].LegType, kLegSidMain);
    const char* ends[] = {"28", "32", "34", "16"};
    for (int32_t l = 2; l <= 5; ++l) {
        const ChartLeg& leg = sid.Legs[static_cast<size_t>(l)];
        EXPECT_EQ(leg.LegType, kLegRunwayDeparture);
        // leg.Runway is an index into the chart's DepRunways, so the designator shows that the leg
        // is tied to the right runway end and not just named after it.
        EXPECT_EQ(PoolAt(sid.DepRunways, leg.Runway).Designator[0], ends[l - 2]);
        EXPECT_EQ(leg.NextLeg.Leg, 1);
        EXPECT_EQ(leg.NextLeg.Position, 2);
        EXPECT_EQ(FixIdent(sid, l, 1), std::string("RW") + ends[l - 2]);
    }
    EXPECT_TRUE(messages.shown().empty());
}

// The DME of a radio station as the scanned demo scenery gives it, found by ident and frequency.
class SceneryDmes {
  public:
    // Copies what it needs, so the tables need not outlive the object. VORs are entered before
    // ILSs, and for an equal key the later entry replaces the earlier one.
    explicit SceneryDmes(const SceneryTables& t) {
        for (int32_t i = 1; i <= t.VorTable.UpperBound(); ++i) {
            const VorRecord& v = t.VorTable[static_cast<size_t>(i)];
            dmes_[Key(v.Ident, v.Frequency)] = VorHasDme(v);
        }
        for (int32_t i = 1; i <= t.IlsTable.UpperBound(); ++i) {
            const IlsRecord& l = t.IlsTable[static_cast<size_t>(i)];
            dmes_[Key(l.Ident, l.Frequency)] = IlsHasDme(l);
        }
    }
    // -1 when the scenery has no such station, else 0 or 1.
    int Has(const std::string& ident, float mhz) const {
        const auto it = dmes_.find(Key(ident, mhz));
        return it == dmes_.end() ? -1 : (it->second ? 1 : 0);
    }

  private:
    // The frequency goes into the key as a whole number of hundredths, so 108.70 MHz gives
    // "IMNW/10870". Rounding with lround matters: 108.70f is not exact, and cutting off the
    // fraction could turn it into 10869 and miss the station.
    static std::string Key(const std::string& ident, float mhz) {
        return ident + "/" + std::to_string(std::lround(mhz * 100));
    }
    std::map<std::string, bool> dmes_;
};

// The stored demo charts name each VOR and ILS with the DME the demo scenery gives it: IZH,
// Zurich's ILS 16, has one (its DME stands by the glide slope), Munich's IMNW has none.
TEST(DemoCharts, RadioAidsCarryTheDmeOfTheDemoScenery) {
    testing::TempFolder folder;
    demo::DemoTables scanned;
    std::string error;
    const std::filesystem::path repo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";
    ASSERT_TRUE(demo::LoadDemoTables(repo, folder.path(), scanned, &error)) << error;
    const SceneryDmes scenery(scanned.Scenery);
    // Settles the two reference stations first. If the scan lost one or gave it the wrong DME, the
    // test stops here instead of blaming the charts.
    ASSERT_EQ(scenery.Has("IZH", 110.50f), 1);
    ASSERT_EQ(scenery.Has("IMNW", 108.70f), 0);

    testing::TempFolder home;
    ScopedScriptedMessages messages;
    ASSERT_TRUE(demo::WriteEmptyDataStore(home.path(), &error)) << error;
    ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
    ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
    DataStore store;
    store.HomeFolder = home.path();
    ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
    int radios = 0;
    std::set<std::string> seen;
    for (int32_t slot = 1; slot <= store.ChartCatalog.UpperBound(); ++slot) {
        Chart c;
        ASSERT_TRUE(LoadChart(store, slot, c)) << slot;
        // Element 0 of the table is not a navaid, hence begin() + 1. The approach ILS is also held
        // as a separate copy outside the pool, so it is added to be checked too; an index of 0
        // means the chart has none.
        std::vector<ChartNavaid> navaids(c.Navaids.begin() + 1, c.Navaids.end());
        if (c.ApproachIls > 0) navaids.push_back(c.ApproachIlsNavaid);
        for (const ChartNavaid& n : navaids) {
            // This relies on the numeric order of the kinds: whatever is numbered above kNavVorDme
            // is skipped. A radio kind added after it would go unchecked.
            if (n.Kind > kNavVorDme) continue;
            SCOPED_TRACE(c.Header.Name + " " + n.Ident);
            const int dme = scenery.Has(n.Ident, n.Frequency);
            ASSERT_NE(dme, -1);
            // A navaid states its DME twice, in the HasDme flag and in its kind. Each is compared
            // with the scenery separately, so they cannot drift apart unnoticed.
            EXPECT_EQ(n.HasDme != 0 ? 1 : 0, dme);
            const bool withDme = n.Kind == kNavLocDme || n.Kind == kNavIlsDme ||
                                 n.Kind == kNavDmeTacan || n.Kind == kNavVorDme;
            EXPECT_EQ(withDme ? 1 : 0, dme) << n.Kind;
            ++radios;
            seen.insert(n.Ident);
        }
        // The full ILS records kept in the chart are a further copy of the same fact and must
        // agree as well.
        for (int32_t i = 1; i <= c.ApproachIlsRecords.UpperBound(); ++i) {
            const IlsRecord& r = c.ApproachIlsRecords[static_cast<size_t>(i)];
            SCOPED_TRACE(c.Header.Name + " record " + r.Ident);
            EXPECT_EQ(IlsHasDme(r) ? 1 : 0, scenery.Has(r.Ident, r.Frequency));
        }
    }
    // Without these counts the test would also pass if the loops met no radio aids at all.
    EXPECT_GT(radios, 8);
    EXPECT_EQ(seen.count("IZH"), 1u);
    EXPECT_EQ(seen.count("IMNW"), 1u);
}

}  // namespace
}  // namespace vp
