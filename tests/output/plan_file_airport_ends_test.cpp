// SPDX-License-Identifier: GPL-3.0-or-later
// Plan ends without runways through all four writers.
#include <gtest/gtest.h>

#include <algorithm>

#include "output/efis_plan.h"
#include "output/fs2000_plan.h"
#include "output/own_plan_format.h"
#include "output/proflight_plan.h"
#include "plan_file_scene.h"

namespace vp {
namespace {

// The line after the first line equal to head, and the n lines after it.
std::vector<std::string> LinesAfter(const std::string& text, const std::string& head, size_t n) {
    const std::vector<std::string> lines = CrLfLines(text);
    const auto at = std::find(lines.begin(), lines.end(), head);
    if (at == lines.end() || static_cast<size_t>(lines.end() - at) <= n) return {};
    return {at + 1, at + 1 + static_cast<std::ptrdiff_t>(n)};
}

// Zurich moved to 47.25 N 8.25 E at 432 m (1417 ft); the fixture's rows start there, as the
// take-off row of a departure without runways does.
void DepartureWithoutRunways(PlanFileScene& s) {
    AirportRecord& dep = s.F.Plan.Route.Departure;
    dep.Lat = 47.25;
    dep.Lon = 8.25;
    s.F.PlanChart.DepAirport = dep;
    s.F.PlanChart.DepRunways.Reset();
    s.F.Plan.Route.DepRunways.Reset();
    s.F.Rows[0].Lat = 47.25f;
    s.F.Rows[0].Lon = 8.25f;
    s.F.Rows[0].Altitude = static_cast<float>(dep.Elevation);
}

TEST(PlanFileAirportEnds, DepartureWithoutRunwaysIsWrittenAtTheAirport) {
    PlanFileScene s;
    DepartureWithoutRunways(s);
    const PlanFileData data = s.Data();

    const std::vector<std::string> fs = CrLfLines(Fs2000PlanText(data));
    const auto has = [&](const std::string& line) {
        return std::find(fs.begin(), fs.end(), line) != fs.end();
    };
    EXPECT_TRUE(has("departure_id=LSZH, N47* 15.00', E8* 15.00', 001417.00"));
    EXPECT_TRUE(has("departure_position=LSZH"));
    EXPECT_TRUE(has("waypoint.0=LSZH, A, N47* 15.00', E8* 15.00', 001417.00,"));

    // EFIS 98: ICAO, no runway designator, the position, no heading and no length.
    EXPECT_EQ(LinesAfter(EfisPlanText(data), "[DEPARTURE]", 8),
              (std::vector<std::string>{"LSZH", "", "47.25", "8.25", " ", "000", "0", "0"}));

    // ProFlight ATC: the airport block (after the weather) with its position, elevation in
    // feet and no runway.
    const std::string proFlight = ProFlightPlanText(data);
    const std::vector<std::string> pf =
        LinesAfter(proFlight.substr(proFlight.find("=DestinationWe")), "Zurich-LSZH", 6);
    ASSERT_EQ(pf.size(), 6u);
    EXPECT_EQ(pf[0], "N 47 15.00");
    EXPECT_EQ(pf[1], "E 008 15.00");
    EXPECT_EQ(pf[2], "1417");
    EXPECT_EQ(pf[5], "0");

    // The own format: the take-off row at the airport.
    const std::string text = OwnFlightPlanText(data);
    EXPECT_NE(text.find("Zurich                   LSZH      47.250000   8.250000"),
              std::string::npos)
        << text;
}

TEST(PlanFileAirportEnds, NoWriterPutsAMissingRunwayAtZeroZero) {
    PlanFileScene s;
    DepartureWithoutRunways(s);
    s.F.PlanChart.DestRunways.Reset();
    s.F.Plan.Route.DestRunways.Reset();
    const PlanFileData data = s.Data();
    const std::string fs = Fs2000PlanText(data);
    EXPECT_NE(fs.find("destination_id=EDDM, N48* 7.50', E9* 30.00', 001486.00"), std::string::npos)
        << fs;
    // Without rows the EFIS blocks still name the airports' own positions.
    s.F.Rows.clear();
    const std::string efis = EfisPlanText(s.Data());
    EXPECT_EQ(LinesAfter(efis, "[DEPARTURE]", 4)[2], "47.25");
    EXPECT_EQ(LinesAfter(efis, "[ARRIVAL]", 4)[2], "48.125");
    EXPECT_EQ(LinesAfter(efis, "[ARRIVAL]", 4)[3], "9.5");
    for (const std::string& text :
         {fs, Fs2000PlanText(s.Data()), efis, ProFlightPlanText(s.Data())})
        for (const char* zero : {"N0* 0.", "E0* 0.", "N 00 00.", "E 000 00."})
            EXPECT_EQ(text.find(zero), std::string::npos) << zero << "\n" << text;
}

}  // namespace
}  // namespace vp
