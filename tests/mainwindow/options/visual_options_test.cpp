// SPDX-License-Identifier: GPL-3.0-or-later
// View > Visuals: eight map layers switched at once, the map drawn after the dialog closes,
// the switches kept in the settings file at exit.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "mainwindow/ui/visual_options_dialog.h"
#include "platform/ini_file.h"
#include "tests/mainwindow/options/options_fixture.h"

namespace vp {
namespace {

// One map layer as the tests see it from all sides: the check box by object name, its text, its
// key in the Views section and the setting behind it. Looping over these rows puts every layer
// through the same checks.
struct Switch {
    const char* box;
    const char* caption;
    const char* key;
    // A pointer to member, used as views.*(s.setting), so that one loop can reach a different
    // field for each row.
    int32_t ViewsSettings::*setting;
};

// Box names and keys do not follow one pattern: CHK_MapRivers belongs to MapLakesRivers,
// CHK_SceneryRivers to ScenRivers. Captions are compared exactly, including the space at the end
// of the elevated surfaces.
const Switch kSwitches[] = {
    {"CHK_Taxiways", "Taxiways", "ScenTaxiways", &ViewsSettings::ScenTaxiways},
    {"CHK_Buildings", "Standard Buildings", "ScenBuildings", &ViewsSettings::ScenBuildings},
    {"CHK_FlatSurfaces", "Ground Surfaces", "ScenFlatSurfaces", &ViewsSettings::ScenFlatSurfaces},
    {"CHK_ElevSurfaces", "Elevated Surfaces ", "ScenElevSurfaces",
     &ViewsSettings::ScenElevSurfaces},
    {"CHK_MapCountries", "Map Countries", "MapCountries", &ViewsSettings::MapCountries},
    {"CHK_MapRivers", "Map Lakes and Rivers", "MapLakesRivers", &ViewsSettings::MapLakesRivers},
    {"CHK_SceneryRoads", "Scenery Roads", "ScenRoads", &ViewsSettings::ScenRoads},
    {"CHK_SceneryRivers", "Scenery Rivers", "ScenRivers", &ViewsSettings::ScenRivers},
};

// Gives a null pointer for an unknown name. The first test checks every name in the table; the
// others use the result directly.
QCheckBox* BoxOf(FVisualOptions& d, const char* name) {
    return d.findChild<QCheckBox*>(name);
}

void ClickExit(FVisualOptions& d) {
    d.findChild<QPushButton*>("CB_Exit")->click();
}

class VisualOptions : public testing::OptionsFixture {};

TEST_F(VisualOptions, EveryBoxCheckedWithTheDefaults) {
    auto main = Start();
    bool seen = false;
    WhenOpen<FVisualOptions>([&](FVisualOptions& d) {
        seen = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select visible Items"));
        for (const Switch& s : kSwitches) {
            QCheckBox* box = BoxOf(d, s.box);
            // A failed assertion leaves only this lambda. WhenOpen then rejects the dialog, so
            // RunMenuItem can still return.
            ASSERT_NE(box, nullptr) << s.box;
            EXPECT_TRUE(box->isChecked()) << s.box;
            EXPECT_EQ(box->text().toStdString(), s.caption);
        }
        EXPECT_EQ(d.findChildren<QGroupBox*>().size(), 2);
        ClickExit(d);
    });
    main->RunMenuItem("MnuViewVisuals");
    EXPECT_TRUE(seen);
}

// The settings are read while the dialog is open, between two clicks and without Exit, to show
// that each click takes effect by itself.
TEST_F(VisualOptions, AClickSetsItsKeyAtOnce) {
    auto main = Start();
    ViewsSettings& views = main->Core().Settings.Views;
    WhenOpen<FVisualOptions>([&](FVisualOptions& d) {
        for (const Switch& s : kSwitches) {
            SCOPED_TRACE(s.box);
            // The boxes start checked, so the first click gives 0 and the second brings back 1.
            BoxOf(d, s.box)->click();
            EXPECT_EQ(views.*(s.setting), 0);
            BoxOf(d, s.box)->click();
            EXPECT_EQ(views.*(s.setting), 1);
        }
        // One layer stays off over Exit; the scenery rivers next to it must keep their 1.
        BoxOf(d, "CHK_SceneryRoads")->click();
        ClickExit(d);
    });
    main->RunMenuItem("MnuViewVisuals");
    EXPECT_EQ(views.ScenRoads, 0);
    EXPECT_EQ(views.ScenRivers, 1);
}

TEST_F(VisualOptions, ClosingWithoutAChangeStillDraws) {
    auto main = Start();
    WhenOpen<FVisualOptions>([](FVisualOptions& d) { ClickExit(d); });
    main->RunMenuItem("MnuViewVisuals");
    EXPECT_EQ(drawings, 1);
}

TEST_F(VisualOptions, MapCountriesOffLeavesTheCountryFillOut) {
    auto main = Start();
    // The fill of the countries and the background beneath it, compared as exact colours.
    const QColor land(255, 255, 224), sea(192, 255, 255);
    // The point is taken from the map drawn at the start. FindPixel returns (-1, -1) when there is
    // no land, which the next check catches before the point is used.
    const QPoint p = FindPixel(*main, land);
    ASSERT_GE(p.x(), 0) << "no land drawn";
    WhenOpen<FVisualOptions>([](FVisualOptions& d) {
        BoxOf(d, "CHK_MapCountries")->click();
        ClickExit(d);
    });
    main->RunMenuItem("MnuViewVisuals");
    EXPECT_EQ(main->Core().Settings.Views.MapCountries, 0);
    // The view has not moved, so the same pixel now shows what lay under the fill; the line below
    // looks for land left elsewhere on the raster.
    EXPECT_EQ(PixelAt(*main, p), sea);
    EXPECT_EQ(FindPixel(*main, land), QPoint(-1, -1));
}

// The first window lives in its own block and is gone before the second one starts, so the second
// can know the switches only from the file.
TEST_F(VisualOptions, KeysReachTheSettingsFileAtExitAndARestartShowsThem) {
    {
        auto main = Start();
        WhenOpen<FVisualOptions>([](FVisualOptions& d) {
            BoxOf(d, "CHK_Taxiways")->click();
            BoxOf(d, "CHK_MapRivers")->click();
            ClickExit(d);
        });
        main->RunMenuItem("MnuViewVisuals");
        // Nothing is written before the program ends.
        EXPECT_EQ(IniReadInt(Settings(), "Views", "ScenTaxiways", 7), 7);
        // Closing the main window is the step that writes the switches; the file is read only
        // after it.
        EXPECT_TRUE(main->close());
    }
    for (const Switch& s : kSwitches) {
        const bool off =
            std::string(s.box) == "CHK_Taxiways" || std::string(s.box) == "CHK_MapRivers";
        // A switch is 0 or 1, so the fallback 7 would reveal a key that was not written.
        EXPECT_EQ(IniReadInt(Settings(), "Views", s.key, 7), off ? 0 : 1) << s.key;
    }
    auto main = Start();
    EXPECT_EQ(main->Core().Settings.Views.ScenTaxiways, 0);
    WhenOpen<FVisualOptions>([](FVisualOptions& d) {
        for (const Switch& s : kSwitches) {
            const bool off =
                std::string(s.box) == "CHK_Taxiways" || std::string(s.box) == "CHK_MapRivers";
            EXPECT_EQ(BoxOf(d, s.box)->isChecked(), !off) << s.box;
        }
        ClickExit(d);
    });
    main->RunMenuItem("MnuViewVisuals");
}

}  // namespace
}  // namespace vp
