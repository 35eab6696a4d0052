// SPDX-License-Identifier: GPL-3.0-or-later
// The scenery area windows as the main window opens them: the area editor (Scenery > Create
// Area and the chooser's Edit), the quick finder, the surface editor and the exclusion list,
// with the map and menu states they change.
#pragma once

#include <vector>

#include "scenery/areas/quick_finder_list.h"

namespace vp {

class Canvas;
class Main;

// Registers the windows' menu targets and the map's coverage drawing.
void InstallSceneryAreaWindows(Main& main);

// The quick finder's boxes of the repaint, only while the finder is open.
void DrawSelectedCoverage(Canvas& pane, const QuickFinderShared& finder,
                          const std::vector<CoverageRecord>& selected);

}  // namespace vp
