// SPDX-License-Identifier: GPL-3.0-or-later
// The pilot's windows under a real window manager on a real X server (openbox in Xvfb: the ctest
// entries X11ScreenChanges.*), the display's resolution changed under them with xrandr: down from
// 1600 x 1000 to 1366 x 768, 1024 x 768 and 800 x 600, and back up. Each window is measured by
// the frame openbox drew around it, once Qt and the X server agree on every frame and nothing
// moves any more. At every screen each window shown is inside it with its controls whole; along
// each side it is as large as on the first screen where the screen has room for that (so back on
// the first screen it is as large as it was), and takes all the room where it has not. A window
// closed on a smaller screen reopens on a larger one as large as that one has room for, and one
// opened on a smaller screen grows on a larger one to the size it opens at there. Elsewhere (the
// offscreen screens) the suite has nothing to try.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/window_frame.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_desktop.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

const QSize kFirstScreen(1600, 1000);
const QSize kSmallestScreen(800, 600);

// A window the pilot opened and the frame it had on the first screen.
struct OpenedWindow {
    std::string name;
    QPointer<QWidget> window;
    QSize firstFrame;
};

class X11ScreenChanges : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        if (!testing::XConnection()) GTEST_SKIP() << "no X11 window manager here";
        ASSERT_EQ(testing::WindowManagerNotReady(), "");
        ASSERT_TRUE(testing::SetX11ScreenSize(kFirstScreen));
        DemoPlanProgram::SetUp();
        main->show();
    }
    void TearDown() override {
        if (!testing::XConnection()) return;
        DemoPlanProgram::TearDown();
        testing::SetX11ScreenSize(kFirstScreen);
    }

    // The window a menu item opens (the one that was not shown before), named.
    void Open(const char* item, const std::string& name) {
        std::vector<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.push_back(w);
        main->RunMenuItem(item);
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::Popup &&
                std::find(before.begin(), before.end(), w) == before.end()) {
                opened.push_back({name, w, {}});
                return;
            }
        ADD_FAILURE() << item << " opened no window";
    }

    // Every shown window is framed as Qt takes it to be, reported and mapped, and the X server
    // holds that frame.
    bool Settled() const {
        for (const OpenedWindow& o : opened) {
            if (!o.window || !o.window->isVisible()) continue;
            const std::optional<QRect> frame = testing::ManagersFrame(*o.window);
            if (!frame || !FrameIsReported(o.window) || !WindowIsMapped(o.window) ||
                *frame != SeenFrameGeometry(o.window))
                return false;
        }
        return true;
    }
    // Waits until nothing moves any more: the frames agree, what the program set going at once
    // (the screen keeper's fitting) has run, and the frames still agree.
    void Settle() {
        constexpr int kLimitMs = 20000;  // a safety net on a loaded machine
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(testing::RunEventsUntil([this] { return Settled(); }, kLimitMs))
                << "the frames never agreed";
            ASSERT_TRUE(testing::RunPastTimers(0));
        }
        ASSERT_TRUE(Settled());
    }
    // The frames openbox drew, noted as the first screen's.
    void NoteFirstFrames() {
        for (OpenedWindow& o : opened) o.firstFrame = testing::ManagersFrame(*o.window)->size();
    }

    // What the pilot would see wrong on the screen as it is now.
    std::vector<std::string> Problems() const {
        std::vector<std::string> problems;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        for (const OpenedWindow& o : opened) {
            if (!o.window || !o.window->isVisible()) {
                problems.push_back(o.name + ": closed");
                continue;
            }
            const QWidget& w = *o.window;
            const std::optional<QRect> framed = testing::ManagersFrame(w);
            if (!framed) {
                problems.push_back(o.name + ": not framed");
                continue;
            }
            const QRect frame = *framed;
            const std::string name = o.name + " (frame " + testing::RectText(frame) + ", first " +
                                     std::to_string(o.firstFrame.width()) + "x" +
                                     std::to_string(o.firstFrame.height()) + ", screen " +
                                     testing::RectText(available) + ")";
            // A window whose least size is larger than the screen has no rule here (the main
            // window's menus and tool bar on the smallest screen). A window of a fixed size may
            // be made as small as its layout's least.
            const bool fixed = w.minimumSize() == w.maximumSize();
            const QSize least = FrameSizeFor(
                &w, fixed ? w.minimumSizeHint() : w.minimumSizeHint().expandedTo(w.minimumSize()));
            if (least.width() > available.width() || least.height() > available.height()) continue;
            if (!available.contains(frame)) problems.push_back(name + ": beyond the screen");
            for (const std::string& p : testing::WindowFitProblems(w))
                problems.push_back(name + ": " + p);
            // (A body that scrolls on a smaller screen keeps its scroll bar's width.)
            const auto side = [&](const char* what, int first, int now, int room) {
                if (first <= room && now < first)
                    problems.push_back(name + ": " + what + " " + std::to_string(now) +
                                       " where the screen has room for its first " +
                                       std::to_string(first));
                if (first > room && now != room)
                    problems.push_back(name + ": " + what + " " + std::to_string(now) +
                                       ", not all the screen's " + std::to_string(room));
            };
            side("width", o.firstFrame.width(), frame.width(), available.width());
            side("height", o.firstFrame.height(), frame.height(), available.height());
        }
        return problems;
    }
    // The screen changed to size and each window looked at once settled.
    void ChangeTheScreen(const QSize& size) {
        SCOPED_TRACE("the screen changed to " + std::to_string(size.width()) + "x" +
                     std::to_string(size.height()));
        ASSERT_TRUE(testing::SetX11ScreenSize(size));
        ASSERT_NO_FATAL_FAILURE(Settle());
        for (const std::string& p : Problems()) ADD_FAILURE() << p;
    }

    // Weather Forcasts lists every station, not only those on the map: the window widens for
    // the longest name.
    static void ListEveryStation(QWidget& forecasts) {
        auto* onMapOnly = forecasts.findChild<QCheckBox*>("CHK_WXOnMap");
        ASSERT_NE(onMapOnly, nullptr);
        // (Its caption is part of the box's click area, as its tick is.)
        QTest::mouseClick(onMapOnly, Qt::LeftButton, Qt::NoModifier, onMapOnly->rect().center());
        ASSERT_FALSE(onMapOnly->isChecked());
    }

    std::vector<OpenedWindow> opened;
};

