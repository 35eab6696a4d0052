// SPDX-License-Identifier: GPL-3.0-or-later
// A home folder with builder-made scenery areas, a load window and a map host that record what
// the main window would show, for the tests of the area windows and their engines.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"
#include "scenery/areas/load_scenery_area.h"
#include "scenery/areas/scenery_map_host.h"
#include "tests/core/area_fixtures.h"
#include "tools/bglbuilder/bgl_builder.h"

namespace vp::test {

// Gives a test its own home folder, area tables and replacements for the main window, so that area
// code runs without drawing a map or waiting for a person. AreaHomeFixture owns the state: AddArea
// and LoadFieldWithOneSurface fill it, and Context bundles it for a scenery load. RecordingHost
// answers the area windows from fields the test sets beforehand and keeps what they report in
// fields the test reads afterwards. QuietLoadWindow does the same for a load, counting redraws and
// save dialogs and answering from saveAnswer. Loads started through the host work on a context
// built from the same fixture.
class QuietLoadWindow : public SceneryLoadWindow {
  public:
    int redraws = 0, saveDialogs = 0;
    bool saveAnswer = true;
    void RedrawMap() override { ++redraws; }
    void ShowSaveScanDialog(SaveScanChoice& c, SaveScanFlags&) override {
        ++saveDialogs;
        c.SaveScanAccepted = saveAnswer;
    }
};

// One NDB file at (lat, lon) named ident.
inline void WriteNdbFile(const std::filesystem::path& path, double lat, double lon,
                         const std::string& ident) {
    // Bounds takes north, south, east, west, one degree each way from the beacon: a beacon at 50,
    // 8 gives 51, 49, 9, 7.
    bglbuild::BglFileBuilder()
        .Bounds(lat + 1, lat - 1, lon + 1, lon - 1)
        .SetSection(bglbuild::kNdb, bglbuild::BuildNdbSection({{bglbuild::NdbSpec{
                                        lat, lon, 100, 25, 350, ident, ident + " BEACON"}}}))
        .WriteTo(path);
}

struct AreaHomeFixture {
    TempHome home;
    AreaState areas;
    SceneryTables tables;
    ScanState scan;
    ScanDefaults options;
    QuietLoadWindow window;

    std::filesystem::path Folder(const std::string& name) const {
        const auto dir = home.path() / name;
        std::filesystem::create_directories(dir);
        return dir;
    }
    // Appends an area of these files (all in folder) and returns its AreaList index.
    int32_t AddArea(const std::string& name, const std::filesystem::path& folder,
                    const std::vector<std::string>& files) {
        SceneryArea a;
        a.Name = name;
        a.Description = name + " description";
        a.SimType = kAreaSimFs98;
        // Raising the counter first gives each added area a new id, which is separate from the
        // list index returned below.
        a.AreaId = ++areas.AreaIdCounter;
        for (const auto& f : files) {
            // FileNames and Directories run in parallel: entry n of one belongs to entry n of the
            // other, so both grow together.
            a.FileNames.push_back(f);
            a.Directories.push_back(folder.string());
        }
        a.FileCount = static_cast<int32_t>(files.size());
        areas.AreaList.push_back(a);
        // AreaList counts from 1, so the count after the append is also the index of the new area.
        return areas.AreaCount();
    }
    // An area "Field" of no files holding one square ground surface, saved and loaded.
    void LoadFieldWithOneSurface(const std::filesystem::path& folder) {
        const int32_t k = AddArea("Field", folder, {});
        SurfaceRecord s;
        s.CentreLon = 0.0005f;
        s.CentreLat = 0.0005f;
        // The record claims points 1 to 4, so the four corners appended below must be the first in
        // SurfacePointTable. Call this once, on a fixture that holds no surface points yet.
        s.FirstPoint = 1;
        s.PointCount = 4;
        tables.SurfaceTable.push_back(s);
        for (auto [x, y] : {std::pair{0.f, 0.f}, {0.f, 0.03f}, {0.03f, 0.03f}, {0.03f, 0.f}})
            tables.SurfacePointTable.push_back({x, y});
        ASSERT_EQ(SaveArea(home.path(), k, tables, areas, options.KeepFlags, true, false, {},
                           SilentProgress()),
                  SaveAreaResult::Saved);
        // Reached only when the save succeeded, because a failed assertion returns from this
        // method first.
        areas.LoadedAreas.push_back(k);
    }
    SceneryLoadContext Context() {
        return SceneryLoadContext{home.path(), areas, tables, scan, options, window, {}};
    }
};

// The main window and its map as the area windows see them, recorded.
class RecordingHost : public SceneryMapHost {
  public:
    // Keeps a reference to the fixture, which must therefore outlive the host.
    explicit RecordingHost(AreaHomeFixture& f) : fixture_(f) {}
    bool bandShown = false;
    bool degreesAndMinutes = true;  // LatLonMinDegree not 0
    // Corners in the order they were dragged, not sorted: {7, 53, 11, 49} starts in the north-west
    // and {9, 51, 8, 50} in the north-east.
    ViewRect band{};
    double zoom = 2000;
    ViewRect view{-1, -1, 1, 1};
    std::string status;
    int repaints = 0, drawings = 0;
    bool surfaceOpen = false, exclusionOpen = false;
    int32_t editedSurface = -1, selectedExclusion = -1;
    std::vector<std::pair<float, float>> centres;
    std::vector<ViewRect> fits;

    bool SelectionRectShown() const override { return bandShown; }
    ViewRect MapSelection() const override { return band; }
    bool DateLineMode() const override { return false; }
    double ZoomFactor() const override { return zoom; }
    ViewRect MapViewRect() const override { return view; }
    bool DegreesAndMinutes() const override { return degreesAndMinutes; }
    void SetStatusText(const std::string& t) override { status = t; }
    void RepaintMap() override { ++repaints; }
    void DrawMap() override { ++drawings; }
    void CenterMap(float lon, float lat) override { centres.emplace_back(lon, lat); }
    void FitMap(const ViewRect& r) override { fits.push_back(r); }
    void SetZoomFactor(double z) override { zoom = z; }
    void SetZoomInAllowed(bool) override {}
    void SetSurfaceEditorOpen(bool open) override { surfaceOpen = open; }
    void SetEditedSurfaceIndex(int32_t i) override { editedSurface = i; }
    void SetExclusionEditorOpen(bool open) override { exclusionOpen = open; }
    void SetSelectedExclusion(int32_t i) override { selectedExclusion = i; }
    void AskSaveScan(SaveScanChoice& c, SaveScanFlags&) override { c.SaveScanAccepted = true; }
    void WithSceneryLoad(const std::function<void(SceneryLoadContext&)>& work) override {
        // The context is a local built anew for each call, so work must finish with it before
        // returning and keep no reference to it.
        auto c = fixture_.Context();
        work(c);
    }

  private:
    AreaHomeFixture& fixture_;
};

}  // namespace vp::test
