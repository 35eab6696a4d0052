// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>

#include "flightplan/flight_plan_stream.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_files.h"
#include "platform/message_service.h"
#include "tools/store_fixtures/hand_bytes.h"

namespace vp {
namespace {

using fixtures::HandBytes;

// The name and the weather type set here have to agree with NewPlanBytes, which spells out the
// same plan as bytes.
FlightPlan NewPlan() {
    PlanState state;
    FlightPlan plan;
    NewPlanSettings settings;
    settings.defWeatherType = 1;
    InitNewPlan(plan, state, settings);
    plan.Header.Name = "Trip";
    return plan;
}

// A freshly initialised weather area in model 1, field by field.
void NewAreaWeather(HandBytes& b) {
    // The leading 1 is the weather model, which follows from defWeatherType in NewPlan.
    b.I32(1).F32(50);
    for (int i = 0; i < 3; ++i) b.I16(0);   // CloudType
    for (int i = 0; i < 3; ++i) b.I16(-1);  // CloudBase
    for (int i = 0; i < 3; ++i) b.I16(-1);  // CloudTop
    // Three fields of three 16-bit values each, 18 bytes in all.
    b.Zeros(3 * 2 * 3);                     // cover, turbulence, icing
    for (int i = 0; i < 4; ++i) b.I16(0);   // WindPresent
    for (int i = 0; i < 4; ++i) b.I16(0);   // WindGust
    for (int i = 0; i < 4; ++i) b.I16(-1);  // WindBase
    for (int i = 0; i < 4; ++i) b.I16(-1);  // WindTop
    for (int i = 0; i < 4; ++i) b.I16(-1);  // WindSpeed
    for (int i = 0; i < 4; ++i) b.I16(180);
    for (int i = 0; i < 4; ++i) b.I16(0);
    // The one array here whose slots differ: 1, 2, 3, 4.
    for (int i = 0; i < 4; ++i) b.I16(i + 1);
    b.F32(40).I16(0).I16(0).F32(15).F32(1013).F32(0).F32(0);
}

// Spells out the expected file without using RecordWriter, so a layout error shared by writer and
// reader cannot hide. The order of the calls is the order of the fields in the file.
std::vector<uint8_t> NewPlanBytes() {
    HandBytes b;
    // Text puts down the six characters alone, with no length, so the version float occupies bytes
    // 6 to 9; the version tests below patch it there.
    b.Text("J22d56").F32(1.1f);
    // SidCharts, SidLegs, DepRunways, DepRunwayChosen, DestRunways, DestRunwayChosen,
    // StarCharts, StarLegs, ApproachCharts, ApproachTransitions, WeatherAreas.
    for (int bound : {1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2}) b.I32(bound);
    // Header.
    b.I16(0).Str("Trip").Str("").Str("").F32(0).F32(0).Str("").Str("").F32(0).F32(0);
    b.I16(0).I32(0).I32(0);
    // Route.
    for (int slot = 0; slot < 6; ++slot) b.I32(1);
    b.Zeros(fixtures::kZeroAirportBytes);
    // Two elements of two numbers each, 0, 0 and -1, -1; the last 0 is the separate SidChart
    // field.
    b.Desc(2).I32(0).I32(0).I32(-1).I32(-1).I32(0);  // SidCharts, SidChart
    b.Desc(1).I32(0).I32(0);                         // SidLegs
    b.Desc(1).Zeros(fixtures::kZeroRunwayBytes);     // DepRunways
    b.Desc(1).I32(0);                                // DepRunwayChosen
    b.Zeros(fixtures::kZeroChartNavaidBytes);        // Navaid
    b.I32(2).F32(7620);                              // Airspace, CruiseAltitude
    b.Desc(1).Zeros(fixtures::kZeroRunwayBytes);
    b.Desc(1).I32(0);
    b.Desc(2).I32(0).I32(0).I32(-1).I32(-1).I32(0);  // StarCharts, StarChart
    b.Desc(1).I32(0).I32(0);
    b.Desc(2).I32(0).I32(0).I32(-1).I32(-1).I32(0);  // ApproachCharts, ApproachChart
    b.Desc(1).I32(0).I32(0);
    b.I32(0);  // RadarVectorsToIaf
    b.Zeros(fixtures::kZeroAirportBytes);
    for (int slot = 0; slot < 6; ++slot) b.Zeros(fixtures::kZeroChartHeaderBytes);
    // Targets.
    b.I32(0).Str("").I32(0).Str("").I32(1).I32(0).Str("").I32(0).Str("101").I32(1);
    b.Str("12:00").I32(1).I32(1);
    // Atc: slot 0 unused, slot i defaults to i x 0.5 + 118.2.
    b.F32(0);
    // Computed in double and narrowed to float once, since float arithmetic could end in a
    // different last bit. The values run from 118.7 at slot 1 to 132.7 at slot 29.
    for (int i = 1; i < 30; ++i) b.F32(static_cast<float>(i * 0.5 + 118.2));
    b.I16(1).I16(0).Str("(none)").Str("101");
    // The plan's own weather comes first, then the table of areas, whose three entries start out
    // the same.
    NewAreaWeather(b);
    b.Desc(3);
    for (int area = 0; area < 3; ++area) NewAreaWeather(b);
    // Copilot.
    for (int sw : {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}) b.I16(sw);
    // Airplane.
    b.I32(0).I32(0);
    for (float v : {120.f, 9.f, 2.1f, 201.f, 1219.2f, 1524.f, 110.f, 150.f, 135.f, 310.f, 1.8f,
                    150.f, 286.f, 350.f, 53.f, 340.f, 1.8f, 4.f})
        b.F32(v);
    b.Str("unknown");
    return b.Bytes();
}

// Comparing written bytes covers the whole stored plan, including fields the tests do not check
// one by one.
std::vector<uint8_t> Written(const FlightPlan& p) {
    RecordWriter w;
    WriteFlightPlanFile(w, p);
    return w.Bytes();
}

// Ties the writer to the hand-built layout; a round trip alone would still pass if writer and
// reader were wrong in the same way.
TEST(PlanFile, NewPlanWritesTheHandBuiltBytes) {
    EXPECT_EQ(Written(NewPlan()), NewPlanBytes());
}

TEST(PlanFile, NewPlanReadsBackByteForByte) {
    ScopedScriptedMessages messages;
    const auto bytes = NewPlanBytes();
    RecordReader r(bytes);
    FlightPlan plan;
    ASSERT_TRUE(ReadFlightPlanFile(r, plan, "new"));
    // Nothing may be left over: a reader that stopped early could still have filled the fields
    // checked below.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(plan.Header.Name, "Trip");
    EXPECT_EQ(plan.WeatherAreas.size(), 3u);
    EXPECT_EQ(Written(plan), bytes);
}

// Gives tables other sizes than a new plan has and puts values in their last elements, so a reader
// that assumed the default sizes would fail.
TEST(PlanFile, FilledPlanRoundTrips) {
    ScopedScriptedMessages messages;
    FlightPlan plan = NewPlan();
    plan.Route.DepRunways.resize(3);
    plan.Route.DepRunways[2].Designator = {"14", "32"};
    // An empty table already has its slot 0, so two pushes make three flags, one for each of the
    // three runways; the reader refuses a plan where the two sizes differ.
    plan.Route.DepRunwayChosen = Table1<int32_t>();
    plan.Route.DepRunwayChosen.push_back(-1);
    plan.Route.DepRunwayChosen.push_back(0);
    plan.Route.SidLegs.push_back({3, -1});
    plan.Route.SlotChart[kSlotSid] = {2,  "Alpha", "Bern", "LSZB", 7.5f, 46.9f, "",
                                      "", -500,    -500,   3,      17,   4};
    plan.Route.Navaid.Kind = -1;
    // Slot 0 is unused but still stored, so it has to survive the trip as well.
    plan.Atc.Freq[0] = 121.5f;
    plan.WeatherAreas.push_back(plan.Weather);
    plan.WeatherAreas[3].CloudType[0] = 1;
    const auto bytes = Written(plan);
    RecordReader r(bytes);
    FlightPlan back;
    ASSERT_TRUE(ReadFlightPlanFile(r, back, "filled"));
    EXPECT_EQ(back.Route.DepRunways[2].Designator[1], "32");
    EXPECT_EQ(back.Route.SlotChart[kSlotSid], plan.Route.SlotChart[kSlotSid]);
    EXPECT_EQ(back.Atc, plan.Atc);
    EXPECT_EQ(back.WeatherAreas.size(), 4u);
    EXPECT_EQ(Written(back), bytes);
}

// Stored version 1.0: the weather is brought to model 0 without precipitation and with gusts
// of 20 knots.
TEST(PlanFile, PlanOfVersionOneIsUpgraded) {
    ScopedScriptedMessages messages;
    FlightPlan plan = NewPlan();
    // Gusts below and above 20 are both set to 20, while 0 stays 0: 0, 5, 0, 35 becomes 0, 20, 0,
    // 20.
    plan.Weather.WindGust = {0, 5, 0, 35};
    plan.Weather.PrecipType = 2;
    plan.WeatherAreas[0].WindGust = {7, 0, 0, 0};
    // Placed in the last area to show that the upgrade reaches the whole table, not just the first
    // entry.
    plan.WeatherAreas[2].PrecipRate = 3;
    auto bytes = Written(plan);
    const uint32_t one = std::bit_cast<uint32_t>(1.0f);
    // The writer stores version 1.1, so the version is overwritten in the finished bytes, lowest
    // byte first: 1.0f is 3F800000 in hex and goes in as 00 00 80 3F.
    for (int i = 0; i < 4; ++i) bytes[6 + i] = static_cast<uint8_t>(one >> (8 * i));
    RecordReader r(bytes);
    FlightPlan back;
    ASSERT_TRUE(ReadFlightPlanFile(r, back, "old"));
    EXPECT_EQ(back.Weather.WindGust, (std::array<int16_t, 4>{0, 20, 0, 20}));
    EXPECT_EQ(back.Weather.WeatherModel, 0);
    EXPECT_EQ(back.Weather.PrecipType, 0);
    EXPECT_EQ(back.WeatherAreas[0].WindGust[0], 20);
    EXPECT_EQ(back.WeatherAreas[0].WeatherModel, 0);
    EXPECT_EQ(back.WeatherAreas[2].PrecipRate, 0);
}

TEST(PlanFile, PlanOfVersionOnePointOneIsReadUnchanged) {
    ScopedScriptedMessages messages;
    FlightPlan plan = NewPlan();
    // The same gusts as in the upgrade test, which must now come back as they are.
    plan.Weather.WindGust = {0, 5, 0, 35};
    const auto bytes = Written(plan);
    RecordReader r(bytes);
    FlightPlan back;
    ASSERT_TRUE(ReadFlightPlanFile(r, back, "current"));
    EXPECT_EQ(back.Weather, plan.Weather);
}

TEST(PlanFile, NewerVersionIsRefusedWithItsNumber) {
    ScopedScriptedMessages messages;
    auto bytes = Written(NewPlan());
    // 1.25 is exact in binary, so the message can show it without rounding digits.
    const uint32_t v = std::bit_cast<uint32_t>(1.25f);
    for (int i = 0; i < 4; ++i) bytes[6 + i] = static_cast<uint8_t>(v >> (8 * i));
    RecordReader r(bytes);
    FlightPlan back;
    EXPECT_FALSE(ReadFlightPlanFile(r, back, "new.dbf"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Error: Invalid Version \r\nThis Flightplan has been saved for Version 1.25. It "
              "cannot be used !");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

TEST(PlanFile, RunwayFlagsThatDoNotMatchAreRefused) {
    ScopedScriptedMessages messages;
    FlightPlan plan = NewPlan();
    // Two runways against the single flag a new plan has.
    plan.Route.DestRunways.resize(2);
    const auto bytes = Written(plan);
    RecordReader r(bytes);
    FlightPlan back;
    // Set beforehand to show that a refused file does not overwrite the name in the caller's plan.
    back.Header.Name = "kept";
    EXPECT_FALSE(ReadFlightPlanFile(r, back, "odd.dbf"));
    EXPECT_EQ(back.Header.Name, "kept");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("odd.dbf"), std::string::npos);
}

TEST(PlanFile, TruncatedPlanIsReportedAtEveryLength) {
    const auto bytes = NewPlanBytes();
    // Each cut is shorter than the whole file, starting with an empty one. Steps of 11 shift
    // against the four-byte fields, so the cuts also fall inside values.
    for (size_t cut = 0; cut < bytes.size(); cut += 11) {
        // Created afresh for each length, so the count of one message belongs to that cut alone.
        ScopedScriptedMessages messages;
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
        RecordReader r(part);
        FlightPlan p;
        EXPECT_FALSE(ReadFlightPlanFile(r, p, "cut.dbf")) << cut;
        EXPECT_EQ(messages.shown().size(), 1u) << cut;
    }
}

}  // namespace
}  // namespace vp
