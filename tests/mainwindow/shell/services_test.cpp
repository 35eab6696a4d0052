// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/services/combo_items.h"
#include "mainwindow/services/key_relay.h"
#include "mainwindow/services/place_dialog.h"
#include "mainwindow/services/progress_gauge.h"
#include "platform/registry_store.h"

namespace vp {
namespace {

// A 1920 x 1080 pixel screen at 15 twips per pixel.
const PlaceScreen kScreen{28800, 16200, 15, 15};

// The size test comes before the mode: 30000 exceeds the screen width of 28800 and 20000 exceeds
// its height of 16200, so every mode gives the same corner, 400 from the left and 330 from the
// top.
TEST(PlaceDialog, LargerThanTheScreenEndsAtTheCorner) {
    const TwipRect owner{345, 1095, 11265, 7290};
    for (int mode : {-1, 0, 1, 2, 3, 4, 5}) {
        TwipPoint p = PlaceDialog(owner, 30000, 20000, mode, kScreen, kNoDesignCascade);
        EXPECT_DOUBLE_EQ(p.Left, 400) << mode;
        EXPECT_DOUBLE_EQ(p.Top, 330) << mode;
    }
}

// Room is measured from the owner's edges to the screen's. The first owner spans 0 to 10000,
// leaving 0 on the left and 18800 on the right. The third spans 9000 to 19800, leaving 9000 on
// each side, and the tie goes left. The top follows the owner's top.
TEST(PlaceDialog, BesideTheOwnerOnTheSideWithMoreRoom) {
    const double W = 3000, H = 2000;
    // Owner at the left edge: to its right.
    TwipPoint p = PlaceDialog({0, 2000, 10000, 6000}, W, H, 0, kScreen, kNoDesignCascade);
    EXPECT_DOUBLE_EQ(p.Left, 10000);
    EXPECT_DOUBLE_EQ(p.Top, 2000);
    // At the right edge: to its left.
    p = PlaceDialog({18800, 2000, 10000, 6000}, W, H, 0, kScreen, kNoDesignCascade);
    EXPECT_DOUBLE_EQ(p.Left, 18800 - W);
    // Equal room on both sides (9000 each): the left side.
    p = PlaceDialog({9000, 2000, 10800, 6000}, W, H, 0, kScreen, kNoDesignCascade);
    EXPECT_DOUBLE_EQ(p.Left, 9000 - W);
    EXPECT_DOUBLE_EQ(p.Top, 2000);
}

// The last argument is the cascade index. Index 2 gives 2 * 20 = 40 pixels, and at 15 twips per
// pixel that is 600 twips, so the window moves from 10000, 2000 to 10600, 2600.
TEST(PlaceDialog, DesignWindowsShiftBy20PixelsEach) {
    const TwipRect owner{0, 2000, 10000, 6000};
    const TwipPoint beside = PlaceDialog(owner, 3000, 2000, 0, kScreen, kNoDesignCascade);
    const TwipPoint third = PlaceDialog(owner, 3000, 2000, 5, kScreen, 2);
    EXPECT_DOUBLE_EQ(third.Left, beside.Left + 40 * 15);
    EXPECT_DOUBLE_EQ(third.Top, beside.Top + 40 * 15);
    // On the left side the shift goes further left.
    const TwipRect right{18800, 2000, 10000, 6000};
    // Shifting right from here would move the window back over its owner, so the sign of the
    // horizontal shift turns: 18800 - 3000 - 600 = 15200.
    const TwipPoint leftSide = PlaceDialog(right, 3000, 2000, 5, kScreen, 2);
    EXPECT_DOUBLE_EQ(leftSide.Left, 18800 - 3000 - 40 * 15);
}

// Mode 1 centres on the screen and then adds the corner offsets: 12900 + 400 = 13300 across and
// 7100 + 330 = 7430 down. Modes 2 and 4 both end flush with the right edge at 25800, without a
// margin; they differ in the top, which mode 4 takes from the owner. An unknown mode falls back to
// the corner of mode 3.
TEST(PlaceDialog, ScreenModes) {
    const TwipRect owner{5000, 3000, 10000, 6000};
    TwipPoint p = PlaceDialog(owner, 3000, 2000, 1, kScreen, kNoDesignCascade);
    EXPECT_DOUBLE_EQ(p.Left, (28800 - 3000) / 2 + 400);
    EXPECT_DOUBLE_EQ(p.Top, (16200 - 2000) / 2 + 330);
    p = PlaceDialog(owner, 3000, 2000, 2, kScreen, kNoDesignCascade);
    EXPECT_DOUBLE_EQ(p.Left, 28800 - 3000);
    EXPECT_DOUBLE_EQ(p.Top, 330);
    p = PlaceDialog(owner, 3000, 2000, 3, kScreen, kNoDesignCascade);
    EXPECT_DOUBLE_EQ(p.Left, 400);
    EXPECT_DOUBLE_EQ(p.Top, 330);
    p = PlaceDialog(owner, 3000, 2000, 4, kScreen, kNoDesignCascade);
    EXPECT_DOUBLE_EQ(p.Left, 28800 - 3000);
    EXPECT_DOUBLE_EQ(p.Top, 3000);
    p = PlaceDialog(owner, 3000, 2000, 7, kScreen, kNoDesignCascade);  // unknown mode
    EXPECT_DOUBLE_EQ(p.Left, 400);
    EXPECT_DOUBLE_EQ(p.Top, 330);
}

TEST(PlaceDialog, CentredOnTheOwnerWithWholeNumberHalves) {
    // (10001 - 3000) \ 2 = 3500 (integer division drops the half).
    TwipPoint p = PlaceDialog({5000, 3000, 10001, 6001}, 3000, 2000, -1, kScreen, kNoDesignCascade);
    EXPECT_DOUBLE_EQ(p.Left, 5000 + 3500);
    EXPECT_DOUBLE_EQ(p.Top, 3000 + 2000);
    // Kept on the screen: a window reaching past the bottom moves up.
    p = PlaceDialog({5000, 14000, 4000, 4000}, 3000, 3000, -1, kScreen, kNoDesignCascade);
    // Centring alone would give 14000 + 500 = 14500, and the window would end at 17500, below the
    // screen's 16200.
    EXPECT_DOUBLE_EQ(p.Top, 16200 - 3000);
}

// Captions[0] is the text and Captions[1] the percentage. The limit is inclusive: at 1500 twips
// the text is dropped and the percentage sits in the middle, at 1501 the text appears and the
// percentage moves to 0.75.
TEST(ProgressGauge, NarrowGaugeShowsNoTextAndCentresThePercentage) {
    ProgressGaugeModel g;
    g.WidthTwips = 1500;
    StartProgressGauge(g, 5, "Drawing...", true);
    EXPECT_EQ(g.Captions[0].Text, "");
    EXPECT_DOUBLE_EQ(g.Captions[1].X, 0.5);
    EXPECT_EQ(g.Captions[1].Text, "5%");
    // The start value shows only in the caption; the band itself is still at -1 until the first
    // step.
    EXPECT_FLOAT_EQ(g.BandStop, -1);
    EXPECT_DOUBLE_EQ(g.BandOuter, 0.97);
    g.WidthTwips = 1501;
    StartProgressGauge(g, 5, "Drawing...", true);
    EXPECT_EQ(g.Captions[0].Text, "Drawing...");
    EXPECT_DOUBLE_EQ(g.Captions[1].X, 0.75);
}

// With the percentage off, its caption is emptied and the band's outer edge drops from 0.97 to
// 0.16.
TEST(ProgressGauge, WithoutPercentTheBandIsThin) {
    ProgressGaugeModel g;
    StartProgressGauge(g, 0, "", false);
    EXPECT_EQ(g.Captions[1].Text, "");
    EXPECT_DOUBLE_EQ(g.BandOuter, 0.16);
    EXPECT_EQ(g.SelectedCaption, 1);
    EXPECT_EQ(g.SelectedBand, 0);
}

TEST(ProgressGauge, StepsAbsoluteAndIncremental) {
    ProgressGaugeModel g;
    StartProgressGauge(g, 0, "Scanning ...", true);
    StepProgressGauge(g, 40, false);
    EXPECT_FLOAT_EQ(g.BandStop, 40);
    EXPECT_EQ(g.Captions[1].Text, "40%");
    // An incremental step adds to the band's position: 40 + 12.6 = 52.6. The band keeps the
    // fraction and only the caption is rounded, to 53%, so small steps are not lost.
    StepProgressGauge(g, 12.6f, true);
    EXPECT_FLOAT_EQ(g.BandStop, 52.6f);
    EXPECT_EQ(g.Captions[1].Text, "53%");
    const int redraws = g.RedrawCount;
    // A step of zero changes no value but still counts as one redraw.
    StepProgressGauge(g, 0, true);
    EXPECT_EQ(g.Captions[1].Text, "53%");
    EXPECT_EQ(g.RedrawCount, redraws + 1);
}

// The result is an index, not the value: 3 stands at positions 1 and 2 and the first wins. An
// empty list gives -1, just as a missing value does.
TEST(ComboItems, FirstMatchOrMinusOne) {
    EXPECT_EQ(FindComboItemData({}, 3), -1);
    const std::vector<int32_t> data{7, 3, 3, 9};
    EXPECT_EQ(FindComboItemData(data, 3), 1);
    EXPECT_EQ(FindComboItemData(data, 9), 3);
    EXPECT_EQ(FindComboItemData(data, 4), -1);
}

// Records what the relay asks of the host. Visibility is fixed at construction, so each situation
// needs its own instance, which also starts with empty records.
class RecordingHost : public KeyRelayHost {
  public:
    explicit RecordingHost(bool visible) : visible_(visible) {}
    bool MainVisible() const override { return visible_; }
    void FocusHostWindow() override { ++focused; }
    void SendKeys(const std::string& keys) override { sent.push_back(keys); }
    int focused = 0;
    std::vector<std::string> sent;

