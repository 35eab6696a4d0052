// SPDX-License-Identifier: GPL-3.0-or-later
// The map's pop-up menu: headline, design items, weather item, its position while shown and
// the Tracking menu while the main window is hidden.
#include <gtest/gtest.h>

#include <memory>

#include "mainwindow/map/map_mouse.h"
#include "platform/recording_canvas.h"

namespace vp {
namespace {

// Drives MapMouse with simulated clicks and records what it asks of its window, so the pop-up menu
// can be tested without a real one. A right click makes MapMouse build a menu and pass it to
// ShowPopUp; the rig stores the menu and the position held at that moment, then returns the key in
// choose as the user's pick, which MapMouse acts on through the other callbacks. Tests therefore
// set choose, the picker and the state before clicking. The callbacks capture this, so a rig must
// stay where it was built.
struct PopUpRig {
    MainState state;
    // Members are initialised in the order they are declared, so state has to stay above the
    // renderer that is built from its parts.
    MapRenderer renderer{state.View, state.Style, state.Scenery, state.World};
    RecordingCanvas pane{1024, 768, 15};
    std::unique_ptr<MapMouse> mouse;
    MapPopUpMenu seen;
    GeoPoint seenAt;
    std::string choose;
    std::vector<int32_t> shown;
    std::vector<std::string> targets;
    bool mainVisible = true;
    int trackingMenus = 0, popUps = 0;
    std::vector<bool> topMost;

