// SPDX-License-Identifier: GPL-3.0-or-later
// The demo scenery scanned with its files read side by side gives the same area file, byte for
// byte, as the scan reading every file in turn, also with damaged and missing files among them,
// and scenery code ending in a damaged record ends its file in both.
#include <gtest/gtest.h>

#include <fstream>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/scan/area_scan.h"
#include "tests/core/area_fixtures.h"
#include "tools/bglbuilder/bgl_builder.h"
#include "tools/bglbuilder/bgl_geometry_code.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/testsupport/source_tree.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// What a scan gives: its area file, the damaged-files message and whether it completed.
struct ScanResult {
    std::vector<uint8_t> areaFile;
    std::string damaged;
    int32_t damagedCount = 0;
    ScanOutcome outcome = ScanOutcome::NotStarted;
    int32_t airports = 0, ndbs = 0;
};

class ScanThreads : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        home_ = new test::TempHome();
        std::string error;
        ASSERT_TRUE(demo::BuildDemoScenery(kRepo, home_->path(), home_->path() / "sim", &error))
            << error;
    }
    static void TearDownTestSuite() {
        delete home_;
        home_ = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(ReadAreaCatalogue(home_->path(), areas_), AreaCatalogueResult::Read);
        ASSERT_EQ(areas_.AreaCount(), 1);
    }
    // A copy of the demo scenery files in a folder of this test, which the area then lists.
    fs::path CopyScenery() {
        const fs::path copy = home_->path() / "copy";
        fs::remove_all(copy);
        fs::create_directories(copy);
        SceneryArea& a = areas_.AreaList[1];
        for (int32_t i = 1; i <= a.FileCount; ++i) {
            const auto k = static_cast<size_t>(i);
            fs::copy_file(fs::path(a.Directories[k]) / a.FileNames[k], copy / a.FileNames[k]);
            a.Directories[k] = copy.string();
        }
        return copy;
    }
    fs::path FileNamed(const std::string& prefix, int nth) const {
        const SceneryArea& a = areas_.AreaList[1];
        int seen = 0;
        for (int32_t i = 1; i <= a.FileCount; ++i) {
            const auto k = static_cast<size_t>(i);
            if (a.FileNames[k].rfind(prefix, 0) == 0 && ++seen == nth)
                return fs::path(a.Directories[k]) / a.FileNames[k];
        }
        ADD_FAILURE() << "no file " << prefix << " #" << nth;
        return {};
    }

    ScanResult Scan(int threads, int ignoreAnswers = 0) {
        ScopedScriptedMessages messages;
        for (int k = 0; k < ignoreAnswers; ++k) messages.QueueAnswer(MsgAnswer::Ignore);
        AreaState areas = areas_;
        SceneryTables tables;
        ScanState scan;
        ScanDefaults options;
        ScanWindow window;
        ScanContext c{areas, tables, scan, options, window, {}, nullptr};
        c.decompress.home = home_->path();
        c.readingThreads = threads;
        ScanResult r;
        r.outcome = ScanSceneryArea(c, 1, false);
        r.areaFile = WriteAreaFile(tables, true, SilentProgress());
        r.damaged = DamagedFilesText(scan.DamagedFiles, areas.AreaList[1]);
        r.damagedCount = scan.DamagedFiles.Count();
        r.airports = tables.AirportTable.Count();
        r.ndbs = tables.NdbTable.Count();
        return r;
    }

    static test::TempHome* home_;
    AreaState areas_;
};

test::TempHome* ScanThreads::home_ = nullptr;

void CutFile(const fs::path& path, double share) {
    fs::resize_file(path, static_cast<uintmax_t>(static_cast<double>(fs::file_size(path)) * share));
}

void Overwrite(const fs::path& path, double from, size_t n, char byte) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(static_cast<double>(fs::file_size(path)) * from));
    const std::string junk(n, byte);
    f.write(junk.data(), static_cast<std::streamsize>(n));
}

TEST_F(ScanThreads, SideBySideGivesTheAreaFileOfTheScanInTurn) {
    const ScanResult inTurn = Scan(1);
    ASSERT_EQ(inTurn.outcome, ScanOutcome::Completed);
    EXPECT_EQ(inTurn.damagedCount, 0);
    EXPECT_GT(inTurn.airports, 20000);
    for (int threads : {2, 4, 8}) {
        SCOPED_TRACE(threads);
        const ScanResult sideBySide = Scan(threads);
        EXPECT_EQ(sideBySide.outcome, ScanOutcome::Completed);
        EXPECT_EQ(sideBySide.airports, inTurn.airports);
        EXPECT_TRUE(sideBySide.areaFile == inTurn.areaFile);
    }
}

