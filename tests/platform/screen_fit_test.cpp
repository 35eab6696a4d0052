// SPDX-License-Identifier: GPL-3.0-or-later
// A window's frame is moved inside the screen's available area and shrunk to it, never below
// its smallest size; a dialog of a fixed design opens at that size and is shrunk by the screen.
#include "platform/ui/screen_fit.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/scrolled_body.h"
#include "platform/ui/usable_area.h"
#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/test_screen_size.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

TEST(ScreenFit, FramesArePulledInsideTheAvailableArea) {
    const QRect available(0, 30, 1600, 970);  // a panel along the top
    const struct {
        const char* name;
        QRect frame;
        QSize minimum;
        QRect expected;
    } rows[] = {
        {"inside stays", {100, 100, 400, 300}, {0, 0}, {100, 100, 400, 300}},
        {"off the right edge", {1300, 100, 714, 400}, {0, 0}, {886, 100, 714, 400}},
        {"widened off the edge", {1300, 100, 977, 400}, {0, 0}, {623, 100, 977, 400}},
        {"above the panel", {200, 0, 400, 300}, {0, 0}, {200, 30, 400, 300}},
        {"stored far off", {5000, 4000, 800, 600}, {0, 0}, {800, 400, 800, 600}},
        {"larger than the screen", {400, 330, 2000, 1200}, {0, 0}, {0, 30, 1600, 970}},
        {"cannot shrink enough", {400, 330, 2000, 1200}, {1700, 100}, {0, 30, 1700, 970}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FitFrameInside(r.frame, available, r.minimum), r.expected);
    }
}

// A body that asks for twice the screen's height and makes do with little.
class TallBody : public QWidget {
  public:
    using QWidget::QWidget;
    QSize sizeHint() const override {
        return {300, 2 * QGuiApplication::primaryScreen()->availableGeometry().height()};
    }
    QSize minimumSizeHint() const override { return {100, 100}; }
};

TEST(ScreenFit, ADesignedDialogTallerThanTheScreenIsShrunkToIt) {
    testing::EnsureQtApplication();
    QObject owner;
    KeepWindowsOnScreen(&owner);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new TallBody(&dialog));
    OpenAtDesignedSize(&dialog);
    // As tall as the screen has room for with the frame, as wide as designed, and fixed.
    EXPECT_EQ(dialog.width(), dialog.sizeHint().width());
    EXPECT_EQ(SeenFrameGeometry(&dialog).height(), available.height());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(SeenFrameGeometry(&dialog)))
        << SeenFrameGeometry(&dialog).height() << " high on " << available.height();
    EXPECT_GE(dialog.height(), dialog.minimumSizeHint().height());
    EXPECT_EQ(dialog.width(), dialog.sizeHint().width());
    // The pilot cannot resize it.
    const QSize opened = dialog.size();
    dialog.resize(opened + QSize(100, 100));
    EXPECT_EQ(dialog.size(), opened);
    dialog.resize(opened - QSize(50, 50));
    EXPECT_EQ(dialog.size(), opened);
}

// The tests' screens have no window manager: a usual desktop's frame is assumed, and a window
// is kept on the screen with it, its title bar below the screen's top edge and its lower border
// above the bottom edge, also after it was maximised and restored.
TEST(ScreenFit, WindowsAreKeptOnTheScreenWithTheFrameADesktopAdds) {
    testing::EnsureQtApplication();
    QObject owner;
    KeepWindowsOnScreen(&owner);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window(nullptr, Qt::Window);
    EXPECT_EQ(WindowFrameMargins(&window), kUsualWindowFrame);
    window.setGeometry(available.x() + 10, available.y(), 300, available.height());
    window.show();
    QApplication::processEvents();
    const QRect frame = SeenFrameGeometry(&window);
    EXPECT_TRUE(available.contains(frame)) << testing::RectText(frame);
    EXPECT_EQ(frame.top(), available.top());
    EXPECT_EQ(frame.bottom(), available.bottom());
    window.showMaximized();
    QApplication::processEvents();
    window.showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(SeenFrameGeometry(&window)))
        << testing::RectText(SeenFrameGeometry(&window));
    // Placed by its frame.
    SetFrameGeometry(&window, QRect(available.x() + 20, available.y() + 40, 200, 150));
    EXPECT_EQ(SeenFrameGeometry(&window), QRect(available.x() + 20, available.y() + 40, 200, 150));
}

