// SPDX-License-Identifier: GPL-3.0-or-later
// A window's frame is moved inside the screen's available area and shrunk to it, never below
// its smallest size; a dialog of a fixed design opens at that size and is shrunk by the screen.
#include "platform/ui/screen_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"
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

// A list that asks for twice the screen's height and makes do with little.
class TallList : public QWidget {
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
    layout->addWidget(new TallList(&dialog));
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

}  // namespace
}  // namespace vp
