// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plansteps/plan_steps.h"

#include <QPushButton>
#include <QTreeWidget>
#include <vector>

#include "flightplan/plan_file_dialog_model.h"
#include "flightplan/plan_files.h"
#include "flightplan/plan_state.h"
#include "flightplan/plan_store_commands.h"
#include "flightplan/ui/plan_window.h"
#include "flightplan/ui/routes_page.h"
#include "tools/testsupport/tree_items.h"

namespace vp::plansteps {

// Starting with a null parent and passing each result back in as the next parent walks down the
// tree one level at a time, as GenerateDemoPlan does.
QTreeWidgetItem* RouteTreeItem(FAdventure& window, QTreeWidgetItem* parent,
                               const std::string& part) {
    return testing::FindTreeItem(window.Routes->TV_Charts, parent, part);
}

// The null check lets a failed RouteTreeItem lookup be passed straight in. The item has to be
// chosen before the button is clicked, since the button acts on the tree's choice.
bool SelectRouteChart(FAdventure& window, QTreeWidgetItem* item) {
    if (!item) return false;
    testing::ChooseTreeItem(window.Routes->TV_Charts, item);
    window.Routes->C_ChartSel->click();
    return true;
}

bool AnswerPlanFileDialog(FAdventure& window, DataStore& store, PlanState& plans,
                          const std::string& name) {
    // A failed load still returns true here: the dialog was answered, and the failure shows only
    // as the result -1.
    if (plans.PlanFileDialogMode == kPlanDialogOpen) {
        plans.PlanFileDialogResult = window.LoadFAdventure(1) ? 1 : -1;
        return true;
    }
    FlightPlan& plan = plans.CurrentPlan;
    // The plan is entered in the store before it is saved. If either step fails,
    // PlanFileDialogResult keeps its old value.
    if (EnterNewPlan(plan, store, name) == 0 || !SaveFlightPlan(plan, store)) return false;
    plans.PlanFileDialogResult = plan.Header.FileNumber;
    return true;
}

bool GenerateDemoPlan(FAdventure& window, std::string* missing) {
    for (const auto& path : {std::vector<std::string>{"LSZH", "Departures to", "EDDM", ""},
                             std::vector<std::string>{"EDDM", "Approaches", "26R"}}) {
        QTreeWidgetItem* item = nullptr;
        for (const std::string& part : path) {
            item = RouteTreeItem(window, item, part);
            if (!item) {
                // The walk stops at the first part not found. A chart taken from the earlier path
                // stays taken, but Generate is not clicked.
                if (missing) *missing = part;
                return false;
            }
        }
        SelectRouteChart(window, item);
    }
    window.C_Generate->click();
    return true;
}

}  // namespace vp::plansteps
