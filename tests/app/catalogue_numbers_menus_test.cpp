// SPDX-License-Identifier: GPL-3.0-or-later
// A new user's start after a damaged chart catalogue, all from the menus of the whole program:
// the catalogue holds random bytes, the start's question is answered Yes, the demo area
// loaded, an approach at EDDM 26R and a SID at LSZH designed and saved, then both taken into a
// new flight plan, which generates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <random>

#include "chartdesign/design_activation.h"
#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_constants.h"
#include "core/geo/geodesy.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_window.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/save_chart_as.h"
#include "tools/demoarea/demo_area.h"
#include "tools/designsteps/design_steps.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/store_fixtures/file_bytes.h"

namespace vp {
namespace {

class CatalogueNumbers : public testing::DemoProgramTest {
  protected:
    // Chooses the entry of a design window's combo box whose text holds part.
    static bool Choose(QWidget& window, const char* combo, const QString& part) {
        auto* box = window.findChild<QComboBox*>(combo);
        if (!box) return false;
        const int i = box->findText(part, Qt::MatchContains);
        if (i < 0) return false;
        box->setCurrentIndex(i);
        emit box->activated(i);
        return true;
    }
    // File > Save (or the item given) of the active design window, the chart file dialog
    // answered with name.
    bool SaveChartAs(const QString& name, const char* item = "MnuFileSave") {
        return testing::SaveChartFromTheMenu(*main, name, item);
    }
    DesignWindowBase* Design(int kind) { return wiring->Designs->Window(kind); }
    Chart& DesignChart(int kind) { return main->State().Design.ChartDesigns[kind]; }
};

TEST_F(CatalogueNumbers, ASidAndAnApproachSavedAfterADamagedCatalogueMakeAPlan) {
    std::string error;
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    std::mt19937 random(509);
    std::vector<uint8_t> garbage(509);
    for (auto& b : garbage) b = static_cast<uint8_t>(random());
    fixtures::WriteBytes(home.path() / "db" / "charts.cfg", garbage);

    // The start's questions are answered with their first button, Yes: go on.
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    ASSERT_TRUE(LoadTheProgram());
    const auto& shown = messages.shown();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& m) {
        return m.text.find("charts.cfg' is corrupted !") != std::string::npos;
    }));
    messages.Clear();
    ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));

    // New Approach Chart at Munich, runway 26R: the final approach is built at once.
    ASSERT_GT(demo::CentreMapOnAirport(*main, "EDDM"), 0);
    main->RunMenuItem("MnuFileNewApp");
    DesignWindowBase* approach = Design(kChartApproach);
    ASSERT_NE(approach, nullptr);
    ASSERT_TRUE(Choose(*approach, "CB_Ap", "EDDM"));
    ASSERT_TRUE(Choose(*approach, "CB_Rwy", "26R"));
    ASSERT_GE(DesignChart(kChartApproach).Legs.UpperBound(), 2);
    ASSERT_TRUE(SaveChartAs("ILS 26R Mine"));
    // The design window is titled by the chart it saved.
    EXPECT_NE(approach->windowTitle().indexOf(": ILS 26R Mine"), -1)
        << approach->windowTitle().toStdString();

    // New SID Chart at Zurich: the airport fix, then a fix on ZUE.
    ASSERT_GT(demo::CentreMapOnAirport(*main, "LSZH"), 0);
    main->RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(Design(kChartSid));
    ASSERT_NE(sid, nullptr);
    ASSERT_TRUE(Choose(*sid, "CB_ApDept", "LSZH"));
    const int32_t zue = designsteps::ChartNavaidByIdent(DesignChart(kChartSid), "ZUE");
    ASSERT_GT(zue, 0);
    ASSERT_TRUE(designsteps::InsertFixOnNavaid(*sid, 1, zue));
    // A leg from runway 28 entering the SID at that fix.
    bool legMade = false;
    QTimer::singleShot(0, sid, [&] {
        QDialog* dialog = sid->OpenLegDialog();
        if (!dialog || !Choose(*dialog, "CB_Rwy", "28") || !Choose(*dialog, "CB_SIDEntry", "SID/2"))
            return;
        legMade = true;
        dialog->findChild<QPushButton*>("CB_OK")->click();
    });
    sid->findChild<QPushButton*>("CB_NewLeg")->click();
    ASSERT_TRUE(legMade);
    ASSERT_EQ(DesignChart(kChartSid).Legs.UpperBound(), 2);
    EXPECT_NE(sid->windowTitle().indexOf(kNewChartCaption), -1);
    ASSERT_TRUE(SaveChartAs("ZUE 1M", "MnuFileSaveAs"));
    EXPECT_EQ(sid->windowTitle().indexOf(kNewChartCaption), -1);
    EXPECT_NE(sid->windowTitle().indexOf(": ZUE 1M"), -1) << sid->windowTitle().toStdString();

    // Both got Numbers above 0, one each.
    const Table1<ChartHeader>& catalogue = main->State().Store.ChartCatalog;
    ASSERT_EQ(catalogue.UpperBound(), 2);
    EXPECT_GT(catalogue[1].Number, 0);
    EXPECT_GT(catalogue[2].Number, 0);
    EXPECT_NE(catalogue[1].Number, catalogue[2].Number);
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    messages.Clear();

    // File > New Flightplan over a view of both airports: both charts taken from the route
    // tree.
    ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
    FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
    main->ApplyMapView();
    main->RunMenuItem("MnuFileNewAdv");
    FAdventure& plan = *wiring->PlanWindow;
    ASSERT_TRUE(plan.isVisible());
    QTreeWidgetItem* item = nullptr;
    for (const char* part : {"LSZH", "SIDs", "ZUE 1M"}) {
        item = plansteps::RouteTreeItem(plan, item, part);
        ASSERT_NE(item, nullptr) << part;
    }
    ASSERT_TRUE(plansteps::SelectRouteChart(plan, item));
    // Taking the SID leaves Zurich alone in the tree: Refresh lists the view's airports again.
    plan.Routes->C_ChartRefresh->click();
    item = nullptr;
    for (const char* part : {"EDDM", "Approaches", "ILS 26R Mine"}) {
        item = plansteps::RouteTreeItem(plan, item, part);
        ASSERT_NE(item, nullptr) << part;
    }
    ASSERT_TRUE(plansteps::SelectRouteChart(plan, item));

    // The slots offer the charts chosen, with their legs.
    RoutesPage& routes = *plan.Routes;
    EXPECT_TRUE(routes.Sid.Modes[2]->isEnabled());
    EXPECT_EQ(routes.Sid.Modes[2]->text().toStdString(), "ZUE 1M");
    EXPECT_GT(routes.Sid.Legs[1]->count(), 0);
    EXPECT_TRUE(routes.App.Modes[2]->isEnabled());
    EXPECT_EQ(routes.App.Modes[2]->text().toStdString(), "ILS 26R Mine");
    EXPECT_GT(routes.App.Legs[0]->count(), 0);
    EXPECT_GT(routes.LC_RwyDept->count(), 0);
    EXPECT_GT(routes.LC_RwyDest->count(), 0);

    // Generate: the plan takes off from Zurich's 28 and ends at the threshold of Munich's 26R
    // (apt.dat 48.366883 N, 11.821171 E).
    plan.C_Generate->click();
    for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
    const PlanWaypointList& rows = PlanOf(main->State()).PlanWaypoints;
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows.front().Ident, "RWY28");
    EXPECT_LT(RhumbDistance(rows.back().Lon, rows.back().Lat, 11.821171f, 48.366883f), 1000);
}

}  // namespace
}  // namespace vp
