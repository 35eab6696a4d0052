// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "output/plan_airport_section.h"
#include "output/plan_info_section.h"
#include "output/plan_pages.h"
#include "output/plan_waypoint_section.h"
#include "platform/canvas_scale.h"
#include "platform/message_service.h"
#include "platform/recording_printer.h"
#include "tools/planfixtures/printed_plan.h"

namespace vp {
namespace {

// Checks the texts of the printed flight plan: waypoint cells and remarks, the callsign, the
// flight information figures, the airport pages and the holding wording. The waypoint, flight
// information and airport tests start from a rig that builds a sample plan and points the page
// inputs at it, then change a few plan values. Cell and remark tests call the formatting functions
// directly. Section tests draw on a recording canvas or printer and read back the recorded texts,
// relying on the order in which they were drawn.
constexpr const char* kDeg = "\xB0";

// The inputs hold a pointer to the rig's own plan, so a copied rig would still read the plan of
// the first one. Build a new rig where it is needed and pass it by reference.
struct SectionRig {
    PlanState plans;
    PlanPageInputs in;
    ScopedScriptedMessages messages;
    // The title and date are fixed texts, so nothing printed from them depends on the day of the
    // run.
    explicit SectionRig(planfix::PrintedPlanShape shape = {}) {
        planfix::MakePrintedPlan(plans, shape);
        in.Plans = &plans;
        in.Title = "Flightplan 'Printed' from Alpha to Bravo.";
        in.Date = "14.12.2026";
    }
    // Rows count from 0, with row 0 the take-off. Take the reference anew after resizing the list,
    // since a resize may move the rows.
    PlanWaypoint& Row(size_t i) { return plans.PlanWaypoints[i]; }
};

// The values index the cells returned by WaypointRowCells, kName being 0 and kFuel 11, so their
// order must stay that of the cells.
enum Column { kName, kSecond, kCrs, kDist, kAr, kAlt, kFpm, kIas, kGs, kEte, kEta, kFuel };
// Cell reads one column of the row; the other three read the fields of the row's remark texts, and
// the case's column is then ignored.
enum class Part { Cell, Heading, Position, Remarks };

// The setup changes a fresh rig before the text is read. The expression must match the whole text,
// leading blanks included, so " 60\\.0" fails on "60.0" and an empty expression accepts only an
// empty text.
struct RowCase {
    const char* what;
    size_t row;
    std::function<void(SectionRig&)> setup;
    Part part;
    int column;
    std::string expected;  // a regular expression
};

std::string Got(SectionRig& t, const RowCase& c) {
    if (c.part == Part::Cell) return WaypointRowCells(t.in, c.row)[static_cast<size_t>(c.column)];
    const WaypointRemarkTexts r = WaypointRemarks(t.in, c.row);
    return c.part == Part::Heading ? r.Heading : c.part == Part::Position ? r.Position : r.Remarks;
}

// Sets an altitude restriction in metres, printed in feet: 914.4 m gives 3000. Type 1 adds "=", 2
// adds "+", 3 adds "-", 4 prints the bare number and 0 prints nothing.
void Restrict(SectionRig& t, size_t i, int32_t type, float metres) {
    t.Row(i).AltitudeType = type;
    t.Row(i).ConstraintAltitude = metres;
}

TEST(PrintSections, WaypointRowCases) {
    const std::string deg = kDeg;
    const auto none = [](SectionRig&) {};
    // A distance of -1 means no TOC or TOD. Clearing it on every row keeps those texts out of the
    // remark, which is compared as a whole.
    const auto noRemarks = [](SectionRig& t) {
        for (auto& r : t.plans.PlanWaypoints) r.TocTodNm = -1;
    };
    // Altitudes are stored in metres: 1200 m is 3937 ft and prints as 3900, and 7620 m is the
    // 25000 ft where the speed changes to Mach. A leg of 999.96 NM would round to 1000.0 in
    // tenths, six characters, so it prints as 1000 with a leading blank.
    const RowCase cases[] = {
        // Row 2 of the fixture: 1200 m, 60 NM flown at 420 kt in 8:34, 26 min and 300 lb left.
        {"moving row", 2, none, Part::Cell, kDist, " 60\\.0"},
        {"moving row", 2, none, Part::Cell, kAlt, " 3900"},
        {"moving row", 2, none, Part::Cell, kIas, "280"},
        {"moving row", 2, none, Part::Cell, kGs, "420"},
        {"moving row", 2, none, Part::Cell, kEte, "08:34"},
        {"moving row", 2, none, Part::Cell, kEta, "00:26"},
        {"moving row", 2, none, Part::Cell, kName, "02 WP2 Fix"},
        // The column holds five characters: a leg of 1000 NM or more in whole miles.
        {"the longest leg in tenths", 2, [](SectionRig& t) { t.Row(2).LegNm = 999.9f; }, Part::Cell,
         kDist, "999\\.9"},
        {"a leg rounding to 1000 NM", 2, [](SectionRig& t) { t.Row(2).LegNm = 999.96f; },
         Part::Cell, kDist, " 1000"},
        {"a leg over 1000 NM keeps its thousands", 2,
         [](SectionRig& t) { t.Row(2).LegNm = 1159.9f; }, Part::Cell, kDist, " 1160"},
        {"a leg half way round the world", 2, [](SectionRig& t) { t.Row(2).LegNm = 10799.6f; },
         Part::Cell, kDist, "10800"},
        {"GS 0: no distance", 2, [](SectionRig& t) { t.Row(2).GS = 0; }, Part::Cell, kDist, ""},
        {"GS 0: no speed", 2, [](SectionRig& t) { t.Row(2).GS = 0; }, Part::Cell, kIas, ""},
        {"GS 0: no ground speed", 2, [](SectionRig& t) { t.Row(2).GS = 0; }, Part::Cell, kGs, ""},
        {"GS 0: no leg time", 2, [](SectionRig& t) { t.Row(2).GS = 0; }, Part::Cell, kEte, ""},
        {"GS 0: keeps altitude", 2, [](SectionRig& t) { t.Row(2).GS = 0; }, Part::Cell, kAlt,
         " 3900"},
        {"GS 0: keeps ETA", 2, [](SectionRig& t) { t.Row(2).GS = 0; }, Part::Cell, kEta, "00:26"},
        {"GS 0: keeps fuel", 2, [](SectionRig& t) { t.Row(2).GS = 0; }, Part::Cell, kFuel, "300"},
        {"take-off: no speed", 0, [](SectionRig& t) { t.Row(0).GS = 420; }, Part::Cell, kIas, ""},
        {"take-off: no distance", 0, [](SectionRig& t) { t.Row(0).GS = 420; }, Part::Cell, kDist,
         ""},
        {"take-off: no restriction", 0, [](SectionRig& t) { Restrict(t, 0, 1, 914.4f); },
         Part::Cell, kAr, ""},
        {"take-off: TOC at", 0, [](SectionRig& t) { t.Row(0).TocTodNm = 12; }, Part::Remarks, 0,
         "TOC at  D12\\.0 NM from AAAA"},
        {"climbing: TOC", 2, none, Part::Remarks, 0, "TOC: D5\\.0 NM from WP2"},
        {"descending: TOD", 4, none, Part::Remarks, 0, "TOD: D5\\.0 NM from WP4"},
        {"at FL250 exactly: Mach", 2, [](SectionRig& t) { t.Row(2).Altitude = 7620; }, Part::Cell,
         kIas, "0\\.[0-9][0-9]"},
        {"a metre below: knots", 2, [](SectionRig& t) { t.Row(2).Altitude = 7619; }, Part::Cell,
         kIas, "280"},
        {"at", 2, [](SectionRig& t) { Restrict(t, 2, 1, 914.4f); }, Part::Cell, kAr, "3000="},
        {"at or above", 2, [](SectionRig& t) { Restrict(t, 2, 2, 914.4f); }, Part::Cell, kAr,
         "3000\\+"},
        {"at or below", 2, [](SectionRig& t) { Restrict(t, 2, 3, 914.4f); }, Part::Cell, kAr,
         "3000-"},
        {"other kind", 2, [](SectionRig& t) { Restrict(t, 2, 4, 914.4f); }, Part::Cell, kAr,
         "3000"},
        {"none", 2, [](SectionRig& t) { Restrict(t, 2, 0, 914.4f); }, Part::Cell, kAr, ""},
        {"at or above below 1 m", 2, [](SectionRig& t) { Restrict(t, 2, 2, 0.5f); }, Part::Cell,
         kAr, ""},
        {"at or above 0 m on row 1 that is last", 1,
         [](SectionRig& t) {
             // The resize comes first because it makes row 1 the last row. There a restriction of
             // 0 m still prints, while 0.5 m on row 2, with rows after it, prints nothing.
             t.plans.PlanWaypoints.resize(2);
             Restrict(t, 1, 2, 0);
         },
         Part::Cell, kAr, "0\\+"},
        // The stored holding course is the true inbound course plus 180: with 3° East at the
        // fix, inbound 093 true is 090 magnetic, the outbound course 270. The procedure turn's
        // stored course is its angle plus 180; the remark gives the outbound leg worked out
        // with the rows, or no course where none is known.
        {"holding and procedure turn", 3,
         [noRemarks](SectionRig& t) {
             noRemarks(t);
             PlanWaypoint& r = t.Row(3);
             // East variation is negative and is added to a true course: 273 - 180 = 93 true, 93 -
             // 3 = 90 magnetic inbound, and 90 + 180 = 270 outbound.
             r.MagVar = -3;
             r.Hold = 1;
             r.HoldKind = 0;
             r.HoldTurn = 0;
             r.HoldCourse = 273;
             r.ProcTurn = 1;
             r.ProcTurnKind = 1;
             r.ProcTurnSide = 1;
             r.ProcTurnCourse = 260;
             // This is the value that prints, 89.6 rounded to 090. The stored course of 260 would
             // give 080, so the case tells the two apart.
             r.ProcTurnMagOutCourse = 89.6f;
         },
         Part::Remarks, 0,
         "EXEC LEFTHAND HOLDING OUTCRS 270" + deg + ", STDBY RIGHTHAND PROCTURN OUTCRS 090" + deg},
        // Courses that round to north print as the course column prints north: 000, never 360.
        {"holding outbound rounding to north", 3,
         [noRemarks](SectionRig& t) {
             noRemarks(t);
             PlanWaypoint& r = t.Row(3);
             r.MagVar = -3;
             r.Hold = -1;
             r.HoldKind = 2;
             r.HoldTurn = 1;
             // 359.6 rounds to 360, which must be brought back to 000 after the rounding; wrapping
             // only before it would print 360.
             r.HoldCourse = 2.6f;  // inbound 182.6 true, 179.6 magnetic: outbound 359.6
             r.ProcTurn = -1;
             r.ProcTurnKind = 2;
             r.ProcTurnCourse = 225;
             r.ProcTurnMagOutCourse = 359.7f;
         },
         Part::Remarks, 0,
         "EXEC RIGHTHAND HOLDING OUTCRS 000" + deg + ", EXEC LEFTHAND PROCTURN OUTCRS 000" + deg},
        {"course column rounding to north", 2, [](SectionRig& t) { t.Row(2).MagInCourse = 359.7f; },
         Part::Cell, kCrs, "000" + deg},
        {"course column just past north", 2, [](SectionRig& t) { t.Row(2).MagInCourse = 0.4f; },
         Part::Cell, kCrs, "000" + deg},
        {"course column just short of the next degree", 2,
         [](SectionRig& t) { t.Row(2).MagInCourse = 358.6f; }, Part::Cell, kCrs, "359" + deg},
        {"procedure turn without a course", 3,
         [noRemarks](SectionRig& t) {
             noRemarks(t);
             PlanWaypoint& r = t.Row(3);
             r.ProcTurn = -1;
             r.ProcTurnKind = 2;
             // Only the stored course is set here. It must not be used as a substitute, so the
             // remark ends after the turn.
             r.ProcTurnCourse = 260;
         },
         Part::Remarks, 0, "EXEC LEFTHAND PROCTURN"},
        {"no remarks", 3, noRemarks, Part::Remarks, 0, ""},
        {"fly-over and procedure", 3,
         [](SectionRig& t) {
             // The procedure's name takes the place of the airway UL612, which the same row shows
             // in the next case.
             t.Row(3).FlyOver = -1;
             t.Row(3).Procedure = "DEGES2A";
         },
         Part::Heading, 0, "LNAV 0VF\\[DEGES2A\\]   "},
        {"airway", 3, none, Part::Heading, 0, "LNAV\\[UL612\\]   "},
        {"intercept", 3,
         [](SectionRig& t) {
             t.Row(3).HeadingMode = 105;
             t.Row(3).InterceptCourse = 80;
             // A positive variation is added to the true intercept course, 80 + 2 = 082. The rest
             // of the text is left open by the expression.
             t.Row(3).MagVar = 2;
         },
         Part::Position, 0, " Crs 082" + deg + " to intercept .*"},
    };
    for (const RowCase& c : cases) {
        // A new rig for each case keeps one setup's changes from reaching the next.
        SectionRig t;
        c.setup(t);
        EXPECT_TRUE(std::regex_match(Got(t, c), std::regex(c.expected)))
            << c.what << ": got \"" << Got(t, c) << "\"";
    }
}

TEST(PrintSections, CallsignCell) {
    struct Case {
        const char *callsign, *number;
        int32_t heavy;
        const char* expected;
    };
    // An empty callsign and the text "(none)" both leave the number alone, without a leading
    // blank. Either 1 or -1 counts as heavy.
    const Case cases[] = {{"Speedbird", "123", 0, "Speedbird 123"},
                          {"", "123", 0, "123"},
                          {"(none)", "101", 0, "101"},
                          {"Speedbird", "123", -1, "Speedbird 123 Heavy"},
                          {"", "123", 1, "123 Heavy"},
                          {"(none)", "101", -1, "101 Heavy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.callsign) + "/" + c.number);
        FlightPlan p;
        p.Atc.Callsign = c.callsign;
        p.Atc.FlightNumber = c.number;
        p.Airplane.Heavy = c.heavy;
        EXPECT_EQ(CallsignText(p, p.Airplane), c.expected);
    }
}

// Prints the flight information section alone, starting at section 2, and returns its texts. The
// section must fit, so it returns false and moves the state on to section 3. The checks are EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
std::vector<std::string> InfoTexts(SectionRig& t) {
    RecordingCanvas page(737, 1047);
    page.SetTextFollowsPointSize();
    ScaleToMillimetres(page);
    page.SetCurrentY(25);
    PlanPageState st{2, 0};
    EXPECT_FALSE(PrintFlightInfoSection(page, 250, t.in, st));
    EXPECT_EQ(st.Section, 3);
    return page.Texts();
}

// Returns the n texts drawn after the first exact match, or none when the match is missing or
// fewer than n follow. With the match at index 3 of 10 texts, six can be returned but not seven.
// Callers check the size before indexing.
std::vector<std::string> LinesAfter(const std::vector<std::string>& texts, const std::string& first,
                                    size_t n) {
    const auto it = std::find(texts.begin(), texts.end(), first);
    if (it == texts.end() || texts.end() - it <= static_cast<long>(n)) return {};
    return std::vector<std::string>(it + 1, it + 1 + static_cast<long>(n));
}

TEST(PrintSections, MachSpeedsShowTheSpeedRowInMach) {
    for (int32_t mach : {0, 1}) {
        SectionRig t;
        t.plans.CurrentPlan.Airplane.MachSpeeds = mach;
        const auto texts = InfoTexts(t);
        const auto ias = LinesAfter(texts, "IAS/Mach", 6);
        ASSERT_EQ(ias.size(), 6u);
        EXPECT_EQ(ias[0], "120 KTS");
        // The Mach setting changes only values 1 to 3 of the speed row. The first value and the
        // last two stay in knots under both settings.
        const std::regex speed(mach ? "[0-9]\\.[0-9][0-9] Mach" : "[0-9]+ KTS");
        for (size_t i = 1; i <= 3; ++i)
            EXPECT_TRUE(std::regex_match(ias[i], speed)) << mach << " " << ias[i];
        EXPECT_EQ(ias[4], "215 KTS");  // 120 x 1.75 + 5
        EXPECT_EQ(ias[5], "167 KTS");  // 120 x 1.35 + 5
        const auto tas = LinesAfter(texts, "TAS", 6);
        ASSERT_EQ(tas.size(), 6u);
        EXPECT_EQ(tas[0], "---");
        // The true airspeeds stay in knots even when the row above shows Mach.
        for (size_t i = 1; i < 6; ++i)
            EXPECT_TRUE(std::regex_match(tas[i], std::regex("[0-9]+ KTS"))) << tas[i];
    }
}

TEST(PrintSections, FlightInfoFigures) {
    SectionRig t;
    const auto texts = InfoTexts(t);
    // The four figures are found by their place right after the callsign, so a text drawn between
    // them would break this test. The 42 min 51 s print as 42 min: the seconds are cut off, not
    // rounded.
    const auto figures = LinesAfter(texts, "Speedbird 123", 4);
    // 300 NM at 420 kt (42 min 51 s); FL200 cruise; 500 lb for five rows.
    EXPECT_EQ(figures, (std::vector<std::string>{"300.0 NM", "0 h  42 min", "FL200", "500 Lbs"}));
    EXPECT_EQ(LinesAfter(texts, "Climb Rate:", 1), std::vector<std::string>{"2500 FPM"});
}

TEST(PrintSections, ClearanceFrequencyJoinsTheDepartureTitle) {
    SectionRig t;
    const std::string title = "2) Departure Airport Information";
    EXPECT_EQ(DepartureTitleWithClearance(title, t.in), title);  // 120.70, the default
    // Element 5 holds the clearance frequency. A value other than the default adds the contact
    // text, with two decimals: 121.9 becomes 121.90.
    t.plans.CurrentPlan.Atc.Freq[5] = 121.9f;
    EXPECT_EQ(DepartureTitleWithClearance(title, t.in), title + "  -  contact Clearance at 121.90");
}

// Picks out the sample plan's fifty runways, 11 to 60, by their text alone. The size and digit
// tests come before std::stoi, which throws on text without a number, and the cast keeps bytes
// such as the degree sign valid for std::isdigit. Any other two-digit text in that range on the
// pages would be counted too.
bool IsDepartureRunway(const std::string& s) {
    return s.size() == 2 && std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::isdigit(static_cast<unsigned char>(s[1])) && std::stoi(s) >= 11 &&
           std::stoi(s) <= 60;
}

TEST(PrintSections, RunwayListLongerThanAPageGoesOn) {
    // The 50 is the number of departure runways, enough to run past the first page.
    SectionRig t({4, 50, 0, true});
    auto printer = std::make_unique<RecordingPrinter>(19.5, 27.7, "Test Printer", 15.0, 0);
    printer->SetTextFollowsPointSize();
    PlanSurface paper(*printer);
    PlanPageState state;
    ASSERT_TRUE(PrintFlightPlan(paper, t.in, state));
    const auto& pages = printer->Pages();
    ASSERT_GE(pages.size(), 2u);
    std::vector<int> runways;
    for (const auto& page : pages)
        for (const auto& s : page->Texts())
            if (IsDepartureRunway(s)) runways.push_back(std::stoi(s));
    ASSERT_EQ(runways.size(), 50u);
    // Checking each number in order shows that no runway is lost, repeated or moved at the page
    // break.
    for (size_t i = 0; i < runways.size(); ++i) EXPECT_EQ(runways[i], 11 + static_cast<int>(i));

    EXPECT_EQ(pages[0]->Texts().back(), "Page 1");
    const auto first = pages[0]->Texts();
    EXPECT_NE(std::find(first.begin(), first.end(), "continued on next page ... "), first.end());
    // Page 2 up to the waypoints: the departure runways go on without their boxes.
    auto second = pages[1]->Texts();
    // Cuts the copy at the waypoint heading, so the searches below see only the continued airport
    // section. Without that heading nothing is cut.
    second.erase(std::find(second.begin(), second.end(), "3) Waypoints"), second.end());
    const std::string continued = "2) Departure Airport Information ...  continued";
    bool found = false;
    for (const auto& f : pages[1]->FiguresOf(CanvasOp::Print))
        if (f.text == continued) {
            found = true;
            EXPECT_DOUBLE_EQ(f.x1, 21);
        }
    EXPECT_TRUE(found);
    // The airport's boxes belong to the first page only, but the runway table's column heading is
    // printed again.
    for (const char* box : {"Airport", "ATIS", "Location: ", "Ramp"})
        EXPECT_EQ(std::find(second.begin(), second.end(), box), second.end()) << box;
    EXPECT_NE(std::find(second.begin(), second.end(), "RWY"), second.end());
}

// A name longer than its cell is shortened; the code that tells the airport apart stays whole,
// code first or last.
TEST(PrintSections, AirportCellShortensTheNameAndKeepsTheCode) {
    const std::string name = "Muenchen Franz-Josef Strauss";
    for (const int32_t icaoFirst : {0, 1}) {
        SCOPED_TRACE(icaoFirst);
        SectionRig t;
        t.in.Settings.IcaoFirst = icaoFirst != 0;
        AirportRecord& dest = t.plans.CurrentPlan.Route.Destination;
        dest.Name = name;
        dest.Icao = "EDDM";
        RecordingCanvas page(737, 1047);
        page.SetTextFollowsPointSize();
        ScaleToMillimetres(page);
        page.SetCurrentY(25);
        PlanPageState st{kPrintDestination, 0};
        PrintAirportSection(page, 250, kDestinationSectionTitle, AirportKind::Dest, t.in, st);
        const auto texts = page.Texts();
        // Looks for the start of the name, which survives the shortening in both orders.
        const auto cell = std::find_if(texts.begin(), texts.end(), [](const std::string& s) {
            return s.find("Muen") != std::string::npos;
        });
        ASSERT_NE(cell, texts.end());
        const std::string whole = icaoFirst ? "EDDM (" + name + ")" : name + " (EDDM)";
        EXPECT_LT(cell->size(), whole.size()) << *cell;  // the cell is narrower than the name
        if (icaoFirst) {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the cell begins with this text.
            EXPECT_EQ(cell->rfind("EDDM (Muen", 0), 0u) << *cell;
            EXPECT_EQ(cell->back(), ')') << *cell;
        } else {
            EXPECT_EQ(cell->rfind("Muen", 0), 0u) << *cell;
            // The last 7 characters are the blank, the brackets and the code, which must be intact
            // after the name has been cut.
            EXPECT_EQ(cell->substr(cell->size() - 7), " (EDDM)") << *cell;
        }
    }
}

TEST(PrintSections, HoldingText) {
    struct Case {
        std::string before;
        int32_t present, kind, turn;
        float course;
        std::string after;
    };
    const std::string d = kDeg;
    // With present 0 the text stays as it was. Kind 1 gives STDBY, while 0 and 2 give EXEC; turn 0
    // is left, and 1 or -1 is right. The course has three digits, 5 printing as 005, and -1 leaves
    // out the whole OUTCRS part.
    const Case cases[] = {
        {"", 0, 1, 1, 90, ""},
        {"", 1, 0, 0, 270, "EXEC LEFTHAND HOLDING OUTCRS 270" + d},
        {"", 1, 1, 1, 5, "STDBY RIGHTHAND HOLDING OUTCRS 005" + d},
        {"TOD:", -1, 2, -1, 90, "TOD:, EXEC RIGHTHAND HOLDING OUTCRS 090" + d},
        {"", -1, 2, 0, -1, "EXEC LEFTHAND HOLDING"},
    };
    for (const Case& c : cases) {
        std::string s = c.before;
        // The holding text is added to the string passed in, after a comma and a blank when it
        // already holds something.
        FormatHoldingText(s, "HOLDING", c.present, c.kind, c.turn, c.course);
        EXPECT_EQ(s, c.after);
    }
}

}  // namespace
}  // namespace vp