TEST_F(ScanThreads, DamagedAndMissingFilesGiveTheSameAreaFile) {
    const ScanResult whole = Scan(1);
    CopyScenery();
    // Airport files cut in their records and below their header, radio files with a run of
    // bad bytes and one missing, a scenery-code file cut inside its object section.
    CutFile(FileNamed("AP", 3), 0.6);
    CutFile(FileNamed("AP", 40), 0.02);
    Overwrite(FileNamed("NV", 5), 0.3, 200, '\xFF');
    Overwrite(FileNamed("NV", 9), 0.5, 64, '\x00');
    fs::remove(FileNamed("NV", 12));
    CutFile(FileNamed("CODE", 1), 0.7);
    Overwrite(FileNamed("CODE", 2), 0.5, 24, '\x7F');

    const ScanResult inTurn = Scan(1, 1);
    EXPECT_EQ(inTurn.outcome, ScanOutcome::Completed);
    // The missing file and the one shorter than its header at least.
    EXPECT_GE(inTurn.damagedCount, 2);
    EXPECT_LT(inTurn.airports, whole.airports);
    EXPECT_LT(inTurn.ndbs, whole.ndbs);
    for (int threads : {3, 8}) {
        SCOPED_TRACE(threads);
        const ScanResult sideBySide = Scan(threads, 1);
        EXPECT_EQ(sideBySide.outcome, ScanOutcome::Completed);
        EXPECT_EQ(sideBySide.damagedCount, inTurn.damagedCount);
        EXPECT_EQ(sideBySide.damaged, inTurn.damaged);
        EXPECT_TRUE(sideBySide.areaFile == inTurn.areaFile);
    }
}

// Files whose scenery code ends in a damaged record: the sections after the object section are
// not read by the scan in turn, so the side-by-side scan must drop what it read of them, and
// what their readers would have said.
class SceneryCodeDamage : public ::testing::Test {
  protected:
    void SetUp() override {
        using namespace bglbuild;
        const fs::path dir = home_.path() / "Scenery";
        fs::create_directories(dir);
        SceneryCodeWriter code;
        code.RefPoint(0x2F, 1, 50, 8, 100);
        RunwayCommandSpec runway;
        runway.Lat = 50;
        runway.Lon = 8;
        runway.LengthFt = 6000;
        runway.WidthFt = 150;
        runway.Number = 9;
        RunwayLater(code, runway);
        code.End();
        BandSpec band;
        band.Objects.push_back({6, 2, code.Take(), std::nullopt});
        auto ndb = [](const std::string& ident, double lat) {
            return NdbSpec{lat, 8, 100, 25, 350, ident, ident + " BEACON"};
        };
        // Two NDB before the object section; a marker, whose list ends at the file's last byte
        // with a length byte missing (a message), and an exclusion after it.
        auto codeFile = [&](const std::string& prefix) {
            return BglFileBuilder()
                .SetSection(kNdb, BuildNdbSection({{ndb(prefix + "A", 50), ndb(prefix + "B", 51)}}))
                .SetSection(kObjects, BuildObjectSection({band}))
                .SetSection(kExclusions, BuildExclusionSection({{3, 1, 51, 50.9, 9.1, 9}, {0}}))
                .SetSection(kMarkers, BuildMarkerSectionCutAtItsEnd({{4, 10, 50.3, 8.3, 100}}))
                .Build();
        };
        const std::vector<std::pair<std::string, Bytes>> files = {
            {"C1.BGL", codeFile("C")},
            {"N.BGL",
             BglFileBuilder().SetSection(kNdb, BuildNdbSection({{ndb("NN", 52)}})).Build()},
            {"C2.BGL", codeFile("D")}};
        SceneryArea a;
        a.Name = "Code";
        a.AreaId = 5;
        a.SimType = kAreaSimFs98;
        for (const auto& [name, bytes] : files) {
            std::ofstream(dir / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            a.FileNames.push_back(name);
            a.Directories.push_back(dir.string());
            a.FileCount += 1;
        }
        areas_.AreaList.push_back(a);
    }

    struct Counts {
        int32_t ndbs = 0, markers = 0, exclusions = 0, runways = 0, damaged = 0;
        size_t markerMessages = 0;
        bool operator==(const Counts&) const = default;
    };
    Counts Scan(int threads, const SceneryCodeHandlers& handlers) {
        ScopedScriptedMessages messages;
        AreaState areas = areas_;
        SceneryTables tables;
        ScanState scan;
        ScanDefaults options;
        ScanWindow window;
        ScanContext c{areas, tables, scan, options, window, {}, &handlers};
        c.decompress.home = home_.path();
        c.readingThreads = threads;
        EXPECT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::Completed);
        size_t markerMessages = 0;
        for (const auto& box : messages.shown())
            markerMessages += box.text == "LoadAPT16MRKArea: ReclenError, Reclenchar NULL";
        return {tables.NdbTable.Count(),       tables.MarkerTable.Count(),
                tables.ExclusionTable.Count(), tables.RunwayTable.Count(),
                scan.DamagedFiles.Count(),     markerMessages};
    }

    test::TempHome home_;
    AreaState areas_;
};

void ThrowDamagedRecord(const SceneryCommand&, SceneryWalk&) {
    throw ByteRangeError("a record runs past its band");
}

TEST_F(SceneryCodeDamage, SectionsAfterADamagedObjectSectionAreNotRead) {
    SceneryCodeHandlers damaging = DefaultSceneryCodeHandlers();
    damaging.ByOpcode[0xAA] = ThrowDamagedRecord;
    struct Row {
        const char* name;
        const SceneryCodeHandlers* handlers;
        Counts expected;
    };
    const Row rows[] = {
        {"whole", &DefaultSceneryCodeHandlers(), {5, 2, 2, 2, 0, 2}},
        {"damaged code", &damaging, {5, 0, 0, 0, 2, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Scan(1, *row.handlers) == row.expected);
        EXPECT_TRUE(Scan(3, *row.handlers) == row.expected);
    }
}

}  // namespace
}  // namespace vp
