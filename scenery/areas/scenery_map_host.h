// SPDX-License-Identifier: GPL-3.0-or-later
// What the scenery area windows need of the main window and its map: the band drawn on the
// map, the view, the status line, drawing, the menus while an editor is open, and the scenery
// load that an exclusion change runs. The main window provides it; tests record it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/records/scenery_records.h"
#include "scenery/areas/load_scenery_area.h"

namespace vp {

class SceneryMapHost {
  public:
    virtual ~SceneryMapHost() = default;

    // The band (MapSelection) and whether it is shown.
    virtual bool SelectionRectShown() const = 0;
    virtual ViewRect MapSelection() const = 0;
    virtual bool DateLineMode() const = 0;
    virtual double ZoomFactor() const = 0;
    // The visible part of the map, normalised.
    virtual ViewRect MapViewRect() const = 0;

    // The coordinate format the pilot chose (LatLonMinDegree not 0), read whenever a window
    // writes a position, so a change in the options shows at the next text.
    virtual bool DegreesAndMinutes() const = 0;

    virtual void SetStatusText(const std::string& text) = 0;  // panel 4
    virtual void RepaintMap() = 0;                            // image and overlays
    virtual void DrawMap() = 0;                               // full drawing

    // Moves the map's centre there and applies the view.
    virtual void CenterMap(float lon, float lat) = 0;
    // Fits the view to the rectangle and applies it.
    virtual void FitMap(const ViewRect& rect) = 0;
    // Sets the zoom, applies the view and shows it in the scale box.
    virtual void SetZoomFactor(double zoomFactor) = 0;
    // Zoom Selection, Zoom In and the tool button "ZoomIn".
    virtual void SetZoomInAllowed(bool allowed) = 0;

    // The editors' states the map and the menus follow.
    virtual void SetSurfaceEditorOpen(bool open) = 0;
    virtual void SetEditedSurfaceIndex(int32_t index) = 0;
    virtual void SetExclusionEditorOpen(bool open) = 0;
    virtual void SetSelectedExclusion(int32_t index) = 0;

    // The save-scan dialog over the main window: sets the flags and SaveScanAccepted.
    virtual void AskSaveScan(SaveScanChoice& choice, SaveScanFlags& flags) = 0;
    // Runs work with the program's scenery load (window, options, tables).
    virtual void WithSceneryLoad(const std::function<void(SceneryLoadContext&)>& work) = 0;
};

}  // namespace vp