TEST_F(X11ScreenChanges, WindowsFitEachScreenDownAndTakeBackTheirSizesUp) {
    opened.push_back({"main window", main.get(), {}});
    Open("MnuFileNewAdv", "plan window");
    Open("MnuFileNewSID", "SID");
    Open("MnuFileNewSTAR", "STAR");
    Open("MnuExtrasWeather", "Weather Forcasts");
    ASSERT_EQ(opened.size(), 5U);
    ASSERT_NO_FATAL_FAILURE(ListEveryStation(*opened.back().window));
    ASSERT_NO_FATAL_FAILURE(Settle());
    NoteFirstFrames();
    for (const std::string& p : Problems()) ADD_FAILURE() << "on the first screen: " << p;
    for (const QSize& size : {QSize(1366, 768), QSize(1024, 768), kSmallestScreen})
        ChangeTheScreen(size);
    ChangeTheScreen(kFirstScreen);
}

// The plan window stays made when it closes: closed on the smallest screen, it opens again on a
// larger one as large as that one has room for.
TEST_F(X11ScreenChanges, APlanWindowClosedOnASmallerScreenReopensAsLargeAsTheScreenAllows) {
    Open("MnuFileNewAdv", "plan window");
    ASSERT_EQ(opened.size(), 1U);
    ASSERT_NO_FATAL_FAILURE(Settle());
    NoteFirstFrames();
    const QSize first = opened[0].firstFrame;
    ChangeTheScreen(kSmallestScreen);
    QTest::mouseClick(wiring->PlanWindow->C_Cancel, Qt::LeftButton);
    ASSERT_TRUE(testing::RunEventsUntil([this] { return !wiring->PlanWindow->isVisible(); }));
    ASSERT_TRUE(testing::SetX11ScreenSize(QSize(1366, 768)));
    opened.clear();
    Open("MnuFileNewAdv", "plan window opened again");
    ASSERT_EQ(opened.size(), 1U);
    opened[0].firstFrame = first;
    ASSERT_NO_FATAL_FAILURE(Settle());
    for (const std::string& p : Problems()) ADD_FAILURE() << p;
}

// Weather Forcasts opened on the smallest screen, as wide as it can be there, takes the width its
// longest station name wants on a larger screen: its lists show their widest rows whole, and it
// is about as wide as when it opens there (within a few pixels: how far it widens in one step
// or a few depends on where it starts).
TEST_F(X11ScreenChanges, ForecastsOpenedOnTheSmallestScreenWidenOnALargerOne) {
    Open("MnuExtrasWeather", "Weather Forcasts opened on the first screen");
    ASSERT_EQ(opened.size(), 1U);
    ASSERT_NO_FATAL_FAILURE(ListEveryStation(*opened[0].window));
    ASSERT_NO_FATAL_FAILURE(Settle());
    NoteFirstFrames();
    const QSize first = opened[0].firstFrame;
    ASSERT_GT(first.width(), kSmallestScreen.width()) << "no station name wider than that screen";
    opened[0].window->close();
    ASSERT_TRUE(testing::RunEventsUntil([this] { return !opened[0].window; }));
    opened.clear();

    ASSERT_TRUE(testing::SetX11ScreenSize(kSmallestScreen));
    Open("MnuExtrasWeather", "Weather Forcasts opened on the smallest screen");
    ASSERT_EQ(opened.size(), 1U);
    ASSERT_NO_FATAL_FAILURE(ListEveryStation(*opened[0].window));
    ASSERT_NO_FATAL_FAILURE(Settle());
    NoteFirstFrames();
    for (const std::string& p : Problems()) ADD_FAILURE() << p;
    ChangeTheScreen(kFirstScreen);
    // Its lists show their widest rows whole, as when it opens on this screen.
    const QWidget& forecasts = *opened[0].window;
    EXPECT_GE(testing::ManagersFrame(forecasts)->width(), first.width() * 99 / 100);
    for (const QAbstractItemView* list : forecasts.findChildren<QAbstractItemView*>())
        if (list->isVisible())
            for (const std::string& p : testing::NarrowListProblems(*list, true))
                ADD_FAILURE() << p;
}

}  // namespace
}  // namespace vp
