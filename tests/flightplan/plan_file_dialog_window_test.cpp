// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan file dialog as the plan window's opener: Save As from New Flightplan, then
// Open Flightplan from the main window's menu shows the stored plan and loads it; its Rename
// takes no empty name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <regex>

#include "core/store/catalogue_files.h"
#include "core/store/store_paths.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/plan_files.h"
#include "flightplan/plan_store_commands.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/planfilefixtures/plan_file_fixture.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/testsupport/tree_clicks.h"

namespace vp {
namespace {

// Only name, code and position are filled in; the record's other fields keep their defaults.
// Longitude comes before latitude, so Zurich is passed as 8.55, 47.46.
AirportRecord DialogAirport(const std::string& name, const std::string& icao, double lon,
                            double lat) {
    AirportRecord a;
    a.Name = name;
    a.Icao = icao;
    a.Lon = lon;
    a.Lat = lat;
    return a;
}

// Runs a whole Main on temporary folders, with an in-memory registry and scripted messages. SetUp
// starts it once; a test that needs a second start resets main itself and calls StartMain again.
class PlanFileDialogWindow : public ::testing::Test {
  protected:
    // If the installation cannot be written, the ASSERT leaves SetUp before main exists.
    // GoogleTest then skips the test body but still runs TearDown, which therefore has to cope
    // with a null main.
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        StartMain();
    }
    // The main window with the plan window and its file dialog, started over Zurich.
    void StartMain() {
        // The new Main is built before the assignment destroys an old one, so a restart calls
        // main.reset() first to keep two from living on the same home folder.
        main = std::make_unique<Main>(home.str());
        window = &InstallFlightPlanWindow(*main);
        InstallPlanFileDialog(*main, *window);
        // An ASSERT in a helper returns from the helper alone: after a failed load the map centre
        // stays unset, and the calling test still runs on.
        ASSERT_TRUE(main->FormLoad());
        main->State().View.MapCentreLon = 9;
        main->State().View.MapCentreLat = 47.5;
        main->ApplyMapView();
    }
    // The dialogs are deleted by hand while the Main they were opened on still exists, so
    // main.reset() has to come after the loop. topLevelWidgets() returns a list of its own, which
    // deleting a dialog does not change under the iteration.
    void TearDown() override {
        script.Stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<FileAdv*>(w)) delete w;
        main.reset();
        ClearProgramEndRequest();
    }

    // Writes the airports straight into the plan, after the menu item has made it the current one.
    // They go in twice because the route and the header each hold their own copy, and the header
    // is the part that goes into the catalogue.
    void NewZurichMunich() {
        main->RunMenuItem("MnuFileNewAdv");
        FlightPlan& plan = PlanOf(main->State()).CurrentPlan;
        plan.Route.Departure = DialogAirport("Zurich", "LSZH", 8.55, 47.46);
        plan.Route.Destination = DialogAirport("Munich", "EDDM", 11.79, 48.35);
        ChartHeader& h = plan.Header;
        h.DepName = "Zurich";
        h.DepIcao = "LSZH";
        h.DepLon = 8.55f;
        h.DepLat = 47.46f;
        h.DestName = "Munich";
        h.DestIcao = "EDDM";
        h.DestLon = 11.79f;
        h.DestLat = 48.35f;
    }

    // Save As through the dialog, answering it with name (and Save unless cancel).
    int SaveAs(const std::string& name, bool cancel = false) {
        // The lambda is in place before the dialog opens, because the call that shows it returns
        // only once the dialog has been answered. It captures name and cancel by reference, so the
        // script must be stopped before this method returns.
        script.onWindow = [&](QWidget& w) {
            auto* dialog = dynamic_cast<FileAdv*>(&w);
            if (!dialog) return;
            EXPECT_EQ(dialog->windowTitle(), "Save Flightplan as");
            // Three spaces do not count as a name: Save stays disabled until the text holds
            // something else.
            dialog->T_AdvName->setText("   ");
            EXPECT_FALSE(dialog->C_Save->isEnabled());
            dialog->T_AdvName->setText(QString::fromStdString(name));
            EXPECT_TRUE(dialog->C_Save->isEnabled());
            if (cancel)
                dialog->C_Cancel->click();
            else
                dialog->C_Save->click();
        };
        script.Start();
        PlanState& plans = PlanOf(main->State());
        // The result is the catalogue slot the plan was stored in, or -1 after Cancel.
        const int result = ShowSaveFlightPlanAsDialog(plans.CurrentPlan, plans,
                                                      MakePlanFileDialogOpener(*main, *window));
        script.Stop();
        return result;
    }

    // Only a visible dialog counts, so nullptr also covers one that was closed but not yet
    // deleted.
    FileAdv* OpenDialog() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<FileAdv*>(w); d && d->isVisible()) return d;
        return nullptr;
    }

    // Members are destroyed in reverse order: main goes before the messages and registry, and
    // workingFolder puts the current folder back before home and sim are destroyed.
    testing::TempFolder home;
    testing::TempFolder sim;
    // The start moves into the home folder; the tests after this one start where it did.
    testing::CurrentFolderGuard workingFolder;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::ModalWindowScript script;
    std::unique_ptr<Main> main;
    // Not owned here, and set anew by each StartMain; after main.reset() it must not be used until
    // the next start.
    FAdventure* window = nullptr;
};