// A window shown on a screen that then gets smaller (a display's resolution changed, xrandr)
// fits the smaller screen at once, as it would have when it opened there.
TEST(ScreenFit, WindowsFitAgainWhenTheScreenShrinksUnderThem) {
    testing::EnsureQtApplication();
    QObject owner;
    KeepWindowsOnScreen(&owner);
    testing::ScopedTestScreenSize screen(QSize(1000, 800));
    ASSERT_TRUE(screen.Changed()) << "the offscreen platform took no new screen size";
    QWidget window(nullptr, Qt::Window);
    const QRect before = QGuiApplication::primaryScreen()->availableGeometry();
    SetFrameGeometry(&window, QRect(before.x() + 300, before.y() + 100, 650, 600));
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(before.contains(SeenFrameGeometry(&window)));

    ASSERT_TRUE(screen.Apply(QSize(600, 450)));
    const QRect after = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(after.size(), QSize(600, 450));
    EXPECT_TRUE(testing::RunEventsUntil([&] { return after.contains(SeenFrameGeometry(&window)); }))
        << testing::RectText(SeenFrameGeometry(&window)) << " on " << testing::RectText(after);
}

// A window the screen made smaller gets its size back when the screen grows again, as far as the
// screen has room; one the pilot (or the program) resized meanwhile keeps the size it was given. A
// window of a fixed size is made smaller down to its layout's least, and grows back the same way.
TEST(ScreenFit, AWindowTheScreenMadeSmallerGrowsBackUnlessResizedMeanwhile) {
    testing::EnsureQtApplication();
    QObject owner;
    KeepWindowsOnScreen(&owner);
    testing::ScopedTestScreenSize screen(QSize(1000, 800));
    ASSERT_TRUE(screen.Changed()) << "the offscreen platform took no new screen size";
    const struct {
        const char* name;
        bool fixed;
        QSize resizedMeanwhile;  // none: left alone on the small screen
    } rows[] = {
        {"resizable", false, {}},
        {"of a fixed size", true, {}},
        {"resized by the pilot", false, {300, 250}},
        {"of a fixed size, sized anew by the program", true, {300, 250}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QWidget window(nullptr, Qt::Window);
        (new QVBoxLayout(&window))->addWidget(new QLabel("A window larger than the small screen"));
        const QSize first(700, 600);
        if (r.fixed)
            window.setFixedSize(first);
        else
            window.resize(first);
        window.show();
        QApplication::processEvents();
        ASSERT_EQ(window.size(), first);

        ASSERT_TRUE(screen.Apply(QSize(640, 480)));
        const QRect small = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_TRUE(testing::RunEventsUntil([&] {
            return small.contains(SeenFrameGeometry(&window));
        })) << testing::RectText(SeenFrameGeometry(&window));
        EXPECT_EQ(SeenFrameGeometry(&window).height(), small.height());
        if (r.resizedMeanwhile.isValid() && r.fixed)
            window.setFixedSize(r.resizedMeanwhile);
        else if (r.resizedMeanwhile.isValid())
            window.resize(r.resizedMeanwhile);
        const QSize before = window.size();

        ASSERT_TRUE(screen.Apply(QSize(1000, 800)));
        const QSize expected = r.resizedMeanwhile.isValid() ? before : first;
        EXPECT_TRUE(testing::RunEventsUntil([&] { return window.size() == expected; }))
            << window.width() << "x" << window.height();
        // Nothing grows it further.
        testing::RunPastTimers(0);
        EXPECT_EQ(window.size(), expected);
        window.hide();
    }
}

// Thirty lines above an OK and a Cancel button, the window at its least size: on a screen half
// its height its body scrolls. (Lines wider than the buttons: the body, not the
// button row, sets the least width.)
void FillWithLinesAndButtons(QWidget& window) {
    auto* layout = new QVBoxLayout(&window);
    for (int i = 0; i < 30; ++i)
        layout->addWidget(new QLabel("A line of text much wider than the row of buttons"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton("OK"));
    buttons->addWidget(new QPushButton("Cancel"));
    layout->addLayout(buttons);
    window.resize(window.minimumSizeHint());
}

// A window whose body scrolled on a smaller screen, with the scroll bar's strip more, takes back
// its first size when the screen grows back, whichever order the window system reported its
// sizes in meanwhile: a window manager may apply the least width the scroll bar asks for before
// the height the window was given with it (openbox applies a changed least size to the size it
// holds at once), so that the program hears of the strip's width at the first height first.
TEST(ScreenFit, AScrolledBodyGivesItsStripBackWhateverOrderItsSizesAreReportedIn) {
    testing::EnsureQtApplication();
    QObject owner;
    KeepWindowsOnScreen(&owner);
    testing::ScopedTestScreenSize screen(QSize(1000, 800));
    ASSERT_TRUE(screen.Changed()) << "the offscreen platform took no new screen size";
    for (const bool widthFirst : {false, true}) {
        SCOPED_TRACE(widthFirst ? "the strip's width reported before the smaller height"
                                : "the sizes reported as they were asked");
        QWidget window(nullptr, Qt::Window);
        FillWithLinesAndButtons(window);
        window.show();
        ASSERT_TRUE(testing::RunPastTimers(0));
        const QSize first = window.size();
        ASSERT_LT(first.height() + 40, 800) << "the window does not fit the first screen";

        ASSERT_TRUE(screen.Apply(QSize(640, first.height() / 2)));
        ASSERT_TRUE(testing::RunEventsUntil([&] { return ScrolledBody(&window) != nullptr; }));
        ASSERT_TRUE(testing::RunPastTimers(0));
        const QSize scrolled = window.size();
        ASSERT_GT(scrolled.width(), first.width()) << "the window took no strip for its scroll bar";
        // The window system's reports: the strip's width at the first height, where the window
        // manager applied the least width first, then the size the program asked for.
        if (widthFirst) {
            QWindowSystemInterface::handleGeometryChange<
                QWindowSystemInterface::SynchronousDelivery>(
                window.windowHandle(),
                QRect(window.pos(), QSize(scrolled.width(), first.height())));
            ASSERT_TRUE(testing::RunPastTimers(0));
        }
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            window.windowHandle(), QRect(window.pos(), scrolled));
        ASSERT_TRUE(testing::RunPastTimers(0));
        ASSERT_NE(ScrolledBody(&window), nullptr);

        ASSERT_TRUE(screen.Apply(QSize(1000, 800)));
        EXPECT_TRUE(testing::RunEventsUntil(
            [&] { return ScrolledBody(&window) == nullptr && window.size() == first; }, 5000))
            << window.width() << "x" << window.height() << ", first " << first.width() << "x"
            << first.height();
        window.hide();
    }
}

// A busy window manager: it answers the program's requests for a window's place and size one by
// one, each with the body the program asked for then, only when the test lets it.
class LateAnswers : public QObject {
  public:
    explicit LateAnswers(QWidget& window) : window_(window) { window.installEventFilter(this); }
    // Answers every request so far, and those the program makes on hearing the answers, a few
    // rounds at most. False where the program kept asking.
    bool AnswerAll() {
        constexpr int kRounds = 64;
        for (int round = 0; round < kRounds && !asked_.empty(); ++round) {
            const QRect body = asked_.front();
            asked_.erase(asked_.begin());
            QWindowSystemInterface::handleGeometryChange<
                QWindowSystemInterface::SynchronousDelivery>(window_.windowHandle(), body);
            if (!testing::RunPastTimers(0)) return false;
        }
        return asked_.empty();
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &window_ && !event->spontaneous() &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            (asked_.empty() || asked_.back() != window_.geometry()))
            asked_.push_back(window_.geometry());
        return false;
    }

  private:
    QWidget& window_;
    std::vector<QRect> asked_;
};

