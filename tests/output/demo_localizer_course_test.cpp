// SPDX-License-Identifier: GPL-3.0-or-later
// The localizer's true course in the EFIS 98 file of an ILS approach on the demo world: the
// file takes the ILS record's variation off the approach navaid's magnetic course, which the
// chart makes with the variation grid, so the demo's ILS records carry the grid's variation at
// their station. Checked at airports of west, east and small variation against the true heading
// of the runway the approach lands on, and every ILS record's variation against the grid the
// program loads from the demo simulator's variation file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "charts/chart_env.h"
#include "charts/chart_navaid_builders.h"
#include "charts/chart_navaid_lookups.h"
#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "output/efis_plan.h"
#include "plan_file_scene.h"
#include "platform/whole_file.h"
#include "tools/demotables/demo_tables.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

const std::filesystem::path kRepo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";

// The demo world as the program holds it after a scan of "Demo World", and the variation grid
// it loads from the demo simulator's MAGDEC.BGL; built once for the suite.
struct ScannedDemo {
    demo::DemoTables Tables;
    MagVarGrid Grid;
    bool GridRead = false;
};

const ScannedDemo& Demo() {
    static ScannedDemo* demo = [] {
        auto* d = new ScannedDemo();
        testing::TempFolder folder;
        std::string error;
        EXPECT_TRUE(demo::LoadDemoTables(kRepo, folder.path(), d->Tables, &error)) << error;
        std::vector<uint8_t> bytes;
        d->GridRead = ReadWholeFile(folder.path() / "sim" / "Scenery" / "MAGDEC.BGL", bytes) &&
                      ParseMagVarGrid(bytes, d->Grid);
        return d;
    }();
    return *demo;
}

// An ILS approach: the airport, the runway end it lands on, the variation there (degrees, West
// positive: the World Magnetic Model 2015 at the start of 2015 at the whole degree of latitude
// and longitude nearest the localizer, where the grid holds it) and the true heading of that
// runway end, from its two ends in the airport data.
struct Approach {
    const char* icao;
    const char* runway;
    float variationWest;
    float runwayTrue;
};
const Approach kApproaches[] = {
    {"GOOY", "36", 7.4f, 352.57f},     // Dakar, 15N 17W: west
    {"KBOS", "22L", 14.8f, 199.68f},   // Boston, 42N 71W: far west
    {"YSSY", "16L", -12.5f, 167.81f},  // Sydney, 34S 151E: east
    {"LFPG", "09R", -0.4f, 85.38f},    // Paris, 49N 3E: small, east
};

// The smallest angle between two courses.
float Apart(float a, float b) {
    return std::fabs(NegateAngle180(a - b));
}

// The runway end of that designator at the airport, with the ends of every runway whose centre
// lies within 5 km of the airport's; false when there is none.
bool RunwayEnd(const SceneryTables& t, const AirportRecord& airport, const std::string& designator,
               RunwayRecord& out) {
    Table1<RunwayRecord> ends;
    for (int32_t i = 1; i <= t.RunwayTable.UpperBound(); ++i) {
        const RunwayRecord& r = t.RunwayTable[i];
        if (RhumbDistance(static_cast<float>(r.Lon), static_cast<float>(r.Lat),
                          static_cast<float>(airport.Lon), static_cast<float>(airport.Lat)) < 5000)
            ends.push_back(r);
    }
    AddReciprocalRunways(ends);
    for (int32_t i = 1; i <= ends.UpperBound(); ++i)
        if (ends[i].Designator[0] == designator) {
            out = ends[i];
            return true;
        }
    return false;
}

const AirportRecord* AirportOf(const SceneryTables& t, const std::string& icao) {
    for (int32_t i = 1; i <= t.AirportTable.UpperBound(); ++i)
        if (t.AirportTable[i].Icao == icao) return &t.AirportTable[i];
    return nullptr;
}

// The ILS record the approach window takes for the runway end: the nearest that serves it,
// looked up in a box of half a degree around the runway.
const IlsRecord* IlsOf(const SceneryTables& t, const RunwayRecord& runway) {
    Table1<IlsRecord> found;
    const ViewRect around{
        static_cast<float>(runway.Lon) - 0.5f, static_cast<float>(runway.Lat) - 0.5f,
        static_cast<float>(runway.Lon) + 0.5f, static_cast<float>(runway.Lat) + 0.5f};
    const int32_t index = FindIlsForRunway(t.IlsTable, runway, found, around);
    return index > 0 ? &t.IlsTable[index] : nullptr;
}

