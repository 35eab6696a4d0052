// The flight plan: header, route slots with their choice lists, export targets, radio set-up,
// weather areas, copilot switches and airplane data. Growable arrays start at 0; element 0 is
// a spare that readers skip and writers still store.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/charts/chart_record.h"
#include "core/records/scenery_records.h"
#include "core/records/scenery_tables.h"
#include "core/store/chart_header.h"
#include "weather/area_weather.h"

namespace vp {

// Route slots.
enum RouteSlot : int {
    kSlotDeparture = 0,
    kSlotSid = 1,
    kSlotEnRoute = 2,
    kSlotStar = 3,
    kSlotApproach = 4,
    kSlotDestination = 5,
};
inline constexpr int kRouteSlots = 6;

// Slot modes.
inline constexpr int32_t kSlotModeVisual = 0;
inline constexpr int32_t kSlotModeAtc = 1;
inline constexpr int32_t kSlotModeList = 2;

// Cruise airspace options.
inline constexpr int32_t kAirspaceSupersonic = 0;
inline constexpr int32_t kAirspaceJet = 1;
inline constexpr int32_t kAirspaceUpper = 2;
inline constexpr int32_t kAirspaceLower = 3;

inline constexpr int kAtcFrequencySlots = 30;

// One line of a choice list (8 bytes). Id -1 is the "(Vectors)" entry.
struct ChoiceEntry {
    int32_t Id = 0;
    int32_t Selected = 0;

    bool operator==(const ChoiceEntry&) const = default;
};

struct PlanRoute {
    std::array<int32_t, kRouteSlots> SlotMode{};
    AirportRecord Departure;
    Table1<ChoiceEntry> SidCharts;
    int32_t SidChart = 0;
    Table1<ChoiceEntry> SidLegs;
    Table1<RunwayRecord> DepRunways;
    Table1<int32_t> DepRunwayChosen;
    ChartNavaid Navaid;
    int32_t Airspace = 0;
    float CruiseAltitude = 0;  // metres
    Table1<RunwayRecord> DestRunways;
    Table1<int32_t> DestRunwayChosen;
    Table1<ChoiceEntry> StarCharts;
    int32_t StarChart = 0;
    Table1<ChoiceEntry> StarLegs;
    Table1<ChoiceEntry> ApproachCharts;
    int32_t ApproachChart = 0;
    Table1<ChoiceEntry> ApproachTransitions;
    int32_t RadarVectorsToIaf = 0;
    AirportRecord Destination;
    std::array<ChartHeader, kRouteSlots> SlotChart;
};

struct ExportTargets {
    int32_t EfisOn = 0;
    std::string EfisFile;
    int32_t Fs2000On = 0;
    std::string Fs2000File;
    int32_t Fs2000Ifr = 0;
    int32_t ProFlightOn = 0;
    std::string ProFlightFile;
    int32_t ProFlightAirline = 0;
    std::string ProFlightCallsign;
    int32_t ProFlightIfr = 0;
    std::string DepartureTime;
    int32_t PilotVoice = 0;
    int32_t Season = 0;

    bool operator==(const ExportTargets&) const = default;
};

struct AtcSetup {
    std::array<float, kAtcFrequencySlots> Freq{};  // MHz per ATC slot; slot 0 unused
    int16_t HashOut = 0;
    int16_t HashIn = 0;
    std::string Callsign;
    std::string FlightNumber;

    bool operator==(const AtcSetup&) const = default;
};

inline constexpr const char* kNoCallsign = "(none)";

// A new plan stores "(none)", choosing "(none)" leaves the empty text: both mean no call sign.
// Every reader of AtcSetup::Callsign asks this before using the text.
inline bool IsNoCallsign(const std::string& callsign) {
    return callsign.empty() || callsign == kNoCallsign;
}

struct CopilotSetup {
    int16_t SetCom = 0;
    int16_t Communication = 0;
    int16_t TakeoffAnnouncements = 0;
    int16_t AltitudeAnnouncements = 0;
    int16_t Reserved = 0;
    int16_t SetNavAdf = 0;
    int16_t SetObiCourse = 0;
    int16_t SetApHeading = 0;
    int16_t SetApAltitude = 0;
    int16_t SetApMode = 0;

    bool operator==(const CopilotSetup&) const = default;
};

struct AirplaneData {
    int32_t Heavy = 0;
    int32_t MachSpeeds = 0;
    float StallSpeed = 0;
    float CockpitHeight = 0;
    float TurnRate = 0;
    float TurnSpeed = 0;
    float MinTakeoffRunway = 0;
    float MinLandingRunway = 0;
    float V1 = 0;
    float V2 = 0;
    float Vr = 0;
    float ClimbSpeed = 0;
    float ClimbRate = 0;
    float ClimbFuel = 0;
    float CruiseSpeed = 0;
    float OptimalFlightLevel = 0;
    float CruiseFuel = 0;
    float DescentSpeed = 0;
    float DescentRate = 0;
    float DescentFuel = 0;
    std::string Name;

    bool operator==(const AirplaneData&) const = default;
};

struct PlaneTemplate {
    std::string Name;
    AirplaneData Airplane;

    bool operator==(const PlaneTemplate&) const = default;
};

struct FlightPlan {
    ChartHeader Header;
    PlanRoute Route;
    ExportTargets Targets;
    AtcSetup Atc;
    AreaWeather Weather;               // the area open on the weather page
    Table1<AreaWeather> WeatherAreas;  // 0 departure .. last destination
    CopilotSetup Copilot;
    AirplaneData Airplane;
};

}  // namespace vp
