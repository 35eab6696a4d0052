// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's chart commands: Open Chart, Save Chart and Save Chart As through the chart
// file dialog, and the busy main window while a chart is read; after a start that replaced a
// damaged catalogue, new charts leave the old chart files alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <regex>

#include "charts/chart_files.h"
#include "charts/ui/chart_file_targets.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/store/store_paths.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/democharts/demo_charts.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// The commands without design windows: a loaded chart shows nowhere.
const ChartFileWiring kNoDesignWindows;

// A null parent gives null instead of a crash, so lookups can be nested: in
// ChildItem(ChildItem(airport, "SIDs"), "CEN 1A") a missing group and a missing chart both come
// back as null. The text in column 0 must match exactly, and the first match wins.
QTreeWidgetItem* ChildItem(QTreeWidgetItem* parent, const QString& text) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text) return parent->child(i);
    }
    return nullptr;
}

// The item must not be null. Scrolling comes first because visualItemRect gives viewport
// coordinates, and a row outside the viewport could not be hit by the click. scrollToItem also
// opens collapsed parents, which is why a test may expand only the airport and still click a chart
// below "SIDs".
void Click(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Gives each test its own installation folders, in-memory registry and scripted message answers.
// Members are destroyed in reverse order, so folderGuard ends before the two temporary folders do;
// keep it declared after them.
class ChartFileMenu : public ::testing::Test {
  protected:
    // The QApplication has to exist before a test builds a widget. A failed ASSERT here is fatal,
    // so gtest skips the test body rather than running it on half an installation.
    void SetUp() override {
        testing::EnsureQtApplication();
        // Cleared both here and in TearDown, so a program end requested in one test is not still
        // pending in the next.
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
    }
    void TearDown() override { ClearProgramEndRequest(); }

    // Started main window with the commands wired and two charts at the centre of its view.
    void Start(Main& main) {
        // FormLoad must run first: the centre below is computed from the map canvas's view, and
        // the charts go into the store of the started window. A failing ASSERT leaves only Start,
        // not the test that called it.
        ASSERT_TRUE(main.FormLoad());
        const ViewRect v = GetMapViewRect(main.Map()->Canvas());
        // The midpoint keeps the airport inside the view whatever its extent: with X1 = 6 and X2 =
        // 8 it lies at 7.
        centre = {"Centre", "CNTR", (v.X1 + v.X2) / 2, (v.Y1 + v.Y2) / 2};
        // The order fixes the slots the tests count on: the SID becomes slot 1 and the STAR slot
        // 2, so the next new chart gets 3. Both use the same airport, which is why the dialog
        // lists a single one.
        std::vector<Chart> charts{fixtures::SimpleProcedure(kChartSid, "CEN 1A", centre),
                                  fixtures::SimpleProcedure(kChartStar, "CEN 2B", centre)};
        fixtures::StoreCharts(main.State().Store, charts);
    }
    // Runs fn on the modal dialog as soon as it is shown.
    void OnDialog(std::function<void(FileChart&)> fn) {
        // Must be called before the menu command, because RunMenuItem does not return while the
        // modal dialog is open; the zero timer fires inside the dialog's own event loop. fn is
        // copied into the timer's lambda since the parameter is gone by then, while the locals
        // that fn captures by reference must live until RunMenuItem returns. fn also has to close
        // the dialog, or the command never ends.
        QTimer::singleShot(0, [this, fn] {
            auto* dialog = dynamic_cast<FileChart*>(QApplication::activeModalWidget());
            // With no chart dialog active, fn is skipped and seen stays false, which the tests
            // check after the command.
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
    // Set by OnDialog once it has found the dialog. A test that expects a second dialog has to
    // reset it first.
    bool seen = false;
};

TEST_F(ChartFileMenu, OpenChartShowsTheDialogWithTheAirportsOfTheView) {
    Main main(home.str());
    InstallChartFileCommands(main, kNoDesignWindows);
    Start(main);
    QString caption;
    int airports = 0;
    // The values are copied out to locals and checked after the command has returned, so the
    // callback has nothing to do but read and close.
    OnDialog([&](FileChart& d) {
        caption = d.windowTitle();
        airports = d.TV_Main->topLevelItemCount();
        d.C_Cancel->click();
    });
    main.RunMenuItem("MnuFileOpenChart");
    EXPECT_TRUE(seen);
    EXPECT_EQ(caption, "Open Chart");
    // Two charts are stored, but both belong to the one airport at the centre of the view.
    EXPECT_EQ(airports, 1);
    // Cancel leaves -1 as the result, where a completed save leaves the slot number of the chart.
    EXPECT_EQ(main.State().Design.ChartFileDialogResult, -1);
    EXPECT_TRUE(main.isEnabled());
}

// A chart built in memory has no stored file to write back to, so plain Save has to take the Save
// As path first and the in-place path from then on.
TEST_F(ChartFileMenu, SaveOfANeverSavedChartOpensSaveAs) {
    Main main(home.str());
    InstallChartFileCommands(main, kNoDesignWindows);
    Start(main);
    MainState& s = main.State();
    // Save acts on the active design, so the open flag, the active kind and the chart itself are
    // all set for the same kind.
    s.Design.DesignWindowOpen[kChartSid] = 1;
    s.Design.ActiveDesignKind = kChartSid;
    s.Design.ChartDesigns[kChartSid] = fixtures::SimpleProcedure(kChartSid, "CEN 3C", centre);
    QString caption;
    OnDialog([&](FileChart& d) {
        caption = d.windowTitle();
        // No name is typed: the dialog already offers the name of the chart, so Save can be
        // clicked at once, and the catalogue entry below is "CEN 3C".
        d.C_Save->click();
    });
    main.RunMenuItem("MnuFileSave");
    EXPECT_TRUE(seen);
    EXPECT_EQ(caption, "Save Chart as");
    // Slots 1 and 2 are taken by the charts from Start, so the new one gets 3. The number is also
    // written into the open design's header, and that is what lets the next Save find its file.
    EXPECT_EQ(s.Design.ChartDesigns[kChartSid].Header.FileNumber, 3);
    ASSERT_EQ(s.Store.ChartCatalog.UpperBound(), 3);
    EXPECT_EQ(s.Store.ChartCatalog[3].Name, "CEN 3C");

    // Saved once, the next Save writes in place without the dialog.
    seen = false;
    // Read before the second save so that the check is on the difference: one save in place raises
    // the count by exactly one and adds no new slot.
    const int32_t count = s.Store.ChartCatalog[3].SaveCount;
    main.RunMenuItem("MnuFileSave");
    EXPECT_FALSE(seen);
    EXPECT_EQ(s.Store.ChartCatalog[3].SaveCount, count + 1);
}

TEST_F(ChartFileMenu, SaveAsCancelledKeepsTheHeader) {
    Main main(home.str());
    InstallChartFileCommands(main, kNoDesignWindows);
    Start(main);
    MainState& s = main.State();
    s.Design.DesignWindowOpen[kChartStar] = 1;
    s.Design.ActiveDesignKind = kChartStar;
    // Slot 2 is the STAR stored by Start, so this design has a file, and only the Save As command
    // brings up the dialog for it.
    ASSERT_TRUE(LoadChart(s.Store, 2, s.Design.ChartDesigns[kChartStar]));
    // A copy, not a reference, since the comparison needs the header as it was before the command.
    const ChartHeader kept = s.Design.ChartDesigns[kChartStar].Header;
    OnDialog([&](FileChart& d) {
        // A name is typed before Cancel to show that the text stays in the dialog and reaches
        // neither the header nor the catalogue.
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
    // Installs itself as the message service for its lifetime, so it must be alive while the work
    // under test runs. It keeps a reference to the window, which therefore has to outlive it.
    explicit StateAtMessage(Main& main) : main_(main) { SetMessageService(this); }
    ~StateAtMessage() override { SetMessageService(nullptr); }
    // Records the state first and then lets the base class answer. Both vectors thus grow by one
    // entry per box, and index i in them belongs to shown()[i].
    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override {
        enabledAtMessage.push_back(main_.isEnabled());
        const QCursor* cursor = QApplication::overrideCursor();
        // overrideCursor is null when no override is set, so the pointer is tested before its
        // shape is read.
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
    InstallChartFileCommands(main, kNoDesignWindows);
    Start(main);
    DataStore& store = main.State().Store;
    // Slot 3 missing, 4 damaged, 5 of a later version.
    std::vector<Chart> more{fixtures::SimpleProcedure(kChartSid, "D", centre),
                            fixtures::SimpleProcedure(kChartSid, "V", centre)};
    // The two extra charts take slots 3 and 4. Their files are then moved up by one, and the
    // catalogue gets a fifth entry, so that slot 3 has an entry but no file.
    fixtures::StoreCharts(store, more);
    store.ChartCatalog.push_back(store.ChartCatalog[2]);
    store.ChartCatalog[3].FileNumber = 3;
    // File 4 moves to 5 before file 3 moves to 4. The other way round, the second chart's file
    // would be replaced by the first one's.
    std::filesystem::rename(NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 4, false),
                            NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 5, false));
    std::filesystem::rename(NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 3, false),
                            NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 4, false));
    // 30 bytes end inside the list of bounds: the signature and version take 10 bytes, and the
    // eight bounds would need 32 more.
    std::filesystem::resize_file(
        NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 4, false), 30);
    {
        // Opened for reading and writing, because opening for output alone would empty the file.
        // The inner block closes the stream, so the changed bytes are on file before the loader
        // reads them.
        std::fstream f(NumberedFilePath(store.HomeFolder, CatalogueKind::Charts, 5, false),
                       std::ios::in | std::ios::out | std::ios::binary);
        const float version = 1.2f;
        // The version is the four-byte float right behind the six-character signature; charts are
        // written with 1.1, so 1.2 counts as later.
        f.seekp(6);
        f.write(reinterpret_cast<const char*>(&version), sizeof version);
    }
    const auto load = MakeBusyChartLoader(main);
    // A missing file (slot 3) just fails without a box, while the damaged and the later file each
    // show one.
    const struct {
        int32_t slot;
        bool read;
        size_t messages;
    } cases[] = {{1, true, 0}, {3, false, 0}, {4, false, 1}, {5, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // Created anew for each case, so the number of boxes starts from zero.
        StateAtMessage boxes(main);
        Chart chart;
        EXPECT_EQ(load(c.slot, chart), c.read);
        ASSERT_EQ(boxes.shown().size(), c.messages);
        for (size_t i = 0; i < c.messages; ++i) {
            EXPECT_FALSE(boxes.enabledAtMessage[i]);
            // A box waits under the default pointer, whatever work shows it.
            EXPECT_FALSE(boxes.busyAtMessage[i]);
        }
        EXPECT_TRUE(main.isEnabled());
        // Null means that no override cursor is left over, neither after a successful read nor
        // after a failed one.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // While the work runs the window is off and shows the hourglass.
    bool enabledDuring = true;
    bool busyDuring = false;
    main.RunBusy([&] {
        enabledDuring = main.isEnabled();
        const QCursor* cursor = QApplication::overrideCursor();
        busyDuring = cursor && cursor->shape() == Qt::WaitCursor;
        // Reports failure on purpose: the window must be enabled again even when the work did not
        // succeed.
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
    // The item is confirmed to be on with an area loaded, so that finding it off at the end can
    // only come from opening the chart.
    main.ApplyMenuStates();
    QAction* newSid = main.Menus().Action("MnuFileNewSID");
    ASSERT_TRUE(newSid->isEnabled());
    int shownKind = 0;
    int contentLines = -1;
    bool dialogEnabled = false;
    ChartFileWiring wiring;
    // Stands in for the design window. Marking the kind as open here is what the menu states later
    // react to.
    wiring.ShowLoadedChart = [&](int kind) {
        shownKind = kind;
        s.Design.DesignWindowOpen[kind] = 1;  // the design window opens with it
    };
    InstallChartFileCommands(main, wiring);
    OnDialog([&](FileChart& d) {
        QTreeWidgetItem* airport = d.TV_Main->topLevelItem(0);
        airport->setExpanded(true);
        QTreeWidgetItem* sid = ChildItem(ChildItem(airport, "SIDs"), "CEN 1A");
        // Cancels instead of just returning, since the dialog would otherwise keep waiting.
        // shownKind then stays 0 and contentLines -1, and the checks after the command fail.
        if (!sid) return d.C_Cancel->click();
        // Its content is read with the main window busy; the dialog is usable again after.
        sid->setExpanded(true);
        contentLines = sid->childCount();
        dialogEnabled = d.isEnabled() && d.TV_Main->isEnabled();
        // The click selects the chart, which Load needs; expanding the node alone does not select
        // it.
        Click(d.TV_Main, sid);
        d.C_Load->click();
    });
    main.RunMenuItem("MnuFileOpenChart");
    EXPECT_TRUE(seen);
    EXPECT_EQ(shownKind, kChartSid);
    EXPECT_EQ(contentLines, 1);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(s.Design.ChartDesigns[kChartSid].Header.Name, "CEN 1A");
    // Only the loaded kind is blocked: New SID goes off while New STAR stays on.
    EXPECT_FALSE(newSid->isEnabled());
    EXPECT_TRUE(main.Menus().Action("MnuFileNewSTAR")->isEnabled());
}

TEST_F(ChartFileMenu, DemoChartsAreListedFromTheStartView) {
    std::string error;
    ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
    // A second run keeps what is there.
    ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
    Main main(home.str());
    InstallChartFileCommands(main, kNoDesignWindows);
    ASSERT_TRUE(main.FormLoad());
    // Five entries after two runs, not ten: the second run added nothing.
    ASSERT_EQ(main.State().Store.ChartCatalog.UpperBound(), 5);
    QStringList airports;
    // Start is not used here, so the airports listed are those that the view shows right after
    // FormLoad.
    OnDialog([&](FileChart& d) {
        for (int i = 0; i < d.TV_Main->topLevelItemCount(); ++i)
            airports << d.TV_Main->topLevelItem(i)->text(0);
        d.C_Cancel->click();
    });
    main.RunMenuItem("MnuFileOpenChart");
    EXPECT_TRUE(seen);
    EXPECT_EQ(airports, (QStringList{"Zurich (LSZH)", "Geneva (LSGG)"}));
}

TEST_F(ChartFileMenu, NewChartsAfterADamagedCatalogueLeaveTheOldChartFilesWhereTheQuestionSays) {
    std::string error;
    ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
    const std::filesystem::path db = home.path() / "db";
    constexpr int kOld = 5;
    std::vector<std::vector<uint8_t>> old;
    // The bytes are taken before the program starts, as the files are moved during the start. File
    // n is at old[n - 1].
    for (int n = 1; n <= kOld; ++n)
        old.push_back(
            fixtures::FileBytes(NumberedFilePath(home.path(), CatalogueKind::Charts, n, false)));
    // Guards the comparison at the end, which would prove little if the files had been read as
    // empty.
    ASSERT_FALSE(old.back().empty());
    // Cut short as a failing disk or an interrupted copy leaves it.
    ASSERT_GT(std::filesystem::file_size(db / "charts.cfg"), 300u);
    // The size check above matters because resize_file would lengthen a shorter file with zeros
    // instead of cutting it.
    std::filesystem::resize_file(db / "charts.cfg", 300);
    const std::vector<uint8_t> damaged = fixtures::FileBytes(db / "charts.cfg");

    Main main(home.str());
    InstallChartFileCommands(main, kNoDesignWindows);
    // Queued before FormLoad, since the question comes up during the start and needs its answer
    // there.
    messages.QueueAnswer(MsgAnswer::Yes);
    ASSERT_TRUE(main.FormLoad());
    ASSERT_EQ(messages.shown().size(), 1u);
    // Kept in a named string because smatch holds iterators into the text it searched; they must
    // stay valid while kept is read.
    const std::string question = messages.shown()[0].text;
    std::smatch kept;
    ASSERT_TRUE(std::regex_search(question, kept,
                                  std::regex("The files in '([^']*)' will be kept in '([^']*)'")))
        << question;
    // Group 1 is the folder the files are in now, group 2 the folder they move to. The path is
    // taken from the question itself, so the test checks what the user was told.
    EXPECT_EQ(kept[1].str(), (db / "Charts").string());
    const std::filesystem::path keptFolder = kept[2].str();
    EXPECT_EQ(fixtures::FileBytes(db / "charts.cfg.damaged-1"), damaged);

    // Two new SIDs, each saved through Save Chart as.
    MainState& s = main.State();
    // The new catalogue starts empty, so new charts are numbered from 1 again, the same numbers as
    // the old files.
    ASSERT_EQ(s.Store.ChartCatalog.UpperBound(), 0);
    const ViewRect v = GetMapViewRect(main.Map()->Canvas());
    const fixtures::FixtureAirport here{"Here", "HERE", (v.X1 + v.X2) / 2, (v.Y1 + v.Y2) / 2};
    s.Design.DesignWindowOpen[kChartSid] = 1;
    s.Design.ActiveDesignKind = kChartSid;
    for (const char* name : {"NEW 1A", "NEW 2A"}) {
        SCOPED_TRACE(name);
        seen = false;
        s.Design.ChartDesigns[kChartSid] = fixtures::SimpleProcedure(kChartSid, name, here);
        // Armed anew in each pass, as one call serves one dialog.
        OnDialog([](FileChart& d) { d.C_Save->click(); });
        main.RunMenuItem("MnuFileSave");
        EXPECT_TRUE(seen);
    }
    ASSERT_EQ(s.Store.ChartCatalog.UpperBound(), 2);
    for (int n = 1; n <= 2; ++n) {
        Chart chart;
        ASSERT_TRUE(LoadChart(s.Store, n, chart));
        EXPECT_EQ(chart.Header.Name, n == 1 ? "NEW 1A" : "NEW 2A");
    }
    for (int n = 1; n <= kOld; ++n) {
        SCOPED_TRACE(n);
        const auto file = NumberedFilePath(home.path(), CatalogueKind::Charts, n, false);
        // The part of the path below db/Charts is appended to the kept folder, so the files must
        // have kept both their names and their place in the folder tree.
        EXPECT_EQ(fixtures::FileBytes(keptFolder / file.lexically_relative(db / "Charts")),
                  old[static_cast<size_t>(n - 1)]);
    }
    // Only two charts were saved, so a file 3 in the chart folder would be an old one left behind.
    EXPECT_FALSE(
        std::filesystem::exists(NumberedFilePath(home.path(), CatalogueKind::Charts, 3, false)));
}

}  // namespace
}  // namespace vp
