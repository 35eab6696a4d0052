// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/hook_roads.h"

namespace vp::testing {

const std::vector<HookRoad>& HookRoads() {
    static const std::vector<HookRoad> roads = {
        // The start.

        // The map, its drawing and the main window.

        // Chart design on the map.

        // The simulator link.
        {"MapMouse: ConnectSimulator",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"MapMouse: DrawPlaneSymbol",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"MapMouse: PlacePlane",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"MapMouse: Releasing",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"MapMouse: DrawPlaneOnMap",
         "SimulatorLinkRoads.ARightClickCancelsThePlacingAndLetsTheLinkGo"},
        {"MapMouse: ReleaseSimulatorLink",
         "SimulatorLinkRoads.ARightClickCancelsThePlacingAndLetsTheLinkGo"},
        {"TrackingWindow: Pane",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: SetTimerEnabled",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: SetTimerInterval",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: RefreshMap",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: ApplyMapView",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: ApplyMenuStates",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"TrackingWindow: DrawMap", "SimulatorLinkRoads.TrackRouteDrawsTheFlownRouteIntoTheMap"},
        {"TrackingWindow: TimerInterval",
         "SimulatorLinkRoads.TrackRouteDrawsTheFlownRouteIntoTheMap"},
        {"MapDrawHooks: DrawTrackRoute",
         "SimulatorLinkRoads.TrackRouteDrawsTheFlownRouteIntoTheMap"},
        {"PlacingHold: Holding",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"PlacingHold: Releasing",
         "SimulatorLinkRoads.TrackPlaneFollowsTheAircraftUntilTheSimulatorGoes"},
        {"PlacingWindow: SetSizingPointer",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"PlacingWindow: SetBusy",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"PlacingWindow: BlockInput",
         "SimulatorLinkRoads.SetPlanePositionPlacesTheAircraftWhereTheMouseLetsGo"},
        {"StartEndHooks: WriteWithStore",
         "SimulatorLinkRoads.FileExitLetsTheLinkGoAndWritesTheTemplates"},

        // Flight plans, printing, weather, packages, the quick finder and the options.

        // The windows' and engines' services.

    };
    return roads;
}

}  // namespace vp::testing
