// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/shell/start_sequence.h"

#include "core/areas/area_catalogue.h"
#include "core/magvar/mag_var.h"
#include "core/store/catalogue_files.h"
#include "core/world/world_files.h"
#include "platform/paths.h"
#include "platform/program_end.h"

namespace vp {

namespace {

// Brings the program from its command line to a drawn map, stopping at the first step that ends
// the run. RunStartSequence initialises the core, loads world data, lets ReadDataStore fill the
// catalogues, then derives menus and style before the window hooks show anything. Hooks called
// through Run may be unset and are then skipped. MainState is filled step by step, so later steps
// rely on the folders and tables set earlier.
template <typename Hook, typename... Args>
void Run(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

// The pointer goes back to the default however the sequence ends.
class BusyPointer {
  public:
    explicit BusyPointer(const std::function<void(bool)>& set) : set_(set) { Run(set_, true); }
    ~BusyPointer() { Run(set_, false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

  private:
    // Only a reference is kept, so the hook must outlive this object.
    const std::function<void(bool)>& set_;
};

}  // namespace

StartUpHooks EngineStartUpHooks(MainState& state) {
    StartUpHooks h;
    // The lambda holds state by reference, so the hooks must not be used after state is gone.
    h.SetViewMenuChecks = [&state](bool map, bool grid) {
        state.Menus.SetChecked("MnuViewMap", map);
        state.Menus.SetChecked("MnuViewGrid", grid);
    };
    return h;
}

bool ReadDataStore(MainState& state) {
    const std::filesystem::path home = NativePath(state.Core.HomeFolder);
    // Set before the catalogue reads, which get the store rather than the folder.
    state.Store.HomeFolder = home;
    Run(state.Extras.ReadBeforeCatalogues);
    if (ReadAreaCatalogue(home, state.Areas) == AreaCatalogueResult::EndProgram) return false;
    if (ReadChartCatalogue(state.Store) == StoreReadResult::EndProgram) return false;
    if (ReadFlightPlanCatalogue(state.Store) == StoreReadResult::EndProgram) return false;
    // An unset hook counts as success; a set one can still end the start.
    return !state.Extras.ReadAfterCatalogues || state.Extras.ReadAfterCatalogues();
}

bool RunStartSequence(MainState& state, std::string_view commandLine,
                      const StartSequenceHooks& hooks) {
    BusyPointer busy(hooks.SetBusyPointer);
    if (!StartUpInit(state.Core, commandLine, hooks.Core)) return false;
    ResetMapView(state.View, state.Core.MapView);

    LoadWorldData(NativePath(JoinProgramPath(state.Core.HomeFolder, "db\\System")), state.World);
    if (!ReadDataStore(state)) {
        // The user chose to end rather than start with an empty list.
        if (!ProgramEndRequested()) RequestProgramEnd();
        return false;
    }
    LoadMagVarGrid(state.MagVar, state.Core.SimulatorFolder);
    Run(hooks.RestorePlacement);
    // Must precede ApplyMenuRules, which does not compute this condition itself; an unset hook
    // means no weather.
    state.Conditions.WeatherLoaded = hooks.LoadSimulatorWeather && hooks.LoadSimulatorWeather();
    state.ApplyMenuRules();
    // Copies the checks the rules have just settled, so it comes after them and before DrawMap.
    state.SyncMapStyle();

    Run(hooks.AlignToolbar);
    Run(hooks.SetCaption, MainCaption(state.Areas));
    Run(hooks.DrawMap);
    Run(hooks.ShowMapPane);
    return true;
}

}  // namespace vp
