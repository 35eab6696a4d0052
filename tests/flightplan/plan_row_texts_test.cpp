// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_row_texts.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Checks the strings the flight-plan grid and its total boxes show, by passing hand-made rows and
// navaids to the text functions and comparing the results, blanks included. The navaid list built
// here serves the cases that print a navaid: entry 0 keeps its defaults because index 0 means no
// navaid, and entry 1 is the VOR/DME the references resolve to. Rows hold altitudes in metres and
// unrounded courses, so the expected cells also fix conversion, rounding and padding.
PlanNavaidList ZurichNavaids() {
    PlanNavaidList list(2);
    list[1].Ident = "ZUE";
    list[1].Name = "Zurich East";
    list[1].Freq = 110.05f;
    list[1].Kind = 7;
    return list;
}

TEST(PlanRowTexts, NavaidKindNames) {
    // The codes have gaps: 9 lies inside the range but has no name, and gives the placeholder just
    // as -1 and 99 do.
    const std::pair<int, const char*> cases[] = {
        {0, "LOC"},    {1, "ILS"},       {2, "LOC/DME"},    {3, "ILS/DME"},   {4, "VOR(inop)"},
        {5, "VOR"},    {6, "DME"},       {7, "VOR/DME"},    {8, "NDB"},       {12, "MRK"},
        {13, "MRK-I"}, {14, "MRK-M"},    {15, "MRK-O"},     {16, "ISC"},      {20, "APT"},
        {24, "RWY"},   {9, "<unknown>"}, {-1, "<unknown>"}, {99, "<unknown>"}};
    for (const auto& [kind, name] : cases) EXPECT_EQ(NavaidTypeName(kind), name) << kind;
}

TEST(PlanRowTexts, HeadingModeNamesWithInterceptMark) {
    // Adding 100 to a mode marks an intercept: 105 is mode 5, LNAV, with /IC appended. 100 itself
    // stays a plain none.
    const std::pair<int, const char*> cases[] = {{0, "none"},      {1, "VECTOR"},   {2, "DIRECT"},
                                                 {3, "RADIAL"},    {5, "LNAV"},     {7, "ILS"},
                                                 {8, "DMEARC"},    {11, "VFR"},     {27, "ILS"},
                                                 {105, "LNAV/IC"}, {106, "LOC/IC"}, {100, "none"}};
    for (const auto& [mode, name] : cases) EXPECT_EQ(HeadingModeName(mode), name) << mode;
}

TEST(PlanRowTexts, RadialAndDistanceFromOneNavaidDescribedOnceAfterTheDistance) {
    const PlanNavaidList navaids = ZurichNavaids();
    struct Case {
        int nav1;
        float v1;
        int nav2;
        float v2;
        const char* text;
    };
    // The sign of a navaid number picks the form: negative prints a radial, positive a distance,
    // zero nothing, and the magnitude indexes the list. A positive course is turned by 180
    // degrees, so 90 gives R270 and 200 gives R020, while -45 only loses its sign and gives R045.
    // The separator belongs to the second part and appears even when the first is empty.
    const Case cases[] = {
        {-1, 90.0f, 1, 12.34f, "R270\xB0 / D12.3 ZUE (110.05 VOR/DME Zurich East)"},
        {-1, -45.0f, 0, 0.0f, "R045\xB0 ZUE (110.05 VOR/DME Zurich East)"},
        {1, 7.06f, 0, 0.0f, "D7.1 ZUE (110.05 VOR/DME Zurich East)"},
        {0, 0.0f, -1, 200.0f, " / R020\xB0 ZUE (110.05 VOR/DME Zurich East)"},
        {0, 0.0f, 0, 0.0f, ""},
        {-5, 90.0f, 0, 0.0f, "R270\xB0"},  // navaid beyond the list: no description
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNavaidReference(c.nav1, c.v1, c.nav2, c.v2, navaids), c.text) << c.text;
}

TEST(PlanRowTexts, TakeOffRowHasNoCourseAndLength) {
    PlanWaypoint row;
    row.Ident = "LSZH";
    row.MagInCourse = 280;
    row.LegNm = 5;
    row.Altitude = 1416.0f / 3.28084f;
    row.AltitudeKind = 0;
    const PlanGridRowTexts cells = PlanRowTexts(row, 0, ZurichNavaids());
    EXPECT_EQ(cells[0], "LSZH");
    EXPECT_EQ(cells[1], "");
    EXPECT_EQ(cells[2], "");
    EXPECT_EQ(cells[3], "  1416");
    EXPECT_EQ(cells[4], "");
}

