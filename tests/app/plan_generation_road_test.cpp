// SPDX-License-Identifier: GPL-3.0-or-later
// Generate from the plan window, as a pilot does on the demo chart: the plan's rows fill the
// grid of the FP page, the plan goes into the simulator's plan folder and the flight-management
// file is written.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTableWidget>
#include <filesystem>
#include <set>

#include "flightplan/fms_export.h"
#include "flightplan/ui/export_page.h"
#include "tests/app/demo_plan_program.h"
#include "tools/plansteps/plan_steps.h"

namespace vp {
namespace {

class PlanGenerationRoad : public testing::DemoPlanProgram {};

std::set<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.insert(e.path());
    return files;
}

TEST_F(PlanGenerationRoad, TheGeneratedPlanFillsTheGridAndIsWrittenForTheSimulator) {
    const auto simBefore = FilesUnder(sim.path());
    FAdventure& plan = NewPlan();
    // The Export page's simulator target ticked, as a pilot does who flies the plan.
    QCheckBox* simulator = plan.Export->Target(ExportTarget::Fs2000).Check;
    ASSERT_TRUE(simulator->isEnabled());
    simulator->click();
    ASSERT_TRUE(simulator->isChecked());
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;

    EXPECT_GT(plan.G_FP->rowCount(), 3);
    std::vector<std::filesystem::path> written;
    for (const auto& file : FilesUnder(sim.path()))
        if (!simBefore.count(file)) written.push_back(file);
    EXPECT_FALSE(written.empty()) << "no plan written for the simulator";
    bool fms = false;
    for (const auto& file : FilesUnder(home.path()))
        fms = fms || file.filename().string().rfind(kFmsExportName, 0) == 0;
    EXPECT_TRUE(fms) << "no flight-management file";
}

}  // namespace
}  // namespace vp
