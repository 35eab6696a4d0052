// SPDX-License-Identifier: GPL-3.0-or-later
// The painters of the map's layers: shape layers, facility symbols, the grid and the reversible
// figures. Each checks its own switch and detail level and draws through the canvas.
#pragma once

#include "core/geo/geodesy.h"
#include "core/geo/surface_figures.h"
#include "mainwindow/map/map_context.h"

namespace vp {

// --- Shape layers ---
// Point rank a point must reach to be drawn unclipped at this zoom.
int ShapePointRank(double zoomFactor);
void DrawShapeLayer(MapDrawContext& ctx, Colour lineColour, Colour fillColour,
                    const Table1<PolylineHeader>& headers, const Table1<PolylinePoint>& points,
                    bool fill, int widthTwips, bool visible);
// XOR fill of one ground surface; a second call with the same index removes it.
void DrawGroundSurface(MapDrawContext& ctx, int32_t index);

// --- Facilities ---
void DrawCentreCross(MapDrawContext& ctx);
void DrawExclusionAreas(MapDrawContext& ctx);
void DrawAirportLabels(MapDrawContext& ctx, const Table1<AirportRecord>& airports, int percent);
// Half side (map units) of the airport squares of levels 0 and 1.
float AirportSquareHalf(const MapDrawContext& ctx);
void DrawBuildings(MapDrawContext& ctx);
void DrawFlatSurfaces(MapDrawContext& ctx);
void DrawElevatedSurfaces(MapDrawContext& ctx);
void DrawMarkers(MapDrawContext& ctx, const Table1<MarkerRecord>& markers);
void DrawNdbs(MapDrawContext& ctx, const Table1<NdbRecord>& ndbs, int percent);
void DrawVors(MapDrawContext& ctx, const Table1<VorRecord>& vors, int percent);
void DrawRunways(MapDrawContext& ctx, const Table1<RunwayRecord>& runways, int percent);
// Level 0: a box round each runway in the view, in the surface's pen and fill.
void DrawRunwayBoxes(MapDrawContext& ctx, const Table1<RunwayRecord>& runways);
void DrawIls(MapDrawContext& ctx, const Table1<IlsRecord>& ilsList, bool shown, int percent);
void DrawRunwayNumber(Canvas& s, std::string_view text, float heading, double x, double y,
                      const ViewRect& rect);

// Corners of a runway in device pixels: P1, P2 at the end of Designator(1), P3, P4 at the end
// of Designator(0).
struct RunwayQuad {
    DevicePoint P[4];
};
RunwayQuad RunwayOutline(const RunwayRecord& r, float lengthDeg, float widthDeg, float cosLat,
                         const PixelScale& ps);
// Displaced threshold and overrun areas of one runway end.
void DrawRunwayEndAreas(MapDrawContext& ctx, const RunwayRecord& r, int end, const RunwayQuad& q,
                        const PixelScale& ps);

// Displaced threshold (whole feet) and overrun (feet) packed in a runway's threshold value.
struct ThresholdParts {
    float Displaced = 0, Overrun = 0;
};
ThresholdParts SplitThreshold(float threshold);

// Surface colour of a runway; surface codes outside the table get the first entry's colour.
Colour RunwaySurfaceColour(const RunwaySurfaceTable& table, int32_t surface);

inline constexpr double kDegreesPerFoot = 2.7427199362287628e-6;

// ILS feather corners: A and B at 10 NM either side of the back course, M at 9.5 NM on it.
struct IlsFeather {
    GeoPoint P, A, B, M;
};
IlsFeather ComputeIlsFeather(const IlsRecord& ils);

// --- Grid and reversible figures ---
void DrawLatLonGrid(MapDrawContext& ctx);
// Straight below 120 NM, a great circle (through the hook) from there on.
void DrawRouteLine(MapDrawContext& ctx, const ViewRect& line, Colour colour, int width,
                   DrawStyle style);
// Draws the band reversibly and returns whether zooming in stays allowed.
bool DrawZoomRect(Canvas& s, const ViewRect& band, Colour colour);
// Zoom a rubber band would give (524289 for a band without width or height).
double ZoomOfBand(const ViewRect& band);

}  // namespace vp
