// SPDX-License-Identifier: GPL-3.0-or-later
// Extras > Color Options: colours picked with a scripted picker, live on the map at once; Save,
// Exit and Cancel against the settings file; the close box keeps the colours until exit.
#include <QFrame>
#include <QPushButton>
#include <deque>
#include <fstream>

#include "mainwindow/ui/color_options_dialog.h"
#include "mainwindow/ui/color_picker.h"
#include "mainwindow/ui/option_dialog_targets.h"
#include "platform/ini_file.h"
#include "tests/mainwindow/options/options_fixture.h"

namespace vp {
namespace {

// Answers picks from a queue; an empty answer is a cancelled pick.
class ScriptedColorPicker : public ColorPicker {
  public:
    // Notes the colour it was offered before answering, so a cancelled pick is recorded too. An
    // empty queue also counts as cancelled, so a test that queues too few answers gets no change
    // instead of an old answer.
    std::optional<int32_t> Pick(int32_t current, QWidget*) override {
        offered.push_back(current);
        if (answers.empty()) return std::nullopt;
        const std::optional<int32_t> a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::optional<int32_t>> answers;
    std::vector<int32_t> offered;
};

constexpr int32_t kRed = Rgb(255, 0, 0);
constexpr int32_t kNavy = Rgb(0, 0, 128);
constexpr int32_t kOlive = Rgb(128, 128, 0);

class ColorOptions : public testing::OptionsFixture {
  protected:
    // Registers the dialogs with the scripted picker before the menu item runs, so that the opened
    // dialog asks it for colours. The dialog must not be modal: the tests go on clicking and
    // looking at the map while it is open.
    FOptionsColor& Open(Main& main) {
        RegisterOptionDialogs(main, picker);
        main.RunMenuItem("MnuExtrasOptionsColor");
        auto* d = main.findChild<FOptionsColor*>();
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->isModal());
        return *d;
    }
    // Finds the button by its Qt object name and clicks it in code. The click handler has run by
    // the time this returns, so results can be checked directly.
    static void Click(FOptionsColor& d, const char* button) {
        d.findChild<QPushButton*>(button)->click();
    }
    // Reads the colour from the frame's palette, so the sample need not be painted first.
    static QColor SampleColour(FOptionsColor& d, const char* sample) {
        return d.findChild<QFrame*>(sample)->palette().color(QPalette::Window);
    }
    // Shared with the registered dialogs, so answers queued here after the dialog has opened still
    // reach it.
    std::shared_ptr<ScriptedColorPicker> picker = std::make_shared<ScriptedColorPicker>();
};

TEST_F(ColorOptions, ACancelledPickChangesAndDrawsNothing) {
    auto main = Start();
    FOptionsColor& d = Open(*main);
    const ColorSettings before = main->Core().Settings.Colors;
    for (const char* button : {"C_Country", "C_MapBackGround", "C_Roads"}) {
        SCOPED_TRACE(button);
        picker->answers.push_back(std::nullopt);
        Click(d, button);
    }
    // The offered colours show that each button opened the picker with the current value of its
    // own setting.
    EXPECT_EQ(picker->offered,
              (std::vector<int32_t>{before.MapColor, before.MapBackGround, before.RoadColor}));
    EXPECT_EQ(main->Core().Settings.Colors.MapColor, before.MapColor);
    EXPECT_EQ(main->Core().Settings.Colors.MapBackGround, before.MapBackGround);
    EXPECT_EQ(SampleColour(d, "S_Countries"), QColor(255, 255, 224));
    EXPECT_EQ(main->MapPane()->palette().color(QPalette::Window), QColor(192, 255, 255));
    EXPECT_EQ(drawings, 0);
}

TEST_F(ColorOptions, APickChangesTheSettingTheSampleAndTheMap) {
    auto main = Start();
    // Both points are looked up by their default colours before anything changes. Afterwards the
    // same pixels are read again, which shows that the picture itself was drawn anew.
    const QPoint land = FindPixel(*main, QColor(255, 255, 224));
    const QPoint sea = FindPixel(*main, QColor(192, 255, 255));
    ASSERT_GE(land.x(), 0);
    ASSERT_GE(sea.x(), 0);
    FOptionsColor& d = Open(*main);

    picker->answers.push_back(kRed);
    Click(d, "C_Country");
    EXPECT_EQ(main->Core().Settings.Colors.MapColor, kRed);
    EXPECT_EQ(SampleColour(d, "S_Countries"), QColor(255, 0, 0));
    // The count goes from 0 to 1 here and to 2 after the background pick, so each pick costs
    // exactly one drawing.
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(PixelAt(*main, land), QColor(255, 0, 0));

    // The background: the pane and the drawn picture take it, with one drawing.
    picker->answers.push_back(kNavy);
    Click(d, "C_MapBackGround");
    EXPECT_EQ(main->Core().Settings.Colors.MapBackGround, kNavy);
    EXPECT_EQ(SampleColour(d, "S_BackGround"), QColor(0, 0, 128));
    EXPECT_EQ(main->MapPane()->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(PixelAt(*main, sea), QColor(0, 0, 128));
    EXPECT_EQ(drawings, 2);
}

TEST_F(ColorOptions, SaveWritesTheColorsSectionAndStaysOpen) {
    auto main = Start();
    FOptionsColor& d = Open(*main);
    // Answers are used from the front, so their order must follow the clicks: red goes to the grid
    // and olive to the elevated surfaces.
    picker->answers = {kRed, kOlive};
    Click(d, "C_Grid");
    Click(d, "C_ElevSurf");
    Click(d, "C_Save");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(IniReadInt(Settings(), "Colors", "GridColor", -1), kRed);
    EXPECT_EQ(IniReadInt(Settings(), "Colors", "ElevatedSurfaceColor", -1), kOlive);
    // This colour was never picked, yet it is in the file, so saving writes unchanged colours as
    // well. The default of -1 would show up if the key were missing.
    EXPECT_EQ(IniReadInt(Settings(), "Colors", "MapBackGround", -1), Rgb(192, 255, 255));
}

TEST_F(ColorOptions, SavePickCancelBringsTheSavedColourBack) {
    auto main = Start();
    FOptionsColor& d = Open(*main);
    picker->answers = {kRed, kOlive, kNavy};
    Click(d, "C_Country");
    Click(d, "C_MapBackGround");
    Click(d, "C_Save");
    // This pick comes after the save, so navy is in the settings but not in the file.
    Click(d, "C_Country");
    EXPECT_EQ(main->Core().Settings.Colors.MapColor, kNavy);
    // Cleared so that only the drawing caused by Cancel is counted.
    drawings = 0;
    Click(d, "C_Cancel");
    EXPECT_FALSE(d.isVisible());
    // Cancel goes back to the file and not to the colours the dialog opened with, so red and olive
    // return instead of the defaults. Both are restored with a single drawing.
    EXPECT_EQ(main->Core().Settings.Colors.MapColor, kRed);
    EXPECT_EQ(main->Core().Settings.Colors.MapBackGround, kOlive);
    EXPECT_EQ(main->MapPane()->palette().color(QPalette::Window), QColor(128, 128, 0));
    EXPECT_EQ(drawings, 1);
}

TEST_F(ColorOptions, AnEmptySettingsFileAndCancelGiveTheDefaults) {
    auto main = Start();
    FOptionsColor& d = Open(*main);
    picker->answers = {kRed, kNavy, kOlive, kRed};
    for (const char* button : {"C_Country", "C_MapBackGround", "C_Taxi", "C_Rivers"})
        Click(d, button);
    Click(d, "C_Save");
    // Opening with trunc empties the file, and closing it at once makes sure that Cancel reads the
    // empty state. With no keys left, each colour falls back to its default even though four
    // others had been saved.
    std::ofstream(Settings(), std::ios::trunc).close();
    Click(d, "C_Cancel");
    const ColorSettings& c = main->Core().Settings.Colors;
    EXPECT_EQ(c.MapBackGround, Rgb(192, 255, 255));
    EXPECT_EQ(c.MapColor, Rgb(255, 255, 224));
    EXPECT_EQ(c.MapBorderColor, Rgb(192, 192, 192));
    EXPECT_EQ(c.MapRiverColor, Rgb(192, 255, 255));
    EXPECT_EQ(c.MapRiverBorderColor, Rgb(128, 192, 255));
    EXPECT_EQ(c.GridColor, Rgb(192, 192, 192));
    EXPECT_EQ(c.TaxiColor, Rgb(192, 192, 192));
    EXPECT_EQ(c.FlatSurfaceColor, Rgb(192, 192, 192));
    EXPECT_EQ(c.ElevatedSurfaceColor, Rgb(0, 0, 255));
    EXPECT_EQ(c.RoadColor, Rgb(192, 192, 192));
    EXPECT_EQ(c.RiverColor, Rgb(192, 255, 255));
    EXPECT_EQ(main->MapPane()->palette().color(QPalette::Window), QColor(192, 255, 255));
}

TEST_F(ColorOptions, TheCloseBoxKeepsTheColoursWhichReachTheFileAtExit) {
    auto main = Start();
    FOptionsColor& d = Open(*main);
    picker->answers = {kOlive};
    Click(d, "C_Roads");
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(main->Core().Settings.Colors.RoadColor, kOlive);
    // Closing the window writes nothing: the key is still missing, so -1 comes back. The colour
    // lives only in the settings until the main window closes and writes it.
    EXPECT_EQ(IniReadInt(Settings(), "Colors", "RoadColor", -1), -1);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(IniReadInt(Settings(), "Colors", "RoadColor", -1), kOlive);
}

TEST_F(ColorOptions, ExitWritesAndCloses) {
    auto main = Start();
    FOptionsColor& d = Open(*main);
    picker->answers = {kRed};
    Click(d, "C_MapRiverBorder");
    Click(d, "C_Exit");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(IniReadInt(Settings(), "Colors", "MapRiverBorderColor", -1), kRed);
}

TEST_F(ColorOptions, EscapeIsCancel) {
    auto main = Start();
    FOptionsColor& d = Open(*main);
    picker->answers = {kRed};
    Click(d, "C_Country");
    // Nothing has been saved, so undoing the pick brings back the default land colour.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(main->Core().Settings.Colors.MapColor, Rgb(255, 255, 224));
}

}  // namespace
}  // namespace vp
