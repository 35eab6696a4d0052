// SPDX-License-Identifier: GPL-3.0-or-later
// The en-route window without a screen: the airport pair lists and their keyboard rule, the
// refused pair, the new and the stored chart, and the "&Waypoint" tab with its airway list and
// the altitude against the minimum.
#include "chartdesign/enroute_chart.h"

#include <gtest/gtest.h>

#include "chartdesign/design_grid.h"
#include "chartdesign/enroute_default.h"
#include "terminal_rig.h"
#include "tools/airwayfixtures/airway_graph.h"

namespace vp {
namespace {

// A recording window whose "&Waypoint" tab is the en-route one.
class EnRouteRecordingWindow : public chartfix::RecordingDesignWindow {
  public:
    using RecordingDesignWindow::RecordingDesignWindow;
    // Receives the tab refresh when SelectGridRow shows a row, and writes the result into Ec, so a
    // test can read frames, line type, airway list and colour right after AirwayRig::Show.
    void WriteSegTabWaypoint(int32_t leg, int32_t segment, int32_t row) override {
        FillEnRouteWaypointTab(*this, Ec, leg, segment, row);
    }
    EnRouteControls Ec;
};

// The window is declared last because it takes the design state and an environment made from the
// world. Members die in reverse order, so it also goes first.
struct EnRouteRig {
    chartfix::ChartWorld world;
    ChartDesignState design;
    RecordingTerminalShell shell;
    EnRouteSettings settings;
    ScriptedMessages messages;
    std::unique_ptr<EnRouteRecordingWindow> window;

    // The world has to be built before Env() is handed to the window. The message service is one
    // global pointer, so two rigs must not be alive at the same time; the tests with several cases
    // give each rig its own block.
    EnRouteRig() {
        chartfix::BuildChartWorld(world);
        window = std::make_unique<EnRouteRecordingWindow>(design, kChartEnRoute, world.Env());
        C().Header.Kind = kChartEnRoute;
        SetMessageService(&messages);
    }
    // The global service points at the messages member, so it is cleared here, before that member
    // is destroyed.
    ~EnRouteRig() { SetMessageService(nullptr); }

