// SPDX-License-Identifier: GPL-3.0-or-later
// The demo scenery scanned with its files read side by side gives the same area file, byte for
// byte, as the scan reading every file in turn, also with damaged and missing files among them.
#include <gtest/gtest.h>

#include <fstream>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/scan/area_scan.h"
#include "tests/core/area_fixtures.h"
#include "tools/demoscenery/demo_scenery.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

const fs::path kRepo = fs::path(VP_TEST_DATA_DIR) / ".." / "..";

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
        r.areaFile = WriteAreaFile(tables, true);
        r.damaged = DamagedFilesText(scan.DamagedFiles);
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

}  // namespace
}  // namespace vp
