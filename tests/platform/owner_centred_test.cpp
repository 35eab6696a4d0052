// SPDX-License-Identifier: GPL-3.0-or-later
// A message box opens with its frame centred on the frame of the window that asked and inside
// the screen, also when that window stands at the screen's edge or is maximised (its frame then
// fills the screen's available area, title bar included); a dialog the program gives no place
// opens centred on its parent's window, not in the screen's corner, and again so when it shows a
// second time after its owner moved; the file chooser opens over the window that asks for the
// file, not over the window it was made for.
#include "platform/ui/owner_centred.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_message_service.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/screen_area.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

// The frames of the next modal window once it shows; then it is closed.
void TakeModalFrame(QRect& frame) {
    QTimer::singleShot(0, [&frame] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        frame = SeenFrameGeometry(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) return box->buttons().front()->click();
        modal->close();
    });
}

void ExpectCentredOn(const QRect& frame, const QRect& owner) {
    SCOPED_TRACE(testing::RectText(frame) + " on " + testing::RectText(owner));
    EXPECT_LE(std::abs(frame.center().x() - owner.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - owner.center().y()), 1);
}

TEST(OwnerCentred, AMessageBoxOpensCentredOnTheActiveWindowAndInsideTheScreen) {
    testing::EnsureQtApplication();
    QtMessageService service;
    const QRect available = testing::AvailableArea();
    const struct {
        const char* name;
        QRect frame;
        bool centred;
    } owners[] = {
        {"in the middle", {available.x() + 150, available.y() + 120, 500, 400}, true},
        {"in the lower right corner",
         {available.right() - 200, available.bottom() - 60, 240, 100},
         false},
    };
    for (const auto& o : owners) {
        SCOPED_TRACE(o.name);
        QWidget owner(nullptr, Qt::Window);
        SetFrameGeometry(&owner, o.frame);
        owner.show();
        owner.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &owner);
        QRect box;
        TakeModalFrame(box);
        service.Show("Do you really want to delete the chart 'ZUE 1A' ?", MsgButtons::YesNo,
                     MsgIcon::Question, "Vantorplanner");
        EXPECT_TRUE(available.contains(box)) << testing::RectText(box);
        EXPECT_GT(box.top(), available.top()) << "in the screen's corner";
        if (o.centred) ExpectCentredOn(box, SeenFrameGeometry(&owner));
    }
}

TEST(OwnerCentred, ABoxAboutAWindowOpensOverItWhicheverWindowIsActive) {
    testing::EnsureQtApplication();
    QtMessageService service;
    const QRect available = testing::AvailableArea();
    QWidget about(nullptr, Qt::Window), front(nullptr, Qt::Window);
    SetFrameGeometry(&about, {available.x() + 150, available.y() + 100, 500, 300});
    SetFrameGeometry(&front, {available.right() - 420, available.bottom() - 320, 400, 300});
    about.show();
    front.show();
    front.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &front);
    QRect box;
    {
        const AskingAbout asking(&about);
        TakeModalFrame(box);
        service.Show("Do you want to save the changes to chart 'SID: ZUE 1A' ?",
                     MsgButtons::YesNoCancel, MsgIcon::Question, "Vantorplanner");
    }
    ExpectCentredOn(box, SeenFrameGeometry(&about));
    // Afterwards the active window asks again.
    front.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &front);
    TakeModalFrame(box);
    service.Show("Chart saved.", MsgButtons::Ok, MsgIcon::Information, "Vantorplanner");
    ExpectCentredOn(box, SeenFrameGeometry(&front));
}

TEST(OwnerCentred, ADialogGivenNoPlaceOpensCentredOnItsParentEachTime) {
    testing::EnsureQtApplication();
    QObject keeperOwner;
    KeepWindowsOnScreen(&keeperOwner);
    const QRect available = testing::AvailableArea();
    QWidget owner(nullptr, Qt::Window);
    SetFrameGeometry(&owner, {available.x() + 100, available.y() + 80, 600, 450});
    owner.show();
    QApplication::processEvents();
    QDialog dialog(&owner);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A dialog with no place of its own")));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QRect frame;
        TakeModalFrame(frame);
        dialog.exec();
        ExpectCentredOn(frame, SeenFrameGeometry(&owner));
        // The owner moves before the dialog opens again.
        SetFrameGeometry(&owner, {available.x() + 200, available.y() + 150, 600, 450});
        QApplication::processEvents();
    }
}

// A maximised window's frame is the screen's available area (the desktop fits it there, title
// bar and all): a box about it is centred on that area, not on the window's inside with a
// frame around it.
TEST(OwnerCentred, ABoxOverAMaximisedWindowIsCentredOnTheAreaItFills) {
    testing::EnsureQtApplication();
    QtMessageService service;
    const QRect available = testing::AvailableArea();
    QWidget owner(nullptr, Qt::Window);
    SetFrameGeometry(&owner, {available.x() + 100, available.y() + 80, 400, 300});
    owner.showMaximized();
    owner.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(owner.isMaximized());
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    QRect box;
    TakeModalFrame(box);
    service.Show("No Items found for this Area.", MsgButtons::Ok, MsgIcon::Information,
                 "Vantorplanner");
    ExpectCentredOn(box, available);
    owner.hide();
}

// The chooser made for the main window, asked for by another window in front (an export window
// at the screen's lower right): it opens centred on the window that asks.
TEST(OwnerCentred, AFileChooserOpensOverTheWindowThatAsks) {
    testing::EnsureQtApplication();
    QObject keeperOwner;
    KeepWindowsOnScreen(&keeperOwner);
    const bool nativeBefore = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    const QRect available = testing::AvailableArea();
    QWidget mainWindow(nullptr, Qt::Window), asking(nullptr, Qt::Window);
    SetFrameGeometry(&mainWindow, {available.x(), available.y(), 500, 400});
    SetFrameGeometry(&asking, {available.right() - 700, available.bottom() - 560, 700, 560});
    mainWindow.show();
    asking.show();
    asking.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &asking);
    QtFileChooser chooser(&mainWindow);
    QRect frame;
    TakeModalFrame(frame);
    FileChoice choice;
    choice.Title = "Select FileName for Scenery Area";
    choice.Filter = "Scenery Area (*.sca)|*.sca";
    EXPECT_TRUE(chooser.Choose(choice).empty());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !nativeBefore);
    ASSERT_FALSE(frame.isNull()) << "no chooser opened";
    EXPECT_TRUE(available.contains(frame)) << testing::RectText(frame);
    ExpectCentredOn(frame, SeenFrameGeometry(&asking));
}

}  // namespace
}  // namespace vp
