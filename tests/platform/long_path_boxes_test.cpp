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

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMainWindow>
#include <QScreen>
#include <optional>
#include <string>

#include "platform/ui/screen_fit.h"
#include "tools/testsupport/long_path_question.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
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

TEST(LongPathBoxesUnderAWindowManager, EveryLineShowsWholeInTheSettledBoxOnTheScreen) {
    testing::EnsureQtApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on an X server under a window manager (its ctest entries)";
    ASSERT_EQ(testing::WindowManagerNotReady(), "");
    // As in the program: its windows kept on the screen, its main window, over which the boxes
    // open, filling the screen.
    QObject keeper;
    KeepWindowsOnScreen(&keeper);
    QMainWindow owner;
    owner.setWindowTitle("Vantorplanner");
    owner.showMaximized();
    ASSERT_TRUE(testing::SettledFrame(owner)) << "the main window did not settle";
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

}  // namespace
}  // namespace vp
