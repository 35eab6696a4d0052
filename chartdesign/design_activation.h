// SPDX-License-Identifier: GPL-3.0-or-later
// Which design window is the active one, closing a design window with the save question,
// its caption and the main window's chart file menus, and the scenery areas a chart records.
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_combo_list.h"
#include "charts/design_window.h"
#include "core/areas/scenery_area.h"

namespace vp {

// What these operations use of the main window.
class DesignShell {
  public:
    virtual ~DesignShell() = default;
    virtual ChartDesignState& Design() = 0;
    // "&Save Chart" and "Save Chart &As ..." (both), "&Scenery".
    virtual void SetChartFileMenus(bool saveEnabled, bool sceneryEnabled) = 0;
    virtual bool SaveMenuEnabled() const = 0;
    // Save Chart for the kind's chart; negative when the save dialog was cancelled.
    virtual int SaveChartCommand(int kind) = 0;
    virtual void HideDesignWindow(int kind) = 0;
    virtual void FocusDesignWindow(int kind) = 0;
    // ActiveDesignKind 0, no active window, runway/ILS/marker layers off.
    virtual void SetDesignModeNone() = 0;
    // Select Fix pressed: Select Region instead, arrow pointer; Select Fix disabled.
    virtual void LeaveSelectFixMode() = 0;
    virtual void DrawMap() = 0;
    // Scenery areas: the area file of a database number exists; load one area.
    virtual bool AreaFileExists(int16_t dbFileNumber) const = 0;
    virtual bool LoadSceneryArea(int32_t areaId, bool fromScenery, bool adding, bool redraw) = 0;
    // The New-chart menu item of a kind, and how many scenery areas are loaded.
    virtual void SetNewChartItem(int /*kind*/, bool /*enabled*/) {}
    virtual int LoadedAreaCount() const { return 0; }
    virtual const AreaState& Areas() const {
        static const AreaState none;
        return none;
    }

    DesignWindow* ActiveDesignForm = nullptr;
};

inline constexpr const char* kNewChartCaption = ": (New Chart)";
inline constexpr const char* kAreaGoneText = "No longer available";

void ActivateDesignWindow(DesignShell& shell, DesignWindow& w, int32_t row, int& activatedOnce);
// The save question; cancel true keeps the window open. inFront false: another design window
// is the active one and stays so (a close from behind); otherwise the open window of the lowest
// kind takes the focus.
void CloseDesignWindow(DesignShell& shell, bool& cancel, int kind, const std::string& caption,
                       bool inFront = true);
std::string DesignWindowCaption(const Chart& chart, const std::string& kindName);
void UpdateChartFileMenus(DesignShell& shell, int kind);

void StoreLoadedAreasInChart(Chart& chart, const AreaState& areas);
void FillChartAreaList(DesignControls& c, const Chart& chart);
void ShowAreaVersion(DesignControls& c, const AreaState& areas, const Chart& chart);
void LoadChartAreas(DesignShell& shell, const DesignControls& c, const Chart& chart,
                    const AreaState& areas);
void AddChartAreas(DesignShell& shell, const DesignControls& c, const Chart& chart,
                   const AreaState& areas);
void FillRunwayCombo(ComboList& combo, const Table1<RunwayRecord>& runways);

}  // namespace vp

namespace vp {

// "Stay on &Top" clicked: the check mark flips and the kind's setting becomes -1 or 0.
void ToggleStayOnTop(DesignControls& c, int32_t& setting);

}  // namespace vp
