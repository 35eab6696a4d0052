// SPDX-License-Identifier: GPL-3.0-or-later
// Every window the menus open is placed by the frame the window manager reports for it: opened
// and closed again and again from its menu item, its frame reported as it shows, a moment later
// (a busy window manager) or never, it opens each time where it opened the first time, inside
// the screen with its title bar, however the earlier windows' reports came. Under X11 the window
// system's answer before the manager has framed a window is a guess (the window's distances to
// the screen's edges); a program that took it placed the next windows with their title bars
// above the screen. A stand-in window manager gives the reports (the tests have none).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <set>
#include <string>
#include <vector>

#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/guarded_widgets.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/stand_in_window_manager.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

using Reporting = testing::StandInWindowManager::Reporting;

struct PlacedWindow {
    const char* item;   // the menu item that opens it
    const char* title;  // the start of its caption
};

// The windows the program places itself, by every placement it has: beside the main window
// (the design windows, the quick finder, the colours), at the screen's edge (the plan and
// forecasts windows, the information list), centred on the main window (the options, print and
// about boxes, Scenery > Export, which takes its layout's size as it shows) and as tall as the
// screen allows (the design windows, the forecasts window).
// clang-format off
const PlacedWindow kWindows[] = {
    {"MnuFileNewEnRoute",       "En Route"},
    {"MnuFileNewSID",           "SID"},
    {"MnuFileNewSTAR",          "STAR"},
    {"MnuFileNewApp",           "Approach"},
    {"MnuExtrasWeather",        "Weather Forcasts"},
    {"MnuExtrasOptionsFltPln",  "Flighplan Options"},
    {"MnuFileNewAdv",           "Flightplan"},
    {"MnuExtrasShow",           ""},
    {"MnuSceneryBGLCoverage",   ""},
    {"MnuSceneryExport",        "Export Scenery Area"},
    {"MnuExtrasOptionsColor",   "Select Colors"},
    {"MnuExtrasOptionsVarious", "Other Options"},
    {"MnuViewVisuals",          "Select visible Items"},
    {"MnuFilePrint",            "Print"},
    {"MnuHelpInfo",             "About"},
};
// clang-format on

const char* ReportingName(Reporting r) {
    return r == Reporting::AsItShows ? "as it shows" : r == Reporting::Late ? "late" : "never";
}

class WindowsPlacedByTheirFrame : public testing::DemoPlanProgram {
  protected:
    // The frame the pilot sees of the window the menu item opens, once its frame is reported
    // (or the program has placed it, when it never is); the window is then closed by its title
    // bar. An empty rectangle when no window opened.
    QRect OpenAndClose(const PlacedWindow& p, testing::StandInWindowManager& manager,
                       Reporting reporting) {
        manager.SetReporting(reporting);
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        QRect seen;
        bool done = false;
        const auto look = [&](QWidget& w) {
            if (done || before.count(&w) || !w.windowTitle().startsWith(p.title)) return;
            done = true;
            if (reporting == Reporting::Late)
                EXPECT_TRUE(testing::RunEventsUntil([&] { return manager.Framed(w); }));
            QApplication::processEvents();
            seen = manager.Frame(w);
            w.close();
            QApplication::processEvents();
        };
        testing::ModalWindowScript script;
        script.onWindow = look;
        script.Start();
        main->RunMenuItem(p.item);
        QApplication::processEvents();
        for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets())
            if (!done && w && w->isVisible() && !before.count(w)) look(*w);
        script.Stop();
        QApplication::processEvents();
        // Whatever else opened (a question) is closed as its Cancel.
        for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets())
            if (w && w->isVisible() && !before.count(w)) w->close();
        QApplication::processEvents();
        return seen;
    }
};

TEST_F(WindowsPlacedByTheirFrame, EveryWindowOpensWhereItOpenedFirstHoweverLateItsFrameIsReported) {
    // Frames unlike the usual one the program assumes where no window manager reports.
    testing::StandInWindowManager manager({1, 22, 1, 5}, {1, 22, 1, 1});
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    std::vector<QRect> first(std::size(kWindows));
    const Reporting timings[] = {Reporting::AsItShows, Reporting::Late, Reporting::Never};
    for (int round = 0; round < 2; ++round)
        for (const Reporting reporting : timings)
            for (size_t i = 0; i < std::size(kWindows); ++i) {
                const PlacedWindow& p = kWindows[i];
                SCOPED_TRACE(std::string(p.item) + ", frame reported " + ReportingName(reporting) +
                             ", round " + std::to_string(round + 1));
                const QRect seen = OpenAndClose(p, manager, reporting);
                ASSERT_FALSE(seen.isNull()) << "no window opened";
                EXPECT_TRUE(available.contains(seen))
                    << testing::RectText(seen) << " on " << testing::RectText(available);
                if (first[i].isNull())
                    first[i] = seen;
                else
                    EXPECT_EQ(testing::RectText(seen), testing::RectText(first[i]));
            }
}

}  // namespace
}  // namespace vp
