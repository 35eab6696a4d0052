// SPDX-License-Identifier: GPL-3.0-or-later
// Windows that disable the main window while they work (the plan file dialog behind the plan
// window's Save As, the busy chart loading of Open Chart) enable it again afterwards, and the
// menus then still follow their rules: a menu grey because of an open window stays grey. From
// the menus of the whole program on the demo world.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>
#include <fstream>
#include <vector>

#include "chartdesign/ui/terminal_design_window.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "packages/flight_package.h"
#include "tests/app/menu_windows_tour.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/testsupport/guarded_widgets.h"
#include "tools/testsupport/tree_items.h"

namespace vp {
namespace {

class MenuRulesHold : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget&) override { return {}; }

    bool Enabled(const char* item) { return main->Menus().Action(item)->isEnabled(); }
    // The plan window's Save As pressed and its file dialog cancelled.
    // The windows Save As opened, each closed as it showed.
    int PressSaveAsAndCancel(FAdventure& plan) {
        int shown = 0;
        testing::ModalWindowScript cancelling;
        cancelling.onWindow = [&shown](QWidget& w) {
            ++shown;
            Close(w);
        };
        cancelling.Start();
        plan.C_SaveAs->click();
        cancelling.Stop();
        QApplication::processEvents();
        return shown;
    }
};

// The plan file dialog disables the main window while it loads; when it is cancelled the File
// menu stays grey while the list of aeronautical information is open.
TEST_F(MenuRulesHold, FileStaysGreyAfterTheSaveAsOfThePlanIsCancelled) {
    FAdventure& plan = NewDemoPlan();
    ASSERT_TRUE(plan.C_SaveAs->isEnabled());
    Open("MnuExtrasShow", {}, true);
    ASSERT_FALSE(Enabled("MnuFile"));
    EXPECT_EQ(PressSaveAsAndCancel(plan), 1) << "the plan file dialog did not open";
    EXPECT_FALSE(Enabled("MnuFile"));
    // The rules still follow the window: closed, File is back.
    for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets())
        if (w && w != main.get() && w != &plan && w->isVisible()) w->close();
    QApplication::processEvents();
    EXPECT_TRUE(Enabled("MnuFile"));
}

// The pilot's road with a flight package: File grey while the import window is open; Save As
// of the plan is not offered then, and pressing it gives no menu back.
TEST_F(MenuRulesHold, FileStaysGreyWhileAFlightPackageIsImported) {
    const auto package = home.path() / "Hop.fpk";
    FAdventure& plan = NewDemoPlan();
    // The plan saved, then exported in a package through the export window as a pilot does.
    SavePlanAs(plan, "Hop");
    Open("MnuExtrasExport", {}, true);
    QDialog* exporting = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FExport" && w->isVisible()) exporting = qobject_cast<QDialog*>(w);
    ASSERT_NE(exporting, nullptr);
    auto* tree = exporting->findChild<QTreeWidget*>("TV_FPs");
    ASSERT_GT(tree->topLevelItemCount(), 0);
    testing::ChooseTreeItem(tree, tree->topLevelItem(0));
    exporting->findChild<QPushButton*>("C_ExpFPs")->click();
    files.QueuePath(package);
    exporting->findChild<QPushButton*>("C_Export")->click();
    ASSERT_TRUE(std::filesystem::exists(package));

    files.QueuePath(package);
    Open("MnuExtrasImport", {}, true);
    ASSERT_FALSE(Enabled("MnuFile"));
    EXPECT_FALSE(plan.C_SaveAs->isEnabled());
    PressSaveAsAndCancel(plan);
    EXPECT_FALSE(Enabled("MnuFile"));
    EXPECT_FALSE(Enabled("MnuExtrasImport"));
}

// Without the plan window nothing else greys File: the import window alone does, and gives it
// back when it closes.
TEST_F(MenuRulesHold, TheImportWindowAloneGreysFile) {
    const auto package = home.path() / "Empty.fpk";
    {
        const std::vector<uint8_t> bytes = EncodeFlightPackage(FlightPackage{});
        std::ofstream out(package, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_FALSE(wiring->PlanWindow->isVisible());
    ASSERT_TRUE(Enabled("MnuFile"));

    files.QueuePath(package);
    Open("MnuExtrasImport", {}, true);
    QWidget* importing = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FImport" && w->isVisible()) importing = w;
    ASSERT_NE(importing, nullptr);
    EXPECT_FALSE(Enabled("MnuFile"));
    importing->close();
    QApplication::processEvents();
    EXPECT_TRUE(Enabled("MnuFile"));
}

// An open design window keeps its own New item grey through another scenery load; the load
// brings the other new-chart items on.
TEST_F(MenuRulesHold, TheOpenDesignsNewItemStaysGreyThroughASceneryLoad) {
    Open("MnuFileNewSID", {}, true);
    auto* sid = dynamic_cast<TerminalDesignWindow*>(wiring->Designs->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    ChooseAirport(*sid, "CB_ApDept", "LSZH");
    QApplication::processEvents();
    ASSERT_EQ(main->State().Design.ChartDesigns[kChartSid].DepAirport.Icao, "LSZH");
    ASSERT_TRUE(Enabled("MnuScenery")) << "the SID still waits for its airport";

    ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    EXPECT_TRUE(main->windowTitle().contains(QString::fromStdString(demo::kDemoAreaName)))
        << main->windowTitle().toStdString();
    EXPECT_FALSE(Enabled("MnuFileNewSID"));
    for (const char* item : {"MnuFileNewEnRoute", "MnuFileNewSTAR", "MnuFileNewApp"})
        EXPECT_TRUE(Enabled(item)) << item;
    messages.QueueAnswer(MsgAnswer::No);
    sid->CB_Exit_Click();
    EXPECT_TRUE(Enabled("MnuFileNewSID"));
}

// Counts the times a widget is disabled.
class DisableCounter : public QObject {
  public:
    explicit DisableCounter(QWidget& w) : widget_(w) { w.installEventFilter(this); }
    ~DisableCounter() override { widget_.removeEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::EnabledChange && !widget_.isEnabled()) ++count;
        return false;
    }

  private:
    QWidget& widget_;
};

// Open Chart loads a chart for its content lines with the main window disabled (busy); the
// Scenery menu, grey while a new SID waits for its airport, stays grey.
TEST_F(MenuRulesHold, SceneryStaysGreyWhileOpenChartLoadsCharts) {
    Open("MnuFileNewSID", {}, true);
    ASSERT_FALSE(Enabled("MnuScenery"));
    DisableCounter busy(*main);
    bool greyInside = false;
    Open("MnuFileOpenChart", [&](QWidget& w) {
        auto* tree = w.findChild<QTreeWidget*>();
        if (!tree || tree->topLevelItemCount() == 0) return;
        // The first airport, group and so on opened in turn down to the first chart (the tree is
        // filled afresh each time, so each item is looked up again).
        for (int depth = 1; depth <= 5 && busy.count == 0; ++depth) {
            QTreeWidgetItem* item = tree->topLevelItem(0);
            for (int d = 1; d < depth && item; ++d) item = item->child(0);
            if (!item) return;
            tree->expandItem(item);
            QApplication::processEvents();
        }
        greyInside = !Enabled("MnuScenery");
    });
    ASSERT_GT(busy.count, 0) << "no chart was loaded";
    EXPECT_TRUE(greyInside);
    EXPECT_FALSE(Enabled("MnuScenery"));
}

}  // namespace
}  // namespace vp
