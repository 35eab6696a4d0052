// SPDX-License-Identifier: GPL-3.0-or-later
// Areas of builder-made scenery files scanned from Scenery > Load Area as a pilot scans them,
// on a simulator whose variation file gives 12 degrees East everywhere: the runway list's
// magnetic headings come out true by the variation grid the program loaded at its start; the
// exclusion rectangles of a file reach the tables and the area file, drop the records of an area
// added later from its area file and are drawn by the exclusion list; road and river ribbons
// reach the map with Roads and Rivers ticked and stay away unticked. What a scan stored is
// loaded back from the area file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/areas/area_file.h"
#include "core/geo/geodesy.h"
#include "core/units/length_units.h"
#include "mainwindow/map/map_view.h"
#include "platform/ui/colour_number.h"
#include "scenery/ui/exclusion_editor_window.h"
#include "tests/app/area_scan_steps.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/map_pictures.h"
#include "tests/app/program_hook_lists.h"
#include "tools/bglbuilder/bgl_builder.h"
#include "tools/bglbuilder/bgl_geometry_code.h"
#include "tools/bglbuilder/bgl_runway_list.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/worlddata/magdec.h"
#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

namespace fs = std::filesystem;
using namespace bglbuild;
using testing::ChildOfType;

constexpr double kVariationEast = 12;
constexpr double kFeetPerMetre = 3.28084;

class ScannedSectionsRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheTestInstallation());
        const std::vector<int16_t> grid(static_cast<size_t>(kMagdecLonCount) * kMagdecLatCount,
                                        DeclinationToGridUnits(kVariationEast));
        WriteWorldFile(sim.path() / "Scenery" / "MAGDEC.BGL", SerializeMagdec(grid));
    }
    // The files written into the simulator's scenery folder of that name and listed as an area
    // of that name in the home's catalogue, as the area editor stores it.
    void AddArea(const std::string& name,
                 const std::vector<std::pair<std::string, BglFileBuilder>>& files) {
        const fs::path folder = sim.path() / "Scenery" / name;
        fs::create_directories(folder);
        std::vector<std::string> names;
        for (const auto& [file, bytes] : files) {
            bytes.WriteTo(folder / file);
            names.push_back(file);
        }
        std::string error, notice;
        ASSERT_GT(demo::AddSceneryArea(home.path(), name, "built for the road", folder, names,
                                       &error, &notice),
                  0)
            << error << notice;
    }
    testing::AreaScanSeen Load(const std::string& name,
                               const std::function<void(ScanOptionsDialog&)>& tick = {}) {
        return testing::LoadAreaFromTheScenery(*main, "MnuSceneryLoadArea", name, tick);
    }
    // Scenery > Unload all Areas, then the area loaded again: from its area file, which the
    // chooser offers once a scan was saved.
    testing::AreaScanSeen LoadAgainFromTheAreaFile(const std::string& name) {
        main->RunMenuItem("MnuSceneryUnloadAll");
        EXPECT_EQ(Tables().AirportTable.Count() + Tables().RoadLines.Count() +
                      Tables().RiverLines.Count() + Tables().ExclusionTable.Count(),
                  0);
        return Load(name);
    }
    const SceneryTables& Tables() const { return main->State().Scenery; }
    // The map on this box, as the pilot sees it.
    QImage MapOn(ViewRect box) {
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
        QApplication::processEvents();
        return main->Map()->grab().toImage();
    }
    QPointF Pixel(double lon, double lat) const {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(lon), c.PixelY(lat)};
    }
};

// ---- Runway list ----

constexpr double kFieldLat = 46.95, kFieldLon = 7.45, kFieldTrueHeading = 70,
                 kFieldLengthMetres = 1800;

void ExpectTheListedRunway(const SceneryTables& t) {
    ASSERT_EQ(t.RunwayTable.Count(), 1);
    const RunwayRecord& r = t.RunwayTable[1];
    // 58 magnetic with 12 degrees East is 70 true: runway 07/25, not 06/24.
    EXPECT_NEAR(Normalize360(r.Heading), kFieldTrueHeading, 0.1);
    EXPECT_EQ(r.Designator[0], "07");
    EXPECT_EQ(r.Designator[1], "25");
    EXPECT_NEAR(r.Length, kFieldLengthMetres * kFeetPerMetre, 10);
    EXPECT_NEAR(r.Lat, kFieldLat, 1e-4);
    EXPECT_NEAR(r.Lon, kFieldLon, 1e-4);
    ASSERT_EQ(t.AirportTable.Count(), 1);
    EXPECT_EQ(t.AirportTable[1].Icao, "LSXV");
    EXPECT_EQ(t.AirportTable[1].Name, "Bernfeld");
    EXPECT_NEAR(t.AirportTable[1].Lat, kFieldLat, 1e-3);
    EXPECT_NEAR(t.AirportTable[1].Lon, kFieldLon, 1e-3);
}

