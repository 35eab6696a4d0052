// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "output/own_plan_format.h"
#include "output/plan_file_geometry.h"
#include "output/plan_file_text.h"
#include "plan_file_scene.h"

namespace vp {
namespace {

using testing::ReadText;

// Compares the stored file byte for byte with the expected one, line ends included, and a
// successful write must show no message.
TEST(OwnPlanFile, MatchesTheHandWrittenFile) {
    PlanFileScene s;
    ASSERT_TRUE(WriteOwnFlightPlan(s.Data()));
    EXPECT_EQ(ReadText(s.Home.path() / "FlightPlans" / "LSZHEDDM.ovp"),
              ExpectedPlanFile("LSZHEDDM.ovp"));
    EXPECT_TRUE(s.Messages.shown().empty());
}

// The first area is the departure and the last the destination; those between are numbered from 1.
// A single area counts as departure only.
TEST(OwnPlanFile, WeatherAreaHeads) {
    struct Case {
        size_t areas;
        std::vector<std::string> heads;
    };
    const Case cases[] = {
        {1, {"; Departure"}},
        {2, {"; Departure", "; Destination"}},
        {3, {"; Departure", "; EnRoute(1)", "; Destination"}},
    };
    for (const auto& c : cases) {
        PlanFileScene s;
        s.F.Plan.WeatherAreas.resize(c.areas);
        std::vector<std::string> heads;
        // The blank after the semicolon matters: it picks out the area heads and passes over
        // section heads such as ";Waypoints".
        for (const auto& line : CrLfLines(OwnFlightPlanText(s.Data())))
            if (line.rfind("; ", 0) == 0) heads.push_back(line);
        EXPECT_EQ(heads, c.heads) << c.areas;
    }
}

// Twelve rows give 11, because the number written is the index of the last row counted from 0, not
// the number of rows.
TEST(OwnPlanFile, WaypointCountIsTheLastRowIndex) {
    PlanFileScene s;
    s.F.Rows.resize(12);
    const auto lines = CrLfLines(OwnFlightPlanText(s.Data()));
    const auto at = std::find(lines.begin(), lines.end(), ";Waypoints");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "11");
}

// The waypoint line of one row, without the name column and line end.
std::string LineOf(const PlanWaypoint& row, const PlanNavaidList& navaids) {
    std::string text;
    // The formatter appends to text, so it starts from an empty string. The row is passed as a
    // list of one and addressed by index 0.
    EXPECT_EQ(FormatOwnWaypointLine(text, {row}, navaids, 0), 1);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Dropping the line end keeps it out of the line lengths checked further down.
    return text.substr(0, text.size() - 2);
}

TEST(OwnPlanFile, AltitudeAndNavaidFields) {
    // A negative Nav1 points into this list by its absolute value: -1 is the second entry, kind 8.
    // Entry 0 is a filler, since a Nav1 of 0 means no navaid and leaves the field blank.
    const PlanNavaidList navaids = {PlanNavaid{},
                                    {.Kind = 8, .Freq = 345},
                                    {.Kind = 5, .Freq = 113.9f},
                                    {.Kind = 4, .Freq = 112.5f},
                                    {.Kind = 1, .Freq = 110.5f},
                                    {.Kind = -1, .Freq = 1}};
    struct Case {
        int32_t type;
        float constraint;
        int32_t nav1;
        std::string altitude, navaid;
    };
    // Constraints are in metres and written in feet: 3048 m is 10000 and 914.4 m is 03000. Type 2
    // adds a plus, type 3 a minus and type 1 nothing, while types 0 and -1 write zeros whatever
    // the constraint. Kinds 4 and -1, and an index past the list, all give a bare F.
    const Case cases[] = {
        {2, 3048, 0, "10000+ ", "         "},    {0, 3048, -1, "00000  ", "N  345.00"},
        {3, 914.4f, -2, "03000- ", "VA 113.90"}, {1, 914.4f, -3, "03000  ", "F        "},
        {-1, 100, -4, "00000  ", "VA 110.50"},   {2, 3048, -5, "10000+ ", "F        "},
        {2, 3048, -9, "10000+ ", "F        "},  // beyond the navaid table
    };
    for (const auto& c : cases) {
        PlanWaypoint row;
        row.AltitudeType = c.type;
        row.ConstraintAltitude = c.constraint;
        row.Nav1 = c.nav1;
        const std::string line = LineOf(row, navaids);
        // Columns count from 0: altitude in 31 to 37, a four-column field that no case sets, then
        // the navaid in 42 to 50. A change in the width of an earlier field shifts them all.
        EXPECT_EQ(line.substr(31, 7), c.altitude) << c.type;
        EXPECT_EQ(line.substr(38, 4), "000 ");
        EXPECT_EQ(line.substr(42, 9), c.navaid) << c.nav1;
    }
}

TEST(OwnPlanFile, PositionFieldsAndLineLengths) {
    PlanWaypoint row;
    row.Lat = -47.5f;
    row.Lon = 8.25f;
    // Latitude takes 10 columns and longitude 11, enough for -90.000000 and -180.000000. Shorter
    // values are padded with blanks on the left.
    EXPECT_EQ(FormatLatitudeField(row), "-47.500000");
    EXPECT_EQ(FormatLongitudeField(row), "   8.250000");
    row.Lon = 1e12f;  // fixed width kept
    EXPECT_EQ(FormatLongitudeField(row).size(), 11u);
    // The airway is set for all three sections, yet only the line of section 3 is longer, by seven
    // columns. The 25 added below stands for the name column that LineOf's text lacks.
    for (int32_t section : {1, 3, 7}) {
        row.PlanSection = section;
        row.Airway = "UL607";
        const size_t withName = 25 + LineOf(row, {PlanNavaid{}}).size();
        EXPECT_EQ(withName, section == 3 ? 85u : 78u) << section;
    }
}

// The twelve weather lines of one area.
std::vector<std::string> BlockOf(const AreaWeather& area, float cruiseFt, float direction = -500) {
    // The default direction of -500 leaves the surface wind as the area holds it. Other negative
    // values can still be directions: -20 is written as 340 below.
    std::string text;
    WriteWeatherBlock(text, area, cruiseFt, direction);
    return CrLfLines(text);
}

TEST(OwnPlanFile, WeatherBlockCases) {
    AreaWeather a;
    // In these wind fields -1 marks a layer as unset, and such a layer is written with zeros.
    a.WindBase = {-1, -1, -1, -1};
    a.WindTop = {-1, -1, -1, -1};
    a.WindSpeed = {-1, -1, -1, -1};
    a.Temperature = -5.34f;
    a.Qnh = 1013.25f;
    a.Visibility = 40;
    const auto lines = BlockOf(a, 35000);
    // The lines are read by index below, so a wrong count must stop the test here.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "1, 0, 0,steady,0 , 0 , 0");  // unset layer
    EXPECT_EQ(lines[6], "1, 0, -5.3, -10");
    // The temperature levels divide the cruise altitude into thirds: 35000 / 3 rounds to 11667 and
    // two thirds to 23333, with the ground as the first level and the cruise altitude as the last.
    EXPECT_EQ(lines[7].substr(0, 10), "2, 11667, ");
    EXPECT_EQ(lines[8].substr(0, 10), "3, 23333, ");
    EXPECT_EQ(lines[9].substr(0, 10), "4, 35000, ");
    EXPECT_EQ(lines[10], "40");
    // The pressure is converted from hectopascals to inches of mercury: 1013.25 becomes 29.92.
    EXPECT_EQ(lines[11], "29.92, 1");

    // A surface direction sets an unset surface wind and raises it to 5 kt; the area stays.
    a.WindDirection[kSurfaceWind] = 90;
    const auto surface = BlockOf(a, 35000, -20);
    EXPECT_EQ(surface[0], "1, 0, 0,steady,340 , 5 , 0");
    EXPECT_EQ(a.WindDirection[kSurfaceWind], 90);
}

// A record stored before cloud layers were kept above the ground: its lower layer starts at
// -48 m. The plan file's cloud line starts it at 0 ft.
TEST(OwnPlanFile, WeatherBlockWritesNoCloudBaseBelowTheGround) {
    AreaWeather a;
    // The initialisation comes first so that the cloud values set below are not overwritten by it.
    InitAreaWeather(a, kWeatherModelFs98);
    a.WeatherModel = kWeatherModelFs98;
    a.CloudType[2] = 9;
    a.CloudBase[2] = -48;
    a.CloudTop[2] = 1000;
    a.CloudCover[2] = 4;
    const auto lines = BlockOf(a, 35000);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[4].substr(0, 6), "1, 0, ") << lines[4];  // the lower layer first
}

