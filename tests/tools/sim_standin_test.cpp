// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/sim_protocol.h"
#include "tools/sim_standin/stand_in_simulator.h"

namespace vp::standin {
namespace {

Options Flight() {
    Options o;
    o.ProgIds = {"Orvenstack.FSData98"};
    o.Route = {{-40, 170}, {-40, 171}};  // east along 40 S
    o.SpeedMs = 100;
    o.AltitudeM = 900;
    o.Airports = {{"ZZZA", -40, 170, 120}, {"ZZZB", -40.5, 175, 300}};
    return o;
}

double Value(const std::string& answer) {
    EXPECT_EQ(answer.rfind("OK ", 0), 0u) << answer;
    return ParseSimNumber(answer.substr(3)).value_or(-99999);
}

TEST(StandInSimulator, AnswersTheServerProperties) {
    Simulator sim(Flight());
    struct Case {
        const char* request;
        std::string answer;
    };
    const Case cases[] = {
        {"CREATE Orvenstack.FSData98", "OK"},
        {"CREATE Orvenstack.FSData2000", "ERR"},
        {"GET IsValid", "OK 1"},
        {"GET AltM", "OK 900"},
        {"GET SlewMode", "OK 0"},
        {"GET Nothing", "OK"},
        {"PUT Lat x", "ERR"},
        {"HELLO", "ERR"},
    };
    for (const Case& c : cases) EXPECT_EQ(sim.Answer(c.request, 0), c.answer) << c.request;
    // Southern latitudes in the raw form, the ground of the airport nearby.
    EXPECT_NEAR(Value(sim.Answer("GET Lat", 0)), -40 + kRawSouthOffset, 1e-6);
    EXPECT_NEAR(Value(sim.Answer("GET Lon", 0)), 170, 1e-9);
    EXPECT_NEAR(Value(sim.Answer("GET GroundAltM", 0)), 120, 1e-9);
    EXPECT_NEAR(Value(sim.Answer("GET Hdg", 0)), 90, 0.5);
    // 600 s later the aircraft is 60 km east: out of the airports' reach, over the sea.
    EXPECT_GT(Value(sim.Answer("GET Lon", 600)), 170.6);
    EXPECT_EQ(sim.Answer("GET GroundAltM", 600), "OK 0");
}

// The ground under the aircraft is that of the nearest airport within 50 km, as the land around
// it; farther out it is the sea. The aircraft is put at each place as the program's placing
// puts it.
TEST(StandInSimulator, TheGroundIsTheNearestAirportsWithinItsReach) {
    Options o = Flight();
    o.GroundSettleReads = 0;
    Simulator sim(o);
    struct Case {
        double lat, lon;
        double ground;
    };
    // A degree of longitude is 85.3 km at 40 S, 84.6 km at 40.5 S.
    const Case cases[] = {
        {-40, 170, 120},       // on ZZZA
        {-40, 170.2, 120},     // 17 km east of it, beyond the old 10 km
        {-40, 170.55, 120},    // 47 km east
        {-40, 170.65, 0},      // 55 km east: the sea
        {-40.5, 174.5, 300},   // ZZZB is the nearer
        {-40.5, 175.55, 300},  // 47 km east of ZZZB
        {-40.25, 172.5, 0},    // between them, far from both
        {10, -30, 0},          // mid-ocean
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
        ASSERT_EQ(sim.Answer("PUT Lat " + SimNumberText(c.lat), 1), "OK");
        ASSERT_EQ(sim.Answer("PUT Lon " + SimNumberText(c.lon), 1), "OK");
        EXPECT_NEAR(Value(sim.Answer("GET GroundAltM", 2)), c.ground, 1e-9);
        EXPECT_NEAR(sim.GroundUnder(c.lat, c.lon), c.ground, 1e-9);
    }
}

TEST(StandInSimulator, WritesHoldAndMoveTheAircraftAndTheGroundSettlesLate) {
    Options o = Flight();
    o.GroundSettleReads = 2;
    Simulator sim(o);
    EXPECT_EQ(sim.Answer("PUT SlewMode 1", 10), "OK");
    // Held: time passes, the aircraft stays.
    EXPECT_EQ(sim.Answer("GET Lon", 10), sim.Answer("GET Lon", 50));
    EXPECT_EQ(sim.Answer("PUT Lon 175", 50), "OK");
    EXPECT_EQ(sim.Answer("PUT Lat -40.5", 50), "OK");
    EXPECT_EQ(sim.Answer("PUT Hdg 45", 50), "OK");
    EXPECT_EQ(sim.Answer("PUT AltM 1500", 50), "OK");
    EXPECT_NEAR(Value(sim.Answer("GET GroundAltM", 51)), 120, 1e-9);
    EXPECT_NEAR(Value(sim.Answer("GET GroundAltM", 52)), 120, 1e-9);
    EXPECT_NEAR(Value(sim.Answer("GET GroundAltM", 53)), 300, 1e-9);
    EXPECT_NEAR(Value(sim.Answer("GET Lat", 60)), -40.5 + kRawSouthOffset, 1e-6);
    EXPECT_EQ(sim.Answer("GET Hdg", 60), "OK 45");
    EXPECT_EQ(sim.Answer("GET AltM", 60), "OK 1500");
    EXPECT_EQ(sim.Answer("GET SlewMode", 60), "OK 1");
}

TEST(StandInSimulator, DetachedSimulatorAnswersOnlyIsValid) {
    Simulator sim(Flight());
    EXPECT_EQ(sim.Answer("CTL DETACH", 0), "OK");
    EXPECT_EQ(sim.Answer("GET IsValid", 0), "OK 0");
    EXPECT_EQ(sim.Answer("GET Lat", 0), "OK");
    EXPECT_EQ(sim.Answer("PUT AltM 3", 0), "ERR");
    EXPECT_EQ(sim.Answer("CTL ATTACH", 0), "OK");
    EXPECT_EQ(sim.Answer("GET IsValid", 0), "OK 1");
}

TEST(StandInSimulator, RoutesFromPointsOrAirportIdents) {
    const std::vector<Airport> airports = {{"EDDM", 48.35, 11.79, 453}, {"EDDN", 49.5, 11.08, 318}};
    const auto byIdent = ParseRoute("EDDM;EDDN", airports);
    ASSERT_EQ(byIdent.size(), 2u);
    EXPECT_DOUBLE_EQ(byIdent[1].Lat, 49.5);
    const auto byPoint = ParseRoute("45,10;45.5,-10.25", airports);
    ASSERT_EQ(byPoint.size(), 2u);
    EXPECT_DOUBLE_EQ(byPoint[1].Lon, -10.25);
    EXPECT_TRUE(ParseRoute("EDDM;XXXX", airports).empty());
    EXPECT_TRUE(ParseRoute("45,", airports).empty());
    ASSERT_TRUE(ParseAirport("ABCD,1.5,-2,30").has_value());
    EXPECT_FALSE(ParseAirport("ABCD,1.5,-2").has_value());
}

}  // namespace
}  // namespace vp::standin
