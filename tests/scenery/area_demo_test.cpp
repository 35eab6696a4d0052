// SPDX-License-Identifier: GPL-3.0-or-later
// The demo scenery scanned as the area "Demo World": known airports and radio aids compared with
// the navigation data lines they came from.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "core/records/navaid_kinds.h"
#include "platform/message_service.h"
#include "platform/whole_file.h"
#include "scenery/bgl/scenery_file_reader.h"
#include "scenery/merge/airport_match.h"
#include "scenery/scan/area_scan.h"
#include "tests/core/area_fixtures.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/worlddata/source_files.h"

namespace vp {
namespace {

const std::filesystem::path kRepo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";

std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    std::string w;
    while (in >> w) f.push_back(w);
    return f;
}

// The lines of one airport in apt.dat: its row 1 and the rows up to the next airport.
std::vector<std::vector<std::string>> AirportLines(const std::string& apt,
                                                   const std::string& icao) {
    std::istringstream in(apt);
    std::string line;
    std::vector<std::vector<std::string>> rows;
    bool inside = false;
    while (std::getline(in, line)) {
        auto f = Split(line);
        if (f.empty()) continue;
        if (f[0] == "1" || f[0] == "16" || f[0] == "17") {
            if (inside) break;
            inside = f[0] == "1" && f.size() > 4 && f[4] == icao;
        }
        if (inside) rows.push_back(f);
    }
    return rows;
}

// Land airports with a runway or helipad row, counted straight from the text.
int CountLandAirports(const std::string& apt) {
    std::istringstream in(apt);
    std::string line;
    int count = 0;
    bool land = false, placed = false;
    int lineNo = 0;
    while (std::getline(in, line)) {
        if (++lineNo <= 2) continue;
        auto f = Split(line);
        if (f.empty()) continue;
        if (f[0] == "1" || f[0] == "16" || f[0] == "17" || f[0] == "99") {
            if (land && placed) ++count;
            land = f[0] == "1";
            placed = false;
        } else if (f[0] == "100" || f[0] == "102") {
            placed = true;
        }
    }
    if (land && placed) ++count;
    return count;
}

double Metres(double lat1, double lon1, double lat2, double lon2) {
    const double k = 3.14159265358979 / 180;
    const double x = (lon2 - lon1) * k * std::cos((lat1 + lat2) / 2 * k);
    const double y = (lat2 - lat1) * k;
    return std::sqrt(x * x + y * y) * 6367311.808;
}

class DemoWorld : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        home_ = new test::TempHome();
        std::string error;
        ASSERT_TRUE(demo::BuildDemoScenery(kRepo, home_->path(), home_->path() / "sim", &error))
            << error;
        ScopedScriptedMessages messages;
        areas_ = new AreaState();
        ASSERT_EQ(ReadAreaCatalogue(home_->path(), *areas_), AreaCatalogueResult::Read);
        tables_ = new SceneryTables();
        ScanState scan;
        ScanDefaults options;
        ScanWindow window;
        ScanContext c{*areas_, *tables_, scan, options, window, {}, nullptr};
        c.decompress.home = home_->path();
        outcome_ = ScanSceneryArea(c, 1, false);
        messages_ = messages.shown().size();
        apt_ = new std::string(ReadSourceFile(kRepo / "data" / "navdata" / "apt-core.dat.gz"));
        nav_ = new std::string(ReadSourceFile(kRepo / "data" / "navdata" / "nav.dat.gz"));
    }
    static void TearDownTestSuite() {
        delete tables_;
        delete areas_;
        delete home_;
        delete apt_;
        delete nav_;
    }
    static test::TempHome* home_;
    static AreaState* areas_;
    static SceneryTables* tables_;
    static ScanOutcome outcome_;
    static size_t messages_;
    static std::string* apt_;
    static std::string* nav_;
};

test::TempHome* DemoWorld::home_ = nullptr;
AreaState* DemoWorld::areas_ = nullptr;
SceneryTables* DemoWorld::tables_ = nullptr;
ScanOutcome DemoWorld::outcome_ = ScanOutcome::NotStarted;
size_t DemoWorld::messages_ = 0;
std::string* DemoWorld::apt_ = nullptr;
std::string* DemoWorld::nav_ = nullptr;

