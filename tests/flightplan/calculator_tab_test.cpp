// SPDX-License-Identifier: GPL-3.0-or-later
// The "Calculator" tab, offscreen: its load in both unit modes, the altitude spins, the rows
// after an altitude change, invalid input and the weather-scale switch. Expected results come
// from the standard atmosphere: at 35000 ft on a 15 °C day -54.37 °C, speed of sound 576.4 kt,
// 1013 hPa -> 238.4 hPa; 420 kt TAS is Mach 0.7287, 245.4 kt IAS; Mach 0.74 is 249.6 kt IAS;
// 250 kt IAS is Mach 0.7412, 427.2 kt TAS. At sea level 250 kt is Mach 0.378.
#include "flightplan/ui/calculator_tab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <map>
#include <string>

#include "core/store/number_text.h"
#include "platform/system_beep.h"

namespace vp {
namespace {

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_flightplan";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Counts the system beeps while it lives.
class CountedBeeps {
  public:
    CountedBeeps() {
        SetSystemBeepHandler([this] { ++count_; });
    }
    ~CountedBeeps() { SetSystemBeepHandler(nullptr); }
    int count() const { return count_; }

  private:
    int count_ = 0;
};

std::string Text(const CalculatorTab& tab, CalcBox box) {
    return tab.Box(box)->text().toLatin1().toStdString();
}
bool DarkRed(const CalculatorTab& tab, CalcBox box) {
    return tab.Box(box)->palette().color(QPalette::Text) == QColor(128, 0, 0);
}
void Click(QToolButton* b, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::mouseClick(b, Qt::LeftButton);
}

TEST(CalculatorTab, LoadFillsEveryBoxInBothUnitModes) {
    EnsureApplication();
    CountedBeeps beeps;
    struct Case {
        bool metric;
        const char *temp, *press, *tempUnit, *pressUnit;
    } cases[] = {
        {false, "59", "29.92",
         "\xB0"
         "F",
         "Hg"},
        {true, "15", "1013",
         "\xB0"
         "C",
         "Mb"},
    };
    for (const Case& c : cases) {
        CalculatorTab tab(c.metric);
        tab.Load();
        const std::map<CalcBox, std::string> expected = {
            {CalcBox::AltFt, "00.000"},      {CalcBox::TempAtMSL, c.temp},
            {CalcBox::TempAtAlt, c.temp},    {CalcBox::SoundSpdMSL, "661"},
            {CalcBox::SoundSpdAtAlt, "661"}, {CalcBox::PressAtMSL, c.press},
            {CalcBox::PressAtAlt, c.press},  {CalcBox::Tas, "420"},
            {CalcBox::Tas2Ias, "420"},  // true is indicated at sea level on a standard day
            {CalcBox::Mach, "0.74"},         {CalcBox::Mach2Ias, "489"},
            {CalcBox::IasAtAlt, "250"},      {CalcBox::TasAtAlt, "250"},
            {CalcBox::MachAtAlt, "0.378"},
        };
        for (const auto& [box, text] : expected) {
            EXPECT_EQ(Text(tab, box), text) << c.metric << " box " << static_cast<int>(box);
            EXPECT_FALSE(DarkRed(tab, box)) << c.metric << " box " << static_cast<int>(box);
        }
        EXPECT_EQ(tab.TempUnitLabel()->text().toLatin1().toStdString(), c.tempUnit);
        EXPECT_EQ(tab.PressUnitLabel()->text().toStdString(), c.pressUnit);
        EXPECT_FLOAT_EQ(tab.Model().SeaLevelPressure(), 29.92f);
        EXPECT_FLOAT_EQ(tab.Model().SeaLevelTemperature(), 15);
        EXPECT_TRUE(tab.Box(CalcBox::AltFt)->isReadOnly());
        EXPECT_TRUE(tab.Box(CalcBox::Tas2Ias)->isReadOnly());
        EXPECT_FALSE(tab.Box(CalcBox::Tas)->isReadOnly());
    }
    EXPECT_EQ(beeps.count(), 0);
}

TEST(CalculatorTab, SpinsStepAndBeepAtTheirLimits) {
    EnsureApplication();
    CountedBeeps beeps;
    CalculatorTab tab(true);
    tab.Load();
    Click(tab.SpinDown(1));  // below 0 ft
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(Text(tab, CalcBox::AltFt), " 00.000");
    EXPECT_DOUBLE_EQ(tab.Model().AltitudeFt(), 0);
    Click(tab.SpinUp(0), 9);
    Click(tab.SpinUp(1), 9);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(Text(tab, CalcBox::AltFt), " 99.000");
    Click(tab.SpinUp(1));  // above 99000 ft
    Click(tab.SpinUp(0));
    EXPECT_EQ(beeps.count(), 3);
    EXPECT_DOUBLE_EQ(tab.Model().AltitudeFt(), 99000);
    Click(tab.SpinDown(0));
    EXPECT_EQ(Text(tab, CalcBox::AltFt), " 89.000");
    EXPECT_EQ(beeps.count(), 3);
}

TEST(CalculatorTab, ResultsFollowTheAltitude) {
    EnsureApplication();
    CalculatorTab tab(true);
    tab.Load();
    Click(tab.SpinUp(0), 3);
    Click(tab.SpinUp(1), 5);
    EXPECT_EQ(Text(tab, CalcBox::AltFt), " 35.000");
    const std::map<CalcBox, std::string> expected = {
        {CalcBox::TempAtAlt, "-54"},     {CalcBox::SoundSpdMSL, "661"},
        {CalcBox::SoundSpdAtAlt, "576"}, {CalcBox::PressAtAlt, "238"},
        {CalcBox::Tas2Ias, "245"},       {CalcBox::Mach2Ias, "250"},
        {CalcBox::TasAtAlt, "427"},      {CalcBox::MachAtAlt, "0.741"},
    };
    for (const auto& [box, text] : expected)
        EXPECT_EQ(Text(tab, box), text) << "box " << static_cast<int>(box);
}

TEST(CalculatorTab, LettersInTasTurnItAndItsResultDarkRedAndKeepTheOldResult) {
    EnsureApplication();
    CountedBeeps beeps;
    CalculatorTab tab(false);
    tab.Load();
    QLineEdit* tas = tab.Box(CalcBox::Tas);
    tas->setFocus();
    tas->end(false);
    QTest::keyClicks(tas, "x");
    EXPECT_EQ(Text(tab, CalcBox::Tas), "420x");
    EXPECT_TRUE(DarkRed(tab, CalcBox::Tas));
    EXPECT_TRUE(DarkRed(tab, CalcBox::Tas2Ias));
    EXPECT_EQ(Text(tab, CalcBox::Tas2Ias), "420");
    EXPECT_FALSE(DarkRed(tab, CalcBox::Mach2Ias));
    EXPECT_EQ(beeps.count(), 0);  // the TAS row does not beep
    QTest::keyClick(tas, Qt::Key_Backspace);
    QTest::keyClick(tas, Qt::Key_Backspace);
    QTest::keyClicks(tas, "5");
    EXPECT_EQ(Text(tab, CalcBox::Tas), "425");
    EXPECT_FALSE(DarkRed(tab, CalcBox::Tas));
    EXPECT_FALSE(DarkRed(tab, CalcBox::Tas2Ias));
    EXPECT_EQ(Text(tab, CalcBox::Tas2Ias), "425");
}

TEST(CalculatorTab, InvalidTemperaturesAndIndicatedSpeedsBeep) {
    EnsureApplication();
    CountedBeeps beeps;
    CalculatorTab tab(true);
    tab.Load();
    struct Case {
        CalcBox input, result;
        const char* text;
    } cases[] = {
        {CalcBox::TempAtMSL, CalcBox::TempAtAlt, "abc"},
        {CalcBox::TempAtMSL, CalcBox::TempAtAlt, "-300"},  // below absolute zero
        {CalcBox::PressAtMSL, CalcBox::PressAtAlt, "hPa"},
        {CalcBox::IasAtAlt, CalcBox::TasAtAlt, "fast"},
    };
    for (const Case& c : cases) {
        // Typed key by key: the result before the last key is the one that must stay.
        const std::string text = c.text;
        tab.Box(c.input)->selectAll();
        QTest::keyClicks(tab.Box(c.input), QString::fromLatin1(text.substr(0, text.size() - 1)));
        const std::string before = Text(tab, c.result);
        const int beepsBefore = beeps.count();
        QTest::keyClicks(tab.Box(c.input), QString::fromLatin1(text.substr(text.size() - 1)));
        EXPECT_TRUE(DarkRed(tab, c.input)) << c.text;
        EXPECT_TRUE(DarkRed(tab, c.result)) << c.text;
        EXPECT_EQ(Text(tab, c.result), before) << c.text;
        EXPECT_EQ(beeps.count(), beepsBefore + 1) << c.text;
    }
    EXPECT_FLOAT_EQ(tab.Model().SeaLevelTemperature(), -30);  // "-30" was the last valid one
}

// Altitudes beyond the calculator's 0 to 99000 ft are invalid input like letters: the box is
// marked, it beeps, the altitude counts as 0 and the results stay.
TEST(Calculator, AltitudesOutsideTheRangeAreInvalidInput) {
    CountedBeeps beeps;
    struct Case {
        const char* text;
        bool valid;
        double ft;
    };
    const Case cases[] = {
        {"abc", false, 0},       {"1e6", false, 0},   {"-0.001", false, 0}, {"99.001", false, 0},
        {"99.000", true, 99000}, {"00.000", true, 0}, {"35", true, 35000},
    };
    for (const Case& c : cases) {
        Calculator calc(true);
        calc.Load();
        calc.SetText(CalcBox::AltFt, "10.000");
        const std::string machBefore = calc.Text(CalcBox::MachAtAlt);
        const int beepsBefore = beeps.count();
        calc.SetText(CalcBox::AltFt, c.text);
        EXPECT_EQ(calc.Invalid(CalcBox::AltFt), !c.valid) << c.text;
        EXPECT_EQ(beeps.count(), beepsBefore + (c.valid ? 0 : 1)) << c.text;
        EXPECT_DOUBLE_EQ(calc.AltitudeFt(), c.ft) << c.text;
        if (!c.valid) EXPECT_EQ(calc.Text(CalcBox::MachAtAlt), machBefore) << c.text;
    }
}

// Inputs beyond the calculator's physical range (speeds past Mach 5 at the altitude, where
// air stops behaving as the flow relations assume; temperatures and pressures no sea level
// has) are invalid like letters: the input and its results marked, the results as they were.
// Within the range every result is a plain number of a few digits. At sea level on a standard
// day true, indicated and Mach x 661.48 kt are one speed.
TEST(Calculator, InputsBeyondThePhysicalRangeAreInvalidInput) {
    CountedBeeps beeps;
    struct Case {
        CalcBox input;
        const char* text;
        CalcBox result;
        const char* shown;  // the result of a valid input; null when invalid
    };
    const Case cases[] = {
        {CalcBox::Tas, "3000000000", CalcBox::Tas2Ias, nullptr},
        {CalcBox::Tas, "99999999999999999999", CalcBox::Tas2Ias, nullptr},
        {CalcBox::Tas, "1e300", CalcBox::Tas2Ias, nullptr},
        {CalcBox::Tas, "3400", CalcBox::Tas2Ias, nullptr},  // Mach 5.14
        {CalcBox::Tas, "3300", CalcBox::Tas2Ias, "3300"},   // Mach 4.99
        {CalcBox::Tas, "-1", CalcBox::Tas2Ias, nullptr},
        {CalcBox::Mach, "5.01", CalcBox::Mach2Ias, nullptr},
        {CalcBox::Mach, "1e20", CalcBox::Mach2Ias, nullptr},
        {CalcBox::Mach, "5", CalcBox::Mach2Ias, "3307"},
        {CalcBox::IasAtAlt, "99999999999999999999", CalcBox::TasAtAlt, nullptr},
        {CalcBox::IasAtAlt, "3400", CalcBox::TasAtAlt, nullptr},
        {CalcBox::IasAtAlt, "3300", CalcBox::TasAtAlt, "3300"},
        {CalcBox::TempAtMSL, "99999999999999999999", CalcBox::TempAtAlt, nullptr},
        {CalcBox::TempAtMSL, "101", CalcBox::TempAtAlt, nullptr},
        {CalcBox::TempAtMSL, "-101", CalcBox::TempAtAlt, nullptr},
        {CalcBox::TempAtMSL, "100", CalcBox::TempAtAlt, "100"},
        {CalcBox::PressAtMSL, "99999999999999999999", CalcBox::PressAtAlt, nullptr},
        {CalcBox::PressAtMSL, "-1", CalcBox::PressAtAlt, nullptr},
        {CalcBox::PressAtMSL, "2001", CalcBox::PressAtAlt, nullptr},
        {CalcBox::PressAtMSL, "2000", CalcBox::PressAtAlt, "2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Calculator calc(true);  // degrees Celsius and hectopascal
        calc.Load();
        const std::string before = calc.Text(c.result);
        calc.SetText(c.input, c.text);
        const bool valid = c.shown != nullptr;
        EXPECT_EQ(calc.Invalid(c.input), !valid);
        EXPECT_EQ(calc.Invalid(c.result), !valid);
        EXPECT_EQ(calc.Text(c.result), valid ? std::string(c.shown) : before);
        for (int b = 0; b < kCalcBoxCount; ++b) {
            const auto box = static_cast<CalcBox>(b);
            if (box == c.input) continue;
            EXPECT_LE(calc.Text(box).size(), 6u) << "box " << b << ": " << calc.Text(box);
        }
    }
}

// The highest altitude still takes the starting speeds: 250 kt indicated there is about
// Mach 2.4, within the range.
TEST(Calculator, StartingSpeedsStayValidUpToTheHighestAltitude) {
    Calculator calc(true);
    calc.Load();
    calc.SetText(CalcBox::AltFt, "99.000");
    for (const CalcBox box : {CalcBox::Tas, CalcBox::Mach, CalcBox::IasAtAlt})
        EXPECT_FALSE(calc.Invalid(box)) << static_cast<int>(box);
    double mach = 0;
    ASSERT_TRUE(ParseNumberText(calc.Text(CalcBox::MachAtAlt), &mach));
    EXPECT_GT(mach, 1);
    EXPECT_LT(mach, 5);
}

// The user's case: TAS -> IAS at sea level with an absurd speed typed into the tab.
TEST(CalculatorTab, AnAbsurdTrueAirspeedIsDarkRedAndShowsNoOverflowedNumber) {
    EnsureApplication();
    CalculatorTab tab(false);
    tab.Load();
    for (const char* typed : {"3000000000", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        QLineEdit* tas = tab.Box(CalcBox::Tas);
        tas->selectAll();
        QTest::keyClicks(tas, "420");
        ASSERT_EQ(Text(tab, CalcBox::Tas2Ias), "420");
        tas->selectAll();
        QTest::keyClicks(tas, typed);
        EXPECT_EQ(Text(tab, CalcBox::Tas), typed);
        EXPECT_TRUE(DarkRed(tab, CalcBox::Tas));
        EXPECT_TRUE(DarkRed(tab, CalcBox::Tas2Ias));
        // The last speed within the range (a prefix of the digits typed) stays shown.
        EXPECT_LE(Text(tab, CalcBox::Tas2Ias).size(), 4u) << Text(tab, CalcBox::Tas2Ias);
        EXPECT_FALSE(DarkRed(tab, CalcBox::Mach2Ias));
    }
}

TEST(CalculatorTab, WhileTheWindowFillsOnlyTheSpeedRowsRecompute) {
    EnsureApplication();
    CalculatorTab tab(true);
    tab.Load();
    bool filling = true;
    tab.SetFillingFlag([&filling] { return filling; });
    tab.Box(CalcBox::TempAtMSL)->selectAll();
    QTest::keyClicks(tab.Box(CalcBox::TempAtMSL), "30");
    EXPECT_EQ(Text(tab, CalcBox::TempAtAlt), "15");
    tab.Box(CalcBox::Tas)->selectAll();
    QTest::keyClicks(tab.Box(CalcBox::Tas), "300");
    EXPECT_EQ(Text(tab, CalcBox::Tas2Ias), "300");
    filling = false;
    QTest::keyClick(tab.Box(CalcBox::TempAtMSL), Qt::Key_Backspace);
    EXPECT_EQ(Text(tab, CalcBox::TempAtAlt), "3");
}

TEST(CalculatorTab, WeatherScaleSwitchSetsUnitsAndRecomputes) {
    EnsureApplication();
    CalculatorTab tab(false);
    tab.Load();
    Click(tab.SpinUp(0));                            // 10000 ft
    EXPECT_EQ(Text(tab, CalcBox::TempAtAlt), "23");  // -4.82 °C is 23.3 °F
    // What the options dialog hands over: the boxes converted to Celsius and hectopascal.
    tab.ApplyWeatherScales(true, "15", "1013");
    EXPECT_EQ(tab.TempUnitLabel()->text().toLatin1().toStdString(),
              "\xB0"
              "C");
    EXPECT_EQ(tab.PressUnitLabel()->text().toStdString(), "Mb");
    EXPECT_EQ(Text(tab, CalcBox::TempAtAlt), "-5");
    EXPECT_EQ(Text(tab, CalcBox::PressAtAlt), "697");  // 1013 x 0.6877
    EXPECT_NEAR(tab.Model().SeaLevelPressure(), 1013 * 0.0295360315893386, 1e-4);
    // And back, with the model's own conversion.
    tab.ApplyWeatherScales(false, "59", "29.92");
    EXPECT_EQ(Text(tab, CalcBox::TempAtAlt), "23");
    EXPECT_EQ(Text(tab, CalcBox::PressAtAlt), "20.58");
}

}  // namespace
}  // namespace vp
