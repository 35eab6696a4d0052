// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/design_activation.h"

#include <algorithm>

#include "chartdesign/design_grid.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"

namespace vp {

namespace {

// Keeps the main window's idea of the active design window in step as windows are activated and
// closed, and moves scenery areas between the loaded set, the chart's own record and the area
// list. Activation and closing both work on the shared ChartDesignState and end in
// UpdateChartFileMenus, so its flags must be up to date before that call. For areas,
// StoreLoadedAreasInChart writes the record, FillChartAreaList lists it, and the load and add
// operations follow the checked items back through the chart to the area database.
bool AnyAwaitingAirport(const ChartDesignState& d) {
    return std::any_of(d.DesignAwaitingAirport.begin(), d.DesignAwaitingAirport.end(),
                       [](int16_t f) { return f != 0; });
}

// The window of the kind has a chart to save: open and no longer waiting for its airport.
bool KindHasChart(const ChartDesignState& d, int kind) {
    // The range check comes first because kind indexes both arrays.
    return kind >= 0 && kind < kChartKindCount &&
           d.DesignWindowOpen[static_cast<size_t>(kind)] != 0 &&
           d.DesignAwaitingAirport[static_cast<size_t>(kind)] == 0;
}

std::string AreaText(const std::string& name, int32_t version) {
    return name + ", Vs. " + std::to_string(version);
}

// The chart area of a list item and whether its database file is to be skipped for a scan.
const SceneryArea* AreaOfItem(const AreaListItem& item, const Chart& chart, const AreaState& areas,
                              int32_t& id) {
    // ItemData is the 1-based place in chart.Areas, needed because the list itself is sorted by
    // text. id is set as soon as that place is valid, even when the area is no longer known and
    // the result is null.
    if (item.ItemData < 1 || item.ItemData > chart.Areas.UpperBound()) return nullptr;
    id = chart.Areas[static_cast<size_t>(item.ItemData)].AreaId;
    const int32_t idx = areas.FindAreaById(id);
    return idx >= 1 ? &areas.AreaList[static_cast<size_t>(idx)] : nullptr;
}

// An area without a database file number, or whose file is missing, is loaded from the scenery
// instead.
bool FromScenery(const DesignShell& shell, const SceneryArea& area) {
    return area.DbFileNumber == 0 || !shell.AreaFileExists(area.DbFileNumber);
}

}  // namespace

void ActivateDesignWindow(DesignShell& shell, DesignWindow& w, int32_t row, int& activatedOnce) {
    ChartDesignState& d = shell.Design();
    const int kind = w.Kind();
    const GridRowList& index = d.GridRowIndex[static_cast<size_t>(kind)];
    const LegPosition at =
        row >= 1 && row <= index.UpperBound() ? index[static_cast<size_t>(row)] : LegPosition{};
    // The selection is replaced only when a different window comes to the front; activating the
    // same window again keeps it.
    if (shell.ActiveDesignForm != &w) SetDesignSelection(d, kind, at.Leg, at.Position);
    shell.ActiveDesignForm = &w;
    // The first activation only marks the flag and draws nothing. Later ones redraw only if the
    // kind changed, and the new kind is stored before DrawMap so that the map is drawn for it.
    if (activatedOnce == 0) {
        activatedOnce = -1;
    } else if (d.ActiveDesignKind != kind) {
        d.ActiveDesignKind = static_cast<int16_t>(kind);
        shell.DrawMap();
    }
    d.ActiveDesignKind = static_cast<int16_t>(kind);
    UpdateChartFileMenus(shell, kind);
}

void CloseDesignWindow(DesignShell& shell, bool& cancel, int kind, const std::string& caption,
                       bool inFront) {
    ChartDesignState& d = shell.Design();
    // The closing window's own chart decides, not the Save item: that item follows the active
    // window, and a close request can reach a window that is not the active one.
    if (KindHasChart(d, kind)) {
        const MsgAnswer a =
            ShowMessage("Do you want to save the changes to chart '" + caption + "' ?",
                        MsgButtons::YesNoCancel, MsgIcon::Question);
        if (a == MsgAnswer::Yes) {
            // A cancelled save dialog cancels the close too. Nothing has been changed in the
            // window state up to here, so returning leaves the window as it was.
            if (shell.SaveChartCommand(kind) < 0) {
                cancel = true;
                return;
            }
        } else if (a != MsgAnswer::No) {
            // Every answer other than Yes and No keeps the window open.
            cancel = true;
            return;
        }
    }
    // Cleared before the search for the next window below, which would otherwise find the one
    // being closed.
    d.DesignWindowOpen[static_cast<size_t>(kind)] = 0;
    shell.HideDesignWindow(kind);
    if (!inFront) {
        // Closed from behind: the pilot's design window stays the active one, with its
        // selection and its map layers; only the closed chart leaves the map.
        d.DesignAwaitingAirport[static_cast<size_t>(kind)] = 0;
        shell.DrawMap();
        UpdateChartFileMenus(shell, d.ActiveDesignKind);
        return;
    }
    shell.SetDesignModeNone();
    d.ActiveDesignKind = 0;
    shell.ActiveDesignForm = nullptr;
    d.Selection = DesignSelection{};
    // 0 doubles as "none found", so an open window of kind 0 does not end the loop and is not
    // given the focus.
    int found = 0;
    for (int k = 0; k < kChartKindCount && found == 0; ++k)
        if (d.DesignWindowOpen[static_cast<size_t>(k)]) found = k;
    // A flag left set would keep the scenery menu disabled, since one waiting window of any kind
    // is enough for that.
    d.DesignAwaitingAirport[static_cast<size_t>(kind)] = 0;
    if (found > 0) {
        shell.FocusDesignWindow(found);
    } else {
        shell.LeaveSelectFixMode();
        shell.DrawMap();
    }
    UpdateChartFileMenus(shell, found);
}

std::string DesignWindowCaption(const Chart& chart, const std::string& kindName) {
    // A file number of 0 or less marks a chart without a file: kind name "SID" then gives "SID:
    // (New Chart)".
    if (chart.Header.FileNumber <= 0) return kindName + kNewChartCaption;
    return kindName + ": " + chart.Header.Name;
}

void UpdateChartFileMenus(DesignShell& shell, int kind) {
    const ChartDesignState& d = shell.Design();
    // Saving depends on this kind alone, the scenery menu on all kinds together.
    shell.SetChartFileMenus(KindHasChart(d, kind), !AnyAwaitingAirport(d));
}

void StoreLoadedAreasInChart(Chart& chart, const AreaState& areas) {
    // The old record is replaced, not extended. Id, save count and name are copied, so the chart
    // can still name an area that later disappears from the area list.
    chart.Areas.Reset();
    for (int32_t i = 1; i <= areas.LoadedAreas.UpperBound(); ++i) {
        const int32_t idx = areas.LoadedAreas[static_cast<size_t>(i)];
        if (idx < 1 || idx > areas.AreaList.UpperBound()) continue;
        const SceneryArea& a = areas.AreaList[static_cast<size_t>(idx)];
        chart.Areas.push_back(ChartArea{a.AreaId, a.SaveCount, a.Name});
    }
}

void FillChartAreaList(DesignControls& c, const Chart& chart) {
    c.Areas.clear();
    c.AreaSelected = -1;
    for (int32_t i = 1; i <= chart.Areas.UpperBound(); ++i) {
        const ChartArea& a = chart.Areas[static_cast<size_t>(i)];
        AreaListItem item{AreaText(a.Name, a.Version), i, true};
        // upper_bound inserts behind equal texts, so areas with the same name and version stay in
        // chart order.
        auto at = std::upper_bound(
            c.Areas.begin(), c.Areas.end(), item,
            [](const AreaListItem& x, const AreaListItem& y) { return x.Text < y.Text; });
        c.Areas.insert(at, item);
    }
}

void ShowAreaVersion(DesignControls& c, const AreaState& areas, const Chart& chart) {
    c.ScenAreaName.clear();
    if (c.AreaSelected < 0 || c.AreaSelected >= static_cast<int>(c.Areas.size())) return;
    const AreaListItem& item = c.Areas[static_cast<size_t>(c.AreaSelected)];
    if (item.ItemData < 1) return;
    int32_t id = 0;
    const SceneryArea* area = AreaOfItem(item, chart, areas, id);
    // Shows the area's present save count beside the recorded one: a list entry "X, Vs. 3" may
    // show "X, Vs. 5" here if the area was saved again since.
    c.ScenAreaName = area ? AreaText(area->Name, area->SaveCount) : kAreaGoneText;
}

void LoadChartAreas(DesignShell& shell, const DesignControls& c, const Chart& chart,
                    const AreaState& areas) {
    // Counts successful loads only. The first area that loads replaces the loaded ones and later
    // ones are added; if the first attempt fails, the next is again passed as not adding.
    // Redrawing is left to the single DrawMap at the end.
    int loaded = 0;
    for (const AreaListItem& item : c.Areas) {
        if (!item.Checked) continue;
        int32_t id = 0;
        const SceneryArea* area = AreaOfItem(item, chart, areas, id);
        if (!area) continue;
        if (shell.LoadSceneryArea(id, FromScenery(shell, *area), loaded > 0, false)) ++loaded;
    }
    shell.DrawMap();
}

void AddChartAreas(DesignShell& shell, const DesignControls& c, const Chart& chart,
                   const AreaState& areas) {
    for (const AreaListItem& item : c.Areas) {
        if (!item.Checked) continue;
        int32_t id = 0;
        const SceneryArea* area = AreaOfItem(item, chart, areas, id);
        // Areas already loaded are skipped. Unlike LoadChartAreas, whether to add is read from the
        // loaded list for each item, and each load is asked to redraw itself.
        if (!area || IsAreaLoaded(areas, areas.FindAreaById(id))) continue;
        shell.LoadSceneryArea(id, FromScenery(shell, *area), areas.LoadedAreas.UpperBound() >= 1,
                              true);
    }
}

void FillRunwayCombo(ComboList& combo, const Table1<RunwayRecord>& runways) {
    combo.Clear();
    // The item data is the runway's 1-based index, the form in which DestRunway is used as well.
    for (int32_t i = 1; i <= runways.UpperBound(); ++i)
        combo.Add(runways[static_cast<size_t>(i)].Designator[0], i);
}

}  // namespace vp

namespace vp {

void ToggleStayOnTop(DesignControls& c, int32_t& setting) {
    // A stored 1 (or any other true value) counts as checked; only -1 and 0 are written back.
    c.StayOnTop = !c.StayOnTop;
    setting = c.StayOnTop ? kTrue : kFalse;
}

}  // namespace vp
