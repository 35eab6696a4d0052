// SPDX-License-Identifier: GPL-3.0-or-later
// The program's wiring leaves no seam empty: every hook that the engine and the windows offer
// for the program to fill (listed beside each hook struct and in each window's ForEachSeam),
// every overlay of the map, every target the main window, its menus and its pop-up run. A hook
// added later and left empty fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flightplan/main_plan_state.h"
#include "mainwindow/menus/menu_tree.h"
#include "tests/app/demo_plan_program.h"

namespace vp {
namespace {

// Collects the names of the empty hooks a list visits.
class EmptyHooks {
  public:
    explicit EmptyHooks(std::string where) : where_(std::move(where)) {}
    template <typename Hook>
    void operator()(const char* name, const Hook& hook) {
        ++visited;
        if (!hook) empty.push_back(where_ + ": " + name);
    }
    int visited = 0;
    std::vector<std::string> empty;

  private:
    std::string where_;
};

class ProgramWiring : public testing::DemoPlanProgram {
  protected:
    // The empty hooks of every list, after the lists were seen to name hooks at all.
    template <typename Walk>
    void ExpectFilled(const std::string& where, Walk walk) {
        EmptyHooks check(where);
        walk(check);
        EXPECT_GT(check.visited, 0) << where;
        for (const std::string& e : check.empty) ADD_FAILURE() << "left empty: " << e;
    }
};

TEST_F(ProgramWiring, EveryHookIsSet) {
    MainState& s = main->State();
    ExpectFilled("Main", [&](EmptyHooks& v) { main->ForEachSeam(v); });
    ExpectFilled("MapDrawHooks", [&](EmptyHooks& v) { ForEachHook(main->Renderer().Hooks(), v); });
    ExpectFilled("MapMouse", [&](EmptyHooks& v) { main->Mouse().ForEachSeam(v); });
    ExpectFilled("VariousOptionsHooks",
                 [&](EmptyHooks& v) { ForEachHook(main->OptionsHooks(), v); });
    ExpectFilled("PlanGenerationHooks", [&](EmptyHooks& v) { ForEachHook(PlanOf(s).Hooks, v); });
    ExpectFilled("PlanPrintLink", [&](EmptyHooks& v) { ForEachHook(PlanOf(s).PrintLink, v); });
    ExpectFilled("FAdventure", [&](EmptyHooks& v) { wiring->PlanWindow->ForEachSeam(v); });
    ExpectFilled("SimulatorWeather", [&](EmptyHooks& v) { wiring->Weather.ForEachSeam(v); });
}

TEST_F(ProgramWiring, EveryMapOverlayHasItsPainter) {
    for (int slot = 0; slot < static_cast<int>(MapOverlay::Count); ++slot)
        EXPECT_TRUE(main->Renderer().Overlays().Has(static_cast<MapOverlay>(slot))) << slot;
}

TEST_F(ProgramWiring, EveryTargetTheMenusAndThePopUpRunIsRegistered) {
    const auto tree = MenuTree();
    std::set<std::string> parents;
    for (const MenuItemEntry& e : tree)
        if (e.Parent) parents.insert(e.Parent);
    int items = 0;
    for (const MenuItemEntry& e : tree) {
        if (IsMenuSeparator(e) || parents.count(e.Name) != 0) continue;
        ++items;
        EXPECT_TRUE(Main::RunsMenuItemItself(e.Name) || main->HasMenuTarget(e.Name))
            << "menu item without a handler or target: " << e.Name;
    }
    EXPECT_GT(items, 50);
    for (const std::string& target : Main::TargetsRun())
        EXPECT_TRUE(main->HasMenuTarget(target)) << "target not registered: " << target;
}

}  // namespace
}  // namespace vp
