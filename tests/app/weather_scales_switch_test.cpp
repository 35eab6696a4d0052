// SPDX-License-Identifier: GPL-3.0-or-later
// Extras > Options > "Other Options" switches the weather scales of the open plan window as the
// program wires it: with a new plan open, ticking "Metric scales for Temp, QNH and Visibility"
// and Exit re-range the weather tab's visibility, temperature and pressure gauges and the
// calculator's sea-level boxes, and convert the values the pilot set; switching back converts
// them again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/units/weather_units.h"
#include "flightplan/ui/calculator_tab.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/modal_window_script.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

class WeatherScalesSwitch : public testing::DemoPlanProgram {
  protected:
    void TearDown() override {
        script.Stop();
        DemoPlanProgram::TearDown();
    }
    // Extras > Options > Other Options: the metric box set to metric, then Exit.
    void SetMetricScales(bool metric) {
        bool seen = false;
        script.onWindow = [&](QWidget& w) {
            auto* box = w.findChild<QCheckBox*>("CHK_UseWeatherMetricSclale");
            auto* exit = w.findChild<QPushButton*>("C_Exit");
            if (!box || !exit) return;
            seen = true;
            if (box->isChecked() != metric) box->click();
            exit->click();
        };
        script.Start();
        main->RunMenuItem("MnuExtrasOptionsVarious");
        script.Stop();
        ASSERT_TRUE(seen);
        ASSERT_EQ(main->Core().Settings.Various.UseMetricWeatherScales, metric ? 1 : 0);
    }
    // Types text into a calculator box.
    void Type(CalcBox box, const char* text) {
        QLineEdit* edit = wiring->PlanWindow->Calculator->Box(box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        ASSERT_EQ(edit->text().toStdString(), text);
    }
    std::string BoxText(CalcBox box) {
        return wiring->PlanWindow->Calculator->Box(box)->text().toStdString();
    }
    std::string Label(const char* name) {
        auto* label = wiring->PlanWindow->findChild<QLabel*>(name);
        return label ? label->text().toStdString() : std::string("(none)");
    }

    testing::ModalWindowScript script;
};

TEST_F(WeatherScalesSwitch, OpenPlanFollowsTheOptionsBothWays) {
    ASSERT_EQ(main->Core().Settings.Various.UseMetricWeatherScales, 0);
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& plan = *wiring->PlanWindow;
    plan.TAB_Main->setCurrentIndex(FAdventure::kWeather);
    auto* page = plan.findChild<WeatherPage*>();
    ASSERT_NE(page, nullptr);
    LayerEditor& editor = page->Editor();
    // The pilot's values: the area's temperature and pressure, the calculator's sea level.
    editor.TemperatureChanged(68);
    editor.PressureChanged(3000);
    Type(CalcBox::TempAtMSL, "68");
    Type(CalcBox::PressAtMSL, "30.00");

    SetMetricScales(true);
    EXPECT_EQ(editor.Visibility.Captions[0], "91 m");
    EXPECT_EQ(editor.Visibility.Captions[1], "241 km");
    EXPECT_EQ(editor.Temperature.Captions[0],
              "\xB0"
              "C");
    EXPECT_EQ(editor.Temperature.ScaleMin, -40);
    EXPECT_EQ(editor.Temperature.ScaleMax, 50);
    EXPECT_NEAR(editor.Temperature.Value(), 20, 0.01);
    EXPECT_EQ(editor.Pressure.Captions[0], "Mb");
    EXPECT_NEAR(editor.Pressure.ScaleMin, 981.85, 0.01);
    EXPECT_NEAR(editor.Pressure.ScaleMax, 1049.57, 0.01);
    EXPECT_NEAR(editor.Pressure.Value(), 1015.71, 0.01);
    EXPECT_EQ(editor.Pressure.Captions[1], "1016");
    EXPECT_EQ(editor.Pressure.Captions[2], "982");
    EXPECT_EQ(editor.Pressure.Captions[6], "1050");
    // The area being edited keeps its weather.
    EXPECT_NEAR(page->Editor().Weather().Temperature, 20, 0.01);
    EXPECT_EQ(BoxText(CalcBox::TempAtMSL), "20");
    EXPECT_EQ(BoxText(CalcBox::PressAtMSL), "1016");
    EXPECT_EQ(Label("L_CalcTempUnit"), "\u00B0C");
    EXPECT_EQ(Label("L_CalcPressUnit"), "Mb");

    SetMetricScales(false);
    EXPECT_EQ(editor.Visibility.Captions[0], "1/8 SM");
    EXPECT_EQ(editor.Visibility.Captions[1], "150 SM");
    EXPECT_EQ(editor.Temperature.Captions[0],
              "\xB0"
              "F");
    EXPECT_NEAR(editor.Temperature.Value(), 68, 0.01);
    EXPECT_EQ(editor.Pressure.Captions[0], "Hg");
    EXPECT_EQ(editor.Pressure.ScaleMin, 2900);
    EXPECT_EQ(editor.Pressure.ScaleMax, 3100);
    EXPECT_NEAR(editor.Pressure.Value(), 3000, 0.5);
    EXPECT_EQ(editor.Pressure.Captions[2], "29.00");
    EXPECT_EQ(BoxText(CalcBox::TempAtMSL), "68");
    // The box held whole hectopascals: 1016 hPa are 30.01 inches.
    EXPECT_EQ(BoxText(CalcBox::PressAtMSL), "30.01");
    EXPECT_EQ(Label("L_CalcTempUnit"), "\u00B0F");
    EXPECT_EQ(Label("L_CalcPressUnit"), "Hg");
}

}  // namespace
}  // namespace vp
