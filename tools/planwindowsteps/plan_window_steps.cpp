// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/planwindowsteps/plan_window_steps.h"

#include <QPushButton>
#include <QTreeWidget>
#include <initializer_list>

#include "flightplan/ui/plan_window.h"
#include "flightplan/ui/routes_page.h"
#include "tools/testsupport/tree_items.h"

namespace vp::planwindowsteps {

namespace {

// The entry reached from the top of the route tree through the parts of its path, each the
// child whose text holds the part; null (with the part in *missing) when one is not there.
QTreeWidgetItem* Entry(QTreeWidget* tree, std::initializer_list<const char*> path,
                       std::string* missing) {
    QTreeWidgetItem* item = nullptr;
    for (const char* part : path) {
        item = testing::FindTreeItem(tree, item, part);
        if (!item) {
            if (missing) *missing = part;
            return nullptr;
        }
    }
    return item;
}

}  // namespace

bool GenerateDemoPlan(FAdventure& window, std::string* missing) {
    RoutesPage& routes = *window.Routes;
    for (const auto& path :
         {std::initializer_list<const char*>{"LSZH", "Departures to", "EDDM", ""},
          std::initializer_list<const char*>{"EDDM", "Approaches", "26R"}}) {
        QTreeWidgetItem* item = Entry(routes.TV_Charts, path, missing);
        if (!item) return false;
        emit routes.TV_Charts->itemClicked(item, 0);
        routes.C_ChartSel->click();
    }
    window.C_Generate->click();
    return true;
}

}  // namespace vp::planwindowsteps
