// SPDX-License-Identifier: GPL-3.0-or-later
// Extras > Export of a flight package in the whole program on the demo world with its charts:
// the trees list the airports of the map shown, "Refresh" lists them again after the map moved,
// and opening a chart in the charts tree shows what the chart holds.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "packages/ui/export_flight_package_window.h"
#include "tests/app/demo_plan_program.h"

namespace vp {
namespace {

// The texts of a tree's top items.
std::vector<std::string> TopTexts(const QTreeWidget& tree) {
    std::vector<std::string> texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts.push_back(tree.topLevelItem(i)->text(0).toStdString());
    return texts;
}

bool Lists(const QTreeWidget& tree, const std::string& part) {
    for (const std::string& t : TopTexts(tree))
        if (t.find(part) != std::string::npos) return true;
    return false;
}

// The demo has charts but no stored flight plans.
constexpr const char* kNoPlans =
    "No Flighplans found for this Area.\r\nPlease select a larger Map Area.";
constexpr const char* kNoCharts =
    "No Charts found for this Area.\r\nPlease select a larger Map Area.";

class PackageExportRoad : public testing::DemoPlanProgram {
  protected:
    void TearDown() override {
        if (window) window->close();
        DemoPlanProgram::TearDown();
    }
    // The map moved to the box, as a pilot pans and zooms it.
    void ShowOnTheMap(ViewRect box) {
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
        QApplication::processEvents();
    }
    // Refresh: the messages it shows.
    std::vector<std::string> Refresh() {
        messages.Clear();
        window->findChild<QPushButton*>("C_Refresh")->click();
        QApplication::processEvents();
        std::vector<std::string> shown;
        for (const auto& m : messages.shown()) shown.push_back(m.text);
        return shown;
    }

    FExport* window = nullptr;
};

TEST_F(PackageExportRoad, RefreshListsTheAirportsOfTheMapShownAndAChartOpensToItsContent) {
    messages.Clear();
    main->RunMenuItem("MnuExtrasExport");
    QApplication::processEvents();
    window = main->findChild<FExport*>("FExport");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    window->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    auto* charts = window->findChild<QTreeWidget*>("TV_Charts");
    ASSERT_NE(charts, nullptr);
    ASSERT_TRUE(Lists(*charts, "LSZH"));

    // The map over the Atlantic: no airport of the demo's charts in sight.
    ShowOnTheMap({-40.0f, 30.0f, -30.0f, 35.0f});
    EXPECT_EQ(Refresh(), (std::vector<std::string>{kNoPlans, kNoCharts}));
    EXPECT_FALSE(Lists(*charts, "LSZH"));
    EXPECT_EQ(charts->topLevelItemCount(), 0);
    // Back over Switzerland.
    ShowOnTheMap({7.5f, 46.5f, 12.5f, 49.0f});
    EXPECT_EQ(Refresh(), std::vector<std::string>{kNoPlans});
    QTreeWidgetItem* zurich = nullptr;
    for (int i = 0; i < charts->topLevelItemCount(); ++i)
        if (charts->topLevelItem(i)->text(0).contains("LSZH")) zurich = charts->topLevelItem(i);
    ASSERT_NE(zurich, nullptr) << ::testing::PrintToString(TopTexts(*charts));

    // The pilot opens each airport, its groups and each chart: a chart shows what it holds.
    std::vector<std::string> chartLines;
    for (int a = 0; a < charts->topLevelItemCount(); ++a) {
        QTreeWidgetItem* airport = charts->topLevelItem(a);
        charts->expandItem(airport);
        QApplication::processEvents();
        for (int g = 0; g < airport->childCount(); ++g) {
            QTreeWidgetItem* group = airport->child(g);
            charts->expandItem(group);
            QApplication::processEvents();
            for (int c = 0; c < group->childCount(); ++c) {
                QTreeWidgetItem* chart = group->child(c);
                charts->expandItem(chart);
                QApplication::processEvents();
                for (int l = 0; l < chart->childCount(); ++l)
                    chartLines.push_back(group->text(0).toStdString() + " / " +
                                         chart->text(0).toStdString() + " / " +
                                         chart->child(l)->text(0).toStdString());
            }
        }
    }
    // Below the departures and arrivals hangs the en-route chart; the approach chart, opened,
    // shows the fixes of its legs, read from its file.
    const std::vector<std::string> expected = {
        "Departures to / Muenchen Franz-Josef Strauss (EDDM) / LSZH - EDDM",
        "Approaches / ILS Rwy 26R / ROTAX Rotax (IAF)",
        "Approaches / ILS Rwy 26R / ILS Rwy 26R (FAF)",
        "Approaches / ILS Rwy 26R / RWY 26R",
        "Arrivals from / Zurich (LSZH) / LSZH - EDDM",
    };
    EXPECT_EQ(chartLines, expected);
}

}  // namespace
}  // namespace vp
