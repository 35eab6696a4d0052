// SPDX-License-Identifier: GPL-3.0-or-later
// The ground-surface editor's engine: the flat surfaces in view grouped by perimeter, their
// list texts, hiding and showing by the sign of PointCount, the box for Scale && Center, and the
// backup that Cancel restores. The window shows this state and moves the map.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "scenery/areas/area_operations.h"
#include "scenery/scan/scan_tables.h"

namespace vp {

inline constexpr const char* kSurfaceScaleTooCoarse =
    "To see surfaces on the charts please select a scale less than 1:1000 !";
inline constexpr const char* kSurfaceLoadOneArea =
    "Please load 1(one) Scenery Area only\r\nif you want to save the changes permanently.";
inline constexpr double kSurfaceListMinZoom = 1000;
inline constexpr double kSurfaceMaxZoom = 524288;

struct SurfaceClass {
    const char* Caption;
    double From;   // feet, included
    double Below;  // feet, excluded
};
inline constexpr std::array<SurfaceClass, 4> kSurfaceClasses{{{"< 100  ", 0, 100},
                                                              {"100 > 1000", 100, 1000},
                                                              {"1000 > 10000", 1000, 10000},
                                                              {"> 10000", 10000, 1e10}}};
inline constexpr int kOpeningSurfaceClass = 3;

struct SurfaceMeasure {
    double PerimeterFeet = 0;
    float MinLon = 1000, MaxLon = -1000, MinLat = 1000, MaxLat = -1000;
};

// Perimeter (closed) and the box of the surface's points, hidden or not.
SurfaceMeasure MeasureSurface(const SceneryTables& tables, int32_t index);
// The list line; the centre in the pilot's coordinate format.
std::string SurfaceItemText(const SurfaceRecord& surface, const SurfaceMeasure& measure,
                            bool degreesAndMinutes);

struct SurfaceListItem {
    std::string Text;
    int32_t Index = 0;  // SurfaceTable index
};

// FillSurfaceList: flat surfaces (Altitude at most 1) whose centre lies in the view (edges
// included) with from <= perimeter < below, sorted by text. False with the message when the
// map's scale is coarser than 1:1000.
bool FillSurfaceList(const SceneryTables& tables, const ViewRect& view, double zoomFactor,
                     const SurfaceClass& range, bool degreesAndMinutes,
                     std::vector<SurfaceListItem>& items);

// CopyGroundSurfaces: the destination becomes a copy of the source surfaces and points.
void CopyGroundSurfaces(Table1<SurfaceRecord>& surfaces, Table1<SurfacePoint>& points,
                        const Table1<SurfaceRecord>& sourceSurfaces,
                        const Table1<SurfacePoint>& sourcePoints);

// What Scale && Center fits: the points' box, and whether zooming in further stays allowed.
struct SurfaceFit {
    ViewRect Box;  // X1 west, Y1 south, X2 east, Y2 north
    bool ZoomInAllowed = false;
};
SurfaceFit ScaleCenterFit(const SceneryTables& tables, int32_t index);
// ZoomFactor after the fit: a little wider, within 1..524288.
double ScaleCenterZoom(double fittedZoom);

class SurfaceEditor {
  public:
    SurfaceEditor(std::filesystem::path home, AreaState& areas, SceneryTables& tables,
                  ScanState& scan, SaveScanFlags& keepFlags);

    // Backup, then the one loaded area again from its area file (or the message), so the list
    // that follows names the surfaces now in the tables. The load shows on the progress.
    void Open(LoadProgress& progress);
    bool OneAreaLoaded() const;
    // Hides a shown surface and shows a hidden one; false when there is no such surface.
    bool ToggleHidden(int32_t index);
    // Exit: with one area loaded, asks which categories to keep and writes its area file,
    // showing the write on the progress.
    SaveAreaResult Exit(const AskWhatToStore& ask, LoadProgress& progress);
    void Cancel() { cancelled_ = true; }
    // Closing (also the close box): true when the surfaces were restored from the backup.
    bool Close();

  private:
    std::filesystem::path home_;
    AreaState& areas_;
    SceneryTables& tables_;
    ScanState& scan_;
    SaveScanFlags& keepFlags_;
    Table1<SurfaceRecord> backupSurfaces_;
    Table1<SurfacePoint> backupPoints_;
    bool cancelled_ = true;
};

}  // namespace vp
