// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's status line at the size the window opens with: after Load Area of the demo
// world every panel shows its whole text, the loaded counts up to their last word. At every width
// the window is given the message takes the lines it needs there and the map the rest: narrowed
// and widened back (here, and by the frame under a real window manager, openbox on Xvfb: the
// ctest entries MainStatusLineX11.*), and on a screen made smaller and larger again with xrandr
// (MainStatusLineScreens.*).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/window_frame.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoarea/demo_area.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/x11_desktop.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

// The text as the label lays it out fits inside it: a wrapping label in its lines, any other on
// its one line.
bool ShowsWholeText(const QLabel& label) {
    const QRect room = label.contentsRect();
    const QFontMetrics m = label.fontMetrics();
    if (!label.wordWrap()) return m.horizontalAdvance(label.text()) <= room.width();
    const QRect needed =
        m.boundingRect(QRect(0, 0, room.width(), INT_MAX), Qt::TextWordWrap, label.text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The whole lines of the label's height its text leaves empty, beyond the two lines the status
// line has from the start.
int EmptyLines(const QLabel& label) {
    const QRect room = label.contentsRect();
    const QFontMetrics m = label.fontMetrics();
    const int needed =
        std::max(2 * m.lineSpacing(),
                 m.boundingRect(QRect(0, 0, room.width(), INT_MAX), Qt::TextWordWrap, label.text())
                     .height());
    return std::max(0, room.height() - needed) / m.lineSpacing();
}

class MainStatusLine : public testing::DemoProgramTest {};

TEST_F(MainStatusLine, ShowsTheLoadedCountsWholeAtTheOpeningSize) {
    std::string error;
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    QApplication::processEvents();
    const QString counts = main->StatusPanel(4)->text();
    ASSERT_TRUE(counts.endsWith(QStringLiteral(" VOR available"))) << counts.toStdString();
    const int mapHeight = main->Map()->height();
    for (int panel = 1; panel <= 4; ++panel) {
        const QLabel& label = *main->StatusPanel(panel);
        SCOPED_TRACE(panel);
        EXPECT_TRUE(ShowsWholeText(label))
            << label.text().toStdString() << " in " << label.contentsRect().width() << "x"
            << label.contentsRect().height() << " (window " << main->width() << "x"
            << main->height() << ")";
    }
    // A message does not take room from the map.
    main->StatusPanel(4)->clear();
    QApplication::processEvents();
    EXPECT_EQ(main->Map()->height(), mapHeight);
}

// The window narrowed until the counts wrap onto many lines and widened back: at each width the
// message shows whole on no more lines than it needs there, and back at the opening size the map
// is as tall as it was.
TEST_F(MainStatusLine, TakesTheLinesItsMessageNeedsAtEachWidthTheWindowIsGiven) {
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    main->show();
    QApplication::processEvents();
    const QLabel& line = *main->StatusPanel(4);
    ASSERT_TRUE(line.text().endsWith(QStringLiteral(" VOR available")))
        << line.text().toStdString();
    const QSize opening = main->size();
    const int mapHeight = main->Map()->height();
    const int lineHeight = line.height();
    for (const QSize& narrowed : {QSize(450, 400), QSize(560, 532), QSize(450, 532)}) {
        for (const QSize& size : {narrowed, opening}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                         " after " + std::to_string(narrowed.width()));
            main->resize(size);
            ASSERT_TRUE(testing::RunPastTimers(0));
            if (size == narrowed)
                ASSERT_GT(line.height(), lineHeight) << "the counts take no more lines here";
            EXPECT_TRUE(ShowsWholeText(line)) << line.contentsRect().height();
            EXPECT_EQ(EmptyLines(line), 0) << "in " << line.contentsRect().height() << " px";
        }
        EXPECT_EQ(main->Map()->height(), mapHeight) << "back at the opening size";
        EXPECT_EQ(line.height(), lineHeight) << "back at the opening size";
    }
}

// The same under openbox on an X server whose screen starts at 1920 x 1080, with the demo world
// loaded from the menu of the shown window: the pilot drags the main window's frame narrower and
// back (MainStatusLineUnderAWindowManager), the display's resolution goes down to 800 x 600 and
// back (MainStatusLineOnAChangingScreen, at a desktop's scale, where that screen leaves the
// counts a narrower line than the first). Each state is looked at once the window has settled.
class MainStatusLineOnX11 : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        if (QGuiApplication::platformName() != "xcb" || !testing::XConnection())
            GTEST_SKIP() << "runs under a window manager (the ctest entries MainStatusLineX11.* "
                            "and MainStatusLineScreens.*)";
        ASSERT_EQ(testing::WindowManagerNotReady(), "");
        ASSERT_TRUE(testing::SetX11ScreenSize(kFirstScreen));
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartTheProgram());
        main->show();
        ASSERT_NO_FATAL_FAILURE(Settle());
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
        ASSERT_NO_FATAL_FAILURE(Settle());
        ASSERT_TRUE(Line().text().endsWith(QStringLiteral(" VOR available")))
            << Line().text().toStdString();
        firstFrame = testing::ManagersFrame(*main)->size();
        firstMapHeight = main->Map()->height();
        firstLineHeight = Line().height();
    }
    void TearDown() override {
        const bool x11 = testing::XConnection() != nullptr;
        DemoProgramTest::TearDown();
        if (x11) testing::SetX11ScreenSize(kFirstScreen);
    }

    const QLabel& Line() const { return *main->StatusPanel(4); }
    // Waits until the main window has settled: its frame as the window manager and the program
    // both hold it, and what its change set going (the status line's and the map's layout) run.
    void Settle() {
        for (int round = 0; round < 2; ++round) {
            std::string why;
            ASSERT_TRUE(testing::SettledFrame(*main, &why)) << "not settled: " << why;
            ASSERT_TRUE(testing::RunPastTimers(0));
        }
    }
    // The pilot drags the frame's corner until the frame has frameSize (no smaller than the
    // window lets itself be made), and lets go.
    void DragTheFrameTo(QSize frameSize) {
        frameSize = frameSize.expandedTo(
            FrameSizeFor(main.get(), main->minimumSizeHint().expandedTo(main->minimumSize())));
        ASSERT_TRUE(testing::DragFrameCorner(*main, frameSize));
        ASSERT_TRUE(testing::RunEventsUntil([&] {
            const std::optional<QRect> frame = testing::ManagersFrame(*main);
            return frame && frame->size() == frameSize;
        })) << "frame "
            << testing::RectText(testing::ManagersFrame(*main).value_or(QRect()));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // The message whole on the lines it needs at the window's present width, none empty.
    void ExpectTheLinesTheMessageNeeds(const std::string& where) {
        SCOPED_TRACE(where + ", window " + std::to_string(main->width()) + "x" +
                     std::to_string(main->height()));
        EXPECT_TRUE(ShowsWholeText(Line())) << "in " << Line().contentsRect().height() << " px";
        EXPECT_EQ(EmptyLines(Line()), 0) << "in " << Line().contentsRect().height() << " px";
    }
    // Back at the first frame, the map as tall as at first and the status line its first lines.
    void ExpectTheFirstMap(const std::string& where) {
        ASSERT_EQ(testing::ManagersFrame(*main)->size(), firstFrame) << where;
        EXPECT_EQ(main->Map()->height(), firstMapHeight) << where;
        EXPECT_EQ(Line().height(), firstLineHeight) << where;
    }

    static inline const QSize kFirstScreen{1920, 1080};
    QSize firstFrame;
    int firstMapHeight = 0;
    int firstLineHeight = 0;
};