// Cancelling comes first to show that it uses up no slot: the catalogue's upper bound stays 0,
// which means empty as plans count from 1, and the save after it still gets slot 1.
TEST_F(PlanFileDialogWindow, SaveAsGivesTheFirstSlotAndCancelGivesMinusOne) {
    NewZurichMunich();
    EXPECT_EQ(SaveAs("Zurich Munich", true), -1);
    EXPECT_EQ(main->State().Store.FlightPlanCatalog.UpperBound(), 0);
    EXPECT_EQ(SaveAs("Zurich Munich"), 1);
    EXPECT_EQ(main->State().Store.FlightPlanCatalog[1].Name, "Zurich Munich");
    // Saving also writes the slot number back into the plan being edited.
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Header.FileNumber, 1);
}

TEST_F(PlanFileDialogWindow, OpenFlightplanShowsTheStoredPlanAndLoadsIt) {
    NewZurichMunich();
    ASSERT_EQ(SaveAs("Zurich Munich"), 1);
    // The plan window is cancelled first, so that finding it visible at the end speaks for the
    // load.
    window->C_Cancel_Click();
    // No script is needed here: unlike Save As, the menu item returns while the dialog is still
    // showing, and OpenDialog finds it.
    main->RunMenuItem("MnuFileOpenAdv");
    FileAdv* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << (messages.shown().empty() ? "" : messages.shown()[0].text);
    EXPECT_EQ(dialog->windowTitle(), "Open Flightplan");
    EXPECT_FALSE(dialog->C_Load->isEnabled());
    EXPECT_FALSE(dialog->C_Save->isVisible());
    FileAdvModel& model = dialog->Model();
    // The child ids are copied into a vector first, as expanding a node may add to the tree being
    // walked.
    for (TreeNodeId id : std::vector<TreeNodeId>(model.Tree().Children(kTreeTop))) model.Expand(id);
    TreeNodeId plan = 0;
    for (TreeNodeId id : model.Tree().Descendants())
        if (model.Tree().Node(id).Text == "Zurich Munich") plan = id;
    ASSERT_NE(plan, 0);
    // The test works on the model rather than on the tree widget, so it calls Sync itself before
    // and after the click to keep the two in step.
    dialog->Binding().Sync();
    model.NodeClick(plan);
    dialog->Binding().Sync();
    // click() does nothing on a disabled button, hence the explicit enabling.
    dialog->C_Load->setEnabled(true);
    dialog->C_Load->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Flightplan: Zurich Munich");
    EXPECT_EQ(OpenDialog(), nullptr);
}

// The tree opened as far as it goes, then every item with this text.
QList<QTreeWidgetItem*> TreeItems(QTreeWidget* tree, const QString& text) {
    // Expanding an item can bring in new children, so the tree is walked again from the start
    // until a pass finds nothing left to expand.
    for (bool grew = true; grew;) {
        grew = false;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->childCount() > 0 && !(*it)->isExpanded()) {
                tree->expandItem(*it);
                grew = true;
            }
        }
    }
    return tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
}

TEST_F(PlanFileDialogWindow, RenameToAnEmptyOrBlankNameIsRefusedAndChangesNothing) {
    NewZurichMunich();
    ASSERT_EQ(SaveAs("Zurich Munich"), 1);
    window->C_Cancel_Click();
    const auto catalogue =
        CataloguePath(main->State().Store.HomeFolder, CatalogueKind::FlightPlans);
    // The baseline is taken after the save and before the dialog opens; any write by a refused
    // rename would show as a difference from it.
    const std::vector<uint8_t> stored = fixtures::FileBytes(catalogue);
    ASSERT_FALSE(stored.empty());
    main->RunMenuItem("MnuFileOpenAdv");
    FileAdv* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const auto items = TreeItems(dialog->TV_Main, QStringLiteral("Zurich Munich"));
    ASSERT_FALSE(items.isEmpty());

    // Both forms must be refused: no text at all, and text made only of spaces.
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("name '") + blank + "'");
        messages.Clear();
        // Clicking the item again puts the stored name back into the text box, so the second round
        // does not start from the blank left by the first.
        testing::ClickTreeItem(dialog->TV_Main, items[0]);
        ASSERT_TRUE(dialog->C_Rename->isEnabled());
        EXPECT_EQ(dialog->T_AdvName->text(), "Zurich Munich");
        // Cleared and typed as the user does.
        dialog->T_AdvName->selectAll();
        QTest::keyClick(dialog->T_AdvName, Qt::Key_Backspace);
        // For the empty name this types nothing, and the box stays as the Backspace left it.
        QTest::keyClicks(dialog->T_AdvName, blank);
        QTest::mouseClick(dialog->C_Rename, Qt::LeftButton);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Please enter a name for the flightplan.");
        EXPECT_EQ(fixtures::FileBytes(catalogue), stored);
        // The name can stand at several places in the tree, and none of them may change.
        for (QTreeWidgetItem* item : items) EXPECT_EQ(item->text(0), "Zurich Munich");
        EXPECT_EQ(main->State().Store.FlightPlanCatalog[1].Name, "Zurich Munich");
        EXPECT_EQ(dialog->C_Cancel->text(), "&Cancel");
    }

    // A name is still taken.
    messages.Clear();
    // The counterpart to the loop: the same button with a real name changes tree, catalogue and
    // file, so the refusals above are not just a Rename that never works.
    testing::ClickTreeItem(dialog->TV_Main, items[0]);
    dialog->T_AdvName->setText(QStringLiteral("Zurich Munich 2"));
    dialog->C_Rename->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(items[0]->text(0), "Zurich Munich 2");
    EXPECT_EQ(main->State().Store.FlightPlanCatalog[1].Name, "Zurich Munich 2");
    EXPECT_NE(fixtures::FileBytes(catalogue), stored);
}