    PopUpRig() {
        // 15 degrees over 1024 pixels and 11.25 degrees over 768 give the same 0.01465 degrees per
        // pixel. The default click at 5, 50 falls inside this area.
        pane.SetScale(0, 55, 15, 43.75);
        MapMouseWindow w;
        w.MainVisible = [this] { return mainVisible; };
        w.ShowTrackingMenu = [this] { ++trackingMenus; };
        w.ShowPopUp = [this](const MapPopUpMenu& m) {
            ++popUps;
            seen = m;
            // The position has to be read here, inside the callback, because it is reset once the
            // menu has closed.
            seenAt = mouse->PopUpPosition();
            return choose;
        };
        w.StartShowNavaid = [this](float, float, int32_t id) { shown.push_back(id); };
        w.RunTarget = [this](const std::string& t) {
            targets.push_back(t);
            return true;
        };
        w.SetTopMost = [this](bool on) { topMost.push_back(on); };
        mouse = std::make_unique<MapMouse>(state, renderer, pane, w);
    }
    // The picker keeps its own copy of the object and returns it for any position, so a test does
    // not have to aim its click.
    void SetObject(PopUpObject o) {
        mouse->SetObjectPicker([o](float, float, float, int) { return o; });
    }
    void RightClick(float x = 5, float y = 50) { mouse->MouseDown(kRightButton, 0, x, y); }
};

PopUpObject Ffm(bool fits = true) {
    PopUpObject o;
    o.Id = 200001, o.KindText = "VOR/DME", o.Ident = "FFM", o.Name = "FRANKFURT";
    // The range label brings its own leading blank, so the caption is joined without adding one in
    // front of it.
    o.RangeLabel = " (100 NM)", o.FitsActiveChart = fits;
    return o;
}

TEST(MapPopUp, HeadlineNamesTheObject) {
    PopUpRig r;
    // No picker is set for this first click, which gives the disabled headline; the second click
    // has an object to name.
    r.RightClick();
    EXPECT_EQ(r.seen.Item(kPopUpHeadline).Caption, "No Navaid found");
    EXPECT_FALSE(r.seen.Item(kPopUpHeadline).Enabled);

    r.SetObject(Ffm());
    r.choose = kPopUpHeadline;
    r.RightClick();
    EXPECT_EQ(r.seen.Item(kPopUpHeadline).Caption, "Show VOR/DME FFM FRANKFURT (100 NM)");
    EXPECT_TRUE(r.seen.Item(kPopUpHeadline).Enabled);
    EXPECT_EQ(r.shown, std::vector<int32_t>{200001});
    EXPECT_FALSE(r.seen.Item(kPopUpTopWindow).Visible);
}

TEST(MapPopUp, DesignItemsFollowTheActiveWindow) {
    struct Case {
        int kind;
        bool found, fits, insert, remove, editable;
        // SetNewRef, ToChart, SetFixPosition, InsertFix, DeleteFix
        std::array<bool, 5> want;
    };
    // Without a design window (kind 0) nothing is enabled. The first three items need an object
    // that is found and fits the chart; in addition ToChart follows insert and SetFixPosition
    // follows editable. InsertFix and DeleteFix follow only their own switch, so they stay on in
    // the rows with no usable object.
    const Case cases[] = {
        {0, true, true, true, true, true, {false, false, false, false, false}},
        {2, false, true, true, true, true, {false, false, false, true, true}},
        {2, true, false, true, true, true, {false, false, false, true, true}},
        {2, true, true, true, false, true, {true, true, true, true, false}},
        {2, true, true, false, true, false, {true, false, false, false, true}},
        {5, true, true, true, true, false, {true, true, false, true, true}},
    };
    const char* items[] = {kPopUpSetNewRef, kPopUpToChart, kPopUpSetFixPosition, kPopUpInsertFix,
                           kPopUpDeleteFix};
    for (const Case& c : cases) {
        PopUpRig r;
        r.state.Design.ActiveDesignKind = static_cast<int16_t>(c.kind);
        PopUpObject o = Ffm(c.fits);
        // Id 0 is how a picker reports that it found nothing; the texts that remain in the object
        // must not matter.
        if (!c.found) o.Id = 0;
        r.SetObject(o);
        // Design() is taken by reference so that the callbacks set here reach the mouse handler
        // itself.
        MapDesignSide& d = r.mouse->Design();
        d.InsertEnabled = [&] { return c.insert; };
        d.DeleteEnabled = [&] { return c.remove; };
        d.SelectedRowEditable = [&] { return c.editable; };
        r.RightClick();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(r.seen.Item(items[i]).Enabled, c.want[i])
                << items[i] << " kind " << c.kind << " found " << c.found << " fits " << c.fits;
    }
    // A design item runs the target its window registered.
    PopUpRig r;
    // The rig returns this key without looking at the item's enabled state, so only the path from
    // a chosen key to RunTarget is tested here.
    r.choose = kPopUpInsertFix;
    r.RightClick();
    EXPECT_EQ(r.targets, std::vector<std::string>{kPopUpInsertFix});
}

TEST(MapPopUp, WeatherItemOnlyWithThePlanWeatherTab) {
    struct Case {
        bool weatherMap, planTab;
        int32_t station;
        bool visible;
        const char* caption;
        int32_t wx;
    };
    // Station -1 means that none is near: the item then offers the global weather, and the station
    // kept is 1. A real station such as 5 is kept as it is and named by its ICAO code.
    const Case cases[] = {
        {false, true, 5, false, nullptr, 1},
        {true, false, 5, false, nullptr, 1},
        {true, true, -1, true, "Send GLOBAL Weather to &FlightPlan", 1},
        {true, true, 5, true, "Send EDDF Weather to &FlightPlan", 5},
    };
    for (const Case& c : cases) {
        PopUpRig r;
        if (c.weatherMap) r.state.Menus.FlipChecked("MnuViewShowWX");
        std::vector<bool> shows;
        MapWeatherSide& w = r.mouse->Weather();
        w.WeatherTip = [&](float, float, float, bool show) {
            shows.push_back(show);
            return c.station;
        };
        w.PlanWeatherTabShown = [&] { return c.planTab; };
        w.StationIcao = [](int32_t) { return std::string("EDDF"); };
        r.RightClick();
        EXPECT_EQ(r.seen.Item(kPopUpWxToFp).Visible, c.visible);
        EXPECT_EQ(r.seen.Item(kPopUpWxSeparator).Visible, c.visible);
        if (c.caption) EXPECT_EQ(r.seen.Item(kPopUpWxToFp).Caption, c.caption);
        if (c.visible) EXPECT_EQ(r.mouse->PopUpWxStation(), c.wx);
        // With the weather map off no station is looked for, and a left click shows no tip.
        r.mouse->MouseDown(kLeftButton, 0, 5, 50);
        // The right click looks for a station with show off, the left click with show on, hence
        // false then true. This also holds when the plan tab is hidden and the menu item does not
        // appear.
        EXPECT_EQ(shows, c.weatherMap ? (std::vector<bool>{false, true}) : std::vector<bool>{});
    }
}

TEST(MapPopUp, PositionHeldOnlyWhileShown) {
    PopUpRig r;
    // -1000 is outside any longitude or latitude, so it can mark that no menu is open without
    // being mistaken for a place.
    EXPECT_EQ(r.mouse->PopUpPosition().Lon, -1000);
    r.RightClick(6, 49);
    EXPECT_EQ(r.seenAt.Lon, 6);
    EXPECT_EQ(r.seenAt.Lat, 49);
    EXPECT_EQ(r.mouse->PopUpPosition().Lon, -1000);
    EXPECT_EQ(r.mouse->PopUpPosition().Lat, -1000);
}

TEST(MapPopUp, HiddenMainShowsTheTrackingMenu) {
    PopUpRig r;
    r.mainVisible = false;
    r.RightClick();
    EXPECT_EQ(r.trackingMenus, 1);
    EXPECT_EQ(r.popUps, 0);
}

TEST(MapPopUp, AlwaysOnTopFlips) {
    PopUpRig r;
    r.choose = kPopUpTopWindow;
    r.RightClick();
    // The same pick twice has to switch on and then off again, so the handler must remember the
    // state between two menus.
    r.RightClick();
    EXPECT_EQ(r.topMost, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vp
