// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan options dialog from the main window's Extras menu: Exit writes the section
// with the values shown, Cancel writes nothing, the controls follow the settings.
#include "flightplan/ui/plan_options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "core/start/settings_file.h"
#include "mainwindow/ui/main_window.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "platform/whole_file.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Runs the flight-plan options dialog inside a real main window over a temporary installation. A
// test sets FlightPlannerSettings in memory, lets RunDialog open the dialog from its menu item,
// works the controls in a callback while the dialog is up, and afterwards compares the settings
// and the ini file. SetUp writes the installation before Main is built and installs the dialog
// before FormLoad. TearDown stops the window script before Main goes away.
class PlanOptionsDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        main = std::make_unique<Main>(home.str());
        InstallPlanOptionsDialog(*main);
        ASSERT_TRUE(main->FormLoad());
    }
    void TearDown() override {
        script.Stop();
        main.reset();
        ClearProgramEndRequest();
    }

    // Opens the dialog from the menu and hands it to act before it closes.
    void RunDialog(const std::function<void(FOptionsFltPln&)>& act) {
        // The callback holds seen and act by reference, so it may only fire until RunDialog
        // returns; that is why Stop comes before the last check.
        bool seen = false;
        script.onWindow = [&](QWidget& w) {
            auto* dialog = dynamic_cast<FOptionsFltPln*>(&w);
            // The script may hand over other windows too; those fail the cast and are left alone.
            if (!dialog) return;
            seen = true;
            act(*dialog);
        };
        script.Start();
        main->RunMenuItem("MnuExtrasOptionsFltPln");
        script.Stop();
        // If the menu item opened nothing, the expectations inside act would never run and the
        // test would pass; this check turns that into a failure.
        EXPECT_TRUE(seen);
    }

    std::filesystem::path Ini() const { return SettingsFilePath(main->State().Core); }
    // Compares raw bytes, so even a change of key order or spacing counts as a write.
    std::vector<uint8_t> IniBytes() const {
        std::vector<uint8_t> bytes;
        ReadWholeFile(Ini(), bytes);
        return bytes;
    }

    // Members are destroyed in reverse order, so workingFolder, declared later, leaves this folder
    // before it is removed.
    testing::TempFolder home;
    testing::TempFolder sim;
    // The start moves into the home folder; the tests after this one start where it did.
    testing::CurrentFolderGuard workingFolder;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::ModalWindowScript script;
    std::unique_ptr<Main> main;
};

TEST_F(PlanOptionsDialog, ExitRewritesTheSectionWithEqualValues) {
    FlightPlannerSettings& fp = main->State().Core.Settings.FlightPlanner;
    fp.ATCVectorsMaxAngle = 75;
    fp.PROFLTATCTime = 12;
    // A copy, while fp refers to the live settings that Exit writes to.
    const FlightPlannerSettings before = fp;
    RunDialog([](FOptionsFltPln& d) { d.C_Exit->click(); });
    EXPECT_FLOAT_EQ(fp.ATCVectorsMaxAngle, 75);
    EXPECT_FLOAT_EQ(fp.ATCVectorsMinSegLen, before.ATCVectorsMinSegLen);
    EXPECT_EQ(fp.PROFLTATCTime, 12);
    EXPECT_EQ(fp.DefWeatherType, before.DefWeatherType);
    const auto ini = Ini();
    EXPECT_EQ(IniReadInt(ini, "FlightPlanner", "ATCVectorsMaxAngle", -1), 75);
    // The test never set this value; finding it in the file shows that Exit writes the whole
    // section and not only changed keys. The fallback -1 makes a missing key fail.
    EXPECT_EQ(IniReadInt(ini, "FlightPlanner", "ATCFinalMinSegLen", -1), 8);
    EXPECT_EQ(IniReadInt(ini, "FlightPlanner", "PROFLTATCTime", -1), 12);
    EXPECT_EQ(IniReadInt(ini, "FlightPlanner", "DefWeatherType", -1), before.DefWeatherType);
}

