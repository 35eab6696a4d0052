// SPDX-License-Identifier: GPL-3.0-or-later
// The chart file dialog on screen (offscreen), and the File menu commands that open it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "charts/ui/chart_file_commands.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tests/charts/chart_store_world.h"
#include "tools/demo/demo_charts.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

using testing::kAlpha;
using testing::kView;

QTreeWidgetItem* TopItem(QTreeWidget* tree, const QString& text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == text) return tree->topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem* ChildItem(QTreeWidgetItem* parent, const QString& text) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text) return parent->child(i);
    }
    return nullptr;
}

void Click(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

using ChartFileDialog = testing::ChartFileDialogFixture;

TEST_F(ChartFileDialog, WindowListsTheAirportsAndClicksEnableTheButtons) {
    auto d = Show(kChartDialogOpen);
    ASSERT_TRUE(opened);
    EXPECT_EQ(d->windowTitle(), "Open Chart");
    ASSERT_EQ(d->TV_Main->topLevelItemCount(), 2);
    EXPECT_EQ(d->TV_Main->topLevelItem(0)->text(0), "Alpha (AAAA)");
    EXPECT_EQ(d->TV_Main->topLevelItem(1)->text(0), "Bravo (BBBB)");
    EXPECT_TRUE(d->C_Load->isVisible());
    EXPECT_FALSE(d->C_Load->isEnabled());
    EXPECT_FALSE(d->C_Save->isVisible());
    EXPECT_FALSE(d->C_Del->isEnabled());

    QTreeWidgetItem* alpha = d->TV_Main->topLevelItem(0);
    alpha->setExpanded(true);
    QStringList groups;
    for (int i = 0; i < alpha->childCount(); ++i) groups << alpha->child(i)->text(0);
    EXPECT_EQ(groups, (QStringList{"Departures to", "SIDs", "STARs", "Approaches"}));
    QTreeWidgetItem* sid = ChildItem(ChildItem(alpha, "SIDs"), "ALP 1A");
    ASSERT_NE(sid, nullptr);
    Click(d->TV_Main, sid);
    EXPECT_TRUE(d->C_Load->isEnabled());
    EXPECT_TRUE(d->C_Rename->isEnabled());
    EXPECT_TRUE(d->C_Del->isEnabled());
    EXPECT_EQ(d->T_ChartName->text(), "ALP 1A");

    // The chart node lists its content once expanded.
    sid->setExpanded(true);
    ASSERT_EQ(sid->childCount(), 1);
    EXPECT_EQ(sid->child(0)->text(0), "ALP 1A");

    planVisible = true;
    Click(d->TV_Main, alpha);
    EXPECT_FALSE(d->C_Load->isEnabled());
    Click(d->TV_Main, sid);
    EXPECT_TRUE(d->C_Load->isEnabled());
    EXPECT_FALSE(d->C_Del->isEnabled());
}

TEST_F(ChartFileDialog, WindowLoadIntoABusyKindWarnsAndStaysOpen) {
    auto d = Show(kChartDialogOpen);
    design.DesignWindowOpen[kChartSid] = 1;
    QTreeWidgetItem* alpha = d->TV_Main->topLevelItem(0);
    alpha->setExpanded(true);
    Click(d->TV_Main, ChildItem(ChildItem(alpha, "SIDs"), "ALP 1A"));
    QTest::mouseClick(d->C_Load, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(d->LoadedKind(), 0);

    design.DesignWindowOpen[kChartSid] = 0;
    QTest::mouseClick(d->C_Load, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->LoadedKind(), kChartSid);
    EXPECT_EQ(design.ChartDesigns[kChartSid].Header.FileNumber, 1);
}

TEST_F(ChartFileDialog, WindowSaveAsFollowsTheTypedName) {
    Chart& c = design.ChartDesigns[kChartSid];
    c = fixtures::SimpleProcedure(kChartSid, "ALP 3C", kAlpha);
    design.ChartFileDialogKind = kChartSid;
    auto d = Show(kChartDialogSaveAs);
    EXPECT_EQ(d->windowTitle(), "Save Chart as");
    EXPECT_TRUE(d->C_Save->isVisible());
    EXPECT_TRUE(d->C_Save->isEnabled());
    EXPECT_FALSE(d->C_Load->isVisible());
    EXPECT_FALSE(d->C_Rename->isVisible());
    EXPECT_FALSE(d->C_Del->isVisible());
    EXPECT_EQ(d->T_ChartName->text(), "ALP 3C");
    EXPECT_EQ(d->T_ChartName->selectedText(), "ALP 3C");
    QTreeWidgetItem* current = d->TV_Main->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), "ALP 3C");
    EXPECT_EQ(current->parent()->text(0), "SIDs");

    d->T_ChartName->selectAll();
    QTest::keyClick(d->T_ChartName, Qt::Key_Backspace);
    EXPECT_FALSE(d->C_Save->isEnabled());
    QTest::keyClicks(d->T_ChartName, "ALP 4D");
    EXPECT_TRUE(d->C_Save->isEnabled());
    EXPECT_EQ(d->TV_Main->currentItem()->text(0), "ALP 4D");
    QTest::mouseClick(d->C_Save, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(design.ChartFileDialogResult, 6);
    EXPECT_EQ(store.ChartCatalog[6].Name, "ALP 4D");
}

TEST_F(ChartFileDialog, WindowDeleteAsksAndRetagsTheMovedChart) {
    auto d = Show(kChartDialogOpen);
    QTreeWidgetItem* bravo = TopItem(d->TV_Main, "Bravo (BBBB)");
    bravo->setExpanded(true);
    QTreeWidgetItem* alpha = TopItem(d->TV_Main, "Alpha (AAAA)");
    alpha->setExpanded(true);
    QTreeWidgetItem* departures = ChildItem(alpha, "Departures to");
    departures->setExpanded(true);
    QTreeWidgetItem* route = ChildItem(ChildItem(departures, "Bravo (BBBB)"), "Alpha-Bravo");
    ASSERT_NE(route, nullptr);
    Click(d->TV_Main, route);
    messages.QueueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(d->C_Del, Qt::LeftButton);
    EXPECT_EQ(store.ChartCatalog.UpperBound(), 4);
    EXPECT_EQ(d->C_Cancel->text(), "E&xit");
    // Gone under both airports; Bravo's SID (slot 5 before) now carries slot 3.
    QTreeWidgetItem* from = ChildItem(ChildItem(bravo, "Arrivals from"), "Alpha (AAAA)");
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->childCount(), 0);
    QTreeWidgetItem* moved = ChildItem(ChildItem(bravo, "SIDs"), "BRA 1C");
    ASSERT_NE(moved, nullptr);
    Click(d->TV_Main, moved);
    QTest::mouseClick(d->C_Load, Qt::LeftButton);
    EXPECT_EQ(design.ChartDesigns[kChartSid].Header.FileNumber, 3);
    EXPECT_EQ(design.ChartDesigns[kChartSid].Header.Name, "BRA 1C");
}