TEST_F(DemoWorld, AreaIsListedAndScansCompletely) {
    ASSERT_EQ(areas_->AreaCount(), 1);
    EXPECT_EQ(areas_->AreaList[1].Name, "Demo World");
    EXPECT_GT(areas_->AreaList[1].FileCount, 300);
    EXPECT_EQ(outcome_, ScanOutcome::Completed);
    EXPECT_EQ(messages_, 0u);
    EXPECT_EQ(tables_->AirportTable.Count(), CountLandAirports(*apt_));
    EXPECT_GT(tables_->RunwayTable.Count(), 30000);
    EXPECT_GT(tables_->NdbTable.Count(), 5000);
    EXPECT_GT(tables_->VorTable.Count(), 3000);
    EXPECT_GT(tables_->IlsTable.Count(), 1000);
    EXPECT_GT(tables_->MarkerTable.Count(), 500);
}

TEST_F(DemoWorld, SceneryCodeFilesMergeIntoTheirAirports) {
    // EDDM and KSFO also have runway commands and a taxiway in a scenery-code file: their
    // airports carry both sources, and each file adds one taxiway.
    for (const char* icao : {"EDDM", "KSFO"}) {
        int found = 0;
        for (size_t i = 1; i < tables_->AirportTable.size(); ++i) {
            const AirportRecord& a = tables_->AirportTable[i];
            if (a.Icao != icao) continue;
            ++found;
            EXPECT_EQ(a.Source & (kSourceFacility | kSourceSceneryCode),
                      kSourceFacility | kSourceSceneryCode)
                << icao;
        }
        EXPECT_EQ(found, 1) << icao;
    }
    EXPECT_EQ(tables_->TaxiwayLines.Count(), 2);
}

TEST_F(DemoWorld, EveryFileCarriesTheBoxOfWhatItHolds) {
    // The coverage in each header (what the quick finder reads) holds every airport and radio
    // aid read from that file.
    const SceneryArea& area = areas_->AreaList[1];
    std::vector<CoverageRecord> boxes(static_cast<size_t>(area.FileCount) + 1);
    for (int32_t f = 1; f <= area.FileCount; ++f) {
        CoverageRecord& c = boxes[static_cast<size_t>(f)];
        ASSERT_TRUE(ReadBglBounds(area.Directories[static_cast<size_t>(f)],
                                  area.FileNames[static_cast<size_t>(f)], c));
        EXPECT_LE(c.South, c.North) << c.FileName;  // one radio aid: a point
        EXPECT_LE(c.West, c.East) << c.FileName;
    }
    int checked = 0;
    auto inside = [&](const auto& table, const char* kind) {
        for (size_t i = 1; i < table.size(); ++i) {
            const auto& r = table[i];
            const CoverageRecord& c = boxes[static_cast<size_t>(r.FileIndex)];
            constexpr double kSlack = 1e-4;  // the header's units
            const bool in = r.Lat >= c.South - kSlack && r.Lat <= c.North + kSlack &&
                            r.Lon >= c.West - kSlack && r.Lon <= c.East + kSlack;
            EXPECT_TRUE(in) << kind << " " << i << " at " << r.Lat << ", " << r.Lon << " outside "
                            << c.FileName;
            if (!in) return;
            ++checked;
        }
    };
    inside(tables_->AirportTable, "airport");
    inside(tables_->NdbTable, "NDB");
    inside(tables_->VorTable, "VOR");
    inside(tables_->IlsTable, "ILS");
    inside(tables_->MarkerTable, "marker");
    EXPECT_GT(checked, 40000);
    // The cell of Frankfurt: the box of its airports, not of the whole cell.
    for (int32_t f = 1; f <= area.FileCount; ++f) {
        const CoverageRecord& c = boxes[static_cast<size_t>(f)];
        if (c.FileName != "APN50E000.BGL") continue;
        EXPECT_GT(c.North, 50.03);
        EXPECT_LT(c.North, 60);
        // Runway ends of airports centred in the cell may lie a little beyond it.
        EXPECT_GT(c.South, 49.9);
        EXPECT_LT(c.South, 50.1);
        EXPECT_GT(c.West, -0.1);
        EXPECT_LT(c.West, 8.5);
        EXPECT_GT(c.East, 8.59);
        EXPECT_LT(c.East, 10.1);
    }
}

