// SPDX-License-Identifier: GPL-3.0-or-later
// The eight map layers of the visual options dialog "Select visible Items", each bound to its
// Views setting.
#pragma once

#include <array>
#include <cstdint>

#include "core/start/program_settings.h"

namespace vp {

struct VisualSwitch {
    const char* Frame;  // caption of the frame holding the box
    const char* Name;   // check box name
    const char* Caption;
    int32_t ViewsSettings::*Setting;
};

inline constexpr const char* kVisualFrameAirport = "Airport Vincinity:";
inline constexpr const char* kVisualFrameNavigation = "Visual Navigation";

inline constexpr std::array<VisualSwitch, 8> kVisualSwitches{{
    {kVisualFrameAirport, "CHK_Taxiways", "Taxiways", &ViewsSettings::ScenTaxiways},
    {kVisualFrameAirport, "CHK_Buildings", "Standard Buildings", &ViewsSettings::ScenBuildings},
    {kVisualFrameAirport, "CHK_FlatSurfaces", "Ground Surfaces", &ViewsSettings::ScenFlatSurfaces},
    {kVisualFrameAirport, "CHK_ElevSurfaces", "Elevated Surfaces ",
     &ViewsSettings::ScenElevSurfaces},
    {kVisualFrameNavigation, "CHK_MapCountries", "Map Countries", &ViewsSettings::MapCountries},
    {kVisualFrameNavigation, "CHK_MapRivers", "Map Lakes and Rivers",
     &ViewsSettings::MapLakesRivers},
    {kVisualFrameNavigation, "CHK_SceneryRoads", "Scenery Roads", &ViewsSettings::ScenRoads},
    {kVisualFrameNavigation, "CHK_SceneryRivers", "Scenery Rivers", &ViewsSettings::ScenRivers},
}};

}  // namespace vp
