// SPDX-License-Identifier: GPL-3.0-or-later
// The map pane's mouse: rubber band, measuring line, recentring, the chart fix pick and drag,
// Set Plane Position and the right-button pop-up menu. Window-free: the window passes its
// events here and lends its pane, its status bar and its menus through MapMouseWindow; the
// design windows, the weather map and the simulator link take part through their sides.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/geo/geodesy.h"
#include "mainwindow/map/map_popup.h"
#include "mainwindow/map/map_renderer.h"
#include "mainwindow/shell/main_state.h"
#include "platform/hook_list.h"

namespace vp {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// Thresholds against accidental movement, twips on screen (strictly greater).
inline constexpr float kBandThresholdTwips = 100;
inline constexpr float kFixDragThresholdTwips = 30;
inline constexpr float kPlaneHeadingThresholdTwips = 50;
inline constexpr float kFixPickMm = 2;
inline constexpr float kObjectPickMm = 5;
inline constexpr float kNoPopUp = -1000;

// The pane's pointer while a chart fix is dragged: the drag icon over the map, the other one
// once the fix has left it (letting go there puts the fix back); Ended gives the mouse mode's
// own pointer back.
enum class FixDragPointer { OverMap, OffMap, Ended };

// What the mouse needs of the main window.
struct MapMouseWindow {
    std::function<void(const std::string&)> SetStatusText;  // panel 4
    std::function<void(float lon, float lat)> ShowCursorPosition;
    std::function<void()> ApplyMenuStates;
    std::function<void()> ApplyMapView;  // scale from the view, then a full drawing
    std::function<void()> RefreshMap;    // repaint
    std::function<bool()> MainVisible;
    std::function<void()> ShowTrackingMenu;
    // The pop-up at the pointer; answers the chosen item's name, empty when none.
    std::function<std::string(const MapPopUpMenu&)> ShowPopUp;
    std::function<void(float lon, float lat, int32_t id)> StartShowNavaid;
    // A command other windows registered under the item's name; false when none did.
    std::function<bool(const std::string&)> RunTarget;
    std::function<void(bool topMost)> SetTopMost;
    std::function<void()> HideWeatherTip;
    // Pointer of the pane (saved while Set Plane Position runs) and the tracking timer.
    std::function<void(int pointer)> SetPointer;
    std::function<void(bool enabled)> SetTrackTimer;
    std::function<void(FixDragPointer)> SetFixDragPointer;
};

template <HooksOf<MapMouseWindow> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("SetStatusText", h.SetStatusText);
    visit("ShowCursorPosition", h.ShowCursorPosition);
    visit("ApplyMenuStates", h.ApplyMenuStates);
    visit("ApplyMapView", h.ApplyMapView);
    visit("RefreshMap", h.RefreshMap);
    visit("MainVisible", h.MainVisible);
    visit("ShowTrackingMenu", h.ShowTrackingMenu);
    visit("ShowPopUp", h.ShowPopUp);
    visit("StartShowNavaid", h.StartShowNavaid);
    visit("RunTarget", h.RunTarget);
    visit("SetTopMost", h.SetTopMost);
    visit("HideWeatherTip", h.HideWeatherTip);
    visit("SetPointer", h.SetPointer);
    visit("SetTrackTimer", h.SetTrackTimer);
    visit("SetFixDragPointer", h.SetFixDragPointer);
}
VP_HOOKS_LISTED(MapMouseWindow, 15);

// The design windows' part: the active window's grid, fix pick and fix drag.
struct MapDesignSide {
    std::function<int()> RowCount;  // last entry of the kind's grid rows
    // The to-fix of a row's segment; none when the row has no segment or the fix no place.
    std::function<std::optional<GeoPoint>(int row)> RowFix;
    // Selects the grid row (row, SelectGridRow, col 1, ColSel 4); answers whether the now
    // selected segment is editable.
    std::function<bool(int row)> SelectRow;
    std::function<bool()> InsertEnabled;        // CB_Ins
    std::function<bool()> DeleteEnabled;        // CB_Del
    std::function<bool()> SelectedRowEditable;  // Row of G_Fix > 0 and the segment Editable
    std::function<bool()> NavaidTabShown;
    // The drag: DragStart saves the waypoint, its neighbours and navaid geometry and answers
    // the fix's place before the drag.
    std::function<GeoPoint()> DragStart;
    std::function<void()> DrawReferenceLines;         // reversible
    std::function<void(float& x, float& y)> SnapFix;  // onto locked radials, distances
    std::function<void(GeoPoint fix, GeoPoint pointer)> DrawDragFeedback;  // reversible
    std::function<void(float x, float y)> MoveFix;  // the fix, courses and grid follow
    std::function<void()> RestoreWaypoint;          // the saved waypoint record back
    std::function<void()> AfterDrop;                // row selected again, navaid labels
};