TEST_F(ScannedSectionsRoad, RunwayListHeadingsComeOutTrueByTheProgramsVariationGrid) {
    // Both ends listed with their magnetic headings, 12 degrees below the true ones.
    auto ends = RunwayListEnds(kFieldLat, kFieldLon, kFieldTrueHeading, kFieldLengthMetres,
                               "BERNFELD LSXV - RWY 07", "BERNFELD LSXV - RWY 25");
    for (auto& end : ends) end.Heading -= kVariationEast;
    BglFileBuilder file;
    file.Bounds(kFieldLat + 0.1, kFieldLat - 0.1, kFieldLon + 0.1, kFieldLon - 0.1)
        .SetSection(kRunwayList, BuildRunwayListSection({{"BERNFELD", {ends[0], ends[1]}, {}}}));
    ASSERT_NO_FATAL_FAILURE(AddArea("Listed", {{"LISTED.BGL", file}}));
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());

    const testing::AreaScanSeen scan = Load("Listed");
    ASSERT_EQ(scan.scans, 1);
    EXPECT_EQ(scan.CountSaved(kSaveRunways), 1);
    EXPECT_EQ(scan.CountSaved(kSaveAirports), 1);
    {
        SCOPED_TRACE("scanned");
        ExpectTheListedRunway(Tables());
    }
    const testing::AreaScanSeen stored = LoadAgainFromTheAreaFile("Listed");
    EXPECT_EQ(stored.scans, 0);
    SCOPED_TRACE("from the area file");
    ExpectTheListedRunway(Tables());
}

// ---- Exclusions ----

// Two rectangles with a skipped record between them: one for NDB and markers (kind 4) around
// Solothurn, one for airports (kind 1) around Fribourg.
constexpr ExclusionSpec kBeaconRect{3, 4, 47.25, 47.15, 7.60, 7.40};
constexpr ExclusionSpec kAirportRect{3, 1, 46.85, 46.75, 7.25, 7.05};

void ExpectRectangle(const ExclusionRecord& e, const ExclusionSpec& spec) {
    EXPECT_EQ(e.Kinds, spec.Kinds);
    EXPECT_NEAR(e.Rect.Y2, spec.North, 1e-5);
    EXPECT_NEAR(e.Rect.Y1, spec.South, 1e-5);
    EXPECT_NEAR(e.Rect.X2, spec.East, 1e-5);
    EXPECT_NEAR(e.Rect.X1, spec.West, 1e-5);
    EXPECT_EQ(e.FileIndex, 1);
}

RunwayListEntrySpec ListedField(const std::string& icao, double lat, double lon) {
    const auto ends = RunwayListEnds(lat, lon, 90, 800, "FIELD " + icao + " - RWY 09",
                                     "FIELD " + icao + " - RWY 27");
    return {icao, {ends[0], ends[1]}, {}};
}

std::vector<std::string> NdbIdents(const SceneryTables& t) {
    std::vector<std::string> idents;
    for (int32_t i = 1; i <= t.NdbTable.Count(); ++i) idents.push_back(t.NdbTable[i].Ident);
    return idents;
}
std::vector<std::string> AirportIcaos(const SceneryTables& t) {
    std::vector<std::string> icaos;
    for (int32_t i = 1; i <= t.AirportTable.Count(); ++i) icaos.push_back(t.AirportTable[i].Icao);
    std::sort(icaos.begin(), icaos.end());
    return icaos;
}

