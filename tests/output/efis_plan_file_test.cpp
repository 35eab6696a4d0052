// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "output/efis_plan.h"
#include "plan_file_scene.h"

namespace vp {
namespace {

using testing::ReadText;

// The lines following a head line (up to count of them).
std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& head,
                               size_t count) {
    // Only a whole line equal to the head matches, and the first such line is used. An absent head
    // gives an empty list, the same result as a head on the last line.
    auto at = std::find(lines.begin(), lines.end(), head);
    if (at == lines.end()) return {};
    ++at;
    // The count is clamped to the lines left, so the result may be shorter than asked. Callers
    // therefore assert its size before they index it. The explicit ptrdiff_t is needed because
    // count and the iterator difference have different types.
    return {at, at + std::min<ptrdiff_t>(count, lines.end() - at)};
}

// Compares whole lines, so "[SID]" is not found merely because "[SID Transition]" is there.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Runs the full path from the scene's plan to the bytes on disk, while the later tests work on the
// text alone. The folder has to be made and set first, and a successful write must show no
// message.
TEST(EfisPlanFile, MatchesTheHandWrittenFile) {
    PlanFileScene s;
    s.T.EfisFolder = s.Home.MakeFolder("EFIS").string();
    ASSERT_TRUE(WriteEfisPlan(s.Data()));
    EXPECT_EQ(ReadText(s.Home.path() / "EFIS" / "LSZHEDDM.efpu"),
              ExpectedPlanFile("LSZHEDDM.efpu"));
    EXPECT_TRUE(s.Messages.shown().empty());
}

// Covers how the approach navaid's kind decides the end of the arrival section. Kinds 5 and 8
// repeat the runway heading 260 as the course and add three lines for the navaid itself. Kind 4
// keeps its frequency but is otherwise written like no navaid at all, with course 0 and VIS.
TEST(EfisPlanFile, ArrivalByApproachNavaid) {
    struct Case {
        int32_t kind;
        float course, magVar;
        std::vector<std::string> tail;  // frequency line, heading, length, course, type...
    };
    // For the ILS the true course is the magnetic course less the variation, West being positive:
    // 163 - (-2) = 165. It may differ from the runway heading 260, which is written on its own
    // line.
    const Case cases[] = {
        {-1, 0, 0, {"", "260", "300", "0", "VIS"}},
        {1, 163, -2, {"110.5", "260", "300", "165", "ILS"}},
        {5, 0, 0, {"110.5", "260", "300", "260", "VOR", "IMNE  ", "48.0625", "9.4375"}},
        {8, 0, 0, {"110.5", "260", "300", "260", "NDB", "IMNE  ", "48.0625", "9.4375"}},
        {4, 0, 0, {"110.5", "260", "300", "0", "VIS"}},
    };
    for (const auto& c : cases) {
        PlanFileScene s;
        auto& navaid = s.F.Plan.Route.Navaid;
        navaid.Kind = c.kind;
        navaid.Course = c.course;
        navaid.MagVar = c.magVar;
        navaid.Lat = 48.0625f;
        navaid.Lon = 9.4375f;
        // The route's own runway list does not decide the course: the landing runway does.
        s.F.Plan.Route.DestRunways.push_back(RunwayRecord{.Heading = 80});
        const auto lines = CrLfLines(EfisPlanText(s.Data()));
        // The four lines skipped are airport, runway, latitude and longitude. The size is asserted
        // next because tail.begin() + 4 needs at least that many lines.
        const auto tail = After(lines, "[ARRIVAL]", 4 + c.tail.size());
        ASSERT_EQ(tail.size(), 4 + c.tail.size()) << c.kind;
        EXPECT_EQ(std::vector<std::string>(tail.begin() + 4, tail.end()), c.tail) << c.kind;
    }
}

// The arrival position comes from a row picked by its altitude kind, 10 or 11, and falls back to
// the last row when no row has either.
TEST(EfisPlanFile, ArrivalRow) {
    struct Case {
        const char* what;
        std::vector<std::pair<size_t, int32_t>> kinds;  // row, altitude kind
        std::vector<std::string> position;
    };
    // The second and third cases set row 6 to kind 0 so that it cannot supply the position. In the
    // second case row 8 is then found although it lies behind the approach rows.
    const Case cases[] = {
        {"kind 10", {{6, 10}}, {"47.875", "9.125"}},
        {"kind 11 past the approach rows", {{6, 0}, {8, 11}}, {"48.0625", "9.4375"}},
        {"none: the last row", {{6, 0}, {8, 0}}, {"48.125", "9.5"}},
    };
    for (const auto& c : cases) {
        PlanFileScene s;
        for (auto [row, kind] : c.kinds) s.F.Rows[row].AltitudeKind = kind;
        const auto arrival = After(CrLfLines(EfisPlanText(s.Data())), "[ARRIVAL]", 4);
        ASSERT_EQ(arrival.size(), 4u);
        // Skips airport and runway and compares latitude and longitude only.
        EXPECT_EQ(std::vector<std::string>(arrival.begin() + 2, arrival.end()), c.position)
            << c.what;
    }
}

TEST(EfisPlanFile, SectionsPresentOrLeftOut) {
    PlanFileScene s;
    // Starts at 1, so row 0 keeps its own section. With the other rows in section 3, the procedure
    // sections have no rows and their heads must vanish, while departure and arrival are written
    // regardless.
    for (size_t i = 1; i < s.F.Rows.size(); ++i) s.F.Rows[i].PlanSection = 3;
    auto lines = CrLfLines(EfisPlanText(s.Data()));
    for (const char* head : {"[SID]", "[SID Transition]", "[STAR]", "[VIA]", "[APPROACH]"})
        EXPECT_FALSE(Has(lines, head)) << head;
    EXPECT_TRUE(Has(lines, "[DEPARTURE]"));
    EXPECT_TRUE(Has(lines, "[ARRIVAL]"));
    EXPECT_EQ(After(lines, "[ENROUTE]", 1), std::vector<std::string>{"10"});

    // Approach rows all of section 7 still form the approach section.
    PlanFileScene approach;
    approach.F.Rows[7].PlanSection = 7;
    lines = CrLfLines(EfisPlanText(approach.Data()));
    // Uses a second, fresh scene, since the first has lost its approach rows to section 3.
    const auto head = After(lines, "[APPROACH]", 4);
    ASSERT_EQ(head.size(), 4u);
    EXPECT_EQ(head[0], "ILS26L");
    EXPECT_EQ(head[2], "2");
    // Checks only the name padded to nine columns; the rest of the row's line is left open here.
    EXPECT_EQ(head[3].substr(0, 9), "VEC      ");
}

TEST(EfisPlanFile, FirstLineWithoutEnRouteChart) {
    PlanFileScene s;
    // An empty chart header in the en-route slot makes the departure name come from the plan
    // chart's airport instead, hence LSGG. The destination part, EDDM, is unchanged.
    s.F.Plan.Route.SlotChart[kSlotEnRoute] = ChartHeader{};
    s.F.PlanChart.DepAirport.Icao = "LSGG";
    EXPECT_EQ(CrLfLines(EfisPlanText(s.Data()))[0], "LSGGEDDM");
}

TEST(EfisPlanFile, ShortNamesAndNumbers) {
    // Names over six characters keep their beginning and their end without the blank: "ALBIX 1A"
    // becomes ALBI + 1A and "AMIKI FOUR" becomes AMI + OUR. A long name without a blank is cut to
    // its first six characters.
    const std::pair<const char*, const char*> names[] = {
        {"ALBIX 1A", "ALBI1A"}, {"KUDES ONE", "KUDONE"}, {"AMIKI FOUR", "AMIOUR"},
        {"ABC2", "ABC2"},       {"ABCDEFGH", "ABCDEF"},  {"", ""}};
    for (const auto& [name, text] : names) EXPECT_EQ(ShortProcedureName(name), text) << name;
    const std::pair<float, const char*> numbers[] = {
        {47.45833f, "47.45833"}, {8.5f, "8.5"}, {-0.25f, "-0.25"}, {0, "0"}, {180, "180"}};
    for (const auto& [v, text] : numbers) EXPECT_EQ(PlainNumber(v), text) << v;
}

// Points beside the equator and the prime meridian, the ends of the coordinates and the ends of
// what a single can hold: always a plain decimal with a leading zero, never an exponent.
TEST(EfisPlanFile, NumbersNearZeroAndAtTheLimitsArePlainDecimals) {
    // Numbers carry at most seven significant digits, so 12345678 becomes 12345680 and -179.99999
    // rounds to -180, while 179.9999 fits and stays. Negative zero loses its sign.
    const std::pair<float, const char*> numbers[] = {
        {0.00005f, "0.00005"},
        {-0.0000305f, "-0.0000305"},
        {0.0001f, "0.0001"},
        {-0.000001f, "-0.000001"},
        {0.0000001f, "0.0000001"},
        {0.12345678f, "0.1234568"},
        {-0.0f, "0"},
        {90, "90"},
        {-90, "-90"},
        {180, "180"},
        {-180, "-180"},
        {179.9999f, "179.9999"},
        {-179.99999f, "-180"},
        {1234567, "1234567"},
        {12345678, "12345680"},
        {1e10f, "10000000000"},
        {3.4028235e38f, "340282300000000000000000000000000000000"},
        {1.17549435e-38f, "0.00000000000000000000000000000000000001175494"},
        {-1.17549435e-38f, "-0.00000000000000000000000000000000000001175494"},
    };
    for (const auto& [v, text] : numbers) EXPECT_EQ(PlainNumber(v), text) << text;
}

}  // namespace
}  // namespace vp
