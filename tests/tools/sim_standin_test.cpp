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
    // Southern latitudes in the raw form, the ground of the airport within 10 km.
    EXPECT_NEAR(Value(sim.Answer("GET Lat", 0)), -40 + kRawSouthOffset, 1e-6);
    EXPECT_NEAR(Value(sim.Answer("GET Lon", 0)), 170, 1e-9);
    EXPECT_NEAR(Value(sim.Answer("GET GroundAltM", 0)), 120, 1e-9);
    EXPECT_NEAR(Value(sim.Answer("GET Hdg", 0)), 90, 0.5);
    // 150 s later the aircraft is 15 km east: out of the airport's reach, over the sea.
    EXPECT_GT(Value(sim.Answer("GET Lon", 150)), 170.15);
    EXPECT_EQ(sim.Answer("GET GroundAltM", 150), "OK 0");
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