class MainStatusLineUnderAWindowManager : public MainStatusLineOnX11 {};
class MainStatusLineOnAChangingScreen : public MainStatusLineOnX11 {};

TEST_F(MainStatusLineUnderAWindowManager, TheMapTakesBackItsHeightAfterTheFrameWasNarrowed) {
    ExpectTheLinesTheMessageNeeds("at the opening size");
    const QSize extra = firstFrame - main->size();
    for (const QSize& body : {QSize(450, 400), QSize(560, 532)}) {
        const std::string narrowed =
            "narrowed to " + std::to_string(body.width()) + "x" + std::to_string(body.height());
        ASSERT_NO_FATAL_FAILURE(DragTheFrameTo(body + extra));
        ASSERT_GT(Line().height(), firstLineHeight) << "the counts take no more lines " << narrowed;
        ExpectTheLinesTheMessageNeeds(narrowed);
        ASSERT_NO_FATAL_FAILURE(DragTheFrameTo(firstFrame));
        ExpectTheLinesTheMessageNeeds("widened back after " + narrowed);
        ExpectTheFirstMap("widened back after " + narrowed);
    }
}

TEST_F(MainStatusLineOnAChangingScreen, TheMapTakesBackItsHeightAfterASmallerScreen) {
    const QSize smaller(800, 600);
    ASSERT_TRUE(testing::SetX11ScreenSize(smaller));
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_GT(Line().height(), firstLineHeight) << "the counts take no more lines on 800x600";
    ExpectTheLinesTheMessageNeeds("on a screen of 800x600");
    ASSERT_TRUE(testing::SetX11ScreenSize(kFirstScreen));
    ASSERT_NO_FATAL_FAILURE(Settle());
    ExpectTheLinesTheMessageNeeds("back on the first screen");
    ExpectTheFirstMap("back on the first screen");
}

}  // namespace
}  // namespace vp
