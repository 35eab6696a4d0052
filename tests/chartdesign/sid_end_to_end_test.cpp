// SPDX-License-Identifier: GPL-3.0-or-later
// A departure designed on the demo world through the main window: the area loaded through
// Scenery > Load Area, Frankfurt chosen from the view, saved through the chart file dialog,
// closed and opened again from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <functional>
#include <iterator>

#include "chartdesign/design_grid.h"
#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "charts/chart_files.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/areas/area_file.h"
#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"
#include "demo_main_rig.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "tools/designsteps/design_steps.h"

namespace vp {
namespace {

using LegRows = std::vector<std::vector<std::array<std::string, kGridColumns>>>;

// Every leg's grid rows, as the window shows them leg after leg.
LegRows GridsOfAllLegs(TerminalDesignWindow& w) {
    LegRows rows;
    for (int32_t leg = 1; leg <= w.ChartOf().Legs.UpperBound(); ++leg) {
        FillGridForLeg(w, leg);
        rows.push_back(w.Controls().Grid.Cells);
    }
    return rows;
}

// Runs fn on the chart file dialog as soon as it is shown.
void OnChartDialog(bool& seen, std::function<void(FileChart&)> fn) {
    QTimer::singleShot(0, [&seen, fn] {
        auto* dialog = dynamic_cast<FileChart*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        fn(*dialog);
    });
}

QTreeWidgetItem* ChildStartingWith(QTreeWidgetItem* parent, const QString& text) {
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0).startsWith(text)) return parent->child(i);
    return nullptr;
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SidEndToEnd, FrankfurtDepartureSavedClosedAndOpenedAgainKeepsItsLegsAndBytes) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    Main& main = *rig.main;
    const auto& windows = rig.windows;
    ScriptedMessages& messages = rig.messages;
    MainState& s = main.State();
    // The demo area came through Load Area: scanned, then saved as its area file.
    const int32_t area = s.Areas.LoadedAreas.Count() > 0 ? s.Areas.LoadedAreas[1] : 0;
    ASSERT_GT(area, 0);
    EXPECT_EQ(s.Areas.AreaList[area].Name, "Demo World");
    EXPECT_TRUE(std::filesystem::exists(
        AreaFilePath(rig.home.path(), s.Areas.AreaList[area].DbFileNumber)));
    ASSERT_GT(demo::CentreMapOnAirport(main, "EDDF"), 0);

    // New S&ID Chart, Frankfurt chosen from the airports of the view.
    main.RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(windows->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    auto* combo = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(combo, nullptr);
    int frankfurt = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).contains("EDDF")) frankfurt = i;
    ASSERT_GE(frankfurt, 0);
    ASSERT_GT(combo->count(), 1);
    auto* tabs = sid->findChild<QTabWidget*>("TAB_Main");
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->isEnabled());  // no chart rows before the airport is chosen
    combo->setCurrentIndex(frankfurt);
    emit combo->activated(frankfurt);
    EXPECT_TRUE(tabs->isEnabled());
    Chart& chart = s.Design.ChartDesigns[kChartSid];
    ASSERT_EQ(chart.DepAirport.Icao, "EDDF");
    ASSERT_EQ(chart.Legs.UpperBound(), 1);
    const int32_t tau = designsteps::ChartNavaidByIdent(chart, "TAU");
    ASSERT_GT(tau, 0);

    // A fix after the airport fix, referenced to TAU and stepped down onto it.
    EXPECT_TRUE(designsteps::InsertFixOnNavaid(*sid, 1, tau));
    EXPECT_EQ(sid->Controls().Grid.Rows(), 3);  // header, the airport fix and the new fix

    // A runway-specific leg from 25C entering the SID at that fix.
    QString entryText;
    QTimer::singleShot(0, sid, [&] {
        QDialog* dialog = sid->OpenLegDialog();
        if (!dialog) return;
        auto* rwy = dialog->findChild<QComboBox*>("CB_Rwy");
        auto* entry = dialog->findChild<QComboBox*>("CB_SIDEntry");
        const int r = rwy->findText("25C", Qt::MatchContains);
        rwy->setCurrentIndex(r);
        emit rwy->activated(r);
        // The main leg's second fix, the one on TAU.
        const int e = entry->findText("SID/2", Qt::MatchStartsWith);
        entryText = entry->itemText(e);
        entry->setCurrentIndex(e);
        emit entry->activated(e);
        dialog->findChild<QPushButton*>("CB_OK")->click();
    });
    sid->findChild<QPushButton*>("CB_NewLeg")->click();
    EXPECT_EQ(entryText, "SID/2 Main 2");
    ASSERT_EQ(chart.Legs.UpperBound(), 2);
    EXPECT_EQ(chart.Legs[2].LegType, kLegRunwayDeparture);
    // It joins the main leg after its second fix, the one on TAU.
    EXPECT_EQ(chart.Legs[2].NextLeg, (LegPosition{1, 3}));

    // Save through the chart file dialog as "TAU 1A".
    bool seen = false;
    OnChartDialog(seen, [](FileChart& d) {
        d.T_ChartName->selectAll();
        QTest::keyClicks(d.T_ChartName, "TAU 1A");
        d.C_Save->click();
    });
    main.RunMenuItem("MnuFileSave");
    ASSERT_TRUE(seen);
    const int32_t slot = chart.Header.FileNumber;
    ASSERT_GT(slot, 0);
    EXPECT_EQ(s.Store.ChartCatalog[slot].Name, "TAU 1A");
    const LegRows before = GridsOfAllLegs(*sid);

    // Closed with No to the save question, then opened again from the chart file dialog.
    messages.QueueAnswer(MsgAnswer::No);
    sid->CB_Exit_Click();
    seen = false;
    OnChartDialog(seen, [](FileChart& d) {
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < d.TV_Main->topLevelItemCount() && !item; ++i) {
            QTreeWidgetItem* airport = d.TV_Main->topLevelItem(i);
            if (!airport->text(0).contains("EDDF")) continue;
            airport->setExpanded(true);
            QTreeWidgetItem* sids = ChildStartingWith(airport, "SIDs");
            if (sids) sids->setExpanded(true);
            item = ChildStartingWith(sids, "TAU 1A");
        }
        if (!item) return d.C_Cancel->click();
        d.TV_Main->scrollToItem(item);
        QTest::mouseClick(d.TV_Main->viewport(), Qt::LeftButton, {},
                          d.TV_Main->visualItemRect(item).center());
        d.C_Load->click();
    });
    main.RunMenuItem("MnuFileOpenChart");
    ASSERT_TRUE(seen);
    sid = dynamic_cast<TerminalDesignWindow*>(windows->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    ASSERT_EQ(chart.Header.Name, "TAU 1A");
    EXPECT_EQ(GridsOfAllLegs(*sid), before);

    // The file holds exactly what the chart writer makes of the reopened chart.
    const std::filesystem::path file =
        NumberedFilePath(s.Store.HomeFolder, CatalogueKind::Charts, slot, false);
    RecordWriter again;
    WriteChartFile(again, chart);
    EXPECT_EQ(FileBytes(file), again.Bytes());

    // A second Save of the unchanged chart changes only the save count.
    const int32_t count = s.Store.ChartCatalog[slot].SaveCount;
    main.RunMenuItem("MnuFileSave");
    EXPECT_EQ(s.Store.ChartCatalog[slot].SaveCount, NextSaveCount(count));
    Chart saved;
    ASSERT_TRUE(LoadChart(s.Store, slot, saved));
    EXPECT_EQ(saved.Header.SaveCount, NextSaveCount(count));
    saved.Header.SaveCount = chart.Header.SaveCount = 0;
    RecordWriter first, second;
    WriteChartFile(first, saved);
    WriteChartFile(second, chart);
    EXPECT_EQ(first.Bytes(), second.Bytes());

    messages.QueueAnswer(MsgAnswer::No);
    sid->CB_Exit_Click();
    main.close();
}

}  // namespace
}  // namespace vp
