// SPDX-License-Identifier: GPL-3.0-or-later
// Steps of window tests that plan a flight as a pilot does: a chart picked in the route page's
// catalogue tree and taken with its button, and the plan file dialog's part played by the test
// (Save As into the next slot, Open of slot 1).
#pragma once

#include <string>

class QTreeWidgetItem;

namespace vp {
class FAdventure;
struct DataStore;
struct PlanState;
}  // namespace vp

namespace vp::plansteps {

// The child of parent (a top-level item when parent is null) in the route page's chart tree
// whose text holds part, the parent expanded first; null when there is none.
QTreeWidgetItem* RouteTreeItem(FAdventure& window, QTreeWidgetItem* parent,
                               const std::string& part);

// The item clicked in the tree and taken with the page's select button; false for no item.
bool SelectRouteChart(FAdventure& window, QTreeWidgetItem* item);

// The plan file dialog as the test answers it: Save As stores the plan as name in the store's
// next slot, Open loads slot 1. Sets the dialog's result; false when the plan was not saved.
bool AnswerPlanFileDialog(FAdventure& window, DataStore& store, PlanState& plans,
                          const std::string& name);

// New Flightplan already shown: the en-route chart LSZH - EDDM and the ILS 26R of the demo
// charts taken from the route tree, then Generate. True when every tree entry was found; else
// false with the missing entry in *missing.
bool GenerateDemoPlan(FAdventure& window, std::string* missing);

}  // namespace vp::plansteps
