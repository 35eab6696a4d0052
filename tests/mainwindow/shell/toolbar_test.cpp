// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "mainwindow/toolbar/design_mode_layers.h"
#include "mainwindow/toolbar/mouse_modes.h"
#include "mainwindow/toolbar/zoom_scale.h"
#include "platform/message_service.h"

namespace vp {
namespace {

// Checks the tool bar logic without a window: reading a map scale, stepping the zoom, cycling the
// mouse modes and switching map layers by design kind. Scales from typed text or from the list end
// as a zoom between 1 and 524288, which is 2 to the power 19. Menu and button states are plain
// values handed to the functions, so the tests that need them start from their own Initial()
// copies. A mouse mode or layer shows in both sets, and the tests check that the two change
// together.
TEST(ScaleEntry, TypedScalesAreClampedAndWritten) {
    ScopedScriptedMessages messages;
    // Values outside the range are clamped: 700000 drops to 524288 and 0 rises to 1. A value
    // inside it, such as 5000, is kept although it is no power of two.
    struct Case {
        const char* typed;
        double zoom;
        const char* text;
    } cases[] = {
        {"1:600000", 524288, "1:524288"}, {"0", 1, "1:1"},     {"5000", 5000, "1:5000"},
        {"1:2500", 2500, "1:2500"},       {"1:abc", 1, "1:1"},  // "1:" and no number reads as 0
        {"700000", 524288, "1:524288"},
    };
    for (const Case& c : cases) {
        // Index -1 means that no list entry is chosen, so the typed text counts.
        ScaleEntry e = EnterScale(-1, c.typed);
        EXPECT_TRUE(e.Accepted) << c.typed;
        EXPECT_DOUBLE_EQ(e.Zoom, c.zoom) << c.typed;
        EXPECT_EQ(e.Text, c.text) << c.typed;
    }
    // Clamping is silent; a warning is kept for text that cannot be read.
    EXPECT_TRUE(messages.shown().empty());
}

TEST(ScaleEntry, TextThatIsNoNumberWarnsAndChangesNothing) {
    ScopedScriptedMessages messages;
    // Unlike "1:abc" above, these lack the "1:" prefix, so they are refused instead of being read
    // as 0.
    for (const char* typed : {"ab", "x", "scale", ""}) {
        ScaleEntry e = EnterScale(-1, typed);
        EXPECT_FALSE(e.Accepted) << typed;
    }
    // One warning for each of the four texts, the empty one included.
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(messages.shown()[0].text, "Please enter scale as '1:n' or as a number");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages.shown()[0].title, "Vantorplanner");
}

TEST(ScaleEntry, ListEntriesArePowersOfTwo) {
    auto list = ScaleListTexts();
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), "1:1");
    EXPECT_EQ(list.back(), "1:524288");
    for (int i = 0; i < 20; ++i) {
        // With an index from 0 up the text is ignored: the empty string, refused with index -1,
        // does no harm here.
        ScaleEntry e = EnterScale(i, "");
        EXPECT_DOUBLE_EQ(e.Zoom, std::pow(2.0, i));
        EXPECT_EQ(e.Text, list[static_cast<size_t>(i)]);
    }
}

TEST(Zoom, StepsAndLimits) {
    // One step is a factor of 1.8: 3.6 / 1.8 = 2 and 10 * 1.8 = 18. 1.5 / 1.8 would be 0.83, so it
    // stops at 1.
    EXPECT_DOUBLE_EQ(ZoomedOut(1.5), 1.0);
    EXPECT_DOUBLE_EQ(ZoomedOut(3.6), 2.0);
    EXPECT_DOUBLE_EQ(ZoomedIn(10), 18.0);
    // 291271 * 1.8 = 524287.8 still fits below 524288, while 291272 * 1.8 = 524289.6 would pass
    // it.
    EXPECT_TRUE(ZoomInAllowed(291271));
    EXPECT_FALSE(ZoomInAllowed(291272));
    // The largest zoom reached by steps stays inside the list.
    EXPECT_LT(ZoomedIn(291271), 524288);
    EXPECT_GT(ZoomedIn(291272), 524288 - 1);
}

TEST(MouseModes, CursorCycleSkipsSelectFixWhileDisabled) {
    auto next = [](MouseMode m, bool fix) {
        // The current mode is recognised by its menu caption, so the captions have to differ from
        // mode to mode.
        return NextMouseMode(MouseModeOf(m).CursorCaption, fix);
    };
    EXPECT_EQ(next(MouseMode::SelectRegion, false), MouseMode::Measure);
    EXPECT_EQ(next(MouseMode::Measure, false), MouseMode::SelectRegion);
    EXPECT_EQ(next(MouseMode::Measure, true), MouseMode::SelectFix);
    EXPECT_EQ(next(MouseMode::SelectFix, true), MouseMode::SelectRegion);
    // A caption that belongs to no mode gives no next mode, not a default one.
    EXPECT_EQ(NextMouseMode("Cursor", true), std::nullopt);
}