  private:
    bool visible_;
};

// A hidden main window gets the host focused for every key passed in, but keys are sent only for
// the configured one. With no F9Character value stored, that key is F9.
TEST(KeyRelay, OnlyWhileHiddenAndOnlyTheRelayKey) {
    ScopedMemoryRegistry registry;
    registry.CreateKey(RegRoot::LocalMachine, kProgramRegistryKey);
    RecordingHost visible(true);
    RelayFunctionKey(kKeyF9, visible);
    EXPECT_EQ(visible.focused, 0);
    EXPECT_TRUE(visible.sent.empty());

    RecordingHost hidden(false);
    RelayFunctionKey(kKeyF9, hidden);
    RelayFunctionKey(kKeyF11, hidden);
    EXPECT_EQ(hidden.focused, 2);
    EXPECT_EQ(hidden.sent, std::vector<std::string>{"{F9}"});

    // The value is a key code in decimal text, and 122 is F11. It is read again on later calls, so
    // F11 is now relayed and F9 only moves the focus.
    registry.SetValue(RegRoot::LocalMachine, kProgramRegistryKey, "F9Character", "122");
    RecordingHost f11(false);
    RelayFunctionKey(kKeyF9, f11);
    RelayFunctionKey(kKeyF11, f11);
    EXPECT_EQ(f11.sent, std::vector<std::string>{"{F11}"});

    // Code 65 matches the configured key, yet it is no function key the relay has a name for, so
    // the focus moves and nothing is sent.
    registry.SetValue(RegRoot::LocalMachine, kProgramRegistryKey, "F9Character", "65");
    RecordingHost other(false);
    RelayFunctionKey(65, other);
    EXPECT_EQ(other.focused, 1);
    EXPECT_TRUE(other.sent.empty());
}

}  // namespace
}  // namespace vp
