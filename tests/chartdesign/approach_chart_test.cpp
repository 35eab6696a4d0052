// SPDX-License-Identifier: GPL-3.0-or-later
// The approach window's engine on the fixture world at Zurich: the airport and runway set-up of
// a new chart, the runway-change question, a stored chart, "&Add", navaid 1 of the FAF row and
// the leg-name dialog.
#include "chartdesign/approach_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chartdesign/design_grid.h"
#include "core/charts/chart_codes.h"
#include "core/geo/geodesy.h"
#include "core/records/navaid_kinds.h"
#include "terminal_rig.h"

namespace vp {
namespace {

// Runs the approach set-up from airport choice to runway choice and checks what lands in the
// chart, the window's lists and the legs. The airport has to be chosen first, since it fills the
// runway list in which ChooseRunway looks up its designator. The runway choice then builds the
// navaids and legs 1 and 2, on which the navaid, leg-name and initial-approach tests go on
// working. Chart, controls and messages are shared by the steps of one rig, so a fresh rig is
// needed wherever nothing may carry over.
struct ApproachSetUp : TerminalRig {
    ApproachControls ac;
    ApproachSetUp() : TerminalRig(kChartApproach) { settings.NavaidRadiusNm = 30; }
    bool ChooseAirport(int32_t airport) {
        // The list is rebuilt with a single entry whose item data is the airport's table index, so
        // position 0 is the wanted airport whatever was listed before.
        ac.Airports.Clear();
        ac.Airports.Add("airport", airport);
        ac.Airports.Selected = 0;
        return ChooseApproachAirport(shell, W(), ac, Airports());
    }
    bool ChooseRunway(const std::string& designator) {
        // Clearing the selection first means that an unknown designator leaves nothing selected,
        // instead of silently choosing the previous runway again.
        ac.Runways.Selected = -1;
        for (int i = 0; i < ac.Runways.Count(); ++i)
            if (ac.Runways.Texts[static_cast<size_t>(i)] == designator) ac.Runways.Selected = i;
        return ChooseApproachRunway(shell, W(), ac, settings);
    }
    std::vector<std::string> LegIdents(int32_t leg) {
        std::vector<std::string> ids;
        // Tables count from 1 and are chained: the leg holds segment numbers, the segment holds
        // the waypoint number in ToFix, and the waypoint holds the ident.
        const ChartLeg& l = C().Legs[leg];
        for (int32_t p = 1; p <= l.Segments.UpperBound(); ++p)
            ids.push_back(C().Waypoints[C().Segments[l.Segments[p]].ToFix].Ident);
        return ids;
    }
};

TEST(ApproachSetUp, AirportListsItsRunwayEndsAndBuildsNothingYet) {
    ApproachSetUp r;
    ASSERT_TRUE(r.ChooseAirport(chartfix::kLszh));
    EXPECT_EQ(r.C().DestAirport.Icao, "LSZH");
    EXPECT_EQ(r.C().Header.DestName, "Zurich");
    EXPECT_EQ(r.C().Header.DestIcao, "LSZH");
    // Runways 14/32 and 16/34: four ends, sorted by designator.
    EXPECT_EQ(r.ac.Runways.Texts, (std::vector<std::string>{"14", "16", "32", "34"}));
    EXPECT_TRUE(r.ac.Runways.Enabled);
    EXPECT_EQ(r.C().Legs.UpperBound(), 0);
    // Half the box height in degrees; fabs keeps the check independent of which edge is Y1.
    EXPECT_NEAR(std::fabs(r.shell.Box.Y1 - r.shell.Box.Y2) / 2, 0.4f, 1e-4);
    EXPECT_EQ(r.shell.Calls.back(), "fit draw");
}

TEST(ApproachSetUp, AirportWithoutRunwaysSaysSo) {
    ApproachSetUp r;
    // Works on a copy, so that the extra airport can be appended and its list entry can carry the
    // new last index.
    Table1<AirportRecord> airports = r.Airports();
    AirportRecord lonely = airports[chartfix::kLszh];
    lonely.Icao = "";
    // The record was copied from Zurich, so position and box both have to move away, here to a box
    // reaching 0.1 degrees either side of 20/10.
    lonely.Lon = 20;
    lonely.Lat = 10;
    lonely.Box = {19.9f, 10.1f, 20.1f, 9.9f};
    airports.push_back(lonely);
    r.ac.Airports.Add("lonely", airports.UpperBound());
    r.ac.Airports.Selected = 0;
    EXPECT_FALSE(ChooseApproachAirport(r.shell, r.W(), r.ac, airports));
    ASSERT_EQ(r.messages.shown().size(), 1u);
    EXPECT_EQ(r.messages.shown()[0].text, "No runways found for selected airport");
    EXPECT_EQ(r.C().Header.DestIcao, "ZZZZ");
    EXPECT_EQ(r.ac.Runways.Count(), 0);
}

TEST(ApproachSetUp, RunwayBuildsNavaidsIlsAndLegs1And2) {
    ApproachSetUp r;
    r.ChooseAirport(chartfix::kLszh);
    ASSERT_TRUE(r.ChooseRunway("14"));
    const Chart& c = r.C();
    // ILS first, then the VORs within 30 NM, the two markers of runway 14, the runway end last.
    ASSERT_EQ(c.Navaids.UpperBound(), 7);
    // The positions add up as 1 ILS, 3 VORs at 2 to 4, 2 markers at 5 and 6, and the runway end at
    // 7.
    EXPECT_EQ(c.Navaids[1].Ident, "IKL");
    EXPECT_EQ(c.Navaids[2].Ident, "KLO");
    EXPECT_EQ(c.Navaids[5].Name, "RWY 14");
    EXPECT_EQ(c.Navaids[6].Name, "RWY 14");
    EXPECT_EQ(c.Navaids[7].Kind, kNavRunwayEnd);
    EXPECT_EQ(c.Navaids[7].Name, "14/32");
    // ApproachIls is a position in Navaids, with 0 for no ILS. The navaid copy and the ILS record
    // beside it must name the same station, hence the three checks on IKL.
    EXPECT_EQ(c.ApproachIls, 1);
    EXPECT_EQ(c.ApproachIlsNavaid.Ident, "IKL");
    ASSERT_EQ(c.ApproachIlsRecords.UpperBound(), 1);
    EXPECT_EQ(c.ApproachIlsRecords[1].Ident, "IKL");
    // 432 m + 4000 ft = 5417 ft: FAF at 5000 ft; both markers lie inside the FAF.
    EXPECT_NEAR(c.FafAltitude, 1524, 0.01);
    EXPECT_EQ(r.ac.Markers.UpperBound(), 2);
    ASSERT_EQ(c.Legs.UpperBound(), 2);
    EXPECT_EQ(r.LegIdents(1), (std::vector<std::string>{"MA/1", "MA/2"}));
    // FAF, the two markers and TCD make four fixes.
    EXPECT_EQ(r.LegIdents(2).size(), 4u);
    EXPECT_EQ(r.LegIdents(2).front(), "FAF");
    EXPECT_EQ(r.LegIdents(2).back(), "TCD");
    // Leg 2 is shown; the airport is fixed from now on.
    EXPECT_EQ(r.W().Controls().Legs.SelectedData(), 2);
    EXPECT_EQ(r.W().Controls().Legs.Count(), 2);
    EXPECT_EQ(r.W().RowIndex()[1].Leg, 2);
    EXPECT_FALSE(r.ac.Airports.Enabled);
    EXPECT_TRUE(r.ac.NewIafEnabled && r.ac.AppNameEnabled && r.ac.TabEnabled);
    EXPECT_EQ(r.design.DesignWindowOpen[kChartApproach], kTrue);
    EXPECT_EQ(r.design.DesignAwaitingAirport[kChartApproach], 0);
    EXPECT_EQ(r.W().Drawings, 1);
}

TEST(ApproachLegs, FafAltitudeFromTheFirstRunwayOfTheList) {
    struct Case {
        int32_t first, second;
        float expected;  // metres
    };
    // 120 m: 4393.7 ft -> 4000 ft, whichever runway is chosen; 153 m: 4502.0 ft -> 5000 ft.
    for (const Case& k : {Case{120, 135, 1219.2f}, Case{153, 100, 1524.0f}}) {
        SCOPED_TRACE(k.first);
        ApproachSetUp r;
        r.ChooseAirport(chartfix::kLszh);
        // Elevations are set between the two choices: the airport choice fills DestRunways, and
        // the runway choice derives the FAF altitude from it. The second value goes to all rows
        // after the first.
        for (int32_t i = 1; i <= r.C().DestRunways.UpperBound(); ++i)
            r.C().DestRunways[i].Elevation = i == 1 ? k.first : k.second;
        r.ChooseRunway("16");
        // Guards the point of the test, which needs a chosen runway other than row 1. The 153/100
        // case tells them apart: row 1 gives 5000 ft, while 100 m would give 4328 ft and so 4000
        // ft. With 120/135 both elevations round to 4000 ft.
        EXPECT_NE(r.C().DestRunway, 1);
        EXPECT_NEAR(r.C().FafAltitude, k.expected, 0.01);
    }
}

TEST(ApproachLegs, MapBoxLiesBackAgainstTheLandingDirection) {
    RunwayRecord rwy;
    rwy.Lon = 8;
    rwy.Lat = 50;
    // Landing east means arriving from the west, so the centre moves 0.15 degrees back, 8 - 0.15 =
    // 7.85, and the latitude stays at 50.
    rwy.Heading = 90;
    const ViewRect box = ApproachMapBox(rwy);
    EXPECT_NEAR((box.X1 + box.X2) / 2, 7.85, 1e-4);
    EXPECT_NEAR((box.Y1 + box.Y2) / 2, 50, 1e-4);
    EXPECT_NEAR(std::fabs(box.Y1 - box.Y2) / 2, 0.2, 1e-4);
}

TEST(ApproachSetUp, AnotherRunwayAsksBeforeDroppingInitialApproachLegs) {
    ApproachSetUp r;
    r.ChooseAirport(chartfix::kLszh);
    // Without initial-approach legs no question is asked.
    r.ChooseRunway("14");
    r.ChooseRunway("16");
    EXPECT_TRUE(r.messages.shown().empty());
    // The result is the new leg's number: 3, after missed approach 1 and final approach 2.
    EXPECT_EQ(AddInitialApproachLegToWindow(r.W()), 3);
    EXPECT_EQ(r.W().Controls().Legs.SelectedData(), 3);
    // ChooseRunway moves the list selection before the question appears, so answering No has to
    // put this position back as well as keep the three legs.
    const int sixteen = r.ac.Runways.Selected;

    r.messages.QueueAnswer(MsgAnswer::No);
    EXPECT_FALSE(r.ChooseRunway("32"));
    ASSERT_EQ(r.messages.shown().size(), 1u);
    EXPECT_EQ(r.messages.shown()[0].text, kReplaceApproachQuestion);
    EXPECT_EQ(r.C().Legs.UpperBound(), 3);
    EXPECT_EQ(r.ac.Runways.Selected, sixteen);

    r.messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(r.ChooseRunway("32"));
    // Yes rebuilds legs 1 and 2 for the new runway and drops initial-approach leg 3.
    EXPECT_EQ(r.C().Legs.UpperBound(), 2);
    EXPECT_EQ(r.C().DestRunways[r.C().DestRunway].Designator[0], "32");
}

TEST(ApproachSetUp, StoredChartIgnoresAirportAndRunwayChoices) {
    ApproachSetUp r;
    r.C() = chartfix::BuildApproachChart(r.world);
    r.C().Header.FileNumber = 3;
    ShowStoredApproach(r.shell, r.W(), r.ac, r.settings);
    EXPECT_EQ(r.ac.Airports.Count(), 1);
    EXPECT_FALSE(r.ac.Airports.Enabled);
    EXPECT_EQ(r.ac.Runways.Texts, std::vector<std::string>{"14"});
    EXPECT_EQ(r.W().Controls().Legs.SelectedData(), 2);
    const Chart before = r.C();
    // Points the list entry at a different airport, so a choice that was not refused would show up
    // in DestAirport.
    r.ac.Airports.ItemData[0] = chartfix::kEddf;
    EXPECT_FALSE(ChooseApproachAirport(r.shell, r.W(), r.ac, r.Airports()));
    EXPECT_FALSE(ChooseApproachRunway(r.shell, r.W(), r.ac, r.settings));
    EXPECT_EQ(r.C().DestAirport.Icao, "LSZH");
    EXPECT_EQ(r.C().Legs.UpperBound(), before.Legs.UpperBound());
    EXPECT_EQ(r.C().Navaids.UpperBound(), before.Navaids.UpperBound());
}

TEST(ApproachSetUp, NavaidOneOfTheFafRowDecidesTheApproachIls) {
    ApproachSetUp r;
    r.ChooseAirport(chartfix::kLszh);
    r.ChooseRunway("14");
    // A second localizer with a frequency: an offset ILS candidate.
    ChartNavaid offset = r.C().Navaids[1];
    offset.Ident = "IZH";
    offset.Name = "OFFSET";
    r.C().Navaids.push_back(offset);
    const int32_t other = r.C().Navaids.UpperBound();
    // Puts the final approach into the grid, which makes row 1 the FAF row that the cases refer
    // to.
    FillGridForLeg(r.W(), 2);
    struct Case {
        int slot;
        int32_t row, navaid;
        MsgAnswer answer;  // Cancel: no question expected
        int32_t expectedIls;
    };
    // The cases share one chart and depend on their order. No clears the ILS to 0, and choosing
    // navaid 1 sets it again without a question. Slot 1 and row 2 then leave that 1 untouched, and
    // Yes finally moves it to the offset ILS at position 8.
    for (const Case& k :
         {Case{0, 1, other, MsgAnswer::No, 0}, Case{0, 1, 1, MsgAnswer::Cancel, 1},
          Case{1, 1, other, MsgAnswer::Cancel, 1}, Case{0, 2, other, MsgAnswer::Cancel, 1},
          Case{0, 1, other, MsgAnswer::Yes, other}}) {
        SCOPED_TRACE(k.navaid);
        const auto questions = [&] {
            int n = 0;
            for (const auto& m : r.messages.shown())
                n += m.text.rfind("Do you want to use", 0) == 0;
            return n;
        };
        // Messages pile up over the cases, so the count before the call is needed to see whether
        // this call asked.
        const int asked = questions();
        if (k.answer != MsgAnswer::Cancel) r.messages.QueueAnswer(k.answer);
        ChooseApproachNavaid(r.W(), k.slot, k.navaid, k.row);
        EXPECT_EQ(questions(), asked + (k.answer != MsgAnswer::Cancel ? 1 : 0));
        EXPECT_EQ(r.C().ApproachIls, k.expectedIls);
        EXPECT_EQ(r.C().ApproachIlsRecords.UpperBound(), k.expectedIls > 0 ? 1 : 0);
    }
}

TEST(ApproachSetUp, LegNameDialogRenamesTheLegOfTheLegList) {
    ApproachSetUp r;
    r.ChooseAirport(chartfix::kLszh);
    r.ChooseRunway("14");
    struct Case {
        std::string ident, name;
        LegNameDialogResult answer;
        std::string expectedDisplay;
    };
    for (const Case& k :
         {Case{"ILS", "Z 14", kLegNameCancelled, "FA Final Approach"},
          Case{"ILS", "Z 14", kLegNameOk, "ILS Z 14"}, Case{"", "Y 14", kLegNameOk, "Y 14"}}) {
        SCOPED_TRACE(k.expectedDisplay);
        std::vector<std::string> offered;
        // The callback stands in for the user. It edits the values even when it returns Cancelled,
        // which shows that the result, not the edit, decides whether the leg is renamed.
        const LegNameDialogResult result = RenameLegByDialog(r.W(), [&](LegNameValues& v) {
            offered = v.Names.Texts;
            v.Ident = k.ident;
            v.Name = k.name;
            return k.answer;
        });
        EXPECT_EQ(result, k.answer);
        // The user-named fixes of the final approach, sorted.
        EXPECT_EQ(offered.size(), 4u);
        EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
        EXPECT_EQ(r.C().Legs[2].DisplayName, k.expectedDisplay);
        // The rename has to reach the selected entry of the leg list as well as the chart, or the
        // two would disagree.
        EXPECT_EQ(r.W().Controls().Legs.Texts[static_cast<size_t>(r.W().Controls().Legs.Selected)],
                  k.expectedDisplay);
    }
    // "Name like Waypoint": the chosen fix's ident and name.
    LegNameValues v;
    LoadLegNameDialog(v, r.C(), 2);
    // List entries begin with the fix's ident, so a prefix match finds TCD wherever sorting put
    // it.
    for (int i = 0; i < v.Names.Count(); ++i)
        if (v.Names.Texts[static_cast<size_t>(i)].rfind("TCD", 0) == 0) v.Names.Selected = i;
    LegNameFromFix(v, r.C());
    EXPECT_EQ(v.Ident, "TCD");
    EXPECT_EQ(v.Name, "Rwy 14");
}

}  // namespace
}  // namespace vp
