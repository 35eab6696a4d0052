// SPDX-License-Identifier: GPL-3.0-or-later
// Extras > Options > "Other Options" in the whole program on the demo world with two simulators
// installed: choosing the other simulator and Exit reads that simulator's magnetic variation and
// weather, and the weather map on screen is drawn again from them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <filesystem>
#include <vector>

#include "core/magvar/mag_var.h"
#include "mainwindow/ui/map_widget.h"
#include "tests/app/demo_program_test.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/worlddata/magdec.h"
#include "tools/worlddata/world_writers.h"
#include "weather/ui/forecasts_window.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Where the setup of Flight Simulator 98 names its folder.
constexpr const char* kFs98Key = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\6.1";
// The variation every cell of the second simulator's grid holds (the file's own units).
constexpr int16_t kFs98Variation = 1000;

class SimulatorChoiceRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoWeather());
        // A second simulator, Flight Simulator 98, without weather and with a grid of its own.
        fs::create_directories(fs98.path() / "Scenery");
        const std::vector<int16_t> grid(static_cast<size_t>(kMagVarLonCount) * kMagVarLatCount,
                                        kFs98Variation);
        WriteWorldFile(fs98.path() / "Scenery" / "MAGDEC.BGL", SerializeMagdec(grid));
        ASSERT_EQ(registry.CreateAndSetValue(RegRoot::LocalMachine, kFs98Key, "InstalledTo",
                                             fs98.path().string()),
                  kRegOk);
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    }
    void TearDown() override {
        script.Stop();
        DemoProgramTest::TearDown();
    }
    QImage MapPicture() {
        QApplication::processEvents();
        return main->Map()->Canvas().PersistentImage().copy();
    }

    testing::TempFolder fs98;
    testing::ModalWindowScript script;
};

TEST_F(SimulatorChoiceRoad, TheOtherSimulatorBringsItsVariationAndWeatherOntoTheMap) {
    ASSERT_TRUE(wiring->Weather.State().Present);
    ASSERT_NE(main->State().MagVar.At(0, 0), kFs98Variation);
    // The weather map on.
    main->RunMenuItem("MnuViewShowWX");
    ASSERT_TRUE(main->State().Menus.Checked("MnuViewShowWX"));
    const QImage withWeather = MapPicture();
    // The forecasts window of the weather read is open.
    main->RunMenuItem("MnuExtrasWeather");
    QPointer<FWeatherCast> forecasts = main->findChild<FWeatherCast*>();
    ASSERT_FALSE(forecasts.isNull());
    ASSERT_TRUE(forecasts->isVisible());

    std::vector<std::string> offered;
    script.onWindow = [&](QWidget& w) {
        auto* sims = w.findChild<QComboBox*>("CB_PrimFlightSim");
        auto* exit = w.findChild<QPushButton*>("C_Exit");
        if (!sims || !exit) return;
        for (int i = 0; i < sims->count(); ++i) offered.push_back(sims->itemText(i).toStdString());
        const int other = sims->currentIndex() == 0 ? 1 : 0;
        if (sims->count() == 2) sims->setCurrentIndex(other);
        exit->click();
    };
    script.Start();
    main->RunMenuItem("MnuExtrasOptionsVarious");
    script.Stop();

    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(main->Core().SimulatorFolder, fs98.str());
    // Its grid is read, its (missing) weather too, and the map shows the weather no more.
    EXPECT_EQ(main->State().MagVar.At(0, 0), kFs98Variation);
    EXPECT_EQ(main->State().MagVar.At(kMagVarLonCount - 1, kMagVarLatCount - 1), kFs98Variation);
    EXPECT_FALSE(wiring->Weather.State().Present);
    EXPECT_NE(MapPicture(), withWeather);
    // No forecasts to show: their window went.
    EXPECT_TRUE(forecasts.isNull() || !forecasts->isVisible());
}

}  // namespace
}  // namespace vp
