// SPDX-License-Identifier: GPL-3.0-or-later
// The airplane page's rules: sliders in knots and Mach mode, runway spins, templates and the
// cruise-level label. Showing a plane computes the controls and stores nothing.
#include "flightplan/airplane_page_rules.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"

namespace vp {
namespace {

// Exercises the rules behind the airplane page without any window. PlaneSlider turns a field of
// AirplaneData, chosen by slider index, into position, limits and text, and StorePlaneSlider
// writes a moved position back. Runway spins, cruise-level texts and the template list are checked
// as well. These constants name the slider indices used below.
constexpr int kClimbRate = 4;
constexpr int kCruiseSpeed = 6;
constexpr int kOptimalLevel = 7;
constexpr int kClimbSpeed = 3;

// A sample jet whose cruise speed and optimal level together give the Mach number 0.837 used in
// the Mach tests.
AirplaneData Jet() {
    AirplaneData p;
    p.V1 = 140;
    p.ClimbSpeed = 280;
    p.ClimbRate = 1.83f;
    p.CruiseSpeed = 286;
    p.OptimalFlightLevel = 350;
    p.DescentSpeed = 290;
    return p;
}

TEST(AirplanePage, MachModeShowsTheSpeedAsMachAndStoresNothing) {
    AirplaneData p = Jet();
    p.MachSpeeds = 1;
    // The copy is compared at the end to prove that showing a slider leaves the rounded value out
    // of the airplane.
    const AirplaneData before = p;
    const PlaneSliderSetup s = PlaneSlider(p, kCruiseSpeed);
    EXPECT_EQ(s.Value, 84);  // M 0.837 at 35000 ft
    EXPECT_EQ(s.Panel, ".84");
    EXPECT_EQ(s.Unit, " Mach IAS");
    EXPECT_EQ(s.Min, 40);
    // Mach positions count hundredths, so 40..400 stands for Mach 0.40 to 4.00.
    EXPECT_EQ(s.Max, 400);
    EXPECT_EQ(s.SmallStep, 1);
    EXPECT_EQ(s.LargeStep, 10);
    EXPECT_EQ(p, before);
}

TEST(AirplanePage, AMovedMachSliderStoresKnots) {
    AirplaneData p = Jet();
    p.MachSpeeds = 1;
    EXPECT_EQ(StorePlaneSlider(p, kCruiseSpeed, 84), ".84");
    // Position 84 is exactly Mach 0.84, which is 287.1 knots at level 350. The old 286 knots also
    // showed as 84, so storing on display would have shifted the speed.
    EXPECT_NEAR(p.CruiseSpeed, 287.1, 0.1);
    EXPECT_EQ(PlaneSlider(p, kCruiseSpeed).Value, 84);
}

TEST(AirplanePage, KnotsModeSlidersHoldTenths) {
    AirplaneData p = Jet();
    const PlaneSliderSetup speed = PlaneSlider(p, kCruiseSpeed);
    // Positions are tenths of a knot: 286 becomes 2860, and the limits 300 and 6000 mean 30 and
    // 600 knots.
    EXPECT_EQ(speed.Value, 2860);
    EXPECT_EQ(speed.Panel, "286");
    EXPECT_EQ(speed.Unit, " KTS IAS");
    EXPECT_EQ(speed.Min, 300);
    EXPECT_EQ(speed.Max, 6000);
    p.CruiseSpeed = 720;  // above 600 kt the slider reaches ten times the speed
    EXPECT_EQ(PlaneSlider(p, kCruiseSpeed).Max, 7200);
    const PlaneSliderSetup rate = PlaneSlider(p, kClimbRate);
    EXPECT_EQ(rate.Value, 18);
    EXPECT_EQ(rate.Panel, "1.8");
    EXPECT_FLOAT_EQ(p.ClimbRate, 1.83f);  // shown, not stored
    EXPECT_EQ(StorePlaneSlider(p, kClimbRate, 18), "1.8");
    // Once stored, the rate is what the slider can hold, so 1.83 turns into 1.8.
    EXPECT_FLOAT_EQ(p.ClimbRate, 1.8f);
}

TEST(AirplanePage, ValuesBeyondASliderShowAtItsLimit) {
    AirplaneData p;
    p.V1 = 400;         // 4000 > 2500
    p.ClimbSpeed = 10;  // 100 < 300
    p.CockpitHeight = -5;
    const AirplaneData before = p;
    // The panel text follows the limited position: 4000 is cut to 2500 and reads 250, not the
    // stored 400.
    const struct {
        int index;
        int value;
        const char* panel;
    } cases[] = {{0, 2500, "250"}, {kClimbSpeed, 300, "30"}, {13, 0, "0"}};
    for (const auto& c : cases) {
        const PlaneSliderSetup s = PlaneSlider(p, c.index);
        EXPECT_EQ(s.Value, c.value) << c.index;
        EXPECT_EQ(s.Panel, c.panel) << c.index;
    }
    EXPECT_EQ(p, before);
}

TEST(AirplanePage, OptimalLevelStartsAtFlightLevelOne) {
    AirplaneData p;
    const PlaneSliderSetup s = PlaneSlider(p, kOptimalLevel);
    // Levels are held in tenths too, so position 10 is level 1 and 7000 is level 700.
    EXPECT_EQ(s.Min, 10);
    EXPECT_EQ(s.Value, 10);
    EXPECT_EQ(s.Panel, "1");
    EXPECT_EQ(s.Max, 7000);
}

TEST(AirplanePage, RunwaySpinsStepAndHoldTheLimits) {
    AirplaneData p;
    // The new length comes from the text passed in and is stored in metres: 20000 ft * 0.3048 =
    // 6096 m.
    EXPECT_EQ(SpinRunwayLength(p, 1, 100, "19500"), "20000");
    EXPECT_NEAR(p.MinTakeoffRunway, 6096.0, 0.01);
    EXPECT_EQ(SpinRunwayLength(p, 2, -100, "50"), "000");
    EXPECT_FLOAT_EQ(p.MinLandingRunway, 0.0f);
    // The same 100 moves this spin by 1000 ft but spin 0 by 100 ft.
    EXPECT_EQ(SpinRunwayLength(p, 3, 100, "6000"), "7000");
    EXPECT_EQ(SpinRunwayLength(p, 0, 100, "6000"), "6100");
    // Spin 3 was the last to set the landing runway; spin 0 left it alone, so 7000 ft converts
    // back unchanged.
    EXPECT_EQ(RunwayFeetText(p.MinLandingRunway), "7000");
    EXPECT_EQ(RunwayFeetText(0), "0");
}

TEST(AirplanePage, CruiseLevelLabelAndAltitude) {
    // The level is rounded before the altitude is formed, so 349.6 reads 35000 ft, not 34960.
    EXPECT_EQ(CruiseLevelLabel(349.6), "FL350  (35000 ft. MSL) ");
    EXPECT_EQ(CruiseLevelLabel(5), "FL5  (500 ft. MSL) ");
    EXPECT_NEAR(CruiseAltitudeOfLevel(350), 10668.0, 0.01);
}

TEST(AirplanePage, AddingTemplatesGrowsOrReplacesAfterTheQuestion) {
    ScopedScriptedMessages messages;
    Table1<PlaneTemplate> templates;
    int writes = 0;
    // Counts its calls and reports success each time, so the test can tell when the list was
    // saved.
    const TemplateWriter write = [&] { return ++writes > 0; };
    EXPECT_EQ(AddPlaneTemplate(templates, "B737", Jet(), write), 1);
    EXPECT_EQ(AddPlaneTemplate(templates, "A320", AirplaneData{}, write), 2);
    AirplaneData changed = Jet();
    changed.V1 = 150;
    messages.QueueAnswer(MsgAnswer::Cancel);
    // 0 means nothing was stored; otherwise the result is the template's index, and a replaced
    // template keeps its old one.
    EXPECT_EQ(AddPlaneTemplate(templates, "B737", changed, write), 0);
    EXPECT_FLOAT_EQ(templates[1].Airplane.V1, 140);
    messages.QueueAnswer(MsgAnswer::Ok);
    EXPECT_EQ(AddPlaneTemplate(templates, "B737", changed, write), 1);
    EXPECT_EQ(templates.UpperBound(), 2);
    EXPECT_FLOAT_EQ(templates[1].Airplane.V1, 150);
    // Two additions and one confirmed replacement; the cancelled one wrote nothing.
    EXPECT_EQ(writes, 3);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text,
              "Template 'B737' already exists !\r\nDo you want to replace this template ?");
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::OkCancel);
}