TEST(MouseModes, SettingAModePressesOneButtonAndNamesIt) {
    MenuStates m = MenuStates::Initial();
    ToolbarStates b = ToolbarStates::Initial();
    EXPECT_EQ(m.Caption("MnuViewCursor"), "Cursor &Select Region");
    EXPECT_EQ(CurrentMouseMode(b), MouseMode::SelectRegion);
    // The buttons act as a group: pressing one has to release the others, and CurrentMouseMode
    // reads the mode back from them.
    SetMouseMode(MouseMode::Measure, m, b);
    EXPECT_EQ(m.Caption("MnuViewCursor"), "Cursor &Measure");
    EXPECT_TRUE(b.Pressed("MMMeasure"));
    EXPECT_FALSE(b.Pressed("MMSelRegion"));
    EXPECT_FALSE(b.Pressed("MMSelFix"));
    SetMouseMode(MouseMode::SelectFix, m, b);
    EXPECT_EQ(m.Caption("MnuViewCursor"), "Cursor Select Fi&x");
    EXPECT_EQ(CurrentMouseMode(b), MouseMode::SelectFix);
    EXPECT_FALSE(b.Pressed("MMMeasure"));
}

// Expected layer states by kind: 1 on, 0 off, -1 as before.
struct PresetCase {
    int kind;
    // The form name that SetDesignModeLayers has to return; empty for kind 0.
    const char* form;
    // Same order as the items array in the test below, which pairs the two by index.
    int airports, runways, ils, markers, ndb, vor, intersections, identifier;
};

TEST(DesignModeLayers, PresetsSetItemsAndButtonsTogether) {
    const PresetCase cases[] = {
        {0, "", -1, 0, 0, 0, -1, -1, -1, -1},      {2, "FSID", 1, 1, 0, 0, 1, 1, 1, 1},
        {3, "FEnRoute", 1, 0, 0, 0, 1, 1, -1, 1},  {4, "FSTAR", 1, 1, 0, 0, 1, 1, 1, 1},
        {5, "FApproach", 1, 1, 1, 1, 1, 1, -1, 1},
    };
    const char* items[] = {"MnuViewAirports",      "MnuViewRunways", "MnuViewILS",
                           "MnuViewMarker",        "MnuViewNDB",     "MnuViewVOR",
                           "MnuViewIntersections", "MnuViewId"};
    for (const PresetCase& c : cases) {
        // Starting once with everything off and once with everything on tells "as before" apart
        // from a fixed off or on.
        for (bool before : {false, true}) {
            MenuStates m = MenuStates::Initial();
            ToolbarStates b = ToolbarStates::Initial();
            for (const char* item : items) {
                m.SetChecked(item, before);
                // The menu item and its button are joined by the layer table; an item missing
                // there could not be dereferenced.
                b.SetPressed(FindLayerByMenuItem(item)->ButtonKey, before);
            }
            // No case uses 9, so the check below fails if the active kind is not written.
            int16_t active = 9;
            EXPECT_STREQ(SetDesignModeLayers(c.kind, active, m, b), c.form);
            EXPECT_EQ(active, c.kind);
            const int want[] = {c.airports, c.runways, c.ils,           c.markers,
                                c.ndb,      c.vor,     c.intersections, c.identifier};
            for (size_t i = 0; i < 8; ++i) {
                // For kind 3 the runways (0) go off even if they were on, while the intersections
                // (-1) keep the value of before.
                const bool expected = want[i] < 0 ? before : want[i] == 1;
                EXPECT_EQ(m.Checked(items[i]), expected) << c.kind << " " << items[i];
                EXPECT_EQ(b.Pressed(FindLayerByMenuItem(items[i])->ButtonKey), expected)
                    << c.kind << " " << items[i];
            }
        }
    }
}

TEST(DesignModeLayers, OtherKindsOnlySetTheActiveKind) {
    MenuStates m = MenuStates::Initial();
    ToolbarStates b = ToolbarStates::Initial();
    // A copy taken before the call, to compare each menu item with its earlier state.
    const MenuStates before = m;
    int16_t active = 0;
    // Kind 1 has no layer preset: the active kind changes, the form name is empty and the checks
    // stay.
    EXPECT_STREQ(SetDesignModeLayers(1, active, m, b), "");
    EXPECT_EQ(active, 1);
    for (const auto& [name, st] : before.All()) EXPECT_EQ(m.Checked(name), st.Checked) << name;
}

}  // namespace
}  // namespace vp
