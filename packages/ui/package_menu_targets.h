// The package windows' place in the main window: Extras > Export and Import open the flight
// package windows (modeless), Scenery > Export and Import the scenery package windows.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vp {

class Main;

// Sets the menu targets "MnuExtrasExport", "MnuExtrasImport", "MnuSceneryExport" and
// "MnuSceneryImport". While a flight package window is open the main window's File menu and
// both Extras items are disabled (MenuConditions::PackageWindowOpen).
void InstallPackageWindows(Main& main);

}  // namespace vp
