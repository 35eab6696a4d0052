// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog that widens for the names typed into it stays where it stood: centred on its owner
// where it was placed there, around the centre the pilot moved it to, inside the screen at its
// edge, also while the window manager answers the program's requests late.
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "mainwindow/services/place_dialog.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Every place the program asks of the window system for a window, by its frame.
class FramesAsked : public QObject {
  public:
    explicit FramesAsked(QWidget& window) : window_(window) { window.installEventFilter(this); }
    std::vector<QRect> frames;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            frames.push_back(SeenFrameGeometry(&window_));
        return false;
    }

  private:
    QWidget& window_;
};

// A dialog the pilot moved to the screen's left edge widens in place: it grows to the right,
// its frame at the edge, and no place past the edge is asked of the window manager on the way
// (one corrected a moment later would reach the program among the manager's late answers).
TEST(GrowInPlace, ADialogMovedToTheScreensLeftEdgeWidensInPlaceAtTheEdge) {
    testing::EnsureQtApplication();
    QWidget owner(nullptr, Qt::Window);
    owner.setGeometry(300, 200, 600, 400);
    owner.show();
    QWidget dialog(nullptr, Qt::Window);
    dialog.resize(200, 100);
    dialog.show();
    QApplication::processEvents();
    const QRect available = dialog.screen()->availableGeometry();
    SetFrameGeometry(&dialog, QRect(QPoint(available.left(), available.top() + 100),
                                    FrameSizeFor(&dialog, dialog.size())));
    QApplication::processEvents();
    ASSERT_EQ(SeenFrameGeometry(&dialog).left(), available.left());

    FramesAsked asked(dialog);
    for (int letter = 0; letter < 5; ++letter)
        GrowInPlace(&owner, &dialog, kPlaceCentreOnOwner,
                    [&] { dialog.resize(dialog.width() + 30, dialog.height()); });
    QApplication::processEvents();
    EXPECT_EQ(dialog.width(), 350);
    EXPECT_EQ(SeenFrameGeometry(&dialog).left(), available.left());
    for (const QRect& frame : asked.frames)
        EXPECT_GE(frame.left(), available.left())
            << "asked for a frame past the screen's left edge at " << frame.x() << "," << frame.y()
            << " " << frame.width() << "x" << frame.height();
    dialog.hide();
    owner.hide();
}

// A dialog widened in place stays where it stood, centred on its owner or around the centre the
// pilot moved it to, while a busy window manager answers late: after each widening the window
// system reports the frame the program asked for as it grew the window where it stood, before it
// placed it anew. Such a report is no move of the pilot's.
TEST(GrowInPlace, ADialogWidenedInPlaceStaysThereThroughTheWindowManagersLateAnswers) {
    testing::EnsureQtApplication();
    QWidget owner(nullptr, Qt::Window);
    owner.setGeometry(300, 200, 600, 400);
    owner.show();
    for (const bool movedByThePilot : {false, true}) {
        SCOPED_TRACE(movedByThePilot ? "moved by the pilot" : "centred on its owner");
        QWidget dialog(nullptr, Qt::Window);
        dialog.resize(200, 100);
        PlaceDialog(&owner, &dialog, kPlaceCentreOnOwner, kNoDesignCascade);
        dialog.show();
        QApplication::processEvents();
        // The pilot's move, as the window system reports it.
        const auto report = [&](const QRect& body) {
            QWindowSystemInterface::handleGeometryChange<
                QWindowSystemInterface::SynchronousDelivery>(dialog.windowHandle(), body);
            QApplication::processEvents();
        };
        if (movedByThePilot) report(dialog.geometry().translated(-150, -80));
        const QPoint centre = movedByThePilot ? SeenFrameGeometry(&dialog).center()
                                              : SeenFrameGeometry(&owner).center();
        for (int letter = 0; letter < 4; ++letter) {
            const QPoint stood = dialog.geometry().topLeft();
            GrowInPlace(&owner, &dialog, kPlaceCentreOnOwner,
                        [&] { dialog.resize(dialog.width() + 30, dialog.height()); });
            const QRect asked = SeenFrameGeometry(&dialog);
            EXPECT_NEAR(asked.center().x(), centre.x(), 1) << "widened " << letter + 1 << " times";
            EXPECT_NEAR(asked.center().y(), centre.y(), 1) << "widened " << letter + 1 << " times";
            // The late answer to the growth where it stood.
            report(QRect(stood, dialog.size()));
        }
        dialog.hide();
    }
    owner.hide();
}

}  // namespace
}  // namespace vp
