// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_view.h"

#include <cmath>
#include <cstdio>

#include "core/units/angle_units.h"
#include "platform/message_service.h"

namespace vp {

namespace {
// Computes the pane's user scale from the view's zoom and centre and, the other way round, the
// zoom and fit mode for a given rectangle. FitViewToRect and ResetMapView only store values in the
// MapView, so ApplyMapView must run afterwards for the pane to follow. ApplyMapView also writes
// the zoom back after fitting, and GetZoomLevel compares that value with the thresholds.
constexpr float kHalfLonWorld = 179.95f;
constexpr float kHalfLatWorld = 89.95f;
}  // namespace

std::string FormatScaleText(double zoom) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "1:%.0f", std::nearbyint(zoom));
    return buf;
}

AppliedView ApplyMapView(MapView& view, Canvas& pane, double paneWidth, double paneHeight) {
    AppliedView out;
    const float W = static_cast<float>(paneWidth);
    const float H = static_cast<float>(paneHeight);
    float halfLon = kHalfLonWorld / static_cast<float>(view.ZoomFactor);
    float halfLat = kHalfLatWorld / static_cast<float>(view.ZoomFactor);

    float c;
    // While the view stays between the poles its own centre gives the cosine, otherwise the centre
    // of a view that touches the pole does. At zoom 1 halfLat is 89.95, so a centre at latitude 50
    // uses the cosine of 0.05 degrees, about 1.
    if (view.MapCentreLat + halfLat <= 89.95 && view.MapCentreLat - halfLat >= -89.95)
        c = static_cast<float>(std::cos(view.MapCentreLat * kDegToRadExact));
    else
        c = static_cast<float>(std::cos((90.0 - halfLat) * kDegToRadExact));

    bool lonGiven;
    // Automatic mode keeps the extent that needs more room and widens the other one, so both stay
    // visible unless the world limit cuts in.
    if (view.FitMode == 1)
        lonGiven = true;
    else if (view.FitMode == 2)
        lonGiven = false;
    else
        lonGiven = halfLat * W < H * (c * halfLon);

    if (lonGiven) {
        // With W twice H, c = 1 and zoom 1 this gives 89.975, over the limit: halfLat becomes
        // 89.95, halfLon 179.9 and the zoom about 1.0003.
        halfLat = (H / W) * (c * halfLon);
        if (halfLat > kHalfLatWorld) {
            halfLat = kHalfLatWorld;
            halfLon = (W / H) * kHalfLatWorld / c;
        }
        view.ZoomFactor = kHalfLonWorld / halfLon;
    } else {
        halfLon = (W / H) * halfLat / c;
        if (halfLon > kHalfLonWorld) {
            halfLon = kHalfLonWorld;
            halfLat = (H / W) * (c * kHalfLonWorld);
        }
        view.ZoomFactor = kHalfLatWorld / halfLat;
    }

    double west = view.MapCentreLon - halfLon, east = view.MapCentreLon + halfLon;
    double north = view.MapCentreLat + halfLat, south = view.MapCentreLat - halfLat;
    const MapWorldBounds& b = view.WorldBounds;
    // An edge past the bounds shifts the whole view and keeps its extent: north 95 and south 75
    // become 89.95 and 69.95.
    if (north > b.North) {
        south = south - north + b.North;
        north = b.North;
    }
    if (south < b.South) {
        north = north + b.South - south;
        south = b.South;
    }
    if (west < b.West) {
        east = east + b.West - west;
        west = b.West;
    }
    if (east > b.East) {
        west = west - east + b.East;
        east = b.East;
    }
    pane.SetScale(west, north, east, south);

    // Uses the shifted edges, since MapCentreLat still holds the requested centre.
    view.MapCosLat = static_cast<float>(std::cos((north + south) / 2 * kDegToRadExact));
    if (view.MapCosLat == 0) {
        ShowMessage(kCosineWarning, MsgButtons::Ok, MsgIcon::Warning);
        out.CosineWarning = true;
    }
    out.ScaleText = FormatScaleText(view.ZoomFactor);
    out.ZoomInEnabled = view.ZoomFactor <= kMaxZoomInFrom;
    return out;
}

void FitViewToRect(MapView& view, ViewRect& rect, double paneWidth, double paneHeight) {
    view.MapCentreLon = (static_cast<double>(rect.X1) + rect.X2) / 2;
    view.MapCentreLat = (static_cast<double>(rect.Y1) + rect.Y2) / 2;
    const double c = std::cos(view.MapCentreLat * kDegToRadExact);
    const double dx = std::fabs(static_cast<double>(rect.X1) - rect.X2);
    const double dy = std::fabs(static_cast<double>(rect.Y1) - rect.Y2);
    if (dx == 0 && dy == 0) return;  // nothing to fit: keep the zoom
    if (dy * paneWidth < c * dx * paneHeight) {
        view.FitMode = 1;
        // 359.9 is twice kHalfLonWorld: a width of 10 degrees gives zoom 35.99, from which
        // ApplyMapView gets a halfLon of 5 back.
        view.ZoomFactor = 359.9 / dx;
        const double half = (paneHeight / paneWidth) * dx / 2;
        rect.Y1 = static_cast<float>(view.MapCentreLat - half);
        rect.Y2 = static_cast<float>(view.MapCentreLat + half);
    } else {
        view.FitMode = 2;
        view.ZoomFactor = 179.9 / dy;
        const double half = (paneWidth / paneHeight) * dy / 2;
        rect.X1 = static_cast<float>(view.MapCentreLon - half);
        rect.X2 = static_cast<float>(view.MapCentreLon + half);
    }
}

void ResetMapView(MapView& view, const MapViewStart& start) {
    // Also resets the fit mode, the cosine and a pending draw skip.
    view = MapView{};
    view.ZoomFactor = start.ZoomFactor;
    view.MapCentreLat = start.MapCentreLat;
    view.MapCentreLon = start.MapCentreLon;
    view.WorldBounds =
        MapWorldBounds{start.WorldWest, start.WorldEast, start.WorldNorth, start.WorldSouth};
    // The start values keep level 0 at index 0.
    for (int level = 1; level <= 4; ++level)
        view.DetailThresholds[static_cast<size_t>(level - 1)] =
            start.DetailThresholds[static_cast<size_t>(level)];
}

int GetZoomLevel(const MapView& view) {
    const float z = static_cast<float>(view.ZoomFactor);
    const auto& t = view.DetailThresholds;
    // Tested from the highest level down, so the thresholds must rise: with the defaults, zoom 300
    // fails 1000, passes 250 and gives 3.
    if (z >= t[3]) return 4;
    if (z >= t[2]) return 3;
    if (z >= t[1]) return 2;
    if (z >= t[0]) return 1;
    return 0;
}

}  // namespace vp