TEST_F(PlanFileDialogWindow,
       NewPlansAfterADamagedCatalogueLeaveTheOldPlanFilesWhereTheQuestionSays) {
    // Three stored plans from the plan-file builder, then the catalogue cut short.
    main.reset();
    DataStore old;
    old.HomeFolder = home.path();
    // Reading the catalogue first gives the store its current contents, to which the three plans
    // are then added.
    ASSERT_EQ(ReadFlightPlanCatalogue(old), StoreReadResult::Read);
    constexpr int kOld = 3;
    std::vector<std::vector<uint8_t>> oldFiles;
    for (int n = 1; n <= kOld; ++n) {
        FlightPlan plan = planfiles::BuildPlanFileFixture().Plan;
        plan.Header.Name = "Old " + std::to_string(n);
        plan.Header.FileNumber = static_cast<int16_t>(n);
        plan.Header.Number = ++old.NextPlanNumber;
        // The header goes in before the plan is saved; as the catalogue starts empty, it lands in
        // slot n, the same as its FileNumber.
        old.FlightPlanCatalog.push_back(plan.Header);
        ASSERT_TRUE(SaveFlightPlan(plan, old));
        oldFiles.push_back(fixtures::FileBytes(
            NumberedFilePath(home.path(), CatalogueKind::FlightPlans, n, false)));
        ASSERT_FALSE(oldFiles.back().empty());
    }
    const auto catalogue = CataloguePath(home.path(), CatalogueKind::FlightPlans);
    std::filesystem::resize_file(catalogue, std::filesystem::file_size(catalogue) / 2);
    const std::vector<uint8_t> damaged = fixtures::FileBytes(catalogue);

    // Queued before the start, because the question is asked while StartMain is running.
    messages.QueueAnswer(MsgAnswer::Yes);
    StartMain();
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string question = messages.shown()[0].text;
    std::smatch kept;
    // The first group is the plan folder, the second the folder its files move to. The match
    // results point into question, so that string has to outlive them.
    ASSERT_TRUE(std::regex_search(question, kept,
                                  std::regex("The files in '([^']*)' will be kept in '([^']*)'")))
        << question;
    const std::filesystem::path folder = home.path() / "db" / "FltPlans";
    EXPECT_EQ(kept[1].str(), folder.string());
    const std::filesystem::path keptFolder = kept[2].str();
    EXPECT_EQ(fixtures::FileBytes(home.path() / "db" / "FltPlans.cfg.damaged-1"), damaged);

    // Two new plans through Save As.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        NewZurichMunich();
        // Numbering starts again at 1, so the new plans take numbers that old files already used.
        EXPECT_EQ(SaveAs("New " + std::to_string(n)), n);
        window->C_Cancel_Click();
    }
    ASSERT_EQ(main->State().Store.FlightPlanCatalog.UpperBound(), 2);
    for (int n = 1; n <= 2; ++n) {
        FlightPlan plan;
        ASSERT_TRUE(LoadFlightPlan(main->State().Store, n, plan));
        EXPECT_EQ(plan.Header.Name, "New " + std::to_string(n));
    }
    for (int n = 1; n <= kOld; ++n) {
        SCOPED_TRACE(n);
        const auto file = NumberedFilePath(home.path(), CatalogueKind::FlightPlans, n, false);
        // The path below the plan folder is carried over to the kept folder. oldFiles counts from
        // 0, so plan 1 is compared with element 0.
        EXPECT_EQ(fixtures::FileBytes(keptFolder / file.lexically_relative(folder)),
                  oldFiles[static_cast<size_t>(n - 1)]);
    }
    // Only two new plans were saved, so a file number 3 here could only be an old one left behind.
    EXPECT_FALSE(std::filesystem::exists(
        NumberedFilePath(home.path(), CatalogueKind::FlightPlans, 3, false)));
}

TEST_F(PlanFileDialogWindow, OpenWithoutPlansSaysSoAndShowsNothing) {
    main->RunMenuItem("MnuFileOpenAdv");
    EXPECT_EQ(OpenDialog(), nullptr);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "No Items found for this Area.\r\nPlease select a larger Map Area.");
}

}  // namespace
}  // namespace vp
