// SPDX-License-Identifier: GPL-3.0-or-later
// Windows are placed by the frame the window manager reports, never by what the window system
// guesses before the manager has framed a window (under X11: the window's distances to the
// screen's edges). A window opened a hundred times, its frame reported as it shows, a moment
// later or never, opens where it opened the first time, its title bar on the screen; a window
// placed by a frame it expected is placed again when the real one is reported.
#include <gtest/gtest.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/owner_centred.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/screen_area.h"
#include "tools/testsupport/stand_in_window_manager.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

using Reporting = testing::StandInWindowManager::Reporting;

// A window manager's frames unlike the usual one the program assumes where none reports: a
// resizable window gets a thicker lower border than a fixed one.
const QMargins kResizableFrame{1, 22, 1, 5};
const QMargins kFixedFrame{1, 22, 1, 1};

// A list that asks for the whole height of the screen and makes do with little.
class TallList : public QListWidget {
  public:
    using QListWidget::QListWidget;
    QSize sizeHint() const override { return {260, 2 * testing::AvailableArea().height()}; }
    QSize minimumSizeHint() const override { return {100, 100}; }
};

// Windows as the program opens them, each built anew at every opening: placed and sized from
// the frame the program takes it to get.
struct WindowKind {
    const char* name;
    std::function<std::unique_ptr<QWidget>(QWidget& owner)> open;
};

// A design window: fixed, as tall as the screen allows with its frame, standing at the screen's
// right edge.
std::unique_ptr<QWidget> OpenTallAtTheRightEdge(QWidget& owner) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new TallList(window.get()));
    UseAvailableHeight(window.get(), &owner);
    window->setFixedSize(window->size());
    const QSize frame = FrameSizeFor(window.get(), window->size());
    const QRect available = testing::AvailableArea();
    SetFrameGeometry(window.get(),
                     QRect(QPoint(available.right() + 1 - frame.width(), available.top()), frame));
    window->show();
    return window;
}

// A small dialog of a fixed design, centred on its owner.
std::unique_ptr<QWidget> OpenDesignedCentred(QWidget& owner) {
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLabel("A fixed dialog of some rows", dialog.get()));
    layout->addWidget(new QLabel("and a second row", dialog.get()));
    OpenAtDesignedSize(dialog.get());
    OpenCentredOn(dialog.get(), &owner);
    dialog->show();
    return dialog;
}

// A resizable window asked to stand in the screen's lower left corner.
std::unique_ptr<QWidget> OpenInTheLowerLeftCorner(QWidget&) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->resize(300, 200);
    const QRect available = testing::AvailableArea();
    const QSize frame = FrameSizeFor(window.get(), window->size());
    SetFrameGeometry(
        window.get(),
        QRect(QPoint(available.left(), available.bottom() + 1 - frame.height()), frame));
    window->show();
    return window;
}

const WindowKind kKinds[] = {
    {"tall at the right edge", OpenTallAtTheRightEdge},
    {"designed, centred", OpenDesignedCentred},
    {"in the lower left corner", OpenInTheLowerLeftCorner},
};

const char* ReportingName(Reporting r) {
    return r == Reporting::AsItShows ? "as it shows" : r == Reporting::Late ? "late" : "never";
}

TEST(FrameReports, AWindowOpensWhereItOpenedFirstHoweverLateItsFrameIsReported) {
    testing::EnsureQtApplication();
    QObject keeperOwner;
    KeepWindowsOnScreen(&keeperOwner);
    testing::StandInWindowManager manager(kResizableFrame, kFixedFrame);
    // The program's main window, framed as it shows.
    QWidget owner(nullptr, Qt::Window);
    const QRect available = testing::AvailableArea();
    owner.setGeometry(available.x() + 60, available.y() + 80, 420, 300);
    owner.show();
    ASSERT_TRUE(testing::RunEventsUntil([&] { return manager.Framed(owner); }));

    std::vector<QRect> first(std::size(kKinds));
    const Reporting timings[] = {Reporting::AsItShows, Reporting::Late, Reporting::Never};
    for (int opening = 0; opening < 100; ++opening) {
        const Reporting reporting = timings[opening % 3];
        manager.SetReporting(reporting);
        for (size_t k = 0; k < std::size(kKinds); ++k) {
            SCOPED_TRACE(std::string(kKinds[k].name) + ", opening " + std::to_string(opening + 1) +
                         ", frame reported " + ReportingName(reporting));
            std::unique_ptr<QWidget> window = kKinds[k].open(owner);
            QWidget& w = *window;
            if (reporting == Reporting::Late)
                ASSERT_TRUE(testing::RunEventsUntil([&] { return manager.Framed(w); }));
            QApplication::processEvents();
            // What the pilot sees: the body in the frame the window manager gave it.
            const QRect seen = manager.Frame(w);
            EXPECT_TRUE(available.contains(seen))
                << testing::RectText(seen) << " on " << testing::RectText(available);
            if (opening == 0)
                first[k] = seen;
            else
                EXPECT_EQ(testing::RectText(seen), testing::RectText(first[k]));
            window->hide();
            if (HasFailure()) return;
        }
    }
}