// What the approach window takes at the airport for the approach's runway end: the airport, the
// runway end and the ILS record serving it; nullptr members where there is none.
struct ApproachAt {
    const AirportRecord* Airport = nullptr;
    RunwayRecord Runway;
    const IlsRecord* Ils = nullptr;
};
ApproachAt Find(const SceneryTables& t, const Approach& a) {
    ApproachAt at;
    at.Airport = AirportOf(t, a.icao);
    if (at.Airport && RunwayEnd(t, *at.Airport, a.runway, at.Runway)) at.Ils = IlsOf(t, at.Runway);
    return at;
}

TEST(DemoLocalizerCourse, EveryIlsRecordCarriesTheGridsVariationAtItsStation) {
    const ScannedDemo& d = Demo();
    ASSERT_TRUE(d.GridRead);
    const Table1<IlsRecord>& ils = d.Tables.Scenery.IlsTable;
    ASSERT_GT(ils.Count(), 1000);
    int apart = 0, east = 0, west = 0;
    for (int32_t i = 1; i <= ils.UpperBound(); ++i) {
        const IlsRecord& r = ils[i];
        const float grid = MagVarAt(d.Grid, r.Lon, r.Lat, kNoMagVar);
        // The record holds 0..360 in units of 360/65536 degrees.
        if (Apart(r.MagVar, grid) > 0.01f && ++apart <= 5)
            ADD_FAILURE() << r.Ident << " " << r.Name << ": variation " << r.MagVar
                          << ", the grid's " << grid;
        east += grid < -1;
        west += grid > 1;
    }
    EXPECT_EQ(apart, 0);
    // Stations of east and of west variation are among them.
    EXPECT_GT(east, 100);
    EXPECT_GT(west, 100);
    for (const Approach& a : kApproaches) {
        SCOPED_TRACE(a.icao + std::string(" ") + a.runway);
        const ApproachAt at = Find(d.Tables.Scenery, a);
        ASSERT_NE(at.Ils, nullptr);
        EXPECT_LT(Apart(at.Ils->MagVar, a.variationWest), 0.1f) << at.Ils->MagVar;
    }
}

TEST(DemoLocalizerCourse, TheEfisFileWritesTheRunwaysTrueCourse) {
    const ScannedDemo& d = Demo();
    ASSERT_TRUE(d.GridRead);
    ChartEnv env;
    env.MagVar = &d.Grid;
    env.Scenery = &d.Tables.Scenery;
    for (const Approach& a : kApproaches) {
        SCOPED_TRACE(a.icao + std::string(" ") + a.runway);
        const ApproachAt at = Find(d.Tables.Scenery, a);
        ASSERT_NE(at.Ils, nullptr);

        // The approach navaid as the approach chart takes it from the record, the plan landing
        // on that runway end.
        PlanFileScene s;
        s.T.EfisFolder = s.Home.MakeFolder("EFIS").string();
        s.F.Plan.Route.Navaid = ChartNavaid{};
        NavaidFromIls(s.F.Plan.Route.Navaid, *at.Ils, env);
        s.F.PlanChart.DestAirport = *at.Airport;
        s.F.PlanChart.DestRunways = Table1<RunwayRecord>();
        s.F.PlanChart.DestRunways.push_back(at.Runway);
        ASSERT_TRUE(WriteEfisPlan(s.Data()));
        const auto lines =
            CrLfLines(testing::ReadText(s.Home.path() / "EFIS" / s.F.Plan.Targets.EfisFile));

        // [ARRIVAL], airport, runway, latitude, longitude, frequency, heading, length, course,
        // type.
        const auto head = std::find(lines.begin(), lines.end(), "[ARRIVAL]");
        ASSERT_GE(lines.end() - head, 10);
        const std::vector<std::string> arrival(head, head + 10);
        EXPECT_EQ(arrival[1], a.icao);
        EXPECT_EQ(arrival[2], a.runway);
        EXPECT_EQ(arrival[9], "ILS");
        const float heading = std::stof(arrival[6]);
        const float course = std::stof(arrival[8]);
        EXPECT_LE(Apart(heading, a.runwayTrue), 0.5f) << arrival[6];
        EXPECT_LE(Apart(course, a.runwayTrue), 1.0f)
            << "the localizer's true course written " << arrival[8] << ", the runway's "
            << a.runwayTrue;
    }
}

}  // namespace
}  // namespace vp
