// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing a scenery area into the scenery tables, from its area file or by a scan, and the
// main window's state afterwards (status line, Scenery and File menu items, caption, map).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/areas/scenery_area.h"
#include "core/records/scenery_tables.h"
#include "core/start/program_settings.h"
#include "scenery/scan/scan_tables.h"
#include "scenery/scan/scan_window.h"
#include "scenery/scan/scenery_decompress.h"

namespace vp {

// Chart kinds of the four New-chart items of the File menu.
enum NewChartKind : int {
    kNewChartSid = 2,
    kNewChartEnRoute = 3,
    kNewChartStar = 4,
    kNewChartApproach = 5,
};

// What a load shows and changes in the main window, besides the scan's own windows.
class SceneryLoadWindow : public ScanWindow {
  public:
    // Scenery > Edit Surfaces, Edit Exclusions, Add Area, Unload all Areas.
    virtual void SetEditSurfacesEnabled(bool on) { (void)on; }
    virtual void SetEditExclusionsEnabled(bool on) { (void)on; }
    virtual void SetAddAreaEnabled(bool on) { (void)on; }
    virtual void SetUnloadAllEnabled(bool on) { (void)on; }
    // Status bar panel 4.
    virtual void SetStatusText(const std::string& text) { (void)text; }
    // File > New ... Chart of a chart kind, and whether that kind's design window is open.
    virtual void SetNewChartEnabled(int kind, bool on) {
        (void)kind;
        (void)on;
    }
    virtual bool DesignWindowOpen(int kind) const {
        (void)kind;
        return false;
    }
    // The save-scan dialog: sets the flags and SaveScanAccepted.
    virtual void ShowSaveScanDialog(SaveScanChoice& choice, SaveScanFlags& flags) {
        (void)choice;
        (void)flags;
    }
};

struct SceneryLoadContext {
    std::filesystem::path home;
    AreaState& areas;
    SceneryTables& tables;
    ScanState& scan;
    ScanDefaults& options;  // scan options and the save-scan keep flags
    SceneryLoadWindow& window;
    DecompressSettings decompress;       // the home folder is filled in from home
    const MagVarGrid* magVar = nullptr;  // the program's variation grid, handed to the scan
};

// The text of status panel 4: the counts of the loaded tables.
std::string LoadedCountsText(const SceneryTables& tables);

// LoadSceneryArea: true when the area was loaded; false when no area has the id, the file could
// not be loaded or the scan did not complete.
bool LoadSceneryArea(SceneryLoadContext& c, int32_t areaId, bool fromScenery, bool adding,
                     bool redraw);

// Status line, caption and New-chart items from what is loaded now.
void ShowLoadedScenery(SceneryLoadContext& c);

}  // namespace vp