TEST_F(DemoWorld, AirportsKeepTheirElevationAndRunwaysTheirSurface) {
    // Elevation in whole metres of the source's feet; the source's surface codes 1 (asphalt) and
    // 2 (concrete) as the program's surfaces Asphalt (2) and Cement (1), all lit. The runways of
    // that surface are counted, the others must be of concrete.
    const struct {
        const char* icao;
        int32_t elevationMetres;
        int32_t surface;
        int runways;
    } cases[] = {
        {"EDDF", 108, 2, 2},  // 355 ft; 07L/25R and 18/36 are of concrete
        {"EDDM", 453, 1, 2},  // 1487 ft; also from the scenery code's runway commands
        {"LSZH", 432, 1, 3},  // 1416 ft
        {"KSFO", 4, 2, 4},    // 13 ft
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icao);
        const AirportRecord* found = nullptr;
        for (size_t i = 1; i < tables_->AirportTable.size(); ++i) {
            if (tables_->AirportTable[i].Icao == c.icao) found = &tables_->AirportTable[i];
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Elevation, c.elevationMetres);
        int runways = 0;
        for (size_t i = 1; i < tables_->RunwayTable.size(); ++i) {
            const RunwayRecord& r = tables_->RunwayTable[i];
            if (!PointInAirportBox(static_cast<float>(r.Lon), static_cast<float>(r.Lat),
                                   found->Box))
                continue;
            if (r.Surface == c.surface)
                ++runways;
            else
                EXPECT_EQ(r.Surface, 1) << r.Designator[0] << "/" << r.Designator[1];
            EXPECT_EQ(r.Lights & 1, 1) << r.Designator[0];
            EXPECT_EQ(r.Elevation, c.elevationMetres) << r.Designator[0];
        }
        EXPECT_EQ(runways, c.runways);
    }
}

TEST_F(DemoWorld, IlsKeepTheGlideSlopeAngleOfTheirSource) {
    // nav.dat gives the angle in hundredths of a degree times 1000 added to the course.
    const struct {
        const char* ident;
        double lat, lon;  // the localizer's row
        float degrees;    // of its glide slope's row
    } cases[] = {
        {"IKL", 47.459056, 8.567500, 3.00f},     // Zurich 14
        {"IMNW", 48.362400, 11.762797, 3.00f},   // Munich 26R
        {"IRK", 64.120694, -21.935944, 3.50f},   // Reykjavik 19
        {"IZT", 50.676769, -127.355850, 3.25f},  // Port Hardy 11
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ident);
        const IlsRecord* found = nullptr;
        for (size_t i = 1; i < tables_->IlsTable.size(); ++i) {
            const IlsRecord& r = tables_->IlsTable[i];
            if (r.Ident == c.ident && Metres(r.Lat, r.Lon, c.lat, c.lon) < 100) found = &r;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR(found->GlideSlope, c.degrees, 0.001);
        EXPECT_EQ(IlsKindText(*found).substr(0, 3), "ILS");
    }
}

TEST(DemoSceneryFolder, AFolderWrittenWithoutCoverageIsWrittenAgain) {
    test::TempHome home;
    const auto sim = home.path() / "sim";
    const auto folder = sim / "Scenery" / "DemoWorld";
    std::string error;
    ASSERT_TRUE(demo::BuildDemoScenery(kRepo, home.path(), sim, &error)) << error;
    // A folder with coverage is kept as it is: a file taken away stays away.
    std::filesystem::remove(folder / "NVN50E000.BGL");
    ASSERT_TRUE(demo::BuildDemoScenery(kRepo, home.path(), sim, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "NVN50E000.BGL"));
    // The area saved from a scan of the older files.
    AreaState areas;
    ASSERT_EQ(ReadAreaCatalogue(home.path(), areas), AreaCatalogueResult::Read);
    ASSERT_EQ(areas.AreaCount(), 1);
    areas.AreaList[1].DbFileNumber = 1;
    ASSERT_TRUE(WriteAreaCatalogue(home.path(), areas));
    ASSERT_TRUE(WriteFileAtomically(AreaFilePath(home.path(), 1), std::vector<uint8_t>(8, 1)));
    // Headers without coverage, as an older demo wrote them: the folder is written anew, and
    // the saved area goes with the older files.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(folder / "APN50E000.BGL", bytes));
    std::fill(bytes.begin() + 2, bytes.begin() + 18, uint8_t{0});
    ASSERT_TRUE(WriteFileAtomically(folder / "APN50E000.BGL", bytes));
    ASSERT_TRUE(demo::BuildDemoScenery(kRepo, home.path(), sim, &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder / "NVN50E000.BGL"));
    CoverageRecord c;
    ASSERT_TRUE(ReadBglBounds(folder.string(), "APN50E000.BGL", c));
    EXPECT_GT(c.North, 50);
    EXPECT_LT(c.West, 8.5);
    EXPECT_FALSE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
    ASSERT_EQ(ReadAreaCatalogue(home.path(), areas), AreaCatalogueResult::Read);
    EXPECT_EQ(areas.AreaCount(), 1);
    EXPECT_EQ(areas.AreaList[1].DbFileNumber, 0);
}

