// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "output/proflight_plan.h"
#include "plan_file_scene.h"

namespace vp {
namespace {

using testing::ReadText;

// Runs the whole export on the unchanged scene. The file name is the two airport codes run
// together, LSZH and EDDM, so a change in how the name is built fails here as well as a change in
// the text.
TEST(ProFlightFile, MatchesTheHandWrittenFile) {
    PlanFileScene s;
    s.T.ProFlightFolder = s.Home.MakeFolder("ProATC").string();
    ASSERT_TRUE(WriteProFlightPlan(s.Data()));
    EXPECT_EQ(ReadText(s.Home.path() / "ProATC" / "LSZHEDDM.pfp"),
              ExpectedPlanFile("LSZHEDDM.pfp"));
    EXPECT_TRUE(s.Messages.shown().empty());
}

TEST(ProFlightFile, WithoutFinalApproachRow) {
    PlanFileScene s;
    // The count line depends on a row marked by its AltitudeKind. With every kind at 0 no row
    // qualifies, n stays 0 and the count becomes 1.
    for (auto& row : s.F.Rows) row.AltitudeKind = 0;
    const auto lines = CrLfLines(ProFlightPlanText(s.Data()));
    // Header 13, box 5, three blocks of 13, departure text 17: the count line follows.
    const size_t count = 13 + 5 + 39 + 17;
    // count is 74, the index of the count line, and index 75 is read below, so the text needs at
    // least 76 lines. The final size works out as 75 + 2 * 19 = 113.
    ASSERT_GT(lines.size(), count + 1);
    EXPECT_EQ(lines[count], "1");
    // The destination row's course is measured from row 0 (LSZH to EDDM: 47.06 degrees).
    EXPECT_EQ(lines[count + 1], "EDDM,000.00,N 48 07.50,E 009 30.00,1500, 2,1,128.30,047");
    // n + 1 = 1 while two rows follow, each with the destination text.
    EXPECT_EQ(lines.size(), count + 1 + 2 * 19);
}

TEST(ProFlightFile, RowExactlyHalfwayCarriesTheDestination) {
    PlanFileScene s;
    // A row on the equator between airports on it: halfway is the same distance both ways.
    s.F.Plan.Route.Departure.Lat = 0;
    s.F.Plan.Route.Departure.Lon = 0;
    s.F.Plan.Route.Destination.Lat = 0;
    s.F.Plan.Route.Destination.Lon = 2;
    // Three rows are the least this case needs: row 0, the row at the halfway point, and the row
    // that ends the count.
    s.F.Rows.resize(3);
    s.F.Rows[1].Lat = 0;
    s.F.Rows[1].Lon = 1;
    // Kind 11 marks row 2 as the final approach row, which leaves n = 1, the single row before it
    // after row 0.
    s.F.Rows[2].AltitudeKind = 11;
    const auto lines = CrLfLines(ProFlightPlanText(s.Data()));
    const size_t count = 13 + 5 + 39 + 17;
    ASSERT_LT(count + 2, lines.size());
    EXPECT_EQ(lines[count], "2");  // n + 1
    const size_t row = count + 1;
    EXPECT_EQ(lines[row].substr(0, 4), "KLO,");
    // The line after a row names the airport it belongs to. At longitude 1 between 0 and 2 neither
    // airport is nearer, and the tie must go to the destination.
    EXPECT_EQ(lines[row + 1], "EDDM");
}

// Two rules meet here. Without a tower of its own an airport counts as controlled once the channel
// differs from its default; with a tower, only when the channel equals that tower.
TEST(ProFlightFile, ControlledOrUncontrolled) {
    struct Case {
        const char* what;
        float airportTower, channel;
        const char* text;
    };
    // The destination tower channel's default is 22 x 0.5 + 118.2 = 129.2.
    const Case cases[] = {
        {"no tower, channel at its default", 0, 129.2f, "Uncontrolled"},
        {"no tower, channel changed", 0, 119.0f, "Controlled"},
        {"tower equal to the channel", 119.0f, 119.0f, "Controlled"},
        {"tower other than the channel", 119.0f, 120.0f, "Uncontrolled"},
    };
    for (const auto& c : cases) {
        PlanFileScene s;
        // A copy is changed, so the tower exists only in the airport passed to the formatter and
        // not in the plan's destination.
        AirportRecord airport = s.F.Plan.Route.Destination;
        if (c.airportTower > 0) {
            // Frequencies are counted from 1, so a single entry goes into Freq[1].
            airport.FreqCount = 1;
            airport.Freq[1] = {6, c.airportTower};
        }
        s.F.Plan.Atc.Freq[22] = c.channel;
        const auto lines = CrLfLines(
            FormatProFlightAirport(airport, s.F.Plan.Route.DestRunways, s.Data(), false) + "\r\n");
        EXPECT_EQ(lines[5], c.text) << c.what;
    }
}

TEST(ProFlightFile, RowTexts) {
    PlanFileScene s;
    s.F.Navaids[1].Freq = 113.9f;
    PlanWaypoint row = planfiles::FixtureRow("BOMBI", "", 48.09f, 11.03617f, 3);
    row.Nav1 = -1;
    // 10058.4 m is 33000 ft exactly, so rounding cannot hide an error in the conversion.
    row.Altitude = 10058.4f;
    row.LegType = 1;
    row.NavaidValid = -1;
    EXPECT_EQ(FormatProFlightRow(row, s.Data(), false),
              "BOMBI,113.90,N 48 05.40,E 011 02.17,33000, 1,");
    struct Case {
        int32_t ifr, valid, kind, legType;
        float metres;
        const char* tail;
    };
    // The last digit is 3 with ProFlightIfr at 0 and 2 when the navaid is not valid; the full row
    // above ends in 1. Kinds 10 and 11 keep 1416 ft unrounded. 10499 ft would become 10500 in
    // steps of 500, so the result 10000 pins the step of 1000.
    const Case cases[] = {
        {0, -1, 0, 1, 10058.4f, "33000, 3,"}, {1, 0, 0, 1, 10058.4f, "33000, 2,"},
        {1, 0, 0, 0, 431.6f, "1500, 2,"},  // 1416 ft to the nearest 500
        {1, 0, 10, 0, 431.6f, "1416, 2,"},    {1, 0, 11, 0, 431.6f, "1416, 2,"},
        {1, 0, 0, 1, 3200, "10000, 2,"},  // 10499 ft to the nearest 1000
    };
    // The row and scene are reused, so each pass sets all five inputs and nothing carries over
    // from the case before.
    for (const auto& c : cases) {
        s.F.Plan.Targets.ProFlightIfr = c.ifr;
        row.NavaidValid = c.valid;
        row.AltitudeKind = c.kind;
        row.LegType = c.legType;
        row.Altitude = c.metres;
        const std::string text = FormatProFlightRow(row, s.Data(), false);
        EXPECT_EQ(text.substr(text.size() - std::string(c.tail).size()), c.tail) << c.metres;
    }
}

TEST(ProFlightFile, HeaderCases) {
    PlanFileScene s;
    s.F.Plan.Airplane.Heavy = -1;
    s.F.Plan.Targets.ProFlightCallsign = "DLH123";
    s.F.Plan.Targets.ProFlightIfr = 0;
    s.F.Plan.Airplane.MinTakeoffRunway = 1000;
    s.F.Plan.Airplane.MinLandingRunway = 1524;  // exactly 5000 ft
    const auto lines = CrLfLines(WriteProFlightHeader(s.Data()));
    EXPECT_EQ(lines[2], "VFR");
    EXPECT_EQ(lines[4], "DLH123-");
    EXPECT_EQ(lines[6], "12:00,01:35, 1");
    // 1500 m is about 4921 ft, just short of the limit, and the flag drops to 0; at exactly 5000
    // ft it was still 1.
    s.F.Plan.Airplane.MinLandingRunway = 1500;
    EXPECT_EQ(CrLfLines(WriteProFlightHeader(s.Data()))[6], "12:00,01:35, 0");
}

TEST(ProFlightFile, NumberTexts) {
    EXPECT_EQ(FormatVariationField(-0.5f), "-0.500");
    EXPECT_EQ(FormatVariationField(1.05f), "1.050");
    EXPECT_EQ(FormatVariationField(-2.5f), "-2.500");
    EXPECT_EQ(FormatVariationField(0.0004f), "0.000");
    EXPECT_EQ(FormatLatLonDegMinSpaced(47.44987f, false), "N 47 26.99");
    EXPECT_EQ(FormatLatLonDegMinSpaced(8.55f, true), "E 008 33.00");
    // Longitudes past 180 wrap to the other side: 190 - 360 = -170, written as W 170.
    EXPECT_EQ(FormatLatLonDegMinSpaced(190, true), "W 170 00.00");
    // Kinds outside the listed ones give the fixed NO ILS text with frequency 000.00, even though
    // the navaid passed in carries 110.5.
    const std::pair<int32_t, const char*> kinds[] = {
        {0, "110.50,LOC"},     {1, "110.50,ILS"},    {2, "110.50,LOC DME"}, {3, "110.50,ILS DME"},
        {7, "110.50,VOR DME"}, {5, "000.00,NO ILS"}, {-1, "000.00,NO ILS"}};
    for (const auto& [kind, text] : kinds)
        EXPECT_EQ(FormatIlsEntry(ChartNavaid{.Kind = kind, .Frequency = 110.5f}), text) << kind;
}

}  // namespace
}  // namespace vp