TEST_F(ScannedSectionsRoad, ExclusionRectanglesAreStoredDrawnAndDropWhatIsAddedInside) {
    BglFileBuilder excluding;
    excluding.Bounds(47.3, 46.7, 7.7, 7.0)
        .SetSection(kExclusions, BuildExclusionSection({kBeaconRect, {4}, kAirportRect, {0}}));
    // A beacon and a field inside the rectangles, one of each outside.
    const NdbSpec inside{47.20, 7.50, 400, 25, 321.0, "SOL", "SOLOTHURN"};
    const NdbSpec outside{47.40, 7.50, 400, 25, 355.0, "GRE", "GRENCHEN"};
    BglFileBuilder covered;
    covered.Bounds(47.5, 46.7, 7.7, 7.0)
        .SetSection(kNdb, BuildNdbSection({{inside, outside}}))
        .SetSection(kRunwayList, BuildRunwayListSection({ListedField("LSXF", 46.80, 7.15),
                                                         ListedField("LSXG", 47.00, 7.15)}));
    ASSERT_NO_FATAL_FAILURE(AddArea("Covered", {{"COVERED.BGL", covered}}));
    ASSERT_NO_FATAL_FAILURE(AddArea("Excluding", {{"EXCLUDE.BGL", excluding}}));
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());

    // The covered area scanned and stored on its own: its rectangles do not filter a scan.
    ASSERT_EQ(Load("Covered").scans, 1);
    EXPECT_EQ(NdbIdents(Tables()), (std::vector<std::string>{"SOL", "GRE"}));
    EXPECT_EQ(AirportIcaos(Tables()), (std::vector<std::string>{"LSXF", "LSXG"}));

    // The excluding area scanned: its two rectangles, the skipped record left out.
    ASSERT_EQ(Load("Excluding").scans, 1);
    const int32_t excludingIndex = main->State().Areas.LoadedAreas[1];
    auto expectRectangles = [&] {
        ASSERT_EQ(Tables().ExclusionTable.Count(), 2);
        ExpectRectangle(Tables().ExclusionTable[1], kBeaconRect);
        ExpectRectangle(Tables().ExclusionTable[2], kAirportRect);
        EXPECT_EQ(Tables().ExclusionTable[1].AreaId,
                  main->State().Areas.AreaList[excludingIndex].AreaId);
    };
    {
        SCOPED_TRACE("scanned");
        expectRectangles();
    }
    {
        SCOPED_TRACE("from the area file");
        EXPECT_EQ(LoadAgainFromTheAreaFile("Excluding").scans, 0);
        expectRectangles();
    }

    // Scenery > Add Area of the covered area from its area file: the beacon inside the NDB
    // rectangle and the field inside the airport rectangle are dropped.
    EXPECT_EQ(testing::LoadAreaFromTheScenery(*main, "MnuSceneryAddArea", "Covered").scans, 0);
    EXPECT_EQ(main->State().Areas.LoadedAreas.Count(), 2);
    EXPECT_EQ(NdbIdents(Tables()), (std::vector<std::string>{"GRE"}));
    EXPECT_EQ(AirportIcaos(Tables()), (std::vector<std::string>{"LSXG"}));
    EXPECT_EQ(Tables().ExclusionTable.Count(), 2);

    // Scenery > Edit Exclude Files lists both rectangles by their file and draws their frames.
    main->RunMenuItem("MnuSceneryEditExclusions");
    auto* editor = ChildOfType<FExclEdit>(*main);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->LV_Excl->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(editor->LV_Excl->topLevelItem(i)->text(0), "exclude.bgl");
    const QImage shown = MapOn({6.9f, 46.6f, 7.8f, 47.4f});
    const QRgb frame = ColourFromNumber(main->State().Core.Colors.ExclusionColor).rgb();
    for (const ExclusionSpec& r : {kBeaconRect, kAirportRect}) {
        EXPECT_GT(testing::PercentOfColourAlong(shown, frame, Pixel(r.West, r.South),
                                                Pixel(r.East, r.South)),
                  80);
        EXPECT_GT(testing::PercentOfColourAlong(shown, frame, Pixel(r.West, r.South),
                                                Pixel(r.West, r.North)),
                  80);
    }
    editor->C_Exit->click();
    QApplication::processEvents();
}

// ---- Roads and rivers ----

constexpr double kRibbonLat = 47.0125, kRibbonLon = 8.0125;
constexpr int kRoadLength = 400, kRiverEast = 200;  // metres (scale 1)

