// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/load_scenery_area.h"

#include "core/areas/area_catalogue.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"
#include "scenery/scan/area_scan.h"

namespace vp {

namespace {

// Loads one area into the shared tables and brings the main window in line with the result.
// LoadSceneryArea takes the records either from the area file or from a scan; a completed scan
// that is not being added to other areas is then offered for saving. ShowLoadedScenery derives
// status line, caption and chart items from the tables and LoadedAreas, so it has to run after
// they have changed.
constexpr int kNewChartKinds[] = {kNewChartApproach, kNewChartEnRoute, kNewChartSid, kNewChartStar};

// A count as the status line writes it: one blank in the place of the sign.
std::string Counted(int32_t n) {
    return " " + std::to_string(n);
}

}  // namespace

// The blank from Counted also separates the parts: 12 airports and 3 runways start the text as "
// 12 Airports, 3 Runways,".
std::string LoadedCountsText(const SceneryTables& t) {
    return Counted(t.AirportTable.Count()) + " Airports," + Counted(t.RunwayTable.Count()) +
           " Runways," + Counted(t.IlsTable.Count()) + " ILS," + Counted(t.MarkerTable.Count()) +
           " Markers," + Counted(t.NdbTable.Count()) + " NDB and" + Counted(t.VorTable.Count()) +
           " VOR available";
}

void ShowLoadedScenery(SceneryLoadContext& c) {
    SceneryLoadWindow& w = c.window;
    w.SetStatusText(LoadedCountsText(c.tables));
    w.SetMainCaption(std::string("Vantorplanner") + AreaCaption(c.areas));
    // New charts need a loaded area.
    const bool loaded = c.areas.LoadedAreas.Count() > 0;
    // An item stays disabled while the design window of its kind is open.
    for (int kind : kNewChartKinds) w.SetNewChartEnabled(kind, loaded && !w.DesignWindowOpen(kind));
}

bool LoadSceneryArea(SceneryLoadContext& c, int32_t areaId, bool fromScenery, bool adding,
                     bool redraw) {
    const int32_t i = c.areas.FindAreaById(areaId);
    if (i <= 0) return false;
    SceneryLoadWindow& w = c.window;
    w.SetBusyPointer(true);
    // After a scan the item stays off until SaveArea reports Saved; a load from the area file
    // enables it at once.
    w.SetEditSurfacesEnabled(!fromScenery);
    if (!fromScenery) {
        if (!LoadAndMergeArea(c.home, i, c.tables, c.areas, c.scan, adding, true, w)) {
            // A damaged file may have emptied the tables: show what is loaded now.
            w.SetBusyPointer(false);
            w.SetUnloadAllEnabled(true);
            ShowLoadedScenery(c);
            if (redraw) w.RedrawMap();
            return false;
        }
    } else {
        ScanContext scan{c.areas, c.tables, c.scan, c.options, w, c.decompress, nullptr, c.magVar};
        scan.decompress.home = c.home;
        const ScanOutcome outcome = ScanSceneryArea(scan, i, adding);
        if (outcome != ScanOutcome::Completed) {
            w.SetBusyPointer(false);
            w.SetUnloadAllEnabled(true);
            // A cancelled scan has changed the tables (the scan redrew the map itself).
            if (outcome == ScanOutcome::Cancelled) ShowLoadedScenery(c);
            return false;
        }
        if (adding) {
            ShowMessage(
                "Exclusion Areas in scenery already loaded will be ignored !Please load from "
                "Database to see the effects of inclusions",
                MsgButtons::OkCancel, MsgIcon::None);
        } else {
            auto dialog = [&w](SaveScanChoice& choice, SaveScanFlags& flags) {
                w.ShowSaveScanDialog(choice, flags);
            };
            if (SaveArea(c.home, i, c.tables, c.areas, c.options.KeepFlags, true, true, dialog,
                         w) == SaveAreaResult::Saved) {
                w.SetEditSurfacesEnabled(true);
            }
            // Runs whether or not the scan was saved. An unsaved scan still counts as loaded, so
            // the function goes on to return true.
            WriteAreaCatalogue(c.home, c.areas);
        }
    }
    w.SetBusyPointer(false);
    ShowLoadedScenery(c);
    w.SetEditExclusionsEnabled(true);
    w.SetAddAreaEnabled(true);
    w.SetUnloadAllEnabled(true);
    if (redraw) w.RedrawMap();
    return true;
}

}  // namespace vp