TEST(PlanRowTexts, AltitudesRoundedByTheOriginLegType) {
    struct Case {
        float feet;
        int kind;
        const char* text;
    };
    // The kind picks the rounding: 3440 ft stays 3440 for kind 11 but becomes 3400 for kind 9.
    // Each text is padded on the left to six characters.
    const Case cases[] = {
        {35000, 1, " FL350"}, {3400, 8, "  3500"}, {3440, 11, "  3440"}, {3440, 9, "  3400"}};
    for (const Case& c : cases) {
        PlanWaypoint row;
        row.Altitude = c.feet / 3.28084f;
        row.AltitudeKind = c.kind;
        EXPECT_EQ(PlanRowTexts(row, 3, {})[3], c.text) << c.feet;
    }
}

TEST(PlanRowTexts, CourseLengthAndNavaidsOfALaterRow) {
    PlanWaypoint row;
    row.Ident = "KPT";
    row.MagInCourse = -2.4f;
    row.LegNm = 41.6f;
    row.Nav1 = -1;
    row.Nav1Value = 90;
    row.Nav2 = 1;
    row.Nav2Value = 12.34f;
    row.NavaidValid = 0;
    PlanGridRowTexts cells = PlanRowTexts(row, 2, ZurichNavaids());
    EXPECT_EQ(cells[1], "358\xB0");
    EXPECT_EQ(cells[2], "42 NM");
    EXPECT_EQ(cells[4], "");  // tuning not valid
    row.NavaidValid = -1;
    EXPECT_EQ(PlanRowTexts(row, 2, ZurichNavaids())[4],
              "R270\xB0 / D12.3 ZUE (110.05 VOR/DME Zurich East)");
    row.NavaidValid = 0;
    // An intercept mode prints the navaids although NavaidValid is 0 again, and puts the course
    // ahead of them: 255 plus the variation of 2 gives 257.
    row.HeadingMode = 106;
    row.InterceptCourse = 255;
    row.MagVar = 2;
    EXPECT_EQ(PlanRowTexts(row, 2, ZurichNavaids())[4],
              "Crs 257\xB0, Icpt R270\xB0 / D12.3 ZUE (110.05 VOR/DME Zurich East)");
}

TEST(PlanRowTexts, TotalsOfDistanceTimeAndFuel) {
    struct Case {
        float nm, seconds, fuel;
        const char* dist;
        const char* eta;
        const char* lb;
    };
    // A zero distance prints the unit without a digit, while zero fuel prints 0.
    const Case cases[] = {{154.6f, 95 * 60, 2345.4f, "155 NM", "01:35", "2345 lb"},
                          {12, 9 * 60 + 20, 0, "12 NM", "00:09", "0 lb"},
                          {0, 0, 0, " NM", "00:00", "0 lb"}};
    for (const Case& c : cases) {
        PlanWaypoint row;
        row.RemainingNm = c.nm;
        row.LegTimeToDest = c.seconds;
        row.FuelToDest = c.fuel;
        const PlanTotalTexts t = PlanTotals(row);
        EXPECT_EQ(t.Distance, c.dist);
        EXPECT_EQ(t.Eta, c.eta);
        EXPECT_EQ(t.Fuel, c.lb);
    }
}

TEST(PlanRowTexts, GridHeadersAndTheirWidths) {
    // The trailing blanks matter because the header text sets the column width: 2 + 21 = 23
    // characters here, 7 + 70 = 77 for the navaids.
    EXPECT_EQ(std::string(kPlanGridColumnTable[0].Header), "ID" + std::string(21, ' '));
    EXPECT_EQ(std::string(kPlanGridColumnTable[4].Header), "Navaids" + std::string(70, ' '));
    EXPECT_EQ(kPlanGridColumnTable[2].Align, GridAlign::Right);
}

TEST(PlanRowTexts, HeaderLineTwentyTwipsOverHalfTheRowHeightOthersTen) {
    struct Case {
        int32_t rowHeight, header, row;
    };
    for (const Case& k : {Case{480, 260, 250}, Case{580, 310, 300}, Case{0, 20, 10}}) {
        const PlanGridLineHeights h = PlanGridHeights(k.rowHeight);
        EXPECT_EQ(h.Header, k.header) << k.rowHeight;
        EXPECT_EQ(h.Row, k.row) << k.rowHeight;
    }
}

}  // namespace
}  // namespace vp