// A title bar taller than any the program has seen: the window is placed by the frame it
// expects, and again by the frame reported once the window manager reports it.
TEST(FrameReports, AWindowPlacedBeforeItsFrameIsReportedGetsItsTitleBarOnTheScreen) {
    testing::EnsureQtApplication();
    QObject keeperOwner;
    KeepWindowsOnScreen(&keeperOwner);
    const QMargins tallTitle{3, 40, 3, 6};
    testing::StandInWindowManager manager(tallTitle, tallTitle);
    manager.SetReporting(Reporting::Late);
    const QRect available = testing::AvailableArea();
    QWidget window(nullptr, Qt::Window);
    window.resize(300, 200);
    // At the screen's top by the frame the program expects.
    const QSize frame = FrameSizeFor(&window, window.size());
    SetFrameGeometry(&window, QRect(available.topLeft() + QPoint(40, 0), frame));
    window.show();
    ASSERT_TRUE(testing::RunEventsUntil([&] { return manager.Framed(window); }));
    EXPECT_TRUE(testing::RunEventsUntil([&] { return available.contains(manager.Frame(window)); }))
        << testing::RectText(manager.Frame(window)) << " on " << testing::RectText(available);
    EXPECT_EQ(manager.Frame(window).top(), available.top());
    EXPECT_EQ(SeenFrameGeometry(&window), manager.Frame(window));
}

// A dialog that sets no size of its own, shown while the window manager is slow to map it: the
// window system answers late, first with the size and place the window was made with, before
// the program laid it out and placed it (X11 does). The program asks the window system for no
// other size or place on that answer; only once the window is mapped is it fitted again.
TEST(FrameReports, WhatTheWindowSystemReportsBeforeTheWindowIsMappedIsNotActedOn) {
    testing::EnsureQtApplication();
    QObject keeperOwner;
    KeepWindowsOnScreen(&keeperOwner);
    testing::StandInWindowManager manager(kResizableFrame, kFixedFrame);
    manager.SetReporting(Reporting::Late);
    QWidget owner(nullptr, Qt::Window);
    const QRect available = testing::AvailableArea();
    owner.setGeometry(available.x() + 60, available.y() + 80, 420, 300);
    owner.show();
    QDialog dialog(&owner);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Available Areas", &dialog));
    layout->addWidget(new QListWidget(&dialog));
    dialog.show();
    ASSERT_FALSE(manager.Mapped(dialog));
    QWindow* handle = dialog.windowHandle();
    ASSERT_TRUE(handle && handle->handle());
    const QRect shown = handle->handle()->geometry();
    // The answer to the window's making: a size below the dialog's least one, at the screen's
    // corner.
    const QRect made(available.topLeft(), QSize(60, 20));
    ASSERT_LT(made.width(), dialog.minimumSizeHint().width());
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        handle, made);
    QApplication::processEvents();
    EXPECT_EQ(testing::RectText(handle->handle()->geometry()), testing::RectText(made))
        << "the program asked again on an answer given before the window was mapped, showing at "
        << testing::RectText(shown);
    // The window system's answer to the program's last request, then the mapping.
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        handle, shown);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return manager.Mapped(dialog); }));
    dialog.hide();
}

}  // namespace
}  // namespace vp
