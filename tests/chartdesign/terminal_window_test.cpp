// SPDX-License-Identifier: GPL-3.0-or-later
// The departure and arrival windows' engine: airport list, new chart, stored chart, added legs
// and Delete.
#include <gtest/gtest.h>

#include <algorithm>

#include "chartdesign/design_edit.h"
#include "chartdesign/design_grid.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_segments.h"
#include "tests/chartdesign/terminal_rig.h"

namespace vp {
namespace {

using Ids = std::vector<std::string>;

TEST(SidWindow, FirstFixAltitudeIsTheNearestThousandFeetAboveTheAirport) {
    // The sum of elevation and 4000 ft is rounded in feet and then turned into metres. 152 m and
    // 153 m lie on either side of the 4500 ft step: 4498.7 ft becomes 4000 ft or 1219.2 m, while
    // 4502.0 ft becomes 5000 ft or 1524.0 m. The exact half, 5500 ft, goes up.
    struct Case {
        double elevationM;
        float metres;
    } const cases[] = {
        {0, 1219.2f},      {152, 1219.2f},  // 4498.7 ft
        {153, 1524.0f},                     // 4502.0 ft
        {457.2, 1828.8f},                   // 1500 ft + 4000 = 5500 -> 6000 ft
        {426.72, 1524.0f},                  // 1400 ft + 4000 = 5400 -> 5000 ft
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FirstFixAltitude(c.elevationM, 4000), c.metres, 0.01f) << c.elevationM;
}

TEST(SidWindow, NewChartHasTheDefaultMainLegAtTheAirport) {
    TerminalRig r(kChartSid);
    // Has to be set before Create, which works out the fix altitude from it. 153 m is 502 ft, plus
    // 4000 is 4502 ft, rounded to 5000 ft, the 1524.0 m expected below.
    r.world.Scenery.AirportTable[chartfix::kLszh].Elevation = 153;
    r.Create(chartfix::kLszh);
    const Chart& c = r.C();
    ASSERT_EQ(c.Legs.UpperBound(), 1);
    const ChartLeg& leg = c.Legs[1];
    EXPECT_EQ(leg.LegType, kLegSidMain);
    EXPECT_EQ(leg.Ident, "SID");
    EXPECT_EQ(leg.Name, "Main");
    EXPECT_EQ(leg.Mandatory, kTrue);
    // Legs are numbered from 1, so 0 names no following leg.
    EXPECT_EQ(leg.NextLeg.Leg, 0);
    EXPECT_EQ(leg.NextLeg.Position, 1);
    ASSERT_EQ(leg.Segments.UpperBound(), 2);
    // A leg lists segment numbers, and a segment lists fix numbers, so reaching the airport fix
    // takes both tables.
    const ChartSegment& s1 = c.Segments[static_cast<size_t>(leg.Segments[1])];
    const ChartSegment& s2 = c.Segments[static_cast<size_t>(leg.Segments[2])];
    const ChartWaypoint& fix = c.Waypoints[static_cast<size_t>(s1.ToFix)];
    EXPECT_NEAR(fix.Lat, 47.4647, 0.01);
    EXPECT_EQ(fix.Ident, "SID");
    EXPECT_EQ(fix.NameSetByUser, 0);
    EXPECT_NEAR(fix.Altitude, 1524.0f, 0.01f);
    EXPECT_EQ(s1.Deletable, kFalse);
    EXPECT_TRUE(s1.Insertable);
    EXPECT_EQ(s1.ReportingPoint, 1);
    // The two segments share the airport fix: the first ends there, the second starts there and
    // ends at 0, which is no fix yet. Neither can be deleted, and insertion is open at the first
    // and closed at the second.
    EXPECT_EQ(s2.FromFix, s1.ToFix);
    EXPECT_EQ(s2.ToFix, 0);
    EXPECT_EQ(s2.Deletable, kFalse);
    EXPECT_FALSE(s2.Insertable);
    EXPECT_EQ(c.DepAirport.Icao, "LSZH");
    EXPECT_EQ(c.DepRunways.UpperBound(), 4);  // 14/32 and 16/34, both ways
    EXPECT_EQ(c.DestRunways.UpperBound(), 0);
}

TEST(SidWindow, NewChartShowsOneRowWithInsertOnAndDeleteOff) {
    TerminalRig r(kChartSid);
    r.Create(chartfix::kLszh);
    const DesignControls& c = r.W().Controls();
    EXPECT_EQ(c.Grid.Rows(), 2);  // header and the airport fix
    EXPECT_EQ(c.Grid.Row, 1);
    // Both button states agree with the flags of the selected row's segment, which is insertable
    // but not deletable in a new chart.
    EXPECT_TRUE(c.InsertEnabled);
    EXPECT_FALSE(c.DeleteEnabled);
    EXPECT_TRUE(r.tc.NewLegEnabled && r.tc.LegPropEnabled && r.tc.TabEnabled);
    EXPECT_TRUE(c.Grid.HighlightAlways);
    // The design flags hold -1 for yes and 0 for no.
    EXPECT_EQ(r.design.DesignWindowOpen[kChartSid], -1);
    // The whole list is compared, so a missing, extra or reordered request to the main window
    // fails here. A new chart uses the variants without skip; a stored chart, tested further down,
    // uses the ones with it.
    EXPECT_EQ(r.shell.Calls, (Ids{"layers 2", "selfix", "scenery", "fit draw", "menus 2"}));
    // The fitted box is 2 degrees of latitude high.
    EXPECT_NEAR(r.shell.Box.Y2 - r.shell.Box.Y1, 2.0f, 1e-4f);
}

// ILS, VOR and NDB within 100 NM in that order, then every runway end; a VOR at 99 NM is in,
// one at 101 NM is not; the arrival window takes VOR and NDB only.
TEST(SidWindow, NavaidsWithinOneHundredMilesThenTheRunwayEnds) {
    for (const int kind : {kChartSid, kChartStar}) {
        TerminalRig r(kind);
        const AirportRecord& a = r.world.Scenery.AirportTable[chartfix::kLszh];
        VorRecord near, far;
        near.Ident = "NEAR";
        // Both stations share the airport's longitude, so their distance is latitude alone. One
        // minute of latitude is about one nautical mile: 99 / 60 = 1.65 degrees north is inside
        // the limit, 101 / 60 = 1.683 degrees south is outside.
        near.Lon = far.Lon = static_cast<float>(a.Lon);
        near.Lat = static_cast<float>(a.Lat + 99.0 / 60.0);
        far.Ident = "FAR";
        far.Lat = static_cast<float>(a.Lat - 101.0 / 60.0);
        r.world.Scenery.VorTable.push_back(near);
        r.world.Scenery.VorTable.push_back(far);
        // The stations must be in the table by now, because Create collects the navaids.
        r.Create(chartfix::kLszh);
        if (kind == kChartSid)
            EXPECT_EQ(r.NavaidIdents(),
                      (Ids{"IKL", "KLO", "ZUE", "TRA", "NEAR", "LSZH", "LSZH", "LSZH", "LSZH"}));
        else
            EXPECT_EQ(r.NavaidIdents(), (Ids{"KLO", "ZUE", "TRA", "NEAR"}));
        for (const auto& slot : r.W().Controls().Slots) {
            const Ids ids = r.NavaidIdents();
            // The vector counts from 0 and the chart's navaids from 1, hence the + 1. For the
            // departure window NEAR is at ids[4], so its navaid number is 5; for the arrival
            // window it is at ids[3], giving 4.
            const auto nearIndex = std::find(ids.begin(), ids.end(), "NEAR") - ids.begin() + 1;
            // Find looks up the stored navaid number and returns the position in the list, which
            // need not be the same because of the extra "(none)" entry.
            const int nearAt = slot.Ref.Find(static_cast<int32_t>(nearIndex));
            ASSERT_GE(nearAt, 0);
            EXPECT_EQ(slot.Ref.Texts[static_cast<size_t>(nearAt)].substr(0, 4), "NEAR");
            EXPECT_EQ(slot.Ref.Count(), r.C().Navaids.UpperBound() + 1);  // and "(none)"
        }
    }
}

TEST(SidWindow, AirportListHoldsTheAirportsInViewSortedAndSelectsAnOnlyOne) {
    TerminalRig r(kChartSid);
    ComboList combo;
    // The return value is the number of airports inside the rectangle. With just one the list
    // selects it by itself.
    EXPECT_EQ(FillAirportList(combo, r.Airports(), ViewRect{8, 47, 9, 48}, false), 1);
    EXPECT_EQ(combo.Selected, 0);
    EXPECT_EQ(combo.ItemData, (std::vector<int32_t>{chartfix::kLszh}));
    EXPECT_EQ(FillAirportList(combo, r.Airports(), ViewRect{0, 40, 20, 60}, false), 2);
    // The same list had item 0 selected by the fill before, so this also shows that a refill drops
    // an old selection when there is more than one airport to choose from.
    EXPECT_EQ(combo.Selected, -1);
    EXPECT_TRUE(std::is_sorted(combo.Texts.begin(), combo.Texts.end()));
    EXPECT_EQ(FillAirportList(combo, r.Airports(), ViewRect{0, 0, 1, 1}, false), 0);
}

TEST(SidWindow, ExactlyOneAirportInViewBuildsItsChartWithoutAClick) {
    TerminalRig r(kChartSid);
    r.design.DesignAwaitingAirport[kChartSid] = -1;
    // The fill has already selected the single airport, so ChooseAirport finds a choice without
    // the test setting one. It then clears the waiting flag that was set to -1 above.
    FillAirportList(r.tc.Airports, r.Airports(), ViewRect{8, 47, 9, 48}, false);
    EXPECT_TRUE(ChooseAirport(r.shell, r.W(), r.tc, r.settings, r.Airports()));
    EXPECT_EQ(r.C().DepAirport.Icao, "LSZH");
    EXPECT_EQ(r.design.DesignAwaitingAirport[kChartSid], 0);
}

// Choosing another airport replaces a chart that holds more than its default leg only after
// the user agrees; No keeps it and puts the combo back.
TEST(SidWindow, ASecondAirportReplacesAGrownChartOnlyAfterYes) {
    TerminalRig r(kChartSid);
    FillAirportList(r.tc.Airports, r.Airports(), ViewRect{0, 40, 20, 60}, false);
    // The list is sorted by text, so the airport's table number has to be translated into a list
    // position.
    r.tc.Airports.Selected = r.tc.Airports.Find(chartfix::kLszh);
    ASSERT_TRUE(ChooseAirport(r.shell, r.W(), r.tc, r.settings, r.Airports()));
    const int lszhItem = r.tc.Airports.Selected;
    // Takes the leg from two segments to three, which is what makes the chart more than its
    // default and brings up the question.
    InsertFixAtRow(r.W(), 1);
    ASSERT_EQ(r.C().Legs[1].Segments.UpperBound(), 3);

    // Queued first because the question is asked and answered inside the ChooseAirport call.
    r.messages.QueueAnswer(MsgAnswer::No);
    r.tc.Airports.Selected = r.tc.Airports.Find(chartfix::kEddf);
    EXPECT_FALSE(ChooseAirport(r.shell, r.W(), r.tc, r.settings, r.Airports()));
    EXPECT_EQ(r.tc.Airports.Selected, lszhItem);
    EXPECT_EQ(r.C().DepAirport.Icao, "LSZH");
    EXPECT_EQ(r.C().Legs[1].Segments.UpperBound(), 3);
    // One message in all: the first choice, made on an empty chart, asked nothing.
    ASSERT_EQ(r.messages.shown().size(), 1u);
    EXPECT_EQ(r.messages.shown()[0].text, kReplaceChartQuestion);

    r.messages.QueueAnswer(MsgAnswer::Yes);
    r.tc.Airports.Selected = r.tc.Airports.Find(chartfix::kEddf);
    EXPECT_TRUE(ChooseAirport(r.shell, r.W(), r.tc, r.settings, r.Airports()));
    EXPECT_EQ(r.C().DepAirport.Icao, "EDDF");
    // Back to two segments, so the inserted fix went with the old chart and a default leg was
    // built anew.
    EXPECT_EQ(r.C().Legs[1].Segments.UpperBound(), 2);
    // The navaids are collected again around the new airport and do not stay those of LSZH.
    EXPECT_EQ(r.NavaidIdents().front(), "FFM");
}

TEST(SidWindow, ADefaultChartIsReplacedWithoutAQuestion) {
    TerminalRig r(kChartSid);
    FillAirportList(r.tc.Airports, r.Airports(), ViewRect{0, 40, 20, 60}, false);
    // The second pass is the one that matters: a chart for LSZH exists by then, but it holds just
    // the default leg, so nothing the user made would be lost.
    for (const int32_t airport : {chartfix::kLszh, chartfix::kEddf}) {
        r.tc.Airports.Selected = r.tc.Airports.Find(airport);
        EXPECT_TRUE(ChooseAirport(r.shell, r.W(), r.tc, r.settings, r.Airports()));
    }
    EXPECT_TRUE(r.messages.shown().empty());
    EXPECT_EQ(r.C().DepAirport.Icao, "EDDF");
}

TEST(SidWindow, FillingIgnoresTheAirportCombo) {
    TerminalRig r(kChartSid);
    FillAirportList(r.tc.Airports, r.Airports(), ViewRect{8, 47, 9, 48}, false);
    // While this flag is set, a change of the combo counts as the window's own doing. The list has
    // its only airport selected here, yet no leg may be built.
    r.design.DesignFormFilling = -1;
    EXPECT_FALSE(ChooseAirport(r.shell, r.W(), r.tc, r.settings, r.Airports()));
    EXPECT_EQ(r.C().Legs.UpperBound(), 0);
}

TEST(SidWindow, StoredChartKeepsItsAirportListsAllLegsAndDrawsOnce) {
    TerminalRig r(kChartSid);
    r.C() = chartfix::BuildSidChart(r.world);
    // Taken before the chart is shown, so the count below proves that showing it neither adds nor
    // drops legs.
    const int32_t legs = r.C().Legs.UpperBound();
    ShowStoredChart(r.shell, r.W(), r.tc, r.settings);
    EXPECT_EQ(r.tc.Airports.Count(), 1);
    EXPECT_EQ(r.tc.Airports.Selected, 0);
    // A stored chart belongs to its airport, so the combo shows it but offers no other choice.
    EXPECT_FALSE(r.tc.Airports.Enabled);
    EXPECT_NE(r.tc.Airports.Texts[0].find("LSZH"), std::string::npos);
    const DesignControls& c = r.W().Controls();
    EXPECT_EQ(c.Legs.Count(), legs);
    EXPECT_EQ(c.Legs.SelectedData(), 1);
    EXPECT_TRUE(c.Legs.Enabled);
    EXPECT_GT(c.Grid.Rows(), 1);
    EXPECT_TRUE(c.Grid.HighlightAlways);
    // One drawing and no repaint in total, which fits the skip variants of the shell calls checked
    // below.
    EXPECT_EQ(r.W().Drawings, 1);
    EXPECT_EQ(r.W().Repaints, 0);
    EXPECT_EQ(r.shell.Calls, (Ids{"layers 2", "selfix skip", "scenery", "fit skip", "menus 2"}));
    // The flag must be back at 0, since ChooseAirport ignores the combo for as long as it is set.
    EXPECT_EQ(r.design.DesignFormFilling, 0);
}

// An added leg of the kind's first-row type selects row 1, any other the last row.
TEST(SidWindow, AnAddedRunwayLegSelectsRowOneATransitionTheLastRow) {
    struct Case {
        int kind;
        int32_t legType;
        bool rowOne;
    } const cases[] = {
        {kChartSid, kLegRunwayDeparture, true},
        {kChartSid, kLegSidTransition, false},
        {kChartStar, kLegStarTransition, true},
        {kChartStar, kLegStarVia, false},
    };
    for (const Case& k : cases) {
        TerminalRig r(k.kind);
        r.Create(chartfix::kLszh);
        // Leg number 0 asks for a new leg; the number it was given comes back and is used for the
        // segments below.
        const int32_t leg = SetChartLeg(r.C(), 0, k.legType, "NEW", "1", kFalse);
        // Several segments are needed so that row 1 and the last row differ; with one row both
        // cases would pass alike. Positions are filled in rising order, at longitudes 8.6, 8.7 and
        // 8.8.
        for (int32_t p = 1; p <= 3; ++p) {
            NewSegment s;
            s.Lon = 8.5f + 0.1f * static_cast<float>(p);
            s.Lat = 47.5f;
            InsertSegment(r.C(), p, leg, s, r.W().Env());
        }
        ShowAddedLeg(r.W(), leg);
        const DesignControls& c = r.W().Controls();
        EXPECT_EQ(c.Legs.SelectedData(), leg);
        // Rows counts the header, so the last fix row is Rows() - 1.
        EXPECT_EQ(c.Grid.Row, k.rowOne ? 1 : c.Grid.Rows() - 1) << k.legType;
        EXPECT_EQ(c.Grid.ColSel, 4);
    }
}

TEST(StarWindow, NewChartIsBuiltAtTheDestinationAirport) {
    TerminalRig r(kChartStar);
    // 1502.6 ft plus 4000 is 5502.6 ft, rounded to 6000 ft, the 1828.8 m expected below.
    r.world.Scenery.AirportTable[chartfix::kEddf].Elevation = 458;  // 1502.6 ft
    r.Create(chartfix::kEddf);
    const Chart& c = r.C();
    EXPECT_EQ(c.DestAirport.Icao, "EDDF");
    // The arrival window fills the destination side and leaves the departure airport and runways
    // empty.
    EXPECT_EQ(c.DepAirport.Icao, "");
    EXPECT_EQ(c.DepRunways.UpperBound(), 0);
    EXPECT_EQ(c.DestRunways.UpperBound(), 2);  // 07C/25C both ways
    ASSERT_EQ(c.Legs.UpperBound(), 1);
    EXPECT_EQ(c.Legs[1].LegType, kLegStarMain);
    EXPECT_EQ(c.Legs[1].Ident, "STAR");
    const ChartWaypoint& fix = c.Waypoints[static_cast<size_t>(
        c.Segments[static_cast<size_t>(c.Legs[1].Segments[1])].ToFix)];
    EXPECT_EQ(fix.Ident, "STAR");
    EXPECT_NEAR(fix.Altitude, 1828.8f, 0.01f);
    // Two navaids may share an ident and both stay in the list. No runway ends follow, unlike in
    // the departure window.
    EXPECT_EQ(r.NavaidIdents(), (Ids{"FFM", "FFM"}));  // the VOR, then the NDB
    EXPECT_EQ(r.shell.Calls, (Ids{"layers 4", "selfix", "scenery", "fit draw", "menus 4"}));
}

TEST(StarWindow, StoredChartShowsTheDestinationAirport) {
    TerminalRig r(kChartStar);
    r.C() = chartfix::BuildStarChart(r.world);
    ShowStoredChart(r.shell, r.W(), r.tc, r.settings);
    ASSERT_EQ(r.tc.Airports.Count(), 1);
    EXPECT_NE(r.tc.Airports.Texts[0].find("EDDF"), std::string::npos);
    EXPECT_FALSE(r.tc.Airports.Enabled);
    EXPECT_EQ(r.W().Drawings, 1);
}

// A transition left leading nowhere becomes a main leg in the departure window (with its
// message); the arrival window never promotes.
TEST(StarWindow, DeleteNeverPromotesLegs) {
    for (const int kind : {kChartSid, kChartStar}) {
        TerminalRig r(kind);
        r.C() = kind == kChartSid ? chartfix::BuildSidChart(r.world)
                                  : chartfix::BuildStarChart(r.world);
        int32_t transition = 0;
        for (int32_t i = 1; i <= r.C().Legs.UpperBound(); ++i)
            if (r.C().Legs[static_cast<size_t>(i)].LegType ==
                (kind == kChartSid ? kLegSidTransition : kLegStarTransition))
                transition = i;
        ASSERT_GT(transition, 0);
        // With both links cleared the transition joins no other leg, which is the state that the
        // delete below reacts to.
        r.C().Legs[static_cast<size_t>(transition)].PrevLeg = LegPosition{};
        r.C().Legs[static_cast<size_t>(transition)].NextLeg = LegPosition{};
        FillGridForLeg(r.W(), 1);
        // Delete works on the grid's current row, so leg 1 has to be in the grid and a row chosen
        // before the call.
        r.W().Controls().Grid.Row = 2;
        DeleteTerminalRow(r.W());
        // Read through the same leg number as before, so the check relies on the delete removing a
        // row and not renumbering the legs.
        const int32_t type = r.C().Legs[static_cast<size_t>(transition)].LegType;
        if (kind == kChartSid) {
            EXPECT_EQ(type, kLegSidMain);
            EXPECT_FALSE(r.messages.shown().empty());
        } else {
            EXPECT_EQ(type, kLegStarTransition);
            EXPECT_TRUE(r.messages.shown().empty());
        }
    }
}

}  // namespace
}  // namespace vp
