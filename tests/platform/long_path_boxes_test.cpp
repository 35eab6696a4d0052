// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes naming long paths (the copy question of a compressed area's missing file), on a
// real X server under a window manager (openbox in Xvfb: the ctest entries LongPathBoxes.<screen>
// .<family>, on the screens of pilots' desktops, each under a desktop's sans family), looked at
// once they have settled: once the window manager has framed the box, nothing of it waits to
// run and the X server holds it as it stands. Every line shows whole in the box, the box's frame
// on the screen, every letter of the path in its order; a line with room on the screen is not
// broken, a longer one after the last folder separator that fits, before inside a name. Paths of
// folder names with blanks and without, at 9 and 11 points.
#include <gtest/gtest.h>
#include <qpa/qplatformscreen.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/screen_fit.h"
#include "tools/testsupport/long_path_question.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_desktop.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

// A path at least the given advance wide in the font: folders with blanks in their names, as a
// pilot names his scenery's folders, or without.
QString PathOf(const QFontMetrics& metrics, int advance, bool blanks) {
    QString path = blanks ? "C:\\Flight Simulator 2000\\Scenery" : "C:\\FS2000\\Scenery";
    const QString folders = blanks ? "\\Eigene Alpen Szenerie Werdenfels\\Landkreis Garmisch"
                                   : "\\AlpenSzenerieWerdenfels\\LandkreisGarmisch";
    while (metrics.horizontalAdvance(path) < advance) path += folders;
    return path + "\\scenery\\AP_EDDM.bgl";
}

// Puts the application's font back when the scope ends, also where an assertion returns early.
class KeptFont {
  public:
    KeptFont() : font_(QApplication::font()) {}
    KeptFont(const KeptFont&) = delete;
    KeptFont& operator=(const KeptFont&) = delete;
    ~KeptFont() { QApplication::setFont(font_); }
    const QFont& Font() const { return font_; }

  private:
    QFont font_;
};

// As in the program: its windows kept on the screen, its main window, over which the boxes
// open, filling the screen.
void ShowTheProgramsMainWindow(QObject& keeper, QMainWindow& owner) {
    KeepWindowsOnScreen(&keeper);
    owner.setWindowTitle("Vantorplanner");
    owner.showMaximized();
    ASSERT_TRUE(testing::SettledFrame(owner)) << "the main window did not settle";
}

TEST(LongPathBoxesUnderAWindowManager, EveryLineShowsWholeInTheSettledBoxOnTheScreen) {
    testing::EnsureQtApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on an X server under a window manager (its ctest entries)";
    ASSERT_EQ(testing::WindowManagerNotReady(), "");
    QObject keeper;
    QMainWindow owner;
    ASSERT_NO_FATAL_FAILURE(ShowTheProgramsMainWindow(keeper, owner));
    const QRect available = owner.screen()->availableGeometry();
    const KeptFont kept;
    for (const int points : {9, 11}) {
        QFont font = kept.Font();
        font.setPointSize(points);
        QApplication::setFont(font);
        const QFontMetrics metrics(QApplication::font("QMessageBox"));
        for (const bool blanks : {false, true}) {
            // Wider than Qt's box would be, wider than the smallest screen, than the widest.
            for (const int advance : {700, 1150, 2400}) {
                const QString path = PathOf(metrics, advance, blanks);
                SCOPED_TRACE(std::to_string(points) + " pt, path " +
                             std::to_string(metrics.horizontalAdvance(path)) + " px" +
                             (blanks ? " with blanks" : ""));
                for (const std::string& p : testing::LongPathQuestionProblems(
                         path, available,
                         [](QMessageBox& box) { return testing::SettledFrame(box); }))
                    ADD_FAILURE() << p;
            }
        }
    }
}

