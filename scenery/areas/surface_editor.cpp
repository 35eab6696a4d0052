// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/surface_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/geo/geodesy.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "core/units/length_units.h"
#include "platform/message_service.h"

namespace vp {
namespace {

constexpr float kFlatAltitude = 1;
constexpr double kScaleCenterMargin = 1.25;
// One above kSurfaceMaxZoom, so a box without width or height fails the ZoomInAllowed test.
constexpr double kNoFittingZoom = 524289;

std::string WholeFeet(double feet) {
    return FormatWhole(std::llround(feet));
}

// Expects X1 <= X2 and Y1 <= Y2; with swapped corners nothing lies in view.
bool InView(float x, float y, const ViewRect& r) {
    return r.X1 <= x && x <= r.X2 && r.Y1 <= y && y <= r.Y2;
}

}  // namespace

// The index is not checked here, so the caller must pass one that the table holds.
SurfaceMeasure MeasureSurface(const SceneryTables& t, int32_t index) {
    SurfaceMeasure m;
    const SurfaceRecord& s = t.SurfaceTable[static_cast<size_t>(index)];
    // A hidden surface has a negative count; its magnitude is still the number of points.
    const int32_t n = std::abs(s.PointCount);
    const auto& pts = t.SurfacePointTable;
    // Points are FirstPoint to FirstPoint + n - 1: 5 and 4 give 5..8. A range outside the table
    // leaves the starting values, a perimeter of 0 and a minimum of 1000 above a maximum of -1000.
    if (n == 0 || s.FirstPoint < 1 || s.FirstPoint + n - 1 > pts.UpperBound()) return m;
    double metres = 0;
    for (int32_t k = 0; k < n; ++k) {
        const SurfacePoint& p = pts[static_cast<size_t>(s.FirstPoint + k)];
        // The remainder closes the outline: with four points, k = 3 is joined to point 0.
        const SurfacePoint& q = pts[static_cast<size_t>(s.FirstPoint + (k + 1) % n)];
        metres += FlatDistance(p.Lon, p.Lat, q.Lon, q.Lat);
        m.MinLon = std::min(m.MinLon, p.Lon);
        m.MaxLon = std::max(m.MaxLon, p.Lon);
        m.MinLat = std::min(m.MinLat, p.Lat);
        m.MaxLat = std::max(m.MaxLat, p.Lat);
    }
    m.PerimeterFeet = metres * kMetresToFeet;
    return m;
}

std::string SurfaceItemText(const SurfaceRecord& s, const SurfaceMeasure& m,
                            bool degreesAndMinutes) {
    const double lonFeet = (m.MaxLon - m.MinLon) * kMetresPerDegreeRounded * kMetresToFeet;
    const double latFeet = (m.MaxLat - m.MinLat) * kMetresPerDegreeRounded * kMetresToFeet;
    // Blanks are added and then cut to a fixed width, so 850 gives "850ft" and four blanks. The
    // point count keeps its sign, which marks a hidden surface in the line.
    return LeftChars(WholeFeet(m.PerimeterFeet) + "ft         ", 9) + " \t" + "  " +
           FormatWhole(s.PointCount) + " \t" + "(" + WholeFeet(lonFeet) + "ft * " +
           LeftChars(WholeFeet(latFeet) + "ft)            ", 12) + " \t" + "(" +
           FormatLon(s.CentreLon, 1, degreesAndMinutes) + "," +
           FormatLat(s.CentreLat, 1, degreesAndMinutes) + ")";
}

bool FillSurfaceList(const SceneryTables& t, const ViewRect& view, double zoomFactor,
                     const SurfaceClass& range, bool degreesAndMinutes,
                     std::vector<SurfaceListItem>& items) {
    // Emptied before the scale is tested, so a refusal leaves no old lines behind.
    items.clear();
    if (zoomFactor < kSurfaceListMinZoom) {
        ShowMessage(kSurfaceScaleTooCoarse, MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    for (int32_t i = 1; i <= t.SurfaceTable.UpperBound(); ++i) {
        const SurfaceRecord& s = t.SurfaceTable[static_cast<size_t>(i)];
        if (s.Altitude > kFlatAltitude || !InView(s.CentreLon, s.CentreLat, view)) continue;
        const SurfaceMeasure m = MeasureSurface(t, i);
        // Classed by the whole feet the line shows, so a line reading 1000ft is never listed
        // among the surfaces below 1000 ft.
        const double feet = static_cast<double>(std::llround(m.PerimeterFeet));
        // A perimeter of 999.6 ft counts as 1000, so it falls out of the class 100 to 1000 and
        // into the next. A surface that couldn't be measured has 0 and lands in the lowest class.
        if (feet < range.From || feet >= range.Below) continue;
        items.push_back({SurfaceItemText(s, m, degreesAndMinutes), i});
    }
    // The order is that of characters, not numbers: a perimeter of 100000 ft comes before 20000
    // ft. Each item carries its table index, as its place in the list no longer tells it.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.Text < b.Text; });
    return true;
}

// Serves both ways, for the backup in Open and the restore in Close. Both tables go together
// because FirstPoint refers into the points.
void CopyGroundSurfaces(Table1<SurfaceRecord>& surfaces, Table1<SurfacePoint>& points,
                        const Table1<SurfaceRecord>& sourceSurfaces,
                        const Table1<SurfacePoint>& sourcePoints) {
    surfaces = sourceSurfaces;
    points = sourcePoints;
    // Element 0 stays empty.
    if (surfaces.empty()) surfaces.Reset();
    // An empty table has no element 0 to write to, so it gets one first.
    if (points.empty()) points.Reset();
    surfaces[0] = SurfaceRecord{};
    points[0] = SurfacePoint{};
}

SurfaceFit ScaleCenterFit(const SceneryTables& t, int32_t index) {
    const SurfaceMeasure m = MeasureSurface(t, index);
    SurfaceFit fit;
    fit.Box = {m.MinLon, m.MinLat, m.MaxLon, m.MaxLat};
    // Converting one side first makes the subtraction run in double precision.
    const double width = static_cast<double>(m.MaxLon) - m.MinLon;
    const double height = static_cast<double>(m.MaxLat) - m.MinLat;
    double zoom = 2 * height > width ? 360 / width : 180 / height;
    // Replaces a quotient that means nothing when a side is zero, and also catches an unmeasured
    // surface, whose width comes out as -2000.
    if (width <= 0 || height <= 0) zoom = kNoFittingZoom;
    fit.ZoomInAllowed = zoom <= kSurfaceMaxZoom;
    return fit;
}

// A fitted zoom of 1000 becomes 800; one of 1 would become 0.8 and is held at 1.
double ScaleCenterZoom(double fittedZoom) {
    return std::clamp(fittedZoom / kScaleCenterMargin, 1.0, kSurfaceMaxZoom);
}

// Only the home path is owned; the areas, tables, scan state and flags are references and must
// outlive the editor.
SurfaceEditor::SurfaceEditor(std::filesystem::path home, AreaState& areas, SceneryTables& tables,
                             ScanState& scan, SaveScanFlags& keepFlags)
    : home_(std::move(home)), areas_(areas), tables_(tables), scan_(scan), keepFlags_(keepFlags) {}

bool SurfaceEditor::OneAreaLoaded() const {
    return areas_.LoadedAreas.Count() == 1;
}

void SurfaceEditor::Open(LoadProgress& progress) {
    // Set from the start, so closing without Exit counts as cancelling.
    cancelled_ = true;
    // The backup has to come before the load below, which works on the same tables.
    CopyGroundSurfaces(backupSurfaces_, backupPoints_, tables_.SurfaceTable,
                       tables_.SurfacePointTable);
    // With no area or several loaded, only the message appears; surfaces can still be toggled in
    // memory, but Exit writes nothing.
    if (OneAreaLoaded()) {
        LoadAndMergeArea(home_, areas_.LoadedAreas[1], tables_, areas_, scan_, false, true,
                         progress);
    } else {
        ShowMessage(kSurfaceLoadOneArea, MsgButtons::Ok, MsgIcon::Information);
    }
}

bool SurfaceEditor::ToggleHidden(int32_t index) {
    if (index < 1 || index > tables_.SurfaceTable.UpperBound()) return false;
    auto& s = tables_.SurfaceTable[static_cast<size_t>(index)];
    // Only the sign changes, 4 to -4 and back, so the number of points is never lost.
    s.PointCount = -s.PointCount;
    return true;
}

SaveAreaResult SurfaceEditor::Exit(const AskWhatToStore& ask, LoadProgress& progress) {
    SaveAreaResult result = SaveAreaResult::Declined;
    if (OneAreaLoaded())
        result = SaveArea(home_, areas_.LoadedAreas[1], tables_, areas_, keepFlags_, true, true,
                          ask, progress);
    // Cleared whatever SaveArea returned, so Close keeps the edits in the tables even when nothing
    // was written.
    cancelled_ = false;
    return result;
}

// Call only after Open: until then cancelled_ is already true and the backup holds no surfaces, so
// the restore would empty the tables.
bool SurfaceEditor::Close() {
    if (!cancelled_) return false;
    CopyGroundSurfaces(tables_.SurfaceTable, tables_.SurfacePointTable, backupSurfaces_,
                       backupPoints_);
    return true;
}

}  // namespace vp