TEST(DemoSceneryFolder, AFolderOfAnEarlierWriterIsWrittenAgain) {
    // Files with coverage, as earlier writers left them: without the writer's edition (before
    // the glide-slope angles), or with edition 4 (ILS and localizer records without their
    // station's variation).
    const struct {
        const char* what;
        const char* edition;  // nullptr: no edition file
    } cases[] = {{"no edition", nullptr}, {"before the ILS variations", "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        const auto sim = home.path() / "sim";
        const auto folder = sim / "Scenery" / "DemoWorld";
        const auto editionFile = sim / "Scenery" / "DemoWorld.edition";
        std::string error;
        ASSERT_TRUE(demo::BuildDemoScenery(kRepo, home.path(), sim, &error)) << error;
        EXPECT_TRUE(std::filesystem::exists(editionFile));
        std::filesystem::remove(folder / "NVN50E000.BGL");
        AreaState areas;
        ASSERT_EQ(ReadAreaCatalogue(home.path(), areas), AreaCatalogueResult::Read);
        areas.AreaList[1].DbFileNumber = 1;
        ASSERT_TRUE(WriteAreaCatalogue(home.path(), areas));
        ASSERT_TRUE(WriteFileAtomically(AreaFilePath(home.path(), 1), std::vector<uint8_t>(8, 1)));
        std::filesystem::remove(editionFile);
        if (c.edition) {
            const std::string e = c.edition;
            ASSERT_TRUE(WriteFileAtomically(editionFile, std::vector<uint8_t>(e.begin(), e.end())));
        }
        // Written anew, and the area saved from their scan goes with them.
        ASSERT_TRUE(demo::BuildDemoScenery(kRepo, home.path(), sim, &error)) << error;
        EXPECT_TRUE(std::filesystem::exists(folder / "NVN50E000.BGL"));
        EXPECT_FALSE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
        // The edition is written again: the next run keeps the folder.
        std::filesystem::remove(folder / "NVN50E000.BGL");
        ASSERT_TRUE(demo::BuildDemoScenery(kRepo, home.path(), sim, &error)) << error;
        EXPECT_FALSE(std::filesystem::exists(folder / "NVN50E000.BGL"));
    }
}

class DemoAirport : public DemoWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(DemoAirport, MatchesItsSourceLines) {
    const std::string icao = GetParam();
    const auto rows = AirportLines(*apt_, icao);
    ASSERT_FALSE(rows.empty()) << icao;
    // The facility record's position is the middle of the runway ends' box; each runway then
    // moves the centre to the middle of the box so far and joins its ends into the box, so the
    // centre ends in the middle of the box before the last runway was joined.
    struct Box {
        double south, north, west, east;
    };
    std::vector<std::string> designators;
    std::vector<double> towers;
    std::vector<Box> runwayBoxes;
    for (const auto& f : rows) {
        if (f[0] == "100") {
            Box b{90, -90, 180, -180};
            for (size_t k : {8u, 17u}) {
                designators.push_back(f[k]);
                const double lat = std::stod(f[k + 1]), lon = std::stod(f[k + 2]);
                b.south = std::min(b.south, lat), b.north = std::max(b.north, lat);
                b.west = std::min(b.west, lon), b.east = std::max(b.east, lon);
            }
            runwayBoxes.push_back(b);
        }
        if (f[0] == "54") towers.push_back(std::stoi(f[1]) / 100.0);
    }
    Box all{90, -90, 180, -180};
    for (const Box& b : runwayBoxes) {
        all = {std::min(all.south, b.south), std::max(all.north, b.north),
               std::min(all.west, b.west), std::max(all.east, b.east)};
    }
    // The position's own box: corners 152.4 m from it at 45 degrees.
    const double midLat = (all.south + all.north) / 2, midLon = (all.west + all.east) / 2;
    const double dLat = 152.4 * std::sqrt(0.5) / 111130.5556;
    const double dLon = dLat / std::cos(midLat * 3.14159265358979 / 180);
    Box box{midLat - dLat, midLat + dLat, midLon - dLon, midLon + dLon};
    double lat = box.south, lon = box.west;
    for (const Box& b : runwayBoxes) {
        lat = (box.south + box.north) / 2;
        lon = (box.west + box.east) / 2;
        box = {std::min(box.south, b.south), std::max(box.north, b.north),
               std::min(box.west, b.west), std::max(box.east, b.east)};
    }
    const AirportRecord* found = nullptr;
    for (size_t i = 1; i < tables_->AirportTable.size(); ++i) {
        if (tables_->AirportTable[i].Icao == icao) found = &tables_->AirportTable[i];
    }
    ASSERT_NE(found, nullptr) << icao;
    EXPECT_LT(Metres(found->Lat, found->Lon, lat, lon), 100) << icao;
    // Every runway end designator of the source appears on a runway inside the airport's box.
    for (const auto& d : designators) {
        bool seen = false;
        for (size_t i = 1; i < tables_->RunwayTable.size(); ++i) {
            const RunwayRecord& r = tables_->RunwayTable[i];
            if (r.Lon < found->Box.West || r.Lon > found->Box.East || r.Lat < found->Box.South ||
                r.Lat > found->Box.North) {
                continue;
            }
            if (r.Designator[0] == d || r.Designator[1] == d) seen = true;
        }
        EXPECT_TRUE(seen) << icao << " " << d;
    }
    ASSERT_FALSE(towers.empty()) << icao;
    for (double mhz : towers) {
        bool seen = false;
        for (int k = 1; k <= found->FreqCount; ++k) {
            if (std::fabs(found->Freq[static_cast<size_t>(k)].Mhz - mhz) < 0.001 &&
                (found->Freq[static_cast<size_t>(k)].Kind & 6) == 6) {
                seen = true;
            }
        }
        EXPECT_TRUE(seen) << icao << " tower " << mhz;
    }
}

INSTANTIATE_TEST_SUITE_P(Known, DemoAirport,
                         ::testing::Values("EDDF", "KJFK", "SBGR", "YSSY", "EGLL", "RJTT"));

struct NavCase {
    const char* type;  // nav.dat row type
    const char* ident;
    const char* nameStart;
};
// A failure names its case.
void PrintTo(const NavCase& c, std::ostream* os) {
    *os << c.type << " " << c.ident;
}

class DemoNavaid : public DemoWorld, public ::testing::WithParamInterface<NavCase> {};

TEST_P(DemoNavaid, MatchesItsSourceLine) {
    const NavCase c = GetParam();
    std::istringstream in(*nav_);
    std::string line;
    std::vector<std::string> src;
    while (std::getline(in, line)) {
        auto f = Split(line);
        if (f.size() > 8 && f[0] == c.type && f[7] == c.ident && f[8] == c.nameStart) {
            src = f;
            break;
        }
    }
    ASSERT_FALSE(src.empty()) << c.ident;
    const double lat = std::stod(src[1]), lon = std::stod(src[2]);
    const double freq = std::stoi(src[4]);
    auto near = [&](const auto& table, double expectedFreq) {
        for (size_t i = 1; i < table.size(); ++i) {
            const auto& n = table[i];
            if (n.Ident == c.ident && Metres(n.Lat, n.Lon, lat, lon) < 100 &&
                std::fabs(n.Frequency - expectedFreq) < 0.001) {
                return true;
            }
        }
        return false;
    };
    if (std::string(c.type) == "2") EXPECT_TRUE(near(tables_->NdbTable, freq)) << c.ident;
    if (std::string(c.type) == "3") EXPECT_TRUE(near(tables_->VorTable, freq / 100)) << c.ident;
    if (std::string(c.type) == "4") EXPECT_TRUE(near(tables_->IlsTable, freq / 100)) << c.ident;
}

INSTANTIATE_TEST_SUITE_P(
    Known, DemoNavaid,
    ::testing::Values(NavCase{"2", "FFM", "FRANKFURT"}, NavCase{"2", "GL", "AALBORG"},
                      NavCase{"3", "BOS", "BOSTON"}, NavCase{"4", "IFCE", "EDDF"}),
    [](const auto& info) { return std::string(info.param.ident) + "_" + info.param.type; });

}  // namespace
}  // namespace vp
