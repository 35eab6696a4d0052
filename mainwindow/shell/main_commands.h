// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands whose work needs no window: saving the chart of the active design window,
// unloading all areas, the help pages and the developer menu's small tools.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "mainwindow/shell/main_state.h"

namespace vp {

// The chart file dialog in its Save As form: the chart gets a name and a catalogue slot and is
// saved; the result is the slot, or below 0 when the user cancelled.
using SaveChartAsDialog = std::function<int(Chart& chart)>;
// The chart store's Save Chart: a chart with a catalogue slot is written there, a new one goes
// through the Save As dialog; below 0 when nothing was saved.
using SaveChartCommandFn = std::function<int(Chart& chart)>;

// Save Chart of the active kind through the store's save command. False when nothing was
// saved. Needs an open design window.
bool SaveActiveChart(MainState& state, const SaveChartCommandFn& save);

// Save Chart As: the chart counts as new for the dialog; cancelled, it keeps its old header
// (catalogue slot and number). False when nothing was saved.
bool SaveActiveChartAs(MainState& state, const SaveChartAsDialog& dialog);

// Starts a new chart of kind 2 to 5 in its element of ChartDesigns.
void ClearDesignChart(MainState& state, int kind);

// Unload all Areas: empties the scenery tables and LoadedAreas; the commands that need loaded
// scenery (New-chart items included) are disabled again. Returns the new caption.
std::string UnloadAllAreas(MainState& state);

// Help pages in the home folder's Help folder.
inline constexpr const char* kHelpGettingStarted = "getting_started.htm";
inline constexpr const char* kHelpContents = "table_of_contents.htm";
inline constexpr const char* kHelpIndex = "Index.htm";
std::filesystem::path HelpPagePath(const CoreState& core, const std::string& page);

// Developer menu.
// "Set Scenery DB Invalid": every area counts as not yet scanned.
void SetSceneryDbInvalid(AreaState& areas);
// "Convert&Adv" and "UpDate AreaFiles": the message, then the end without the shutdown steps.
void ConvertAdventure();
void UpdateAreaFiles(const AreaState& areas);
// "Merge &Surfaces ": the tool is gone; says so.
void MergeSurfacesRetired();

inline constexpr const char* kNoPrinterMessage =
    "There is no printer driver available !\r\n\r\nPlease install a printer driver for "
    "previewing and printing.";
inline constexpr const char* kNoAreaToLoad = "Please create or import a Scenery Area first !";
inline constexpr const char* kNoAreaToAdd = "Please create a Scenery Area first !";
inline constexpr const char* kSelectAreaFirst = "Please Select an Area first";
// "Weather has been written ..." naming the file that was written (the output name).
inline std::string WeatherWrittenMessage(const std::string& outputName) {
    return "Weather has been written. Go ahead with Flight Simulator and load\r\nSituation '" +
           outputName + "' to activate your weather settings !";
}

}  // namespace vp
