// SPDX-License-Identifier: GPL-3.0-or-later
// View > Center DateLine, clicked in the program's menu, moves every rhumb destination the
// charts, plans and weather compute into the map's range: 0..360 while it is checked, -180..180
// again after the second click.
#include <gtest/gtest.h>

#include <QAction>

#include "core/geo/geodesy.h"
#include "tests/app/demo_program_test.h"

namespace vp {
namespace {

constexpr double kOneDegree = 111130.55555555556;  // metres along the equator

class DateLineView : public testing::DemoProgramTest {
  protected:
    // One degree east of 179.5 on the equator, as the program computes it now.
    static float DestinationAcrossTheDateLine() {
        GeoPoint p;
        RhumbDestination(p, 179.5, 0, kOneDegree, 90);
        return p.Lon;
    }
};

TEST_F(DateLineView, TheMenuMovesRhumbDestinationsIntoTheMapsRange) {
    WriteTheDemoInstallation();
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    ASSERT_TRUE(LoadTheProgram());
    auto* centre = main->findChild<QAction*>("MnuViewCenter");
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(DestinationAcrossTheDateLine(), -179.5, 1e-4);

    centre->trigger();
    ASSERT_TRUE(main->State().DateLineMode);
    EXPECT_NEAR(DestinationAcrossTheDateLine(), 180.5, 1e-4);

    centre->trigger();
    ASSERT_FALSE(main->State().DateLineMode);
    EXPECT_NEAR(DestinationAcrossTheDateLine(), -179.5, 1e-4);

    // Checked when the program ends: the next program starts in the normal range.
    centre->trigger();
    hookTrace.Check();
    wiring.reset();
    main.reset();
    EXPECT_NEAR(DestinationAcrossTheDateLine(), -179.5, 1e-4);
}

}  // namespace
}  // namespace vp
