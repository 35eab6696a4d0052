// SPDX-License-Identifier: GPL-3.0-or-later
// Activation and closing of the design windows, their captions and menus, the stay-on-top
// setting and the chart's scenery areas.
#include <gtest/gtest.h>

#include "chartdesign/design_activation.h"
#include "design_rig.h"

namespace vp {
namespace {

// Calls the design window functions directly, with RecordingShell in place of the program around
// them: it answers with preset results and logs what it is told, and the tests read the log. Most
// tests work on the state of a DesignRig, whose queued message answers play the user. The shell
// keeps that state by reference, so the state has to be declared first. Calls add to the log for
// the length of a test, so later expectations count earlier calls too unless a list is cleared.
// The scenery tests use AreaRig, which fills the area lists and the controls that the load and add
// functions read.
struct RecordingShell : DesignShell {
    ChartDesignState& design;
    explicit RecordingShell(ChartDesignState& d) : design(d) {}

    ChartDesignState& Design() override { return design; }
    void SetChartFileMenus(bool save, bool scenery) override {
        saveEnabled = save;
        sceneryEnabled = scenery;
    }
    bool SaveMenuEnabled() const override { return saveEnabled; }
    int SaveChartCommand(int kind) override {
        saved.push_back(kind);
        return saveResult;
    }
    void HideDesignWindow(int kind) override { hidden.push_back(kind); }
    void FocusDesignWindow(int kind) override { focused.push_back(kind); }
    void SetDesignModeNone() override { ++modeNone; }
    void LeaveSelectFixMode() override { ++leftSelectFix; }
    void DrawMap() override { ++drawings; }
    bool AreaFileExists(int16_t n) const override { return n != 7; }
    // The request is logged before the result is chosen, so a failed load appears in the list as
    // well. With failingId at -1 none of the areas used here fails.
    bool LoadSceneryArea(int32_t id, bool fromScenery, bool adding, bool redraw) override {
        loads.push_back({id, fromScenery, adding, redraw});
        return id != failingId;
    }

