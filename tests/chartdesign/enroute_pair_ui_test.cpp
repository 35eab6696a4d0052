// SPDX-License-Identifier: GPL-3.0-or-later
// A new en-route chart on the demo world through the main window's menu: the airport pair is
// chosen from the two lists (the same airport twice refused, arrow keys building nothing,
// Enter building), then "Build Route" puts airway fixes between WP/1 and WP/2 and "Remove
// Route" takes them out.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "chartdesign/enroute_default.h"
#include "chartdesign/ui/enroute_design_window.h"
#include "demo_main_rig.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/map_widget.h"
#include "tools/designsteps/design_steps.h"

namespace vp {
namespace {

int EntryOf(QComboBox* combo, const char* icao) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).contains(icao)) return i;
    return -1;
}

// A mouse pick in a list.
void Pick(QComboBox* combo, int entry) {
    combo->setCurrentIndex(entry);
    emit combo->activated(entry);
}

TEST(EnRouteWindow, DemoWorldPairFromTheListsGetsAnAirwayRouteAndLosesItAgain) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    Main& main = *rig.main;
    ScriptedMessages& messages = rig.messages;
    MainState& s = main.State();
    ASSERT_TRUE(rig.ShowAirportPair("LSZH", "EGLL"));  // the map shows both airports

    main.RunMenuItem("MnuFileNewEnRoute");
    auto* form = dynamic_cast<EnRouteDesignWindow*>(rig.windows->Window(kChartEnRoute));
    ASSERT_NE(form, nullptr);
    auto* dep = form->findChild<QComboBox*>("CB_ApDept");
    auto* dest = form->findChild<QComboBox*>("CB_ApDest");
    auto* tabs = form->findChild<QTabWidget*>("TAB_Main");
    ASSERT_TRUE(dep && dest && tabs);
    ASSERT_GT(dest->count(), 2);
    const Chart& chart = s.Design.ChartDesigns[kChartEnRoute];
    EXPECT_FALSE(tabs->isEnabled());
    EXPECT_FALSE(s.Menus.Enabled("MnuScenery"));  // until the pair is chosen

    // Zurich in both lists: refused with the message, nothing built.
    Pick(dep, EntryOf(dep, "LSZH"));
    EXPECT_TRUE(messages.shown().empty());
    Pick(dest, EntryOf(dest, "LSZH"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Please select different Airports for Departure and Destination !");
    EXPECT_EQ(chart.Legs.Count(), 0);

    // Arrow keys walk the destination list to Heathrow without building.
    const int target = EntryOf(dest, "EGLL");
    ASSERT_GE(target, 0);
    for (int guard = 0; dest->currentIndex() != target && guard < dest->count(); ++guard) {
        QTest::keyClick(dest, dest->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(chart.Legs.Count(), 0);
    }
    ASSERT_EQ(dest->currentIndex(), target);
    EXPECT_EQ(messages.shown().size(), 1u);
    // Enter builds Zurich - Heathrow.
    QTest::keyClick(dest, Qt::Key_Return);
    ASSERT_EQ(chart.Legs.Count(), 3);
    EXPECT_EQ(chart.DepAirport.Icao, "LSZH");
    EXPECT_EQ(chart.DestAirport.Icao, "EGLL");
    EXPECT_EQ(designsteps::GridIdents(*form),
              (std::vector<std::string>{"LSZH", "WP/1", "WP/2", "EGLL"}));
    EXPECT_TRUE(tabs->isEnabled());
    EXPECT_FALSE(dep->isEnabled());
    EXPECT_FALSE(dest->isEnabled());
    EXPECT_EQ(s.Design.DesignWindowOpen[kChartEnRoute], kTrue);
    EXPECT_TRUE(s.Menus.Enabled("MnuScenery"));
    EXPECT_TRUE(s.Menus.Enabled("MnuFileSave"));

    // Build Route on row 3 ("WP/2"): airway fixes with their airway names.
    tabs->setCurrentIndex(2);
    form->findChild<QTableWidget*>("G_Fix")->setCurrentCell(2, 0);
    auto* build = form->findChild<QPushButton*>("CB_BuildAutoRoute");
    ASSERT_TRUE(build->isEnabled());
    QTest::mouseClick(build, Qt::LeftButton);
    const std::vector<std::string> routed = designsteps::GridIdents(*form);
    ASSERT_GT(routed.size(), 5u);
    EXPECT_EQ(routed.front(), "LSZH");
    EXPECT_EQ(routed[1], "WP/1");
    EXPECT_EQ(routed.back(), "EGLL");
    const ChartLeg& route = chart.Legs[kEnRouteRouteLeg];
    int named = 0;
    for (int32_t p = 1; p <= route.Segments.UpperBound(); ++p)
        named += chart.Segments[route.Segments[p]].Airway.empty() ? 0 : 1;
    EXPECT_GE(named, 1);
    EXPECT_EQ(main.StatusPanel(4)->text(), "Autoroute finished !");

    // Remove Route with the new fixes still selected: back to the four rows.
    auto* remove = form->findChild<QPushButton*>("CB_DelRoute");
    ASSERT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    const std::vector<std::string> after = designsteps::GridIdents(*form);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], "LSZH");
    EXPECT_EQ(after[1], "WP/1");
    EXPECT_EQ(after[3], "EGLL");
    messages.QueueAnswer(MsgAnswer::No);  // close without saving
    form->close();
}

}  // namespace
}  // namespace vp