// Every hook by name (the check of the program's wiring).
template <HooksOf<MapDesignSide> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("RowCount", h.RowCount);
    visit("RowFix", h.RowFix);
    visit("SelectRow", h.SelectRow);
    visit("InsertEnabled", h.InsertEnabled);
    visit("DeleteEnabled", h.DeleteEnabled);
    visit("SelectedRowEditable", h.SelectedRowEditable);
    visit("NavaidTabShown", h.NavaidTabShown);
    visit("DragStart", h.DragStart);
    visit("DrawReferenceLines", h.DrawReferenceLines);
    visit("SnapFix", h.SnapFix);
    visit("DrawDragFeedback", h.DrawDragFeedback);
    visit("MoveFix", h.MoveFix);
    visit("RestoreWaypoint", h.RestoreWaypoint);
    visit("AfterDrop", h.AfterDrop);
}
VP_HOOKS_LISTED(MapDesignSide, 14);

// The weather map's part.
struct MapWeatherSide {
    // ShowWeatherTip: WxStations index of the nearest station's report, -1 when none within
    // radiusMetres; shows or hides the tip when show is set.
    std::function<int32_t(float x, float y, float radiusMetres, bool show)> WeatherTip;
    std::function<bool()> PlanWeatherTabShown;  // FAdventure visible on its weather tab
    std::function<std::string(int32_t station)> StationIcao;
};

template <HooksOf<MapWeatherSide> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("WeatherTip", h.WeatherTip);
    visit("PlanWeatherTabShown", h.PlanWeatherTabShown);
    visit("StationIcao", h.StationIcao);
}
VP_HOOKS_LISTED(MapWeatherSide, 3);

// The simulator link's part.
struct MapLinkSide {
    // The link's heading when a valid link exists.
    std::function<std::optional<float>()> ConnectSimulator;
    std::function<void(GeoPoint point, float heading, bool erase)> DrawPlaneSymbol;
    std::function<void(bool draw)> DrawPlaneOnMap;
    std::function<void()> ReleaseSimulatorLink;
    // The release: moves the aircraft and calls EndSetPlane when the placing is done.
    std::function<void(GeoPoint point, float heading)> PlacePlane;
    // The release's sequence runs: presses and drags wait until it is done.
    std::function<bool()> Releasing;
};

template <HooksOf<MapLinkSide> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("ConnectSimulator", h.ConnectSimulator);
    visit("DrawPlaneSymbol", h.DrawPlaneSymbol);
    visit("DrawPlaneOnMap", h.DrawPlaneOnMap);
    visit("ReleaseSimulatorLink", h.ReleaseSimulatorLink);
    visit("PlacePlane", h.PlacePlane);
    visit("Releasing", h.Releasing);
}
VP_HOOKS_LISTED(MapLinkSide, 6);

// The object pick the chart design sets at start: the nearest shown object within the radius.
using MapObjectPicker =
    std::function<PopUpObject(float x, float y, float radiusMetres, int activeDesignKind)>;

// What the main window, the design windows, the weather map and the simulator link lend the
// mouse.
struct MapMouseSeams {
    MapMouseWindow Window;
    MapDesignSide Design;
    MapWeatherSide Weather;
    MapLinkSide Link;
    MapObjectPicker Picker;
};

template <HooksOf<MapMouseSeams> Seams, typename Visit>
void ForEachHook(Seams& s, Visit&& visit) {
    ForEachHook(s.Window, visit);
    ForEachHook(s.Design, visit);
    ForEachHook(s.Weather, visit);
    ForEachHook(s.Link, visit);
    visit("SetObjectPicker", s.Picker);
}
VP_HOOKS_LISTED(MapMouseSeams, 15 + 14 + 3 + 6 + 1);