// A window whose body scrolled on a smaller screen takes back its first size on the first screen
// again while the window manager answers late: the answers to the requests made as its body began
// to scroll come as it is taken back, or before.
TEST(ScreenFit, AScrolledBodyGivesItsStripBackWhileTheWindowManagerAnswersLate) {
    testing::EnsureQtApplication();
    QObject owner;
    KeepWindowsOnScreen(&owner);
    testing::ScopedTestScreenSize screen(QSize(1000, 800));
    ASSERT_TRUE(screen.Changed()) << "the offscreen platform took no new screen size";
    for (const bool answeredLater : {false, true}) {
        SCOPED_TRACE(answeredLater ? "answered after the screen grew back"
                                   : "answered on the smaller screen");
        QWidget window(nullptr, Qt::Window);
        FillWithLinesAndButtons(window);
        window.show();
        ASSERT_TRUE(testing::RunPastTimers(0));
        const QSize first = window.size();
        LateAnswers manager(window);

        ASSERT_TRUE(screen.Apply(QSize(640, first.height() / 2)));
        ASSERT_TRUE(testing::RunEventsUntil([&] { return ScrolledBody(&window) != nullptr; }));
        ASSERT_TRUE(testing::RunPastTimers(0));
        ASSERT_GT(window.width(), first.width()) << "the window took no strip for its scroll bar";
        if (!answeredLater) ASSERT_TRUE(manager.AnswerAll());

        ASSERT_TRUE(screen.Apply(QSize(1000, 800)));
        ASSERT_TRUE(testing::RunPastTimers(0));
        ASSERT_TRUE(manager.AnswerAll()) << "the program kept asking";
        EXPECT_EQ(ScrolledBody(&window), nullptr);
        const auto text = [](const QSize& size) {
            return std::to_string(size.width()) + "x" + std::to_string(size.height());
        };
        EXPECT_EQ(text(window.size()), text(first)) << "not back at its first size";
        window.hide();
    }
}

