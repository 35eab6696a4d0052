// SPDX-License-Identifier: GPL-3.0-or-later
// The menu items of the option dialogs and of the scan statistics open their windows.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "scenery/ui/scan_statistics_window.h"
#include "tests/mainwindow/options/options_fixture.h"

namespace vp {
namespace {

class OptionTargets : public testing::OptionsFixture {};

TEST_F(OptionTargets, EveryItemHasItsTarget) {
    Main main(home.str());
    for (const char* item :
         {"MnuViewVisuals", "MnuExtrasOptionsColor", "MnuExtrasOptionsVarious", "MenuDevBGLStat"})
        EXPECT_TRUE(main.HasMenuTarget(item)) << item;
    // The flight-planning options belong to the plan window.
    EXPECT_FALSE(main.HasMenuTarget("MnuExtrasOptionsFltPln"));
}

TEST_F(OptionTargets, BglStatsShowsTheCountsOfTheLastScanModally) {
    auto main = Start();
    main->State().Scan.OpcodeCounts[0x44] = 3;
    bool seen = false;
    WhenOpen<Form1>([&](Form1& f) {
        seen = true;
        EXPECT_TRUE(f.isModal());
        EXPECT_EQ(f.G_Stat->item(5, 5)->text(), QStringLiteral(" 3"));
        EXPECT_EQ(f.G_Stat->item(1, 1)->text(), QStringLiteral(" 0"));
        EXPECT_EQ(f.L_Anz[0]->text(), QStringLiteral("Airports: 0"));
        f.findChild<QPushButton*>("Command1")->click();
    });
    main->RunMenuItem("MenuDevBGLStat");
    EXPECT_TRUE(seen);
    EXPECT_EQ(drawings, 0);
}

}  // namespace
}  // namespace vp
