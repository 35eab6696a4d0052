// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan file dialog as the plan window's opener: Save As from New Flightplan, then
// Open Flightplan from the main window's menu shows the stored plan and loads it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

AirportRecord Airport(const std::string& name, const std::string& icao, double lon, double lat) {
    AirportRecord a;
    a.Name = name;
    a.Icao = icao;
    a.Lon = lon;
    a.Lat = lat;
    return a;
}

class PlanFileDialogWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        main = std::make_unique<Main>(home.str());
        window = &InstallFlightPlanWindow(*main);
        InstallPlanFileDialog(*main, *window);
        ASSERT_TRUE(main->FormLoad());
        main->State().View.MapCentreLon = 9;
        main->State().View.MapCentreLat = 47.5;
        main->ApplyMapView();
    }
    void TearDown() override {
        script.Stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<FileAdv*>(w)) delete w;
        main.reset();
        ClearProgramEndRequest();
    }

    void NewZurichMunich() {
        main->RunMenuItem("MnuFileNewAdv");
        FlightPlan& plan = PlanOf(main->State()).CurrentPlan;
        plan.Route.Departure = Airport("Zurich", "LSZH", 8.55, 47.46);
        plan.Route.Destination = Airport("Munich", "EDDM", 11.79, 48.35);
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
        script.onWindow = [&](QWidget& w) {
            auto* dialog = dynamic_cast<FileAdv*>(&w);
            if (!dialog) return;
            EXPECT_EQ(dialog->windowTitle(), "Save Flightplan as");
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
        const int result = SaveAdvAs(*main, *window);
        script.Stop();
        return result;
    }

    FileAdv* OpenDialog() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<FileAdv*>(w); d && d->isVisible()) return d;
        return nullptr;
    }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::ModalWindowScript script;
    std::unique_ptr<Main> main;
    FAdventure* window = nullptr;
};

TEST_F(PlanFileDialogWindow, SaveAsGivesTheFirstSlotAndCancelGivesMinusOne) {
    NewZurichMunich();
    EXPECT_EQ(SaveAs("Zurich Munich", true), -1);
    EXPECT_EQ(main->State().Store.FlightPlanCatalog.UpperBound(), 0);
    EXPECT_EQ(SaveAs("Zurich Munich"), 1);
    EXPECT_EQ(main->State().Store.FlightPlanCatalog[1].Name, "Zurich Munich");
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Header.FileNumber, 1);
}

TEST_F(PlanFileDialogWindow, OpenFlightplanShowsTheStoredPlanAndLoadsIt) {
    NewZurichMunich();
    ASSERT_EQ(SaveAs("Zurich Munich"), 1);
    window->C_Cancel_Click();
    main->RunMenuItem("MnuFileOpenAdv");
    FileAdv* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << (messages.shown().empty() ? "" : messages.shown()[0].text);
    EXPECT_EQ(dialog->windowTitle(), "Open Flightplan");
    EXPECT_FALSE(dialog->C_Load->isEnabled());
    EXPECT_FALSE(dialog->C_Save->isVisible());
    FileAdvModel& model = dialog->Model();
    for (TreeNodeId id : std::vector<TreeNodeId>(model.Tree().Children(kTreeTop))) model.Expand(id);
    TreeNodeId plan = 0;
    for (TreeNodeId id : model.Tree().Descendants())
        if (model.Tree().Node(id).Text == "Zurich Munich") plan = id;
    ASSERT_NE(plan, 0);
    dialog->Binding().Sync();
    model.NodeClick(plan);
    dialog->Binding().Sync();
    dialog->C_Load->setEnabled(true);
    dialog->C_Load->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Flightplan: Zurich Munich");
    EXPECT_EQ(OpenDialog(), nullptr);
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