// ---- The main window's File menu ----

class ChartFileMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
    }
    void TearDown() override { ClearProgramEndRequest(); }

    // Started main window with the commands wired and two charts at the centre of its view.
    void Start(Main& main) {
        ASSERT_TRUE(main.FormLoad());
        InstallChartFileCommands(main, {});
        const ViewRect v = GetMapViewRect(main.Map()->Canvas());
        centre = {"Centre", "CNTR", (v.X1 + v.X2) / 2, (v.Y1 + v.Y2) / 2};
        std::vector<Chart> charts{fixtures::SimpleProcedure(kChartSid, "CEN 1A", centre),
                                  fixtures::SimpleProcedure(kChartStar, "CEN 2B", centre)};
        fixtures::StoreCharts(main.State().Store, charts);
    }
    // Runs fn on the modal dialog as soon as it is shown.
    void OnDialog(std::function<void(FileChart&)> fn) {
        QTimer::singleShot(0, [this, fn] {
            auto* dialog = dynamic_cast<FileChart*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            fn(*dialog);
        });
    }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    fixtures::FixtureAirport centre;
    bool seen = false;
};

TEST_F(ChartFileMenu, OpenChartShowsTheDialogWithTheAirportsOfTheView) {
    Main main(home.str());
    Start(main);
    QString caption;
    int airports = 0;
    OnDialog([&](FileChart& d) {
        caption = d.windowTitle();
        airports = d.TV_Main->topLevelItemCount();
        d.C_Cancel->click();
    });
    main.RunMenuItem("MnuFileOpenChart");
    EXPECT_TRUE(seen);
    EXPECT_EQ(caption, "Open Chart");
    EXPECT_EQ(airports, 1);
    EXPECT_EQ(main.State().Design.ChartFileDialogResult, -1);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(ChartFileMenu, SaveOfANeverSavedChartOpensSaveAs) {
    Main main(home.str());
    Start(main);
    MainState& s = main.State();
    s.Design.DesignWindowOpen[kChartSid] = 1;
    s.Design.ActiveDesignKind = kChartSid;
    s.Design.ChartDesigns[kChartSid] = fixtures::SimpleProcedure(kChartSid, "CEN 3C", centre);
    QString caption;
    OnDialog([&](FileChart& d) {
        caption = d.windowTitle();
        d.C_Save->click();
    });
    main.RunMenuItem("MnuFileSave");
    EXPECT_TRUE(seen);
    EXPECT_EQ(caption, "Save Chart as");
    EXPECT_EQ(s.Design.ChartDesigns[kChartSid].Header.FileNumber, 3);
    ASSERT_EQ(s.Store.ChartCatalog.UpperBound(), 3);
    EXPECT_EQ(s.Store.ChartCatalog[3].Name, "CEN 3C");

    // Saved once, the next Save writes in place without the dialog.
    seen = false;
    const int32_t count = s.Store.ChartCatalog[3].SaveCount;
    main.RunMenuItem("MnuFileSave");
    EXPECT_FALSE(seen);
    EXPECT_EQ(s.Store.ChartCatalog[3].SaveCount, count + 1);
}

TEST_F(ChartFileMenu, SaveAsCancelledKeepsTheHeader) {
    Main main(home.str());
    Start(main);
    MainState& s = main.State();
    s.Design.DesignWindowOpen[kChartStar] = 1;
    s.Design.ActiveDesignKind = kChartStar;
    ASSERT_TRUE(LoadChart(s.Store, 2, s.Design.ChartDesigns[kChartStar]));
    const ChartHeader kept = s.Design.ChartDesigns[kChartStar].Header;
    OnDialog([&](FileChart& d) {
        d.T_ChartName->setText("typed");
        d.C_Cancel->click();
    });
    main.RunMenuItem("MnuFileSaveAs");
    EXPECT_TRUE(seen);
    EXPECT_EQ(s.Design.ChartDesigns[kChartStar].Header, kept);
    EXPECT_EQ(s.Store.ChartCatalog.UpperBound(), 2);
}

// Notes the main window's state whenever a box is shown.
class StateAtMessage : public ScriptedMessages {
  public:
    explicit StateAtMessage(Main& main) : main_(main) { SetMessageService(this); }
    ~StateAtMessage() override { SetMessageService(nullptr); }
    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override {
        enabledAtMessage.push_back(main_.isEnabled());
        const QCursor* cursor = QApplication::overrideCursor();
        busyAtMessage.push_back(cursor && cursor->shape() == Qt::WaitCursor);
        return ScriptedMessages::Show(text, buttons, icon, title);
    }
    std::vector<bool> enabledAtMessage;
    std::vector<bool> busyAtMessage;

  private:
    Main& main_;
};

TEST_F(ChartFileMenu, LoadChartRunsBusyAndEnablesTheWindowOnEveryPath) {
    Main main(home.str());
    Start(main);
    DataStore& store = main.State().Store;
    // Slot 3 missing, 4 damaged, 5 of a later version.
    std::vector<Chart> more{fixtures::SimpleProcedure(kChartSid, "D", centre),
                            fixtures::SimpleProcedure(kChartSid, "V", centre)};
    fixtures::StoreCharts(store, more);
    store.ChartCatalog.push_back(store.ChartCatalog[2]);
    store.ChartCatalog[3].FileNumber = 3;
    std::filesystem::rename(NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 4, false),
                            NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 5, false));
    std::filesystem::rename(NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 3, false),
                            NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 4, false));
    std::filesystem::resize_file(
        NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 4, false), 30);
    {
        std::fstream f(NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 5, false),
                       std::ios::in | std::ios::out | std::ios::binary);
        const float version = 1.2f;
        f.seekp(6);
        f.write(reinterpret_cast<const char*>(&version), sizeof version);
    }
    const auto load = MakeBusyChartLoader(main);
    const struct {
        int32_t slot;
        bool read;
        size_t messages;
    } cases[] = {{1, true, 0}, {3, false, 0}, {4, false, 1}, {5, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        StateAtMessage boxes(main);
        Chart chart;
        EXPECT_EQ(load(c.slot, chart), c.read);
        ASSERT_EQ(boxes.shown().size(), c.messages);
        for (size_t i = 0; i < c.messages; ++i) {
            EXPECT_FALSE(boxes.enabledAtMessage[i]);
            EXPECT_TRUE(boxes.busyAtMessage[i]);
        }
        EXPECT_TRUE(main.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // While the work runs the window is off and shows the hourglass.
    bool enabledDuring = true;
    bool busyDuring = false;
    main.RunBusy([&] {
        enabledDuring = main.isEnabled();
        const QCursor* cursor = QApplication::overrideCursor();
        busyDuring = cursor && cursor->shape() == Qt::WaitCursor;
        return false;
    });
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(busyDuring);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(ChartFileMenu, NewItemOfTheLoadedKindIsOffAfterTheDialog) {
    Main main(home.str());
    Start(main);
    MainState& s = main.State();
    s.Areas.LoadedAreas.emplace_back();
    main.ApplyMenuStates();
    QAction* newSid = main.Menus().Action("MnuFileNewSID");
    ASSERT_TRUE(newSid->isEnabled());
    int shownKind = 0;
    ChartFileWiring wiring;
    wiring.ShowLoadedChart = [&](int kind) {
        shownKind = kind;
        s.Design.DesignWindowOpen[kind] = 1;  // the design window opens with it
    };
    InstallChartFileCommands(main, wiring);
    OnDialog([&](FileChart& d) {
        QTreeWidgetItem* airport = d.TV_Main->topLevelItem(0);
        airport->setExpanded(true);
        QTreeWidgetItem* sid = ChildItem(ChildItem(airport, "SIDs"), "CEN 1A");
        if (!sid) return d.C_Cancel->click();
        Click(d.TV_Main, sid);
        d.C_Load->click();
    });
    main.RunMenuItem("MnuFileOpenChart");
    EXPECT_TRUE(seen);
    EXPECT_EQ(shownKind, kChartSid);
    EXPECT_EQ(s.Design.ChartDesigns[kChartSid].Header.Name, "CEN 1A");
    EXPECT_FALSE(newSid->isEnabled());
    EXPECT_TRUE(main.Menus().Action("MnuFileNewSTAR")->isEnabled());
}

TEST_F(ChartFileMenu, DemoChartsAreListedFromTheStartView) {
    std::string error;
    ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
    // A second run keeps what is there.
    ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    InstallChartFileCommands(main, {});
    ASSERT_EQ(main.State().Store.ChartCatalog.UpperBound(), 5);
    QStringList airports;
    OnDialog([&](FileChart& d) {
        for (int i = 0; i < d.TV_Main->topLevelItemCount(); ++i)
            airports << d.TV_Main->topLevelItem(i)->text(0);
        d.C_Cancel->click();
    });
    main.RunMenuItem("MnuFileOpenChart");
    EXPECT_TRUE(seen);
    EXPECT_EQ(airports, (QStringList{"Zurich (LSZH)", "Geneva (LSGG)"}));
}

}  // namespace
}  // namespace vp