TEST(OwnPlanFile, FrequencyTexts) {
    // Values are rounded to two decimals with a carry into the whole part, so 122.995 gives
    // 123.00. Zero and negative values give 000.00, but 99.5 gets no leading zero.
    const std::pair<float, const char*> cases[] = {
        {113.9f, "113.90"}, {345, "345.00"},      {99.5f, "99.50"},     {0, "000.00"},
        {-3, "000.00"},     {108.997f, "109.00"}, {122.995f, "123.00"}, {118.025f, "118.03"},
    };
    for (const auto& [f, text] : cases) EXPECT_EQ(FormatFrequency(f), text) << f;
}

TEST(OwnPlanFile, EarlyTurnPoint) {
    PlanWaypoint row;
    row.Lat = 10;
    row.Lon = 20;
    row.GS = 250;
    row.TrueInCourse = 90;
    row.TrueOutCourse = 180;
    row.LegNm = 20;
    // Radius at 3 deg/s and 250 kt: 250 * 250 / (3 * 62.8318530718 * 250) NM = 2456.1 m; a
    // 90-degree turn starts one radius before the waypoint.
    EXPECT_NEAR(TurnRadius(250, 3, 250), 2456.1, 0.5);
    // The arguments after the row are turn rate, speed limit, the early-turn switch and the lead
    // time in seconds.
    GeoPoint p = GetEarlyTurnPoint(row, 3, 250, 1, 0);
    EXPECT_NEAR(RhumbDistance(p.Lon, p.Lat, 20, 10), 2456.1, 3);
    EXPECT_LT(p.Lon, 20);  // back along the inbound leg
    // With a lead time of 36 s at 250 kt another 2.5 NM.
    p = GetEarlyTurnPoint(row, 3, 250, 1, 36);
    // The lead time adds to the radius: 250 kt for 36 s is 250 * 36 / 3600 = 2.5 NM.
    EXPECT_NEAR(RhumbDistance(p.Lon, p.Lat, 20, 10), 2456.1 + 2.5 * 1851.851852, 5);

    struct Case {
        const char* what;
        int32_t enabled, segmentType;
        float legNm, turnRate;
    };
    // Each of these cases must return the waypoint itself, unmoved, which is why the comparison
    // below is exact. The short leg is 1 NM, about 1852 m, against a radius of 2456 m.
    const Case own[] = {{"off", 0, 0, 20, 3},
                        {"fly-over", 1, 5, 20, 3},
                        {"fly-over intercept", 1, 6, 20, 3},
                        {"leg shorter than the radius", 1, 0, 1, 3},
                        {"no turn rate", 1, 0, 20, 0}};
    for (const auto& c : own) {
        row.SegmentType = c.segmentType;
        row.LegNm = c.legNm;
        p = GetEarlyTurnPoint(row, c.turnRate, 250, c.enabled, 0);
        EXPECT_EQ(p.Lon, 20) << c.what;
        EXPECT_EQ(p.Lat, 10) << c.what;
    }
    // Zero speed gives a radius of 0 rather than a division by zero.
    EXPECT_EQ(TurnRadius(250, 3, 0), 0);
}

