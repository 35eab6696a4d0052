// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program with decimal degrees chosen ([Various] LatLonMinDegree=0): the quick finder
// opened from the Scenery menu writes the band drawn on the map as the status line does.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "scenery/ui/quick_finder_window.h"
#include "tests/app/demo_program_test.h"
#include "tools/mainwindowfixtures/test_home.h"

namespace vp {
namespace {

class DecimalDegrees : public testing::DemoProgramTest {};

TEST_F(DecimalDegrees, TheQuickFinderFollowsTheSettingOfTheWholeProgram) {
    std::string error;
    ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error)) << error;
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    ASSERT_TRUE(LoadTheProgram());
    messages.Clear();
    main->RunMenuItem("MnuSceneryBGLCoverage");
    FShowBGLCoverage* finder = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<FShowBGLCoverage*>(w); f && f->isVisible()) finder = f;
    ASSERT_NE(finder, nullptr);
    finder->TAB_Mode->setCurrentIndex(kFinderTabSearch);
    // The band as the map holds it after a drag.
    MainState& s = main->State();
    s.View.ZoomFactor = 100;  // a coarse map: no seconds
    s.MapSelection = {8.25f, 50.5f, 9.75f, 47.125f};
    s.Figures.SelectionRectShown = true;
    const struct {
        int32_t setting;
        const char *ns, *we;
    } cases[] = {
        {1, "(N50°30.0, N47°07.5)", "(E008°15.0, E009°45.0)"},
        {0, "(N50.5°, N47.125°)", "(E008.25°, E009.75°)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        s.Core.Settings.Various.LatLonMinDegree = c.setting;
        finder->C_GetBounds->click();
        for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
        EXPECT_EQ(finder->T_Border[1]->text(), QString::fromUtf8(c.ns));
        EXPECT_EQ(finder->T_Border[3]->text(), QString::fromUtf8(c.we));
    }
    finder->close();
}

}  // namespace
}  // namespace vp