TEST_F(PlanOptionsDialog, CancelLeavesSettingsAndFileBytesAlone) {
    const auto bytes = IniBytes();
    const FlightPlannerSettings before = main->State().Core.Settings.FlightPlanner;
    RunDialog([](FOptionsFltPln& d) {
        d.SL_FlpOptATC[0]->setValue(170);
        d.SL_PROFLTATCTime->setValue(25);
        // Inverted and not set to a fixed state, so that it is a real change whatever the settings
        // hold.
        d.CHK_PROFLTEarlyTurn->setChecked(!d.CHK_PROFLTEarlyTurn->isChecked());
        d.OPT_Weathertype[0]->setChecked(true);
        d.C_Cancel->click();
    });
    const FlightPlannerSettings& fp = main->State().Core.Settings.FlightPlanner;
    EXPECT_FLOAT_EQ(fp.ATCVectorsMaxAngle, before.ATCVectorsMaxAngle);
    EXPECT_EQ(fp.PROFLTATCTime, before.PROFLTATCTime);
    EXPECT_EQ(fp.PROFLTEarlyTurn, before.PROFLTEarlyTurn);
    EXPECT_EQ(IniBytes(), bytes);
}

TEST_F(PlanOptionsDialog, WeatherTypeOneOpensWithFs2000Selected) {
    // Set before the dialog opens, because the controls take their state from the settings at that
    // moment. The index of a radio button is the weather type it stands for.
    main->State().Core.Settings.FlightPlanner.DefWeatherType = 1;
    RunDialog([](FOptionsFltPln& d) {
        EXPECT_TRUE(d.OPT_Weathertype[1]->isChecked());
        EXPECT_EQ(d.OPT_Weathertype[1]->text(), "FS2000 Weather");
        EXPECT_FALSE(d.OPT_Weathertype[0]->isChecked());
        EXPECT_EQ(d.windowTitle(), "Flighplan Options");
        d.OPT_Weathertype[0]->setChecked(true);
        d.C_Exit->click();
    });
    EXPECT_EQ(main->State().Core.Settings.FlightPlanner.DefWeatherType, 0);
}

TEST_F(PlanOptionsDialog, SettingsBeyondTheSlidersOpenClamped) {
    FlightPlannerSettings& fp = main->State().Core.Settings.FlightPlanner;
    // The four values try both ends and the rounding: 500 stops at the slider's top, 180; 0 rises
    // to its lowest step, 3; -4 rises to 0; and 4.6 rounds to 5 instead of being cut to 4.
    fp.ATCVectorsMaxAngle = 500;
    fp.ATCFinalMinSegLen = 0;
    fp.PROFLTATCTime = -4;
    fp.VFRFinalMinSegLen = 4.6f;
    RunDialog([](FOptionsFltPln& d) {
        EXPECT_EQ(d.SL_FlpOptATC[0]->value(), 180);
        EXPECT_EQ(d.PNL_FlpOptATC[0]->text(), "180");
        EXPECT_EQ(d.SL_FlpOptATC[2]->value(), 3);
        EXPECT_EQ(d.SL_FlpOptATC[3]->value(), 5);
        EXPECT_EQ(d.SL_PROFLTATCTime->value(), 0);
        d.C_Exit->click();
    });
    // Exit stores what the sliders show, so merely opening and leaving the dialog replaces values
    // outside the range.
    EXPECT_FLOAT_EQ(fp.ATCVectorsMaxAngle, 180);
    EXPECT_FLOAT_EQ(fp.ATCFinalMinSegLen, 3);
    EXPECT_EQ(fp.PROFLTATCTime, 0);
}

TEST_F(PlanOptionsDialog, SlidersMoveTheirPanels) {
    RunDialog([](FOptionsFltPln& d) {
        // The panel follows at once, before Exit; the setting is only compared after the dialog
        // has closed.
        d.SL_FlpOptATC[1]->setValue(17);
        EXPECT_EQ(d.PNL_FlpOptATC[1]->text(), "17");
        d.SL_PROFLTATCTime->setValue(9);
        EXPECT_EQ(d.PNL_PROFLTATCTime->text(), "9");
        d.C_Exit->click();
    });
    EXPECT_FLOAT_EQ(main->State().Core.Settings.FlightPlanner.ATCVectorsMinSegLen, 17);
    EXPECT_EQ(main->State().Core.Settings.FlightPlanner.PROFLTATCTime, 9);
}

}  // namespace
}  // namespace vp
