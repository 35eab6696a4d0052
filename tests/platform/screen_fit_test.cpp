// SPDX-License-Identifier: GPL-3.0-or-later
// A window's frame is moved inside the screen's available area and shrunk to it, never below
// its smallest size; a dialog of a fixed design opens at that size and is shrunk by the screen.
#include "platform/ui/screen_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>

#include "tools/testsupport/qt_app.h"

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
    EXPECT_EQ(dialog.size(), dialog.sizeHint());
    EXPECT_EQ(dialog.maximumSize(), dialog.sizeHint());

    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(dialog.frameGeometry()))
        << dialog.frameGeometry().height() << " high on " << available.height();
    EXPECT_GE(dialog.height(), dialog.minimumSizeHint().height());
    EXPECT_EQ(dialog.width(), dialog.sizeHint().width());
    // Never larger than designed.
    dialog.resize(dialog.sizeHint() + QSize(100, 100));
    EXPECT_LE(dialog.width(), dialog.sizeHint().width());
}

}  // namespace
}  // namespace vp