// The scan's report naming a long path, left open while the display's resolution changes under it
// (xrandr, as a laptop is taken off its dock and put back: the ctest entries
// BoxesOnAChangingScreen.*, whose X server starts at the largest screen), looked at on each screen
// once settled: its frame on the screen, every line whole in its label, every letter in its order,
// its lines broken as those of a box opened afresh on that screen (from the whole text, not from
// the lines an earlier screen broke), OK in view; back on the first screen the box as it was.
TEST(BoxesOnAChangingScreen, AnOpenBoxFitsEachScreenAndIsAsItWasOnTheFirstAgain) {
    testing::EnsureQtApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on an X server under a window manager (its ctest entries)";
    ASSERT_EQ(testing::WindowManagerNotReady(), "");
    // (The X server's pixels, whatever the program's scale.)
    const QSize first = QGuiApplication::primaryScreen()->handle()->geometry().size();
    QObject keeper;
    QMainWindow owner;
    ASSERT_NO_FATAL_FAILURE(ShowTheProgramsMainWindow(keeper, owner));
    // A desktop's 11 points, as a GNOME-like desktop sets Noto Sans.
    const KeptFont kept;
    QFont font = kept.Font();
    font.setPointSize(11);
    QApplication::setFont(font);
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    // Down to a laptop's screen and smaller, up a little, and back.
    const QSize screens[] = {{1366, 768}, {800, 600}, {1024, 768}, first};
    const struct {
        int advance;
        bool blanks;
    } paths[] = {{1150, true}, {2400, false}};
    for (const auto& p : paths) {
        const QString path = PathOf(metrics, p.advance, p.blanks);
        const QString whole =
            "1 scenery file was not found:\n'" + path + "'\nThe area holds nothing of this file.";
        SCOPED_TRACE("path " + std::to_string(metrics.horizontalAdvance(path)) + " px" +
                     (p.blanks ? " with blanks" : ""));
        // The shown box and what a pilot would see wrong in it on the screen as it is now.
        const auto problems = [&whole](QMessageBox& box, const QRect& frame) {
            const QRect available = box.screen()->availableGeometry();
            // (The frame in the X server's pixels, as the screen's own available area.)
            std::vector<std::string> found = testing::BoxTextProblems(
                box, whole, frame, box.screen()->handle()->availableGeometry());
            const QAbstractButton* ok = box.button(QMessageBox::Ok);
            if (!ok || !ok->isVisible()) return found.push_back("no OK shown"), found;
            for (const std::string& b : testing::ButtonOnScreenProblems(*ok, available))
                found.push_back(b);
            if (!box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())))
                found.push_back("OK past the box");
            return found;
        };
        // The lines of a box opened afresh on the screen as it is now.
        const auto freshLines = [&whole] {
            QString lines;
            QTimer::singleShot(0, [&lines] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                if (testing::SettledFrame(*box))
                    lines = box->findChild<QLabel*>("qt_msgbox_label")->text();
                box->button(QMessageBox::Ok)->click();
            });
            QtMessageService().Show(whole.toStdString(), MsgButtons::Ok, MsgIcon::Warning,
                                    "Vantorplanner");
            return lines;
        };
        QPointer<QMessageBox> box;
        const auto look = [&] {
            const auto label = [&box] {
                return box->findChild<QLabel*>("qt_msgbox_label")->text();
            };
            const std::optional<QRect> firstFrame = testing::SettledFrame(*box);
            ASSERT_TRUE(firstFrame) << "the box did not settle";
            for (const std::string& problem : problems(*box, *firstFrame))
                ADD_FAILURE() << "on the first screen: " << problem;
            const QString firstLines = label();
            for (const QSize& size : screens) {
                const std::string screen =
                    std::to_string(size.width()) + "x" + std::to_string(size.height());
                SCOPED_TRACE("the screen changed to " + screen);
                ASSERT_TRUE(testing::SetX11ScreenSize(size));
                std::string why;
                const std::optional<QRect> frame = testing::SettledFrame(*box, &why);
                ASSERT_TRUE(frame) << "the box did not settle: " << why;
                for (const std::string& problem : problems(*box, *frame)) ADD_FAILURE() << problem;
                const QString lines = label();
                EXPECT_EQ(lines.toStdString(), freshLines().toStdString())
                    << "lines not as a box opened on this screen breaks them";
                ASSERT_TRUE(box) << "the box closed";
                if (size == first) {
                    EXPECT_EQ(testing::RectText(QRect(QPoint(), frame->size())),
                              testing::RectText(QRect(QPoint(), firstFrame->size())))
                        << "not as large as at first";
                    EXPECT_EQ(lines.toStdString(), firstLines.toStdString());
                }
            }
        };
        QTimer::singleShot(0, [&] {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box)
                look();
            else
                ADD_FAILURE() << "no box shown";
            // Closed also where a look ended early.
            if (box) box->button(QMessageBox::Ok)->click();
        });
        QtMessageService().Show(whole.toStdString(), MsgButtons::Ok, MsgIcon::Warning,
                                "Vantorplanner");
    }
    ASSERT_TRUE(testing::SetX11ScreenSize(first));
}

}  // namespace
}  // namespace vp
