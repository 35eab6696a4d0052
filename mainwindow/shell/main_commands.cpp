// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/shell/main_commands.h"

#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_end.h"
#include "scenery/areas/area_operations.h"

namespace vp {

namespace {

// Carries out menu commands directly on the main window's state. The save commands get their chart
// from ActiveChart, which gives null unless the active kind is at least 2, lies inside
// ChartDesigns and has its window open. The pointer leads into ChartDesigns itself, so whatever a
// save callback changes in the chart stays in the open design.
Chart* ActiveChart(MainState& state) {
    const int k = state.Design.ActiveDesignKind;
    if (k < 2 || k >= static_cast<int>(state.Design.ChartDesigns.size())) return nullptr;
    if (state.Design.DesignWindowOpen[k] == 0) return nullptr;
    return &state.Design.ChartDesigns[k];
}

}  // namespace

bool SaveActiveChart(MainState& state, const SaveChartCommandFn& save) {
    Chart* chart = ActiveChart(state);
    // An empty callback is refused here, as calling an empty std::function would throw.
    if (!chart || !save) return false;
    return save(*chart) >= 0;
}

bool SaveActiveChartAs(MainState& state, const SaveChartAsDialog& dialog) {
    Chart* chart = ActiveChart(state);
    if (!chart || !dialog) return false;
    // The whole header is copied before FileNumber is zeroed, so a cancelled dialog also loses any
    // other header changes it made. After a save, the header stays as the dialog left it.
    const ChartHeader kept = chart->Header;
    chart->Header.FileNumber = 0;
    if (dialog(*chart) < 0) {
        chart->Header = kept;
        return false;
    }
    return true;
}

void ClearDesignChart(MainState& state, int kind) {
    // Kinds 0 and 1 and those past the end of ChartDesigns are ignored.
    if (kind < 2 || kind >= static_cast<int>(state.Design.ChartDesigns.size())) return;
    ClearChart(state.Design.ChartDesigns[kind]);
}

std::string UnloadAllAreas(MainState& state) {
    state.Scenery.ResetSceneryArrays();
    state.Areas.LoadedAreas.Reset();
    state.Conditions.SurfacesEditable = false;
    // The menu rules and the caption come last so that they work from the emptied state.
    state.ApplyMenuRules();
    return MainCaption(state.Areas);
}

std::filesystem::path HelpPagePath(const CoreState& core, const std::string& page) {
    return NativePath(JoinProgramPath(JoinProgramPath(core.HomeFolder, "Help"), page));
}

void SetSceneryDbInvalid(AreaState& areas) {
    // The list is walked from 1 up to and including UpperBound; element 0 is not touched.
    for (int32_t i = 1; i <= areas.AreaList.UpperBound(); ++i) areas.AreaList[i].DbFileNumber = 0;
}

void ConvertAdventure() {
    ShowMessage(
        "The program will terminate now! Redefine the Adventure related Typedefinitions in "
        "Module 'Database' before restarting.",
        MsgButtons::Ok, MsgIcon::Warning);
    // The end is requested only after the message has been shown.
    RequestProgramEnd();
}

void UpdateAreaFiles(const AreaState& areas) {
    // The list already has the current layout; the conversion stores nothing.
    (void)areas;
    ShowMessage("Update of AreaFileList is finished, Program is terminating");
    RequestProgramEnd();
}

void MergeSurfacesRetired() {
    ShowMessage("Menu is no longer functional");
}

}  // namespace vp
