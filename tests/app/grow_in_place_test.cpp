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
#include <string>
#include <vector>

#include "mainwindow/services/place_dialog.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

std::string Text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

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
                    [&] { return QSize(dialog.width() + 30, dialog.height()); });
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
                        [&] { return QSize(dialog.width() + 30, dialog.height()); });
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

// A dialog widened in place, centred on its owner, moved aside by the pilot, or at the screen's
// left edge, asks the window system for its new size and place at once, for each letter typed
// and each name shown: each place and size the program gives a shown window is a request, which
// a busy window manager answers by itself and late, so that a size asked where the window stood
// before its new place would come back as a place where the window no longer stands (the program
// would take it for the pilot's move, or stand the window there).
TEST(GrowInPlace, ADialogWidenedInPlaceAsksForItsSizeAndPlaceAtOnce) {
    testing::EnsureQtApplication();
    QWidget owner(nullptr, Qt::Window);
    owner.setGeometry(300, 200, 600, 400);
    owner.show();
    enum class Where { CentredOnItsOwner, MovedAside, AtTheLeftEdge };
    const struct {
        Where where;
        bool fixed;
        const char* name;
    } kPlaces[] = {{Where::CentredOnItsOwner, false, "centred on its owner"},
                   {Where::CentredOnItsOwner, true, "of a fixed size, centred on its owner"},
                   {Where::MovedAside, false, "moved aside by the pilot"},
                   {Where::MovedAside, true, "of a fixed size, moved aside by the pilot"},
                   {Where::AtTheLeftEdge, false, "moved to the screen's left edge"}};
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.name);
        QWidget dialog(nullptr, Qt::Window);
        dialog.resize(200, 100);
        if (place.fixed) dialog.setFixedSize(dialog.size());
        PlaceDialog(&owner, &dialog, kPlaceCentreOnOwner, kNoDesignCascade);
        dialog.show();
        QApplication::processEvents();
        const QRect available = dialog.screen()->availableGeometry();
        const auto pilotMoves = [&](const QPoint& to) {
            QWindowSystemInterface::handleGeometryChange<
                QWindowSystemInterface::SynchronousDelivery>(dialog.windowHandle(),
                                                             QRect(to, dialog.size()));
            QApplication::processEvents();
        };
        if (place.where == Where::MovedAside) pilotMoves(dialog.pos() - QPoint(150, 80));
        if (place.where == Where::AtTheLeftEdge)
            pilotMoves({available.left() + WindowFrameMargins(&dialog).left(), dialog.y()});

        for (int letter = 1; letter <= 5; ++letter) {
            const QRect before = SeenFrameGeometry(&dialog);
            FramesAsked asked(dialog);
            GrowInPlace(&owner, &dialog, kPlaceCentreOnOwner,
                        [&] { return QSize(dialog.width() + 30, dialog.height()); });
            const QRect grown = SeenFrameGeometry(&dialog);
            ASSERT_EQ(grown.width(), before.width() + 30) << "widened " << letter << " times";
            if (place.fixed) EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
            // (A window of a fixed width, never resizable on the way, is moved to its place
            // first and widened there.)
            for (const QRect& frame : asked.frames)
                EXPECT_EQ(Text(place.fixed ? QRect(frame.topLeft(), grown.size()) : frame),
                          Text(grown))
                    << "widened " << letter << " times: another frame asked for on the way";
            QApplication::processEvents();
        }
        dialog.hide();
    }
    owner.hide();
}

}  // namespace
}  // namespace vp