BglFileBuilder RibbonFile() {
    SceneryCodeWriter code;
    code.RefPoint(0x2F, 1, kRibbonLat, kRibbonLon, 400);
    RibbonWide(code, 0x69, 10, 0, 0);  // a road 20 m wide, north
    RibbonContinue(code, 0x6A, 0, kRoadLength);
    RibbonWide(code, 0x6B, 15, kRiverEast, 0);  // a river 30 m wide beside it
    RibbonContinue(code, 0x6C, kRiverEast, kRoadLength);
    RibbonWide(code, 0x6E, 8, -200, 0);  // and a taxiway
    RibbonContinue(code, 0x6F, -200, kRoadLength);
    code.End();
    BandSpec band;
    band.Objects.push_back({5, 2, code.Data(), std::nullopt});
    BglFileBuilder file;
    file.Bounds(kRibbonLat + 0.1, kRibbonLat - 0.1, kRibbonLon + 0.1, kRibbonLon - 0.1)
        .SetSection(kObjects, BuildObjectSection({band}));
    return file;
}

struct RibbonCase {
    const char* name;
    bool roads, rivers;
};
const RibbonCase kRibbonCases[] = {
    {"roads and rivers", true, true},
    {"roads only", true, false},
    {"rivers only", false, true},
    {"neither", false, false},
};

TEST_F(ScannedSectionsRoad, RoadsAndRiversReachTheMapAsTicked) {
    ASSERT_NO_FATAL_FAILURE(AddArea("Ribbons", {{"RIBBONS.BGL", RibbonFile()}}));
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    const double north = kRibbonLat + kRoadLength / kMetresPerDegreeRounded;
    for (const RibbonCase& c : kRibbonCases) {
        SCOPED_TRACE(c.name);
        const testing::AreaScanSeen scan = Load("Ribbons", [&](ScanOptionsDialog& options) {
            testing::Tick(options.CHK_ScanRoads, c.roads);
            testing::Tick(options.CHK_ScanRivers, c.rivers);
        });
        ASSERT_EQ(scan.scans, 1);
        EXPECT_EQ(scan.CountSaved(kSaveRoads), c.roads ? 1 : 0);
        EXPECT_EQ(scan.CountSaved(kSaveRivers), c.rivers ? 1 : 0);
        EXPECT_EQ(scan.CountSaved(kSaveTaxiways), 1);
        auto expectRibbons = [&] {
            const SceneryTables& t = Tables();
            ASSERT_EQ(t.RoadLines.Count(), c.roads ? 1 : 0);
            ASSERT_EQ(t.RiverLines.Count(), c.rivers ? 1 : 0);
            EXPECT_EQ(t.TaxiwayLines.Count(), 1);
            // Each ribbon a closed outline of four points around its centre line.
            if (c.roads) {
                EXPECT_EQ(t.RoadPoints.Count(), 4);
                EXPECT_NEAR(t.RoadLines[1].MinLat, kRibbonLat, 1e-5);
                EXPECT_NEAR(t.RoadLines[1].MaxLat, north, 1e-5);
            }
            if (c.rivers) {
                EXPECT_EQ(t.RiverPoints.Count(), 4);
                EXPECT_NEAR(t.RiverLines[1].MaxLat, north, 1e-5);
            }
        };
        {
            SCOPED_TRACE("scanned");
            expectRibbons();
        }
        // The road as the pilot sees it: filled in the road colour along its centre line.
        const QImage shown =
            MapOn({static_cast<float>(kRibbonLon - 0.006), static_cast<float>(kRibbonLat - 0.001),
                   static_cast<float>(kRibbonLon + 0.006), static_cast<float>(north + 0.001)});
        const QRgb road = ColourFromNumber(main->State().Core.Settings.Colors.RoadColor).rgb();
        const int along = testing::PercentOfColourAlong(shown, road, Pixel(kRibbonLon, kRibbonLat),
                                                        Pixel(kRibbonLon, north));
        if (c.roads)
            EXPECT_GT(along, 80);
        else
            EXPECT_LT(along, 20);
        SCOPED_TRACE("from the area file");
        EXPECT_EQ(LoadAgainFromTheAreaFile("Ribbons").scans, 0);
        expectRibbons();
        // The next case scans again.
        fs::remove(AreaFilePath(home.path(), main->State().Areas.AreaList.back().DbFileNumber));
    }
}

}  // namespace
}  // namespace vp
