// SPDX-License-Identifier: GPL-3.0-or-later
// The eleven map colours of the colour options dialog "Select Colors", each with its button,
// sample and Colors setting.
#pragma once

#include <array>
#include <cstdint>

#include "core/start/program_settings.h"

namespace vp {

// Describes the colour choices as data, so that one piece of code can handle them all. Setting is
// a pointer to member: applied to a ColorSettings object, it reads or writes the colour of that
// row without a switch over the buttons.
struct ColorChoice {
    const char* Frame;
    const char* Button;
    const char* Caption;
    const char* Sample;
    int32_t ColorSettings::*Setting;
};

inline constexpr const char* kColorFrameMap = "Map Colors";
inline constexpr const char* kColorFrameAirport = "Airport Vincinity";
inline constexpr const char* kColorFrameNavigation = "Visual Navigation";

// The size is fixed at 11: a twelfth row does not compile, while a missing one would leave an
// entry of null pointers. Captions are not unique, as "Rivers" stands for MapRiverColor in one
// frame and RiverColor in another, so tell rows apart by Button or Setting.
inline constexpr std::array<ColorChoice, 11> kColorChoices{{
    {kColorFrameMap, "C_MapBackGround", "Background", "S_BackGround",
     &ColorSettings::MapBackGround},
    {kColorFrameMap, "C_Country", "Countries", "S_Countries", &ColorSettings::MapColor},
    {kColorFrameMap, "C_MapBorderCol", "Country Borders", "S_MapBorder",
     &ColorSettings::MapBorderColor},
    {kColorFrameMap, "C_MapRiver", "Rivers", "S_MapRiver", &ColorSettings::MapRiverColor},
    {kColorFrameMap, "C_MapRiverBorder", "River Borders", "S_MapRiverBorder",
     &ColorSettings::MapRiverBorderColor},
    {kColorFrameMap, "C_Grid", "Grid", "S_Grid", &ColorSettings::GridColor},
    {kColorFrameAirport, "C_Taxi", "Taxiways", "S_Taxi", &ColorSettings::TaxiColor},
    {kColorFrameAirport, "C_FlatSurf", "Ground Surfaces", "S_FlatSurf",
     &ColorSettings::FlatSurfaceColor},
    {kColorFrameAirport, "C_ElevSurf", "Elev. Surfaces", "S_ElevSurf",
     &ColorSettings::ElevatedSurfaceColor},
    {kColorFrameNavigation, "C_Roads", "Roads", "S_Roads", &ColorSettings::RoadColor},
    {kColorFrameNavigation, "C_Rivers", "Rivers", "S_Rivers", &ColorSettings::RiverColor},
}};

}  // namespace vp
