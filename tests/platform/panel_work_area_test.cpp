// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows on a desktop with panels, on a real X server under a window manager
// (openbox in Xvfb: the ctest entry PanelBoxes.<screen>.<family>): a panel along the screen's
// left edge and one along its top reserve their strips, and the window manager leaves them out
// of the work area it tells the programs. Looked at once settled, every window stays inside that
// work area, never over a panel: a message box naming a path longer than the screen, its lines
// broken for the work area's width; a window asked for the whole screen at its corner; a dialog
// of a fixed design larger than the work area. Also at a desktop's scale of 1.25, where the work
// area's edges by the panels lie between the program's pixels.
#include <gtest/gtest.h>
#include <qpa/qplatformscreen.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/qt_message_service.h"
#include "platform/ui/screen_fit.h"
#include "tools/testsupport/box_text_fit.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_panel.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

constexpr int kLeftPanel = 123;
constexpr int kTopPanel = 41;

// A body laid out at its designed size, which may shrink to a little.
class DesignedBody : public QWidget {
  public:
    explicit DesignedBody(const QSize& designed) : designed_(designed) {}
    QSize sizeHint() const override { return designed_; }
    QSize minimumSizeHint() const override { return {40, 40}; }

  private:
    QSize designed_;
};

// Where the settled window's frame leaves the work area, none where it stays inside.
std::string OverAPanel(const QWidget& window, const QRect& workArea) {
    std::string why;
    const std::optional<QRect> frame = testing::SettledFrame(window, &why);
    if (!frame) return "did not settle: " + why;
    if (workArea.contains(*frame)) return {};
    return "frame " + testing::RectText(*frame) + " past the work area " +
           testing::RectText(workArea);
}

TEST(BoxesBesideAPanel, EveryWindowStaysInsideTheWorkArea) {
    testing::EnsureQtApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on an X server under a window manager (its ctest entries)";
    ASSERT_EQ(testing::WindowManagerNotReady(), "");
    QScreen* screen = QGuiApplication::primaryScreen();
    // (In the X server's pixels, as the window manager tells the work area and as the settled
    // frames are measured, whatever the program's scale.)
    const QRect whole = screen->handle()->geometry();
    ASSERT_EQ(screen->handle()->availableGeometry(), whole) << "a panel before the test's own";

    const testing::X11Panel left(testing::X11Panel::Edge::Left, kLeftPanel, whole.size());
    const testing::X11Panel top(testing::X11Panel::Edge::Top, kTopPanel, whole.size());
    ASSERT_TRUE(left.Made() && top.Made());
    // The screen less the panels' strips, as the window manager tells it and as Qt has it.
    const QRect workArea = whole.adjusted(kLeftPanel, kTopPanel, 0, 0);
    ASSERT_TRUE(testing::RunEventsUntil([&] {
        return screen->handle()->availableGeometry() == workArea;
    })) << "the program was not told the work area: it has "
        << testing::RectText(screen->handle()->availableGeometry()) << ", the window manager "
        << testing::RectText(testing::X11WorkArea().value_or(QRect()));
    ASSERT_EQ(testing::X11WorkArea(), workArea);

    QObject keeper;
    KeepWindowsOnScreen(&keeper);
    QMainWindow owner;
    owner.setWindowTitle("Vantorplanner");
    owner.showMaximized();
    ASSERT_TRUE(testing::SettledFrame(owner)) << "the main window did not settle";

    // A message box naming a path longer than the whole screen.
    {
        const QFontMetrics metrics(QApplication::font("QMessageBox"));
        QString path = "C:\\Flight Simulator 2000\\Scenery";
        while (metrics.horizontalAdvance(path) < 2 * screen->geometry().width())
            path += "\\Eigene Alpen Szenerie Werdenfels\\Landkreis Garmisch";
        const QString text = "1 scenery file was not found:\n'" + path +
                             "\\AP_EDDM.bgl'\nThe area holds nothing of this file.";
        bool looked = false;
        QTimer::singleShot(0, [&] {
            QPointer<QMessageBox> box =
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            looked = true;
            std::string why;
            if (const std::optional<QRect> frame = testing::SettledFrame(*box, &why))
                for (const std::string& p : testing::BoxTextProblems(*box, text, *frame, workArea))
                    ADD_FAILURE() << "the message box: " << p;
            else
                ADD_FAILURE() << "the message box did not settle: " << why;
            if (box) box->button(QMessageBox::Ok)->click();
        });
        QtMessageService().Show(text.toStdString(), MsgButtons::Ok, MsgIcon::Warning,
                                "Vantorplanner");
        EXPECT_TRUE(looked) << "no box shown";
    }

    // A window asked for the whole screen at its corner.
    {
        QWidget window(&owner, Qt::Window);
        window.setWindowTitle("Whole screen");
        window.setGeometry(screen->geometry());
        window.show();
        EXPECT_EQ(OverAPanel(window, workArea), "") << "the window asked for the whole screen";
    }

    // A dialog of a fixed design taller and wider than the work area, not than the screen.
    {
        QDialog dialog(&owner);
        dialog.setWindowTitle("Designed");
        (new QVBoxLayout(&dialog))
            ->addWidget(new DesignedBody((whole.size() - QSize(kLeftPanel / 2, kTopPanel / 2)) /
                                         screen->devicePixelRatio()));
        OpenAtDesignedSize(&dialog);
        dialog.show();
        EXPECT_EQ(OverAPanel(dialog, workArea), "") << "the dialog of a fixed design";
    }
}

}  // namespace
}  // namespace vp
