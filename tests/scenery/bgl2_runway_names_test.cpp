// SPDX-License-Identifier: GPL-3.0-or-later
// Airport names and ICAO codes from runway-list texts, name case and runway designators.
#include <gtest/gtest.h>

#include "scenery/bgl/runway_names.h"

namespace vp {
namespace {

// One text with the name and ICAO code expected from it; an empty icao means that no code is
// found.
struct NameCase {
    const char* text;
    const char* name;
    const char* icao;
};

TEST(Bgl2RunwayNames, NameTable) {
    const NameCase cases[] = {
        {"FRANKFURT MAIN EDDF - RWY 25L", "Frankfurt Main", "EDDF"},
        {"RWY 09/27 SOMEWHERE", "Somewhere", ""},
        {"RW09", "Rw09", ""},
        {"KASTRUP", "Kastrup", ""},
        {"ST. MORITZ-AB", "St. Moritz-AB", ""},
        // A side letter is skipped only right after the runway number.
        {"RWY 27 LONDON", "London", ""},
        {"RWY 27L LONDON", "London", ""},
        {"RUNWAY 18 CHICAGO", "Runway 18 Chicago", ""},
        {"HEATHROW RWY 27L", "Heathrow", ""},
        {"O'HARE INTL KORD RUNWAY 9L", "O'Hare Intl", "KORD"},
        {"SOMEWHERE 2 - RWY 09", "Somewhere", ""},
        {"Main Field - RW 36", "Main Field", ""},
        {"ABC - RWY 09", "Abc", ""},
    };
    for (const auto& c : cases) {
        // One call yields both parts, so each row checks them together. The text is printed on
        // failure to tell which row it was.
        const RunwayListName n = ParseRunwayListName(c.text);
        EXPECT_EQ(n.Name, c.name) << c.text;
        EXPECT_EQ(n.Icao, c.icao) << c.text;
    }
}

TEST(Bgl2RunwayNames, FixNameCaseKeepsLettersAfterSeparators) {
    EXPECT_EQ(FixNameCase("NEW YORK/JFK"), "New York/Jfk");
    EXPECT_EQ(FixNameCase("ABBEVILLE"), "Abbeville");
    // Two letters alone keep their capitals, three are lowered after the first. ST. in the table
    // above still becomes St.
    EXPECT_EQ(FixNameCase("AB"), "AB");
    EXPECT_EQ(FixNameCase("ABC"), "Abc");
    EXPECT_EQ(FixNameCase("Z\xDCRICH"), "Z\xFCrich");  // Windows-1252 letters
    EXPECT_TRUE(IsNameSeparator(' '));
    EXPECT_TRUE(IsNameSeparator('@'));
    EXPECT_FALSE(IsNameSeparator('A'));
}

// A runway number with its side code added in steps of 64, and the designators expected for the
// two ends.
struct DesignatorCase {
    int32_t number;
    const char* end0;
    const char* end1;
};

TEST(Bgl2RunwayNames, DesignatorTable) {
    // 73 is 9 + 64 (left), 137 is 9 + 128 (right) and 201 is 9 + 192 (centre). The far end is 18
    // away, so 9 gives 27 and 27 gives 09; left and right swap, centre stays. Both 0 and 36 read
    // as 36.
    const DesignatorCase cases[] = {
        {9, "09", "27"},         {137, "09R", "27L"}, {73, "09L", "27R"}, {201, "09C", "27C"},
        {36, "36", "18"},        {0, "36", "18"},     {18, "18", "36"},   {27, "27", "09"},
        {18 + 64, "18L", "36R"}, {1, "01", "19"},
    };
    for (const auto& c : cases) {
        RunwayRecord r;
        SetRunwayDesignators(r, c.number);
        EXPECT_EQ(r.Designator[0], c.end0) << c.number;
        EXPECT_EQ(r.Designator[1], c.end1) << c.number;
    }
}

TEST(Bgl2RunwayNames, RunwayNumberFromTrueHeading) {
    // 5 is added, the sum rounded and then divided by 10 without remainder: 359.6 becomes 360,
    // giving 36.
    EXPECT_EQ(RunwayNumberFromHeading(354.6f), 36);
    // 8 / 10 is 0, which SetRunwayDesignators later writes as 36.
    EXPECT_EQ(RunwayNumberFromHeading(3), 0);
    EXPECT_EQ(RunwayNumberFromHeading(85), 9);    // 90 / 10
    EXPECT_EQ(RunwayNumberFromHeading(80), 8);    // 85 rounds to 85: 8
    EXPECT_EQ(RunwayNumberFromHeading(-10), 35);  // 355
}

TEST(Bgl2RunwayNames, SideCodeOfTheTextsRunway) {
    EXPECT_EQ(RunwaySideCodeInText("FRANKFURT MAIN EDDF - RWY 25L"), kRunwaySideLeft);
    EXPECT_EQ(RunwaySideCodeInText("RUNWAY 18C"), kRunwaySideCentre);
    EXPECT_EQ(RunwaySideCodeInText("RW09R"), kRunwaySideRight);
    // The L of LONDON is no side letter, because a space parts it from the number.
    EXPECT_EQ(RunwaySideCodeInText("RWY 27 LONDON"), 0);
    EXPECT_EQ(RunwaySideCodeInText("RWY 09/27 SOMEWHERE"), 0);
    EXPECT_EQ(RunwaySideCodeInText("KASTRUP"), 0);
}

}  // namespace
}  // namespace vp
