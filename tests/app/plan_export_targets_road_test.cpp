// SPDX-License-Identifier: GPL-3.0-or-later
// A plan saved with EFIS 98 among its export targets where EFIS 98 is installed, opened with
// File > Open Flightplan where it is not: the pilot is told, the target shows greyed without a
// file, the open plan keeps it until saved, and Generate writes the other targets only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "flightplan/main_plan_state.h"
#include "flightplan/ui/export_page.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/testsupport/tree_items.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlanName = "Efis Elsewhere";
constexpr const char* kEfisMissing =
    "EFIS 98 does not seem to be installed !\r\n"
    "Please select filename and directory for the EFIS 98 Flightplans manually.";

std::set<fs::path> FilesNamed(const fs::path& folder, const std::string& extension) {
    std::set<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == extension) files.insert(e.path());
    return files;
}

class PlanExportTargetsRoad : public testing::DemoPlanProgram {
  protected:
    FlightPlan& Plan() { return PlanOf(main->State()).CurrentPlan; }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& m : messages.shown()) texts.push_back(m.text);
        return texts;
    }
    // File > Open Flightplan, the saved plan clicked under Zurich's departures and loaded.
    void OpenTheSavedPlan() {
        main->RunMenuItem("MnuFileOpenAdv");
        FileAdv* dialog = testing::ShownWindowOf<FileAdv>();
        ASSERT_NE(dialog, nullptr);
        std::string missing;
        QTreeWidgetItem* item = testing::FindTreePath(
            dialog->TV_Main, {"LSZH", "Departures to", "EDDM", kPlanName}, &missing);
        ASSERT_NE(item, nullptr) << missing;
        testing::ChooseTreeItem(dialog->TV_Main, item);
        dialog->C_Load->click();
        ASSERT_TRUE(wiring->PlanWindow->isVisible());
    }
};

TEST_F(PlanExportTargetsRoad, ATargetWhoseProgramIsNotFoundShowsGreyedAndIsNotWritten) {
    // Where the plan is made, EFIS 98 is installed: its folder as the start finds it.
    testing::TempFolder efis;
    fs::create_directories(efis.path() / "FlightPlans");
    main->State().Core.EfisFolder = efis.str();
    FAdventure& plan = NewPlan();
    ASSERT_TRUE(plan.isVisible());
    ExportPage& page = *plan.Export;
    for (ExportTarget t : {ExportTarget::Fs2000, ExportTarget::Efis98}) {
        page.Target(t).Check->click();
        ASSERT_TRUE(page.Target(t).Check->isChecked());
    }
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
    ASSERT_EQ(FilesNamed(efis.path(), ".efpu").size(), 1u);
    SaveThePlanAs(plan, kPlanName);
    const ExportTargets saved = Plan().Targets;
    ASSERT_EQ(saved.EfisOn, 1);
    ASSERT_FALSE(saved.EfisFile.empty());
    ASSERT_EQ(saved.Fs2000On, 1);
    messages.QueueAnswer(MsgAnswer::No);
    plan.C_Exit->click();
    ASSERT_FALSE(plan.isVisible());

    // Here EFIS 98 is not installed.
    main->State().Core.EfisFolder.clear();
    fs::remove_all(efis.path() / "FlightPlans");
    messages.Clear();
    ASSERT_NO_FATAL_FAILURE(OpenTheSavedPlan());
    EXPECT_EQ(Shown(), std::vector<std::string>{kEfisMissing});
    const ExportPage::TargetControls& shown = page.Target(ExportTarget::Efis98);
    EXPECT_EQ(shown.Check->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(shown.File->text(), "");
    EXPECT_EQ(shown.Dir->text(), "");
    EXPECT_TRUE(shown.Change->isEnabled());  // a file may still be chosen by hand
    EXPECT_EQ(shown.File->palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(page.Target(ExportTarget::Fs2000).Check->checkState(), Qt::Checked);
    EXPECT_EQ(page.Target(ExportTarget::Fs2000).File->text().toStdString(), saved.Fs2000File);
    // Only shown: the open plan is as it was saved.
    EXPECT_EQ(Plan().Targets, saved);

    // Generate writes the simulator's plan and nothing for EFIS 98, without a complaint.
    const fs::path fs2000File = sim.path() / "Pilots" / saved.Fs2000File;
    ASSERT_TRUE(fs::exists(fs2000File));
    fs::remove(fs2000File);
    messages.Clear();
    plan.C_Generate->click();
    EXPECT_GT(plan.G_FP->rowCount(), 3);
    // An EFIS 98 file without a folder would have said it could not be opened.
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(fs2000File));
    EXPECT_EQ(Plan().Targets, saved);

    // Saved, the plan holds the target as shown; opened again it shows greyed without a word.
    plan.C_Save->click();
    EXPECT_EQ(Plan().Targets.EfisOn, 2);
    EXPECT_EQ(Plan().Targets.EfisFile, "");
    EXPECT_EQ(Plan().Targets.Fs2000On, 1);
    messages.QueueAnswer(MsgAnswer::No);
    plan.C_Exit->click();
    messages.Clear();
    ASSERT_NO_FATAL_FAILURE(OpenTheSavedPlan());
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(page.Target(ExportTarget::Efis98).Check->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Plan().Targets.EfisOn, 2);
}

}  // namespace
}  // namespace vp