    EnRouteRecordingWindow& W() { return *window; }
    EnRouteControls& Ec() { return window->Ec; }
    // Asks the current window each time instead of keeping a reference, since AirwayRig replaces
    // the window after this rig has been constructed.
    Chart& C() { return window->ChartOf(); }
    const Table1<AirportRecord>& Airports() const { return world.Scenery.AirportTable; }
    // Returns how many airports were listed: 1 when the view holds only LSZH, 2 for the rig's
    // untouched view.
    int Fill() { return FillEnRouteAirportLists(shell, W(), Ec(), settings, Airports()); }
    // A mouse pick: the entry is selected, then the list's Click runs.
    bool Pick(AirportSide side, int entry) {
        // The selection must be in place before the click runs, because the click builds from what
        // both lists have selected at that moment. The result is true only when a chart was built.
        Ec().List(side).List.Selected = entry;
        return AirportListClick(shell, W(), Ec(), settings, Airports(), side);
    }
    // A key: an arrow key moves the selection and raises Click; Enter raises Click alone.
    bool Key(AirportSide side, bool enter, int moveTo = -1) {
        // AirportListKey runs first, as a key press comes before the Click it causes. A key other
        // than Enter leaves "1" in the list's Tag, and the next Click uses that up by clearing it
        // instead of building. With moveTo given, the Click comes from the moved selection, so the
        // key's own result is not needed.
        const bool click = AirportListKey(Ec(), side, enter);
        if (moveTo >= 0) return Pick(side, moveTo);
        return click && AirportListClick(shell, W(), Ec(), settings, Airports(), side);
    }
    // Looks for the ICAO code anywhere in the entry's text and gives the first match, or -1 when
    // no entry has it. Callers that depend on the entry check for -1 before picking.
    int Entry(AirportSide side, const std::string& icao) {
        const ComboList& l = Ec().List(side).List;
        for (int i = 0; i < l.Count(); ++i)
            if (l.Texts[static_cast<size_t>(i)].find(icao) != std::string::npos) return i;
        return -1;
    }
    // Starts at row 1 because row 0 holds the headings. The ident of grid row r is therefore at
    // index r - 1 of the result.
    std::vector<std::string> GridIdents() {
        std::vector<std::string> ids;
        const DesignGridState& g = W().Controls().Grid;
        for (int32_t r = 1; r < g.Rows(); ++r) ids.push_back(g.Text(r, 0));
        return ids;
    }
};

TEST(EnRouteWindow, SameAirportInBothListsIsRefusedWithAMessage) {
    {
        SCOPED_TRACE("only LSZH in view: both lists pick it in turn");
        EnRouteRig rig;
        const AirportRecord& lszh = rig.Airports()[chartfix::kLszh];
        // Half a degree to each side keeps EDDF, more than two degrees further north, out of the
        // view, so both lists get the same single entry.
        rig.shell.View = ViewRect{float(lszh.Lon) - 0.5f, float(lszh.Lat) - 0.5f,
                                  float(lszh.Lon) + 0.5f, float(lszh.Lat) + 0.5f};
        // No Pick is needed here: with one entry per list the fill itself selects it on both
        // sides, and the refusal message comes out of this call.
        EXPECT_EQ(rig.Fill(), 1);
        ASSERT_EQ(rig.messages.shown().size(), 1u);
        EXPECT_EQ(rig.messages.shown()[0].text,
                  "Please select different Airports for Departure and Destination !");
        EXPECT_EQ(rig.messages.shown()[0].icon, MsgIcon::Information);
        EXPECT_EQ(rig.messages.shown()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(rig.C().Legs.Count(), 0);
        // After a refusal both lists must stay usable, or the user could not choose another
        // airport.
        EXPECT_TRUE(rig.Ec().Departure.List.Enabled);
        EXPECT_TRUE(rig.Ec().Destination.List.Enabled);
    }
    {
        SCOPED_TRACE("the same entry picked in both lists");
        EnRouteRig rig;
        EXPECT_EQ(rig.Fill(), 2);
        EXPECT_TRUE(rig.messages.shown().empty());
        const int eddf = rig.Entry(AirportSide::Departure, "EDDF");
        EXPECT_FALSE(rig.Pick(AirportSide::Departure, eddf));
        EXPECT_TRUE(rig.messages.shown().empty());  // no destination yet
        // The refused pick leaves EDDF selected as departure, which is why the later pick of LSZH
        // as destination is enough to build the chart.
        EXPECT_FALSE(rig.Pick(AirportSide::Destination, eddf));
        EXPECT_EQ(rig.messages.shown().size(), 1u);
        EXPECT_EQ(rig.C().Legs.Count(), 0);
        // Another destination then builds.
        EXPECT_TRUE(
            rig.Pick(AirportSide::Destination, rig.Entry(AirportSide::Destination, "LSZH")));
        EXPECT_EQ(rig.C().DepAirport.Icao, "EDDF");
        EXPECT_EQ(rig.C().DestAirport.Icao, "LSZH");
    }
}

TEST(EnRouteWindow, ArrowKeysBuildNothingAndEnterBuilds) {
    EnRouteRig rig;
    rig.Fill();
    const int lszh = rig.Entry(AirportSide::Departure, "LSZH");
    const int eddf = rig.Entry(AirportSide::Destination, "EDDF");
    ASSERT_GE(lszh, 0);
    ASSERT_GE(eddf, 0);
    // Arrow keys through both lists: each Click only clears the Tag.
    EXPECT_FALSE(rig.Key(AirportSide::Departure, false, lszh));
    EXPECT_EQ(rig.Ec().Departure.Tag, "");
    EXPECT_FALSE(rig.Key(AirportSide::Destination, false, eddf));
    // Both lists now hold a valid pair, yet there are no legs: a complete selection alone must not
    // build while the user is still moving through the entries.
    EXPECT_EQ(rig.C().Legs.Count(), 0);
    // A letter moves nothing: its Tag stays, and the next mouse pick only clears it.
    EXPECT_FALSE(rig.Key(AirportSide::Destination, false));
    // The letter raised no Click, so nothing has used up the Tag yet.
    EXPECT_EQ(rig.Ec().Destination.Tag, "1");
    EXPECT_FALSE(rig.Pick(AirportSide::Destination, eddf));
    EXPECT_EQ(rig.Ec().Destination.Tag, "");
    EXPECT_EQ(rig.C().Legs.Count(), 0);
    // Enter builds from the current selections.
    EXPECT_TRUE(rig.Key(AirportSide::Destination, true));
    EXPECT_EQ(rig.C().Legs.Count(), 3);
    EXPECT_EQ(rig.C().DepAirport.Icao, "LSZH");
    EXPECT_EQ(rig.C().DestAirport.Icao, "EDDF");
    EXPECT_TRUE(rig.messages.shown().empty());
}

TEST(EnRouteWindow, NewChartForThePairShowsFourRowsOverThePairBox) {
    EnRouteRig rig;
    rig.Fill();
    rig.Pick(AirportSide::Departure, rig.Entry(AirportSide::Departure, "LSZH"));
    ASSERT_TRUE(rig.Pick(AirportSide::Destination, rig.Entry(AirportSide::Destination, "EDDF")));
    const Chart& c = rig.C();
    EXPECT_EQ(rig.GridIdents(), (std::vector<std::string>{"LSZH", "WP/1", "WP/2", "EDDF"}));
    EXPECT_EQ(rig.W().Controls().Legs.SelectedData(), kEnRouteRouteLeg);
    // Lists locked, tabs open, window open and no longer awaiting the pair.
    EXPECT_FALSE(rig.Ec().Departure.List.Enabled);
    EXPECT_FALSE(rig.Ec().Destination.List.Enabled);
    EXPECT_TRUE(rig.Ec().TabEnabled);
    EXPECT_EQ(rig.design.DesignWindowOpen[kChartEnRoute], kTrue);
    EXPECT_EQ(rig.design.DesignAwaitingAirport[kChartEnRoute], kFalse);
    // Each airport's runways with their opposite ends (LSZH 14/16, EDDF 07C).
    EXPECT_EQ(c.DepRunways.Count(), 4);
    EXPECT_EQ(c.DestRunways.Count(), 2);
    // VORs and NDBs around the pair; no ILS, no markers.
    std::vector<std::string> navaids;
    for (int32_t i = 1; i <= c.Navaids.UpperBound(); ++i) navaids.push_back(c.Navaids[i].Ident);
    for (const char* id : {"KLO", "ZUE", "TRA", "FFM"})
        EXPECT_NE(std::find(navaids.begin(), navaids.end(), id), navaids.end()) << id;
    // std::find returns end() when the ident is absent, so equality here means that IKL was left
    // out, while the loop above demands the opposite for the VORs and NDBs.
    EXPECT_EQ(std::find(navaids.begin(), navaids.end(), "IKL"), navaids.end());
    // The map fits the pair's box (square, 1 degree margin) without drawing; one full drawing.
    ViewRect box;
    AirportPairMapBox(box, c.DepAirport, c.DestAirport);
    EXPECT_FLOAT_EQ(rig.shell.Box.X1, box.X1);
    EXPECT_FLOAT_EQ(rig.shell.Box.Y2, box.Y2);
    EXPECT_NEAR(rig.shell.Box.X2 - rig.shell.Box.X1, rig.shell.Box.Y2 - rig.shell.Box.Y1, 1e-4);
    // The whole vector is compared, so an added, missing or reordered shell call fails the test.
    // The stored chart differs in its fix selection, which is recorded there as "selfix skip".
    EXPECT_EQ(rig.shell.Calls,
              (std::vector<std::string>{"fit skip", "layers 3", "selfix", "scenery", "menus 3"}));
    EXPECT_EQ(rig.W().Drawings, 1);
}

TEST(EnRouteWindow, StoredChartShowsItsPairAndItsClicksBuildNothing) {
    EnRouteRig rig;
    Chart& c = rig.C();
    c.DepAirport = rig.Airports()[chartfix::kLszh];
    c.DestAirport = rig.Airports()[chartfix::kEddf];
    BuildDefaultEnRouteLegs(c, rig.world.Env());
    // The file number makes this a stored chart, which is shown as it is instead of being built
    // from the lists.
    c.Header.FileNumber = 7;
    // Taken before the chart is shown, so that the comparison at the end proves that neither
    // showing nor picking rebuilt the legs.
    const int32_t legs = c.Legs.Count();
    ShowStoredEnRouteChart(rig.shell, rig.W(), rig.Ec(), rig.settings);
    for (AirportSide side : {AirportSide::Departure, AirportSide::Destination}) {
        const ComboList& l = rig.Ec().List(side).List;
        ASSERT_EQ(l.Count(), 1);
        // The entry stands for the chart's own airport and carries 0 as item data. Picking it
        // below returns false on both sides.
        EXPECT_EQ(l.ItemData[0], 0);
        EXPECT_EQ(l.Selected, 0);
        EXPECT_FALSE(l.Enabled);
        EXPECT_FALSE(rig.Pick(side, 0));
    }
    EXPECT_NE(rig.Ec().Departure.List.Texts[0].find("LSZH"), std::string::npos);
    EXPECT_NE(rig.Ec().Destination.List.Texts[0].find("EDDF"), std::string::npos);
    EXPECT_TRUE(rig.messages.shown().empty());
    EXPECT_EQ(c.Legs.Count(), legs);
    EXPECT_EQ(rig.shell.Calls.front(), "fit skip");
    EXPECT_NE(std::find(rig.shell.Calls.begin(), rig.shell.Calls.end(), "selfix skip"),
              rig.shell.Calls.end());
    EXPECT_EQ(rig.GridIdents(), (std::vector<std::string>{"LSZH", "WP/1", "WP/2", "EDDF"}));
    EXPECT_EQ(rig.W().Controls().Grid.Row, 1);
    EXPECT_EQ(rig.design.DesignWindowOpen[kChartEnRoute], kTrue);
}

// A default chart whose route fixes are intersections "WP/1" and "WP/2" joined by V10 and J20.
struct AirwayRig : EnRouteRig {
    // The environment gets the address of this member, not a copy, so the window reads its airways
    // from here while the airports still come from the chart world.
    WorldData airways;
    // The base rig has already made a window on the plain chart world. This one replaces it with a
    // window whose environment has the airways, so the chart's kind is set again.
    AirwayRig() {
        // These coordinates must match the airport positions set below, (1,0) and (1,6). Otherwise
        // the airway points would not lie on the chart's route fixes and the tab would list no
        // airway for row 3.
        const EnRouteWaypoints wp = DefaultEnRouteWaypoints(1, 0, 1, 6);
        AirwayGraphBuilder b;
        const int32_t p1 = b.Point("WP/1", wp.Wp1.Lon, wp.Wp1.Lat);
        const int32_t p2 = b.Point("WP/2", wp.Wp2.Lon, wp.Wp2.Lat);
        b.Segment(p1, p2, b.Airway("V10", kAirwayLower), 5000);
        b.Segment(p1, p2, b.Airway("J20", kAirwayUpper), 24000);
        airways = b.Build();
        ChartEnv env = world.Env();
        env.World = &airways;
        window = std::make_unique<EnRouteRecordingWindow>(design, kChartEnRoute, env);
        Chart& c = C();
        c.Header.Kind = kChartEnRoute;
        c.DepAirport = world.Scenery.AirportTable[chartfix::kLszh];
        // Copied before the departure is renamed and moved; both records keep the remaining LSZH
        // fields.
        c.DestAirport = c.DepAirport;
        c.DepAirport.Icao = "EDDA";
        c.DepAirport.Lon = 1;
        c.DepAirport.Lat = 0;
        c.DestAirport.Icao = "EDDB";
        c.DestAirport.Lon = 1;
        c.DestAirport.Lat = 6;
        BuildDefaultEnRouteLegs(c, env);
        // No pair is picked in this rig, so the grid has to be filled by hand before a row can be
        // shown.
        FillGridForLeg(W(), kEnRouteRouteLeg);
    }
    void Show(int32_t row) {
        W().Controls().Grid.SetCurrentRow(row);
        SelectGridRow(W(), row, true);
    }
    // Waypoints count from 1: departure, WP/1, WP/2, destination. WP/2 is also the fix at which
    // the segment of grid row 3 ends.
    ChartWaypoint& Wp2() { return C().Waypoints[3]; }
};

TEST(EnRouteWindow, WaypointTabShowsFramesLineTypeAndTheSortedAirwayList) {
    AirwayRig rig;
    struct Case {
        int32_t row;
        bool segType, repType;
        int32_t lineType;
        std::vector<std::string> airways;
    };
    // Each row shows the segment that ends at its fix. Row 1 has none, so its segment type is
    // hidden, and airports have no reporting type. Only row 3 runs from WP/1 to WP/2, where both
    // airways lie; J20 precedes V10 although it was added second.
    for (const Case& k : {Case{1, false, false, kSegmentStandard, {"(none)"}},
                          Case{2, true, true, kSegmentStandard, {"(none)"}},
                          Case{3, true, true, kSegmentGreatCircle, {"(none)", "J20", "V10"}},
                          Case{4, true, false, kSegmentStandard, {"(none)"}}}) {
        SCOPED_TRACE(k.row);
        rig.Show(k.row);
        const EnRouteControls& ec = rig.Ec();
        EXPECT_EQ(ec.SegTypeVisible, k.segType);
        EXPECT_EQ(ec.RepTypeVisible, k.repType);
        EXPECT_EQ(ec.LineType, k.lineType);
        EXPECT_EQ(ec.Airways.Texts, k.airways);
        EXPECT_EQ(ec.Airways.Selected, 0);
        EXPECT_EQ(rig.W().Controls().FixId, rig.GridIdents()[static_cast<size_t>(k.row - 1)]);
    }
}

TEST(EnRouteWindow, ChosenAirwaySetsTheMinimumAndDoubleClickClimbsToIt) {
    AirwayRig rig;
    // Showing the row fills the airway list, so this has to come before an entry is selected by
    // its index.
    rig.Show(3);
    const int32_t seg = SegmentOfRow(rig.C(), rig.W().RowIndex(), 3);
    const int repaints = rig.W().Repaints;
    rig.Ec().Airways.Selected = 2;  // "V10", MEA 5000 ft
    ChooseSegmentAirway(rig.W(), rig.Ec(), 3);
    EXPECT_EQ(rig.C().Segments[seg].Airway, "V10");
    EXPECT_NEAR(rig.C().Segments[seg].MinAltitude, 1524, 0.01);
    // The minimum is written to the segment and also to the fix at its end. The colour test
    // compares the altitude with the fix's value.
    EXPECT_NEAR(rig.Wp2().MinAltitude, 1524, 0.01);
    EXPECT_TRUE(rig.Ec().AltitudeRed);  // WP/2 still at 0 ft
    EXPECT_GT(rig.W().Repaints, repaints);
    // Showing the row again selects the segment's airway and changes nothing.
    rig.Show(3);
    EXPECT_EQ(rig.Ec().Airways.Texts[static_cast<size_t>(rig.Ec().Airways.Selected)], "V10");
    EXPECT_EQ(rig.C().Segments[seg].Airway, "V10");
    // The double click climbs to the minimum; the label is no longer red.
    RaiseAltitudeToMinimum(rig.W(), rig.Ec(), 3);
    EXPECT_NEAR(rig.Wp2().Altitude, 1524, 0.01);
    // Altitudes are stored in metres and captioned in feet: 1524 / 0.3048 = 5000.
    EXPECT_EQ(rig.W().Controls().Altitude, "5000");
    EXPECT_FALSE(rig.Ec().AltitudeRed);
    // The airport rows are not editable: a beep, nothing changes.
    const int beeps = rig.W().Beeps;
    RaiseAltitudeToMinimum(rig.W(), rig.Ec(), 1);
    EXPECT_EQ(rig.W().Beeps, beeps + 1);
    // "(none)" takes the airway and the minimum off again.
    rig.Ec().Airways.Selected = 0;
    ChooseSegmentAirway(rig.W(), rig.Ec(), 3);
    EXPECT_EQ(rig.C().Segments[seg].Airway, "");
    EXPECT_EQ(rig.Wp2().MinAltitude, 0);
}

TEST(EnRouteWindow, AltitudeColourComparesTheStoredAltitude) {
    AirwayRig rig;
    // 5000 ft (1524 m) against minimums of 1500 and 1600 m.
    rig.Wp2().Altitude = 1524;
    // 1524 is not below 1500, so the label stays normal; it is below 1600, so it turns red.
    for (const auto& [minimum, red] : {std::pair{1500.f, false}, std::pair{1600.f, true}}) {
        SCOPED_TRACE(minimum);
        rig.Wp2().MinAltitude = minimum;
        rig.Show(3);
        EXPECT_EQ(rig.Ec().AltitudeRed, red);
        // The direct update must agree with the colour that showing the row has just set.
        UpdateAltitudeColour(rig.W(), rig.Ec(), 3);
        EXPECT_EQ(rig.Ec().AltitudeRed, red);
    }
}

}  // namespace
}  // namespace vp