class MapMouse {
  public:
    MapMouse(MainState& state, MapRenderer& renderer, Canvas& pane, MapMouseWindow window);

    MapDesignSide& Design() { return seams_.Design; }
    MapWeatherSide& Weather() { return seams_.Weather; }
    MapLinkSide& Link() { return seams_.Link; }
    void SetObjectPicker(MapObjectPicker picker) { seams_.Picker = std::move(picker); }
    // The window's, the sides' hooks and the picker by name (the check of the program's wiring).
    VP_FOR_EACH_SEAM
    template <typename Self, typename Visit>
    static void VisitSeams(Self& self, Visit& visit) {
        ForEachHook(self.seams_, visit);
    }

    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void DoubleClick();
    // Fix drag: state 0 enters the map, 1 leaves it, 2 moves over it.
    void DragOver(float x, float y, int state);
    void DragDrop(float x, float y);

    // Set Plane Position starts (state 1), the tracking timer stopped: the pointer to give back
    // at the end.
    void BeginSetPlane(int savedPointer);
    // A right or middle press: the symbol goes, the link is released unless still needed, and
    // the timer and pointer come back. Also the link side's way out when the server fails.
    void CancelSetPlane();
    // The link side has finished placing after the release: pointer back, idle, and the timer
    // runs when Track Plane or Track Route is on (also when one was switched on meanwhile).
    void EndSetPlane();

    // Zoom In and Zoom Selection with a band shown: erased in its own colour, the view fits it.
    // False when no band is shown.
    bool ZoomToBand();
    // A repaint or full drawing has drawn over the band and the measuring line: their flags
    // clear, and the measurement's text in the status line goes with its line.
    void FiguresRemoved();

    GeoPoint PopUpPosition() const { return popUpPosition_; }
    const PopUpObject& PopUpNavaid() const { return popUp_; }
    int32_t PopUpWxStation() const { return popUpWxStation_; }
    const MapPopUpMenu& PopUpMenu() const { return menu_; }
    bool SelectionBandFrozen() const { return frozen_; }
    bool FixDragArmed() const { return fixDragArmed_; }
    bool FixDragging() const { return dragging_; }
    int SetPlaneState() const { return setPlaneState_; }
    GeoPoint SetPlanePoint() const { return setPlanePoint_; }
    float SetPlaneHeading() const { return setPlaneHeading_; }

  private:
    Colour FigureColour() const;
    bool Checked(const char* item) const;
    bool Releasing() const;  // the placing's release runs
    bool WeatherMapShown() const;
    int32_t WeatherTip(float x, float y, bool show);
    void DrawBand();
    void DrawMeasureLine();
    float Diagonal(const ViewRect& r) const;
    // Longitude, separator, latitude; seconds from zoom 512 on.
    std::string PointText(float lon, float lat, const char* separator) const;
    void SetPlanePress(int button, float x, float y);
    void FixPick(float x, float y);
    void BandMove(float x, float y);
    void MeasureMove(int shift, float x, float y);
    void FixDragMove(float x, float y);
    void PreparePopUp(float x, float y);
    void RunPopUpItem(const std::string& item);
    void StartFixDrag(float x, float y);
    void EndFixDrag(float x, float y, bool inside);

    MainState& state_;
    MapRenderer& renderer_;
    Canvas& pane_;
    MapMouseSeams seams_;
    MapPopUpMenu menu_ = MapPopUpMenu::Initial();

    bool frozen_ = false;
    bool fixDragArmed_ = false;
    bool dragging_ = false;
    bool dragInside_ = false;
    GeoPoint fixDragPosition_;
    GeoPoint dragSavedFix_;
    GeoPoint pointer_, previousPointer_;
    GeoPoint popUpPosition_{kNoPopUp, kNoPopUp};
    PopUpObject popUp_;
    int32_t popUpWxStation_ = 1;
    int setPlaneState_ = 0;
    GeoPoint setPlanePoint_, setPlaneCursor_;
    float setPlaneHeading_ = 0;
    int savedPointer_ = 0;
};

}  // namespace vp