TEST(AirplanePage, DeletingTheFirstOfThreeMovesTheThirdForward) {
    Table1<PlaneTemplate> templates;
    for (const char* n : {"A", "B", "C"}) templates.push_back({n, {}});
    EXPECT_TRUE(DeletePlaneTemplate(templates, 1, nullptr));
    ASSERT_EQ(templates.UpperBound(), 2);
    // The last template fills the gap, so the order A, B, C becomes C, B, and an index kept from
    // before may name another template.
    EXPECT_EQ(templates[1].Name, "C");
    EXPECT_EQ(templates[2].Name, "B");
    // Only two are left, so index 3 is out of range and is refused.
    EXPECT_FALSE(DeletePlaneTemplate(templates, 3, nullptr));
}

TEST(AirplanePage, AFailedTemplateWriteLeavesTheList) {
    ScopedScriptedMessages messages;
    Table1<PlaneTemplate> templates;
    templates.push_back({"A", {}});
    const TemplateWriter fail = [] { return false; };
    // The list changes only if the writer succeeds, which keeps it in step with what was saved.
    EXPECT_EQ(AddPlaneTemplate(templates, "B", {}, fail), 0);
    EXPECT_FALSE(DeletePlaneTemplate(templates, 1, fail));
    ASSERT_EQ(templates.UpperBound(), 1);
    EXPECT_EQ(templates[1].Name, "A");
}

}  // namespace
}  // namespace vp
