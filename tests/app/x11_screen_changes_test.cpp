// SPDX-License-Identifier: GPL-3.0-or-later
// The pilot's windows under a real window manager on a real X server (openbox in Xvfb: the ctest
// entries X11ScreenChanges.*), the display's resolution changed under them with xrandr: down from
// 1600 x 1000 to 1366 x 768, 1024 x 768 and 800 x 600, and back up. Each window is measured by
// the frame openbox drew around it, once Qt and the X server agree on every frame and nothing
// moves any more. At every screen each window shown is inside it with its controls whole; along
// each side it is as large as on the first screen where the screen has room for that (so back on
// the first screen it is exactly as large as it was, with no scroll bar's room left from a
// smaller screen), and takes all the room where it has not. A window
// closed on a smaller screen reopens on a larger one as large as that one has room for, and one
// opened on a smaller screen grows on a larger one to the size it opens at there. The main window
// keeps the size the pilot gives it through the window manager (a drag of its frame, another
// client's request) across smaller screens, an exit and a start. Elsewhere (the offscreen
// screens) the suite has nothing to try.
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

#include "platform/registry_store.h"
#include "platform/ui/twips.h"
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

// A road by which the window manager resizes a window for the pilot, to a frame of a size, and
// the frames the pilot gives the main window on it on the first screen and on the smallest (each
// road its own, so that each resizes the window the road before left).
struct ManagersResize {
    const char* name;
    bool (*resize)(const QWidget& window, const QSize& frameSize);
    QSize onTheFirst;
    QSize onTheSmallest;
};
const ManagersResize kManagersResizes[] = {
    {"a drag of the frame's corner", testing::DragFrameCorner, {1493, 942}, {700, 520}},
    {"another client's request to the window manager",
     [](const QWidget& window, const QSize& frameSize) {
         return testing::AskTheManagerToResize(
             window, frameSize - (SeenFrameGeometry(&window).size() - window.size()));
     },
     {1412, 880},
     {660, 500}},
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
            // (A body that scrolls on a smaller screen takes its scroll bar's width more.)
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

    static std::string SizeText(const QSize& size) {
        return std::to_string(size.width()) + "x" + std::to_string(size.height());
    }
    // The size of the main window's frame once settled there, as text.
    std::string MainFrame() const {
        std::string why;
        const std::optional<QRect> frame = testing::SettledFrame(*main, &why);
        return frame ? SizeText(frame->size()) : "the main window did not settle: " + why;
    }
    // The least frame the main window can have.
    QSize LeastMainFrame() const {
        return FrameSizeFor(main.get(), main->minimumSizeHint().expandedTo(main->minimumSize()));
    }
    // The pilot resizes the main window through the window manager on the road given, until
    // its settled frame has frameSize.
    void ResizeTheMainWindow(const ManagersResize& road, const QSize& frameSize) {
        SCOPED_TRACE(std::string("resized by ") + road.name);
        ASSERT_TRUE(testing::SettledFrame(*main));
        ASSERT_TRUE(road.resize(*main, frameSize));
        const auto sized = [&] {
            const std::optional<QRect> frame = testing::ManagersFrame(*main);
            return frame && frame->size() == frameSize && SeenFrameGeometry(main.get()) == *frame;
        };
        EXPECT_TRUE(testing::RunEventsUntil(sized))
            << "frame " << testing::RectText(testing::ManagersFrame(*main).value_or(QRect()));
        EXPECT_EQ(MainFrame(), SizeText(frameSize));
    }
    // File > Exit, the program started again on the same home on a screen of the size given,
    // its main window shown.
    void ExitAndStartAgainOn(const QSize& screen) {
        main->RunMenuItem("MnuFileExit");
        ASSERT_TRUE(testing::RunEventsUntil([this] { return !main->isVisible(); }));
        wiring.reset();
        main.reset();
        ClearProgramEndRequest();
        ASSERT_TRUE(testing::SetX11ScreenSize(screen));
        ASSERT_NO_FATAL_FAILURE(StartTheProgram(home.path()));
        main->show();
    }
    // The main window's size the program kept at its exit (twips), as pixels of the screen.
    static std::string SavedMainWindowSize() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return SizeText({TwipsToPixels(RegReadNumber("Width", -1), screen),
                         TwipsToPixels(RegReadNumber("Height", -1), screen)});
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
    // Back on the first screen each window is exactly as large as it was there: a body that
    // scrolled on a smaller screen leaves no scroll bar's room behind.
    for (const OpenedWindow& o : opened) {
        ASSERT_TRUE(o.window && o.window->isVisible()) << o.name;
        const std::optional<QRect> frame = testing::ManagersFrame(*o.window);
        ASSERT_TRUE(frame) << o.name;
        EXPECT_EQ(SizeText(frame->size()), SizeText(o.firstFrame))
            << o.name << " back on the first screen: frame " << testing::RectText(*frame);
    }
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

// The main window keeps the size the pilot gave it through the window manager on the first
// screen while a smaller screen makes it smaller: the program keeps that size at its exit there,
// and a start on the smaller screen opens it as large as that screen allows, keeps the size at
// an exit there too, and a larger screen gives the pilot's size back; a start on the first
// screen opens it at the pilot's size.
TEST_F(X11ScreenChanges, TheMainWindowComesBackAtTheSizeThePilotGaveItAfterAnExitOnASmallerScreen) {
    for (const ManagersResize& road : kManagersResizes) {
        SCOPED_TRACE(std::string("resized by ") + road.name);
        const QSize chosen = road.onTheFirst;
        ASSERT_NO_FATAL_FAILURE(ResizeTheMainWindow(road, chosen));
        const QSize body = chosen - (SeenFrameGeometry(main.get()).size() - main->size());
        opened = {{"main window", main.get(), chosen}};
        ChangeTheScreen(kSmallestScreen);
        ASSERT_NO_FATAL_FAILURE(ExitAndStartAgainOn(kSmallestScreen));
        EXPECT_EQ(SavedMainWindowSize(), SizeText(body))
            << "kept at the exit on the smallest screen";
        opened = {{"main window started on the smallest screen", main.get(), chosen}};
        ASSERT_NO_FATAL_FAILURE(Settle());
        for (const std::string& p : Problems()) ADD_FAILURE() << p;
        ASSERT_NO_FATAL_FAILURE(ExitAndStartAgainOn(kSmallestScreen));
        EXPECT_EQ(SavedMainWindowSize(), SizeText(body))
            << "kept at an exit right after a start on the smallest screen";
        opened = {{"main window started on the smallest screen again", main.get(), chosen}};
        ASSERT_NO_FATAL_FAILURE(Settle());
        ChangeTheScreen(kFirstScreen);
        EXPECT_EQ(MainFrame(), SizeText(chosen)) << "on the first screen again";
        ASSERT_NO_FATAL_FAILURE(ChangeTheScreen(kSmallestScreen));
        ASSERT_NO_FATAL_FAILURE(ExitAndStartAgainOn(kFirstScreen));
        EXPECT_EQ(SavedMainWindowSize(), SizeText(body))
            << "kept at the exit on the smallest screen";
        EXPECT_EQ(MainFrame(), SizeText(chosen)) << "started on the first screen";
    }
}

// A size the pilot gives the main window through the window manager on the smallest screen is
// its own from then on: a larger screen leaves it so, the program keeps it at its exit, and a
// start on the first screen opens it at that size.
TEST_F(X11ScreenChanges, TheMainWindowKeepsASizeThePilotGaveItOnASmallerScreen) {
    for (const ManagersResize& road : kManagersResizes) {
        SCOPED_TRACE(std::string("resized by ") + road.name);
        // (No narrower than the window's menus and tool bar let it be.)
        const QSize chosen = road.onTheFirst,
                    chosenOnTheSmallest = road.onTheSmallest.expandedTo(LeastMainFrame());
        ASSERT_LT(chosenOnTheSmallest.height(), kSmallestScreen.height());
        ASSERT_NO_FATAL_FAILURE(ResizeTheMainWindow(road, chosen));
        opened = {{"main window", main.get(), chosen}};
        ChangeTheScreen(kSmallestScreen);
        ASSERT_NO_FATAL_FAILURE(ResizeTheMainWindow(road, chosenOnTheSmallest));
        const QSize body =
            chosenOnTheSmallest - (SeenFrameGeometry(main.get()).size() - main->size());
        ASSERT_TRUE(testing::SetX11ScreenSize(kFirstScreen));
        ASSERT_NO_FATAL_FAILURE(Settle());
        EXPECT_EQ(MainFrame(), SizeText(chosenOnTheSmallest)) << "on the first screen again";
        ASSERT_NO_FATAL_FAILURE(ExitAndStartAgainOn(kFirstScreen));
        EXPECT_EQ(SavedMainWindowSize(), SizeText(body)) << "kept at the exit";
        EXPECT_EQ(MainFrame(), SizeText(chosenOnTheSmallest)) << "started on the first screen";
    }
}

}  // namespace
}  // namespace vp
