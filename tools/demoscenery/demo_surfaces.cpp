// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoscenery/demo_surfaces.h"

#include "tools/bglbuilder/bgl_geometry_code.h"

namespace vp::demo {

namespace {

constexpr int kAboveGroundReference = 0x77;

}  // namespace

const std::vector<DemoSurface>& DemoAirportSurfaces() {
    // Perimeters 79 ft, 656 ft, 4265 ft and 11811 ft: one in each class of the editor.
    static const std::vector<DemoSurface> surfaces = {
        {-300, 150, 6, 6, 0},      // a marking
        {250, -150, 60, 40, 0},    // a grass patch
        {0, 0, 400, 250, 0},       // an apron
        {-100, 50, 1200, 600, 0},  // the concrete of the terminal area
        {150, 80, 80, 50, 12},     // a terminal roof
        {-200, -100, 30, 30, 6},   // a hangar roof
    };
    return surfaces;
}

void WriteDemoSurfaces(bglbuild::SceneryCodeWriter& code, double lat, double lon) {
    using namespace bglbuild;
    code.RefPoint(kAboveGroundReference, 1, lat, lon, 0);
    for (const DemoSurface& s : DemoAirportSurfaces()) {
        const int w = s.East - s.Width / 2, e = s.East + s.Width / 2;
        const int so = s.North - s.Depth / 2, n = s.North + s.Depth / 2;
        VertexList(code, 0, {{w, so, s.Up}, {e, so, s.Up}, {e, n, s.Up}, {w, n, s.Up}});
        Surface(code, {0, 1, 2, 3});
    }
}

}  // namespace vp::demo