// The window system rounds a window's place and size to device pixels each on its own. The rule:
// no frame inside the usable area reaches past the screen's available device pixels, whatever
// its place, size and borders; the area gives up no more than two program pixels at an edge;
// at a whole-number scale it is the available area itself.
TEST(UsableArea, EachEdgeRoundsInwardToWhereNoRoundingReachesPastTheScreen) {
    const struct {
        const char* name;
        QRect device;  // the screen's available area in device pixels, the screen at (0, 0)
        double scale;
    } rows[] = {
        {"1366 x 768 at 120 dpi", {0, 0, 1366, 768}, 1.25},
        {"1366 x 768 at 107 dpi", {0, 0, 1366, 768}, 107.0 / 96},
        {"1280 x 960 at 1.25", {0, 0, 1280, 960}, 1.25},
        {"1366 x 768 at 1.5 below a 27-pixel panel", {0, 27, 1366, 741}, 1.5},
        {"1024 x 768 at 1", {0, 0, 1024, 768}, 1.0},
        {"2560 x 1600 at 2", {0, 0, 2560, 1600}, 2.0},
    };
    // Qt's rounding of a device length to program pixels and back.
    const auto program = [](int device, double scale) {
        return static_cast<int>(std::lround(device / scale));
    };
    const auto device = [](int program, double scale) {
        return static_cast<int>(std::lround(program * scale));
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const double f = r.scale;
        const QRect available(program(r.device.x(), f), program(r.device.y(), f),
                              program(r.device.width(), f), program(r.device.height(), f));
        const QRect usable = UsableAreaAt(available, QPoint(0, 0), f);
        const bool whole = f == std::round(f);
        if (whole) {
            EXPECT_EQ(usable, available);
            continue;
        }
        EXPECT_TRUE(available.contains(usable));
        EXPECT_LE(available.right() - usable.right(), 2);
        EXPECT_LE(available.bottom() - usable.bottom(), 2);
        EXPECT_LE(usable.top() - available.top(), 2);
        // Every frame touching the usable area's far edges, and its near ones, with borders of
        // one to five pixels: in device pixels inside the screen's available area.
        for (int border = 1; border <= 5; ++border) {
            for (int start = usable.left(); start < usable.right(); ++start) {
                const int bodyStart = start + border,
                          bodyWidth = usable.right() + 1 - border - bodyStart;
                if (bodyWidth <= 0) break;
                const int end = device(bodyStart, f) + device(bodyWidth, f) + device(border, f);
                ASSERT_LE(end, r.device.right() + 1) << "frame from " << start;
            }
            for (int start = usable.top(); start < usable.bottom(); ++start) {
                const int bodyStart = start + 4 * border,
                          bodyHeight = usable.bottom() + 1 - border - bodyStart;
                if (bodyHeight <= 0) break;
                const int end = device(bodyStart, f) + device(bodyHeight, f) + device(border, f);
                ASSERT_LE(end, r.device.bottom() + 1) << "frame from " << start;
                const int top = device(usable.top() + 4 * border, f) - device(4 * border, f);
                ASSERT_GE(top, r.device.top());
            }
        }
    }
}

}  // namespace
}  // namespace vp
