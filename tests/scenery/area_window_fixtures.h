// SPDX-License-Identifier: GPL-3.0-or-later
// A home folder with builder-made scenery areas and a load window that records what the main
// window would show, for the tests of the area windows' engines.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/areas/load_scenery_area.h"
#include "tests/core/area_fixtures.h"
#include "tools/bglbuilder/bgl_builder.h"

namespace vp::test {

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
        a.AreaId = ++areas.AreaIdCounter;
        for (const auto& f : files) {
            a.FileNames.push_back(f);
            a.Directories.push_back(folder.string());
        }
        a.FileCount = static_cast<int32_t>(files.size());
        areas.AreaList.push_back(a);
        return areas.AreaCount();
    }
    SceneryLoadContext Context() {
        return SceneryLoadContext{home.path(), areas, tables, scan, options, window, {}};
    }
};

}  // namespace vp::test
