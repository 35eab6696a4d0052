// The values the program reads at start and keeps for the whole run: the home folder, the
// installed simulators, every key of the settings file and the fixed start-up constants.
// One CoreState is owned by the main window; other parts receive it by reference.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/folder_lock.h"

namespace vp {

// Platform colour number: red + 256 * green + 65536 * blue.
constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// Section "Views". On/off switches: 0 off, anything else on.
struct ViewsSettings {
    int32_t Map = 1;
    int32_t MapGrid = 1;
    int32_t MapCountries = 1;
    int32_t MapLakesRivers = 1;
    int32_t ScenRoads = 1;
    int32_t ScenRivers = 1;
    int32_t ScenTaxiways = 1;
    int32_t ScenBuildings = 1;
    int32_t ScenFlatSurfaces = 1;
    int32_t ScenElevSurfaces = 1;
    int32_t ShowISCsOnNavaids = 0;   // read and written with the Various keys
    int32_t ShowISCsOffAirways = 0;  // read and written with the Various keys
    int32_t PreviewCharts = 1;
    int32_t PreviewRoutes = 1;
    int32_t PreviewATCRoutes = 0;
};

// Section "Various" (PreferredSimIndex is held in CoreState::PreferredSimulator).
struct VariousSettings {
    int32_t LatLonMinDegree = 1;
    int32_t ShowAptNamesType = 0;
    int32_t UseMetricWeatherScales = 0;
    int32_t UseVORMagVar = 0;
    // Read when the flight-plan window loads, written by its check box (-1 or 0).
    int32_t Use025ATCIncrement = -1;
};

// Section "Options".
struct OptionsSettings {
    std::string BglFilePattern = "*.BGL";  // key "BGL-FilePattern", never written
    // Key "DesignWindowsStayOnTop" + chart kind 1..5; element 0 unused.
    std::array<int32_t, 6> DesignWindowStayOnTop{};
};

// Section "Colors": platform colour numbers.
struct ColorSettings {
    int32_t MapBackGround = Rgb(192, 255, 255);
    int32_t MapColor = Rgb(255, 255, 224);
    int32_t MapBorderColor = Rgb(192, 192, 192);
    int32_t MapRiverColor = Rgb(192, 255, 255);
    int32_t MapRiverBorderColor = Rgb(128, 192, 255);
    int32_t GridColor = Rgb(192, 192, 192);
    int32_t TaxiColor = Rgb(192, 192, 192);
    int32_t FlatSurfaceColor = Rgb(192, 192, 192);
    int32_t ElevatedSurfaceColor = Rgb(0, 0, 255);
    int32_t RoadColor = Rgb(192, 192, 192);
    int32_t RiverColor = Rgb(192, 255, 255);
};

// Section "FlightPlanner": read at start, written only by the owning dialogs, never at exit.
struct FlightPlannerSettings {
    float ATCVectorsMaxAngle = 60;
    float ATCVectorsMinSegLen = 5;
    float ATCFinalMinSegLen = 8;
    float VFRFinalMinSegLen = 4;
    int32_t FS2000EarlyTurn = 0;
    int32_t PROFLTEarlyTurn = 0;
    int32_t PROFLTATCTime = 0;
    int32_t DefWeatherType = 0;  // default 1 when Flight Simulator 2000 is in use
    // Key "DefWXWeatherFile" + simulator 1..4; element 0 unused.
    std::array<std::string, 5> DefaultWxFiles{};
    int32_t TASDepriciation = 33;
    int32_t FuelMalusPercent = 60;
    int32_t ShowMachAboveFL = 250;
    std::string WxOutputName = "VPWeather";  // key "WXWeatherFileOut"
    int32_t WriteWeatherArea2FS2K = 1;
    std::string WXWindAltFLAGL = "50";  // read as an integer, held as its decimal text
};

// Number of save-scan categories (keep flags 0..10 of section "ScanDefaults").
inline constexpr int kScanCategoryCount = 11;

// Section "ScanDefaults".
struct ScanDefaults {
    int32_t INIScanNavaids = 1;
    int32_t INIScanAPTRWY = 1;
    int32_t INIScanAPScenery = 1;
    int32_t INIScanAPWithRWY9Only = 0;
    int32_t INIScanRoads = 0;
    int32_t INIScanRivers = 0;
    int32_t INIMinRwyLenFt = 0;
    // Keep flags by category 0..10, keys named by ScanCategoryName.
    std::array<int32_t, kScanCategoryCount> KeepFlags{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// Every key of the settings file that the core reads at start.
struct ProgramSettings {
    ViewsSettings Views;
    VariousSettings Various;
    OptionsSettings Options;
    ColorSettings Colors;
    FlightPlannerSettings FlightPlanner;
    ScanDefaults Scan;
};

// One installed simulator; InstallPath is empty when it is not installed.
struct SimulatorEntry {
    std::string Name;
    std::string InstallPath;
};

inline constexpr int kSimulatorCount = 4;  // entries 1..4; entry 0 is "no simulator"
inline constexpr int kSimFs95 = 1;
inline constexpr int kSimCfs = 2;
inline constexpr int kSimFs98 = 3;
inline constexpr int kSimFs2000 = 4;

// The map view as it stands after start, before the main window's first drawing.
struct MapViewStart {
    double ZoomFactor = 1;
    std::array<float, 5> DetailThresholds{0, 50, 100, 250, 1000};  // levels 1..4
    double MapCentreLat = 0;
    double MapCentreLon = 0;
    double WorldWest = -179.95;
    double WorldEast = 179.95;
    double WorldNorth = 89.95;
    double WorldSouth = -89.95;
};

// Colours and line widths fixed at start (none of them is a setting).
struct FixedColors {
    int32_t NdbColor = Rgb(0, 128, 0);  // also the weather overlay
    int32_t MarkerColor = Rgb(0, 128, 0);
    int32_t VorColor = Rgb(0, 0, 128);  // also the weather overlay
    int32_t IlsColor = Rgb(255, 0, 0);
    int32_t AirportColor = Rgb(0, 0, 0);
    int32_t RunwayColor = Rgb(128, 128, 128);
    int32_t AirwayColor = Rgb(230, 62, 217);
    int32_t SpinPairColor = Rgb(0, 255, 0);
    int32_t ExclusionColor = Rgb(255, 0, 255);
    int32_t SelectedExclusionColor = Rgb(255, 0, 0);
    int32_t DefaultLegColor = Rgb(0, 0, 0);
    int32_t RouteChartsColor = Rgb(0, 0, 0);
    int32_t RouteChartsWidth = 30;
    int32_t DesignChartColor = Rgb(0, 0, 0);  // 0 keeps each leg's own colour
    int32_t DesignChartWidth = 30;
    int32_t DesignChartWidth2 = 15;
    int32_t PlanRouteColor = Rgb(0, 0, 192);
    int32_t PlanRouteWidth = 30;
    int32_t PreviewColor1 = Rgb(0, 192, 0);
    int32_t PreviewColor2 = Rgb(0, 0, 192);
    int32_t PreviewWidth1 = 30;
    int32_t PreviewWidth2 = 15;
    int32_t AirportLegColor = Rgb(128, 128, 128);
    int32_t FixHandleColor = Rgb(0, 128, 0);
    int32_t PlaneFillColor = Rgb(0, 255, 224);
    int32_t PlaneOutlineColor = Rgb(0, 0, 0);
    int32_t TrackColor = Rgb(255, 0, 0);
};

// Constants of the chart design set at start.
struct ChartStartConstants {
    float FirstFixHeightFt = 4000;
    float RouteEntryDistanceNm = 80;
    float EnRouteNavaidRadiusNm = 250;
    float EnRouteFixHeightFt = 3000;
    float ApproachNavaidRadiusNm = 30;
    float TerminalNavaidRadiusNm = 100;
    float ChartTurnRadius = 2222.2222f;  // metres (1.2 NM)
    float TreeAirportRangeNm = 16;       // airport test of the catalogue tree
};

struct CoreState {
    std::string NewLine = "\r\n";
    // Program folder, as text in the program's own (Windows-style) form; turn it into a
    // native path with NativePath (platform/paths.h) before touching the file system.
    std::string HomeFolder;
    // The run's hold on the home folder, taken with it: one run per home (InitHomeFolder).
    std::shared_ptr<const FolderLock> HomeLock;

    std::array<SimulatorEntry, kSimulatorCount + 1> SimulatorTable{};
    int32_t PreferredSimulator = 0;
    std::string SimulatorFolder;
    std::string SceneryFolder;

    std::string EfisFolder;
    std::string Fs2000Folder;
    std::string ProFlightFolder;  // section "Path", key "ProFlight"
    // The plan folders chosen with the export page's "Change", by target (FS 2000, EFIS 98,
    // ProFlight); empty: the program's folder with the target's subfolder.
    std::array<std::string, 3> ChosenPlanFolders{};

    std::array<std::string, 6> ChartKindNames{};
    std::array<std::string, 13> ComTypeName{};
    std::string FmsFolderName;
    std::string DeveloperChartFolder;  // chart folder name of the developer menu
    int32_t EditedAreaIndex = 0;       // area being edited in the area editor
    std::array<float, 2> PopUpPosition{-1000, -1000};
    int32_t SkipNextMapDraw = 0;

    ProgramSettings Settings;
    MapViewStart MapView;
    FixedColors Colors;
    ChartStartConstants Chart;
};

}  // namespace vp