    struct Load {
        int32_t id;
        bool fromScenery, adding, redraw;
        // Lets a test compare the whole list of loads at once, order and flags included.
        bool operator==(const Load&) const = default;
    };
    bool saveEnabled = false, sceneryEnabled = false;
    int saveResult = 0, modeNone = 0, leftSelectFix = 0, drawings = 0;
    int32_t failingId = -1;
    std::vector<int> saved, hidden, focused;
    std::vector<Load> loads;
};

TEST(DesignWindow, FirstActivationDrawsNothingAKindChangeDrawsOnce) {
    DesignRig rig(kChartSid);
    chartfix::RecordingDesignWindow star(rig.design, kChartStar, rig.world.Env());
    RecordingShell shell(rig.design);
    // One counter for each window, kept between the calls: a window's first activation is told
    // from its later ones by its own counter.
    int sidOnce = 0, starOnce = 0;
    ActivateDesignWindow(shell, rig.W(), 1, sidOnce);
    ActivateDesignWindow(shell, star, 0, starOnce);
    EXPECT_EQ(shell.drawings, 0);
    // The active kind follows even on a first activation; only the drawing is left out.
    EXPECT_EQ(rig.design.ActiveDesignKind, kChartStar);
    rig.Show(1);
    // The SID window's second activation, with STAR active before it: the kind changes, so the map
    // is drawn. The 2 passed in comes back as the selection's position.
    ActivateDesignWindow(shell, rig.W(), 2, sidOnce);
    EXPECT_EQ(shell.drawings, 1);
    EXPECT_EQ(shell.ActiveDesignForm, &rig.W());
    EXPECT_EQ((std::array<int32_t, 3>{rig.design.Selection.Kind, rig.design.Selection.Leg,
                                      rig.design.Selection.Position}),
              (std::array<int32_t, 3>{kChartSid, 1, 2}));
    // The same window again: the kind stays SID, so the count stays at 1.
    ActivateDesignWindow(shell, rig.W(), 2, sidOnce);
    EXPECT_EQ(shell.drawings, 1);
    ActivateDesignWindow(shell, star, 0, starOnce);  // no row: leg and position 0
    EXPECT_EQ(rig.design.Selection.Leg, 0);
    EXPECT_EQ(rig.design.Selection.Segment, 0);
}

TEST(DesignWindow, ClosingAsksUnlessTheChartAwaitsItsAirport) {
    DesignRig rig(kChartSid);
    RecordingShell shell(rig.design);
    // saveMenu: the Save item as the active window (maybe another one) left it; the closing
    // window's own chart decides.
    struct Case {
        bool awaitingAirport;
        bool saveMenu;
        std::vector<MsgAnswer> answers;
        int saveResult;
        // Expected both as the answer handed back and as the window's fate: a cancelled closing
        // keeps the window open and hides nothing.
        bool cancel;
        size_t questions;
    };
    const Case cases[] = {
        {true, false, {}, 0, false, 0},
        {true, true, {}, 0, false, 0},  // the active window has a chart, this one has none
        {false, true, {MsgAnswer::Cancel}, 0, true, 1},
        {false, true, {MsgAnswer::Yes}, -1, true, 1},  // the save dialog was cancelled
        {false, true, {MsgAnswer::Yes}, 3, false, 1},
        {false, true, {MsgAnswer::No}, 0, false, 1},
        {false, false, {MsgAnswer::No}, 0, false, 1},  // the active window waits for its airport
    };
    for (const Case& c : cases) {
        // Drops the messages of the case before, so the number of questions is that of this case
        // alone.
        rig.messages.Clear();
        for (MsgAnswer a : c.answers) rig.messages.QueueAnswer(a);
        // A window awaiting its airport has its open flag at 0 here, so the two flags are set
        // opposite to each other.
        rig.design.DesignWindowOpen[kChartSid] = c.awaitingAirport ? 0 : kTrue;
        rig.design.DesignAwaitingAirport[kChartSid] = c.awaitingAirport ? kTrue : 0;
        shell.hidden.clear();
        shell.saveEnabled = c.saveMenu;
        shell.saveResult = c.saveResult;
        bool cancel = false;
        CloseDesignWindow(shell, cancel, kChartSid, "SID: (New Chart)");
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(rig.messages.shown().size(), c.questions);
        EXPECT_EQ(rig.design.DesignWindowOpen[kChartSid], c.cancel ? kTrue : 0);
        EXPECT_EQ(shell.hidden.size(), c.cancel ? 0u : 1u);
    }
    // These are the messages of the last case, as each round clears them first. The last case must
    // therefore be one that asks, or there is no entry 0 to read.
    EXPECT_EQ(rig.messages.shown()[0].text,
              "Do you want to save the changes to chart 'SID: (New Chart)' ?");
    EXPECT_EQ(rig.messages.shown()[0].icon, MsgIcon::Question);
}

TEST(DesignWindow, ClosingFocusesTheLowestOpenKindOrLeavesSelectFix) {
    DesignRig rig(kChartSid);
    RecordingShell shell(rig.design);
    // Indexed by chart kind. The three flags set are those of the SID, en-route and approach
    // windows, which are closed below one after the other.
    rig.design.DesignWindowOpen = {0, 0, kTrue, kTrue, 0, kTrue};
    // Starts with values other than 0 so that the reset by the closing can be seen.
    rig.design.Selection = DesignSelection{2, 1, 1, 1};
    bool cancel = false;
    CloseDesignWindow(shell, cancel, kChartSid, "SID");
    EXPECT_EQ(shell.focused, std::vector<int>{kChartEnRoute});
    EXPECT_EQ(rig.design.Selection.Segment, 0);
    EXPECT_EQ(rig.design.ActiveDesignKind, 0);
    CloseDesignWindow(shell, cancel, kChartEnRoute, "En Route");
    EXPECT_EQ(shell.focused.back(), kChartApproach);
    // While another open window can take the focus the closing draws nothing; only the last one,
    // with no window left, draws the map.
    EXPECT_EQ(shell.drawings, 0);
    CloseDesignWindow(shell, cancel, kChartApproach, "Approach");
    EXPECT_EQ(shell.leftSelectFix, 1);
    EXPECT_EQ(shell.drawings, 1);
    EXPECT_FALSE(shell.saveEnabled);
}

// A window closed while another one is the active design window: that one keeps its kind, its
// selection and its map layers, nothing takes the focus, and the closed chart leaves the map.
TEST(DesignWindow, ClosingFromBehindLeavesTheActiveWindowAsItWas) {
    DesignRig rig(kChartSid);
    RecordingShell shell(rig.design);
    rig.design.DesignWindowOpen = {0, 0, kTrue, kTrue, kTrue, kTrue};
    rig.design.ActiveDesignKind = kChartEnRoute;
    rig.design.Selection = DesignSelection{kChartEnRoute, 1, 2, 3};
    // The STAR window is open, so closing it asks; No lets it go without saving.
    rig.messages.QueueAnswer(MsgAnswer::No);
    bool cancel = false;
    // The last argument tells that the window being closed is not the active one.
    CloseDesignWindow(shell, cancel, kChartStar, "STAR", false);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(rig.design.DesignWindowOpen[kChartStar], 0);
    EXPECT_EQ(shell.hidden, std::vector<int>{kChartStar});
    EXPECT_TRUE(shell.focused.empty());
    EXPECT_EQ(shell.modeNone, 0);
    EXPECT_EQ(shell.leftSelectFix, 0);
    EXPECT_EQ(shell.drawings, 1);
    EXPECT_EQ(rig.design.ActiveDesignKind, kChartEnRoute);
    EXPECT_EQ(rig.design.Selection.Segment, 3);
    EXPECT_TRUE(shell.saveEnabled);  // the en-route window's chart
}

TEST(DesignWindow, CaptionsAndMenus) {
    Chart c;
    c.Header.Name = "RNAV 1A";
    // The file number decides, not the name: it is still 0 here, so the chart counts as new
    // although it is already named.
    EXPECT_EQ(DesignWindowCaption(c, "SID"), "SID: (New Chart)");
    c.Header.FileNumber = 4;
    EXPECT_EQ(DesignWindowCaption(c, "SID"), "SID: RNAV 1A");
    ChartDesignState d;
    RecordingShell shell(d);
    d.DesignWindowOpen[kChartSid] = kTrue;
    d.DesignAwaitingAirport[kChartSid] = kTrue;
    // Waiting for the airport outweighs the open flag: both menu items stay off until the wait
    // ends.
    UpdateChartFileMenus(shell, kChartSid);
    EXPECT_FALSE(shell.saveEnabled);
    EXPECT_FALSE(shell.sceneryEnabled);
    d.DesignAwaitingAirport[kChartSid] = 0;
    UpdateChartFileMenus(shell, kChartSid);
    EXPECT_TRUE(shell.saveEnabled);
    EXPECT_TRUE(shell.sceneryEnabled);
}

TEST(DesignWindow, StayOnTopStoresMinusOneOrZero) {
    DesignControls c;
    struct Case {
        bool checked;
        int32_t stored;
        bool checkedAfter;
        int32_t storedAfter;
    };
    // A stored 1 counts as on just as -1 does, and switching off gives 0 for both. Switching on
    // writes -1, not 1.
    const Case cases[] = {{true, 1, false, 0}, {true, -1, false, 0}, {false, 0, true, -1}};
    for (const Case& k : cases) {
        c.StayOnTop = k.checked;
        int32_t setting = k.stored;
        ToggleStayOnTop(c, setting);
        EXPECT_EQ(c.StayOnTop, k.checkedAfter);
        EXPECT_EQ(setting, k.storedAfter);
    }
}

// Three areas with ids 11, 12 and 13, versions 1, 2 and 3 and file numbers 11, 7 and 13. Number 7
// is the one RecordingShell reports as missing, so area 12 has no file of its own.
struct AreaRig {
    Chart chart;
    AreaState areas;
    DesignControls controls;
    AreaRig() {
        for (int32_t id : {11, 12, 13}) {
            SceneryArea a;
            a.AreaId = id;
            a.Name = "Area " + std::to_string(id);
            a.SaveCount = id - 10;
            a.DbFileNumber = static_cast<int16_t>(id == 12 ? 7 : id);
            areas.AreaList.push_back(a);
            // LoadedAreas holds positions in AreaList, not area ids; the upper bound is the
            // position of the area just added.
            areas.LoadedAreas.push_back(areas.AreaList.UpperBound());
        }
        // The chart has to get the areas first, since the list in the controls is filled from the
        // chart.
        StoreLoadedAreasInChart(chart, areas);
        FillChartAreaList(controls, chart);
    }
};

TEST(DesignWindow, ThreeTickedAreasTheFirstFailing) {
    AreaRig rig;
    ChartDesignState d;
    RecordingShell shell(d);
    shell.failingId = 11;
    LoadChartAreas(shell, rig.controls, rig.chart, rig.areas);
    using L = RecordingShell::Load;
    // Area 11 fails, so 12 is still loaded as the first, with adding false; once it is in, 13 is
    // added to it. No load redraws by itself: one drawing follows them all.
    EXPECT_EQ(shell.loads, (std::vector<L>{{11, false, false, false},
                                           {12, true, false, false},  // its file is missing
                                           {13, false, true, false}}));
    EXPECT_EQ(shell.drawings, 1);
}

TEST(DesignWindow, AreaListVersionsAndAreasGone) {
    AreaRig rig;
    ASSERT_EQ(rig.controls.Areas.size(), 3u);
    EXPECT_EQ(rig.controls.Areas[0].Text, "Area 11, Vs. 1");
    EXPECT_TRUE(rig.controls.Areas[2].Checked);
    // Entry 1 is area 11, as AreaList counts from 1 while AreaSelected counts from 0. The version
    // shown is the one in AreaList, 9, not the 1 stored in the chart.
    rig.areas.AreaList[1].SaveCount = 9;
    rig.controls.AreaSelected = 0;
    ShowAreaVersion(rig.controls, rig.areas, rig.chart);
    EXPECT_EQ(rig.controls.ScenAreaName, "Area 11, Vs. 9");
    // No area in AreaList has id 99, so the chart's first area now counts as gone.
    rig.chart.Areas[1].AreaId = 99;
    ShowAreaVersion(rig.controls, rig.areas, rig.chart);
    EXPECT_EQ(rig.controls.ScenAreaName, "No longer available");
    // Add skips the loaded areas and the ones gone.
    ChartDesignState d;
    RecordingShell shell(d);
    rig.areas.LoadedAreas.Reset();
    // Position 3 is area 13. With the first area gone and 13 loaded, only 12 is left to add.
    rig.areas.LoadedAreas.push_back(3);
    AddChartAreas(shell, rig.controls, rig.chart, rig.areas);
    using L = RecordingShell::Load;
    // Area 12 comes from the scenery because its file is missing, and this load is asked to
    // redraw, unlike those of LoadChartAreas.
    EXPECT_EQ(shell.loads, (std::vector<L>{{12, true, true, true}}));
}

}  // namespace
}  // namespace vp