TEST(OwnPlanFile, WeatherAreaBox) {
    // The default world bounds are the limits that the second box below runs into.
    const MapWorldBounds bounds;
    // 60 NM are 0.99982 degrees; on the equator the same in longitude.
    WeatherAreaBox b = GetWeatherAreaBox(10, 0, 12, 0, 60, bounds);
    EXPECT_NEAR(b.North, 0.99982, 1e-4);
    EXPECT_NEAR(b.South, -0.99982, 1e-4);
    EXPECT_NEAR(b.West, 9.00018, 1e-4);
    EXPECT_NEAR(b.East, 12.99982, 1e-4);
    // Further north the longitude margin grows with 1 / cos of the middle latitude; the box
    // stays inside the world.
    b = GetWeatherAreaBox(179.5f, 60, 170, 89.5f, 60, bounds);
    // The middle latitude is (60 + 89.5) / 2 = 74.75 degrees, so the margin is 0.99982 / 0.263,
    // about 3.8 degrees, and the west edge lies near 166.2. The first point is the eastern one
    // here, so the box must order the longitudes itself.
    EXPECT_NEAR(b.West, 170 - 2 * 0.99982 / (std::cos(74.75 * 3.14159265358979 / 180) * 2), 0.01);
    // Without the limit the east edge would be near 183.3 and the north edge near 90.5.
    EXPECT_FLOAT_EQ(b.East, 179.95f);
    EXPECT_FLOAT_EQ(b.North, 89.95f);
}

TEST(OwnPlanFile, LooseNumberAndPictures) {
    // A positive number has a blank where the minus would stand, and both signs are followed by a
    // blank.
    EXPECT_EQ(LooseNumber(3), " 3 ");
    EXPECT_EQ(LooseNumber(-12), "-12 ");
    // Halves round away from zero here, unlike the elevation texts of the FS2000 plan, where they
    // go to even.
    EXPECT_EQ(Picture(2.5, 1), "3");
    EXPECT_EQ(Picture(-2.5, 1), "-3");
    EXPECT_EQ(Picture(7, 3), "007");
    // A negative value that rounds to zero must lose its sign, so the text is never "-0.0".
    EXPECT_EQ(Picture(-0.04, 1, 1, 1), "0.0");
}

}  // namespace
}  // namespace vp
