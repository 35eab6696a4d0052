// The work tables of one scan of a scenery area: what the scenery reader fills from every
// file before the merge moves it into the scenery tables. One ScanState is owned by whoever
// runs the scan and handed to the reader for every file.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "core/magvar/mag_var.h"
#include "core/records/scenery_records.h"
#include "core/records/scenery_tables.h"
#include "scenery/bgl/library_objects.h"
#include "scenery/scan/damaged_files.h"
#include "scenery/scan/scan_progress.h"

namespace vp {

// The scan options, named after their settings keys.
struct ScanOptions {
    bool INIScanNavaids = true;         // read the NDB, VOR/ILS and marker sections
    bool INIScanAPTRWY = true;          // merge airports and runways of all sources
    bool INIScanAPScenery = true;       // keep taxiways, buildings and surfaces
    int32_t INIScanAPWithRWY9Only = 0;  // 1: only scenery-code runways count
    bool INIScanRoads = true;
    bool INIScanRivers = true;
    int32_t INIMinRwyLenFt = 0;
};

// Index of a source pair in SourceAirportTables / SourceRunwayTables.
enum ScanSource : int {
    kSourceOfSceneryCode = 0,  // object section
    kSourceOfRunwayList = 1,   // runway-list (ATIS) section
    kSourceOfMarkers = 2,      // marker section (stays empty)
    kSourceOfFacility = 3,     // facility section
    kScanSourceCount = 4,
};

// Ribbon kinds of the scenery code (taxiways, roads, rivers).
enum RibbonKind : int {
    kRibbonTaxiway = 0,
    kRibbonRoad = 1,
    kRibbonRiver = 2,
    kRibbonKindCount = 3
};

// One vertex of the scenery code's vertex table, in scenery units.
struct SceneryVertex {
    float East = 0, North = 0, Up = 0;
};

// State of the water rectangles of the scenery code; it lasts for the whole scan.
struct WaterRectangleState {
    float LastLon = 0, LastLat = 0;
    int32_t Width = 0;
};

struct ScanState {
    ScanOptions Options;
    int32_t ScanSimType = 0;
    bool ScanCancelled = false;
    // The simulator's variation grid (magnetic runway-list headings become true ones); null
    // reads them without variation.
    const MagVarGrid* MagVar = nullptr;

    // Airports and runways by source (ScanSource); after the merge the scenery-code pair
    // holds the merged result.
    std::array<Table1<AirportRecord>, kScanSourceCount> SourceAirportTables;
    std::array<Table1<RunwayRecord>, kScanSourceCount> SourceRunwayTables;

    // Lines, buildings and surfaces from the object sections. Each table is used from index
    // 1; its used count is its Count() (the tables grow geometrically, never per record
    // reallocation).
    Table1<PolylineHeader> ScanTaxiwayLines;
    Table1<PolylinePoint> ScanTaxiwayPoints;
    Table1<PolylineHeader> ScanRoadLines;
    Table1<PolylinePoint> ScanRoadPoints;
    Table1<PolylineHeader> ScanRiverLines;
    Table1<PolylinePoint> ScanRiverPoints;
    Table1<PolylineHeader> ScanLakeLines;
    Table1<PolylinePoint> ScanLakePoints;
    Table1<BuildingRecord> ScanBuildings;
    Table1<SurfaceRecord> ScanSurfaces;
    Table1<SurfacePoint> ScanSurfacePoints;

    // Left-hand points of the ribbon being built, per RibbonKind (used from index 1).
    std::array<Table1<PolylinePoint>, kRibbonKindCount> RibbonSidePoints;
    WaterRectangleState WaterRectangle;

    // Vertex table of the scenery code, indexed from 0; shared by all walks of a scan.
    std::vector<SceneryVertex> VertexTable;

    // One box per merged airport (used by the surface merge).
    Table1<AirportBox> InnerAirportBoxes;

    // Library tables per file index of the area, filled in the library pass and read in the
    // block pass of the same file.
    std::map<int32_t, LibraryObjectTables> LibraryByFile;

    // How often each opcode (by its low byte) was met; shown by the statistics window.
    std::array<int64_t, 256> OpcodeCounts{};

    // Files of this scan that could not be read whole (reported when the scan ends).
    DamagedFileList DamagedFiles;

    // The threads the last scan read its files on (1: each in turn on the scan's own thread).
    int32_t ReadingThreads = 0;

    // Kept for the whole run: shown on the block panel, never reset.
    float BlockIndicator = 0;

    // Progress panels; may be null.
    ScanProgress* Progress = nullptr;

    // Empties the eight source tables; with all set also every scan work table, the vertex
    // table and the library tables.
    void ResetMergeArrays(bool all);
    void ClearOpcodeCounts() { OpcodeCounts.fill(0); }

    // The library tables of a file (empty tables when it has none).
    const LibraryObjectTables& LibraryOf(int32_t fileIndex) const;
};

}  // namespace vp
