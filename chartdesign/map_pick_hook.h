// SPDX-License-Identifier: GPL-3.0-or-later
// The map pick as the map's pop-up reaches it: set on the main window's mouse at start, it
// searches the tables under the View ticks and keeps the picked object as a chart navaid for
// the pop-up's design items.
#pragma once

#include <memory>

#include "chartdesign/map_pick.h"
#include "mainwindow/map/map_mouse.h"

namespace vp {

struct MapPickHook {
    MapObjectPicker Picker;
    std::shared_ptr<ChartNavaid> Picked;  // PopUpNavaid: the last object found
    std::shared_ptr<MapPickIndex> Index;
};

// pane: the map pane whose view rectangle limits the search.
MapPickHook MakeMapPickHook(const MainState& state, const Canvas& pane);

}  // namespace vp
