// SPDX-License-Identifier: GPL-3.0-or-later
// A window made topmost keeps the place the program gave it. Save Chart as stays above the
// other windows; made so after it was placed, it opened a title bar lower than it was placed:
// the window system takes the change only on a window made anew, put back by its frame's corner
// while it had no frame. From the SID and from the En Route window it opens centred on the main
// window, as Open Chart does; a design window made topmost by its pop-up's Stay On Top, or no
// longer, stays where it stood. What the pilot sees is the frame a stand-in window manager
// gives each window, reported as it shows or a moment later.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <string>
#include <utility>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_codes.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/munich_design_charts.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/stand_in_window_manager.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

using Reporting = testing::StandInWindowManager::Reporting;

// The chart file dialog from a menu item: the window the pilot is in, and what opens.
struct ChartDialogRoad {
    const char* name;
    const char* newWindow;  // the File menu's item that opens the design window, or none
    int kind;
    std::vector<std::pair<const char*, const char*>> choices;  // list, part of the entry
    const char* item;  // the item that opens the chart file dialog
};

// clang-format off
const ChartDialogRoad kRoads[] = {
    {"Open Chart from the main window", nullptr, 0, {}, "MnuFileOpenChart"},
    {"Save Chart as from the SID", "MnuFileNewSID", kChartSid,
     {{"CB_ApDept", "EDDM"}}, "MnuFileSaveAs"},
    {"Save Chart as from En Route", "MnuFileNewEnRoute", kChartEnRoute,
     {{"CB_ApDept", "EDDM"}, {"CB_ApDest", "EDML"}}, "MnuFileSaveAs"},
};
// clang-format on

class TopmostWindowsKeepTheirPlace : public testing::DemoPlanProgram {
  protected:
    // The frame of the chart file dialog the item opens, closed by its Cancel; null when none
    // opened.
    QRect ChartDialogFrame(const char* item, const testing::StandInWindowManager& manager,
                           Reporting reporting) {
        QRect seen;
        testing::ModalWindowScript script;
        script.onWindow = [&](QWidget& w) {
            auto* dialog = dynamic_cast<FileChart*>(&w);
            if (!dialog) return;
            if (reporting == Reporting::Late)
                EXPECT_TRUE(testing::RunEventsUntil([&] { return manager.Framed(*dialog); }));
            QApplication::processEvents();
            seen = manager.Frame(*dialog);
            dialog->C_Cancel->click();
        };
        script.Start();
        main->RunMenuItem(item);
        script.Stop();
        QApplication::processEvents();
        return seen;
    }
};

TEST_F(TopmostWindowsKeepTheirPlace, ChartFileDialogsOpenCentredOnTheMainWindow) {
    testing::StandInWindowManager manager({1, 22, 1, 5}, {1, 22, 1, 1});
    for (const Reporting reporting : {Reporting::AsItShows, Reporting::Late})
        for (const ChartDialogRoad& road : kRoads) {
            SCOPED_TRACE(std::string(road.name) + (reporting == Reporting::Late
                                                       ? ", the frame reported late"
                                                       : ", the frame reported as it shows"));
            manager.SetReporting(reporting);
            if (road.newWindow) {
                main->RunMenuItem(road.newWindow);
                QApplication::processEvents();
                DesignWindowBase* design = wiring->Designs->Window(road.kind);
                ASSERT_TRUE(design && design->isVisible());
                for (const auto& [list, part] : road.choices)
                    ASSERT_TRUE(testing::ChooseInList(*design, list, part)) << list << " " << part;
                design->activateWindow();
                QApplication::processEvents();
            }
            const QRect dialog = ChartDialogFrame(road.item, manager, reporting);
            ASSERT_FALSE(dialog.isNull()) << "no chart file dialog opened";
            const QRect owner = manager.Frame(*main);
            const QPoint off = dialog.center() - owner.center();
            EXPECT_LE(std::abs(off.x()), 1)
                << testing::RectText(dialog) << " on " << testing::RectText(owner);
            EXPECT_LE(std::abs(off.y()), 1)
                << testing::RectText(dialog) << " on " << testing::RectText(owner);
        }
}

TEST_F(TopmostWindowsKeepTheirPlace, ADesignWindowMadeTopmostStaysWhereItStood) {
    testing::StandInWindowManager manager({1, 22, 1, 5}, {1, 22, 1, 1});
    main->RunMenuItem("MnuFileNewSID");
    QApplication::processEvents();
    DesignWindowBase* sid = wiring->Designs->Window(kChartSid);
    ASSERT_TRUE(sid && sid->isVisible());
    auto* stayOnTop = sid->findChild<QAction*>("MnuPopUpStayOnTop");
    ASSERT_NE(stayOnTop, nullptr);
    const QRect before = manager.Frame(*sid);
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "made topmost" : "topmost no more");
        stayOnTop->trigger();
        ASSERT_TRUE(testing::RunEventsUntil([&] { return sid->isVisible(); }));
        QApplication::processEvents();
        EXPECT_EQ(sid->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(testing::RectText(manager.Frame(*sid)), testing::RectText(before));
    }
}

}  // namespace
}  // namespace vp
