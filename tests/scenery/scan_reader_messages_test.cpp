// SPDX-License-Identifier: GPL-3.0-or-later
// What the scenery readers say about damaged files reaches the user from the scan's own thread
// only, also when the files are read side by side: every message once, while the progress
// window shows its file, in file order, as the reading in turn shows them; the tables come out
// the same. A box asked for on a reading thread aborts the test (the scripted service).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/scan/area_scan.h"
#include "scenery/scan/file_readers.h"
#include "tests/core/area_fixtures.h"
#include "tools/scanfixtures/beacon_area.h"
#include "tools/testsupport/scoped_affinity.h"

namespace vp {
namespace {

namespace fs = std::filesystem;
using scanfixtures::BeaconDamage;

constexpr const char* kMarkerLengthText = "LoadAPT16MRKArea: ReclenError, Reclenchar NULL";

// One box as the user saw it: its text and the file the progress window showed meanwhile.
struct ShownOverItsFile {
    std::string text;
    std::string file;
    bool operator==(const ShownOverItsFile&) const = default;
};

// The file panel of the progress window: the file being taken.
class FilePanelText : public ScanWindow {
  public:
    void SetFileText(const std::string& text) override { showing = text; }
    std::string showing;
};

// The scripted service (boxes off the message thread abort), keeping each box with its file.
class BoxesWithTheirFile : public ScopedScriptedMessages {
  public:
    explicit BoxesWithTheirFile(const FilePanelText& panel) : panel_(panel) {}
    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override {
        if (OnMessageThread()) boxes.push_back({text, panel_.showing});
        return ScopedScriptedMessages::Show(text, buttons, icon, title);
    }
    std::vector<ShownOverItsFile> boxes;

  private:
    const FilePanelText& panel_;
};

struct ReaderMessagesScan {
    ScanOutcome outcome = ScanOutcome::NotStarted;
    std::vector<ShownOverItsFile> boxes;
    std::vector<uint8_t> areaFile;
    int32_t markers = 0, ndbs = 0, readingThreads = 0;
};

class ScanReaderMessages : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path folder = home_.path() / "Scenery" / "Damaged";
        names_ = scanfixtures::WriteDamagedBeaconFolder(folder, 1, kFiles, kDamage);
        SceneryArea a;
        a.Name = "Damaged";
        a.AreaId = 7;
        a.SimType = kAreaSimFs98;
        for (const std::string& name : names_) {
            a.FileNames.push_back(name);
            a.Directories.push_back(folder.string());
            a.FileCount += 1;
        }
        areas_.AreaList.push_back(a);
    }

    ReaderMessagesScan Scan(int threads) {
        FilePanelText panel;
        BoxesWithTheirFile messages(panel);
        AreaState areas = areas_;
        SceneryTables tables;
        ScanState scan;
        ScanDefaults options;
        ScanContext c{areas, tables, scan, options, panel, {}, nullptr};
        c.decompress.home = home_.path();
        c.readingThreads = threads;
        ReaderMessagesScan r;
        r.outcome = ScanSceneryArea(c, 1, false);
        r.boxes = messages.boxes;
        r.areaFile = WriteAreaFile(tables, true, SilentProgress());
        r.markers = tables.MarkerTable.Count();
        r.ndbs = tables.NdbTable.Count();
        r.readingThreads = scan.ReadingThreads;
        return r;
    }

    // The file panel's text while file i is taken.
    std::string Taking(int i) const {
        return names_[static_cast<size_t>(i - 1)] + " (" + std::to_string(i) + " of " +
               std::to_string(kFiles) + ")  ";
    }

    static constexpr int kFiles = 30;
    inline static const std::map<int, BeaconDamage> kDamage = {
        {2, BeaconDamage::MarkerLengthMissing},
        {3, BeaconDamage::MarkerLengthMissing},
        {9, BeaconDamage::HeaderCut},
        {14, BeaconDamage::MarkerLengthMissing},
        {21, BeaconDamage::MarkerLengthMissing},
        {29, BeaconDamage::HeaderCut},
        {30, BeaconDamage::MarkerLengthMissing}};
    test::TempHome home_;
    AreaState areas_;
    std::vector<std::string> names_;
};

TEST_F(ScanReaderMessages, ReadingInTurnShowsEachMarkerMessageWhileItsFileIsTaken) {
    const ReaderMessagesScan inTurn = Scan(1);
    ASSERT_EQ(inTurn.outcome, ScanOutcome::Completed);
    EXPECT_EQ(inTurn.readingThreads, 1);
    std::vector<ShownOverItsFile> markerBoxes;
    for (const ShownOverItsFile& box : inTurn.boxes)
        if (box.text == kMarkerLengthText) markerBoxes.push_back(box);
    std::vector<ShownOverItsFile> expected;
    for (const auto& [file, damage] : kDamage)
        if (damage == BeaconDamage::MarkerLengthMissing)
            expected.push_back({kMarkerLengthText, Taking(file)});
    EXPECT_EQ(markerBoxes.size(), expected.size());
    EXPECT_TRUE(markerBoxes == expected);
    // The marker before each cut record is kept; the two cut headers give no beacon.
    EXPECT_EQ(inTurn.markers, static_cast<int32_t>(expected.size()));
    EXPECT_EQ(inTurn.ndbs, kFiles - 2);
    // The damaged files' list comes last, once the scan is done.
    ASSERT_EQ(inTurn.boxes.size(), expected.size() + 1);
    EXPECT_NE(inTurn.boxes.back().text.find(names_[8]), std::string::npos);
}

TEST_F(ScanReaderMessages, SideBySideShowsTheMessagesOfTheReadingInTurn) {
    const ReaderMessagesScan inTurn = Scan(1);
    ASSERT_EQ(inTurn.outcome, ScanOutcome::Completed);
    for (int threads : {2, 3, 4, kMaxReadingThreads}) {
        SCOPED_TRACE(threads);
        const ReaderMessagesScan sideBySide = Scan(threads);
        EXPECT_EQ(sideBySide.outcome, ScanOutcome::Completed);
        EXPECT_EQ(sideBySide.readingThreads, threads);
        EXPECT_EQ(sideBySide.boxes.size(), inTurn.boxes.size());
        EXPECT_TRUE(sideBySide.boxes == inTurn.boxes);
        EXPECT_EQ(sideBySide.markers, inTurn.markers);
        EXPECT_TRUE(sideBySide.areaFile == inTurn.areaFile);
    }
}

// The scan reads on as many threads as the processors it may run on (`taskset -c 0,1` gives two),
// not as many as the machine has.
TEST_F(ScanReaderMessages, TwoProcessorsAllowedGiveTwoReadingThreads) {
    const ReaderMessagesScan inTurn = Scan(1);
    testing::ScopedAffinity two(2);
    if (two.Kept() < 2) GTEST_SKIP() << "fewer than two processors allowed";
    EXPECT_EQ(ReadingThreadCount(), 2);
    const ReaderMessagesScan sideBySide = Scan(0);
    EXPECT_EQ(sideBySide.readingThreads, 2);
    EXPECT_TRUE(sideBySide.boxes == inTurn.boxes);
    EXPECT_TRUE(sideBySide.areaFile == inTurn.areaFile);
}

TEST(ReadingThreadCount, IsTheProcessorsAllowedUpToTheMost) {
    for (int allowed : {1, 2, 3, kMaxReadingThreads + 1}) {
        SCOPED_TRACE(allowed);
        testing::ScopedAffinity kept(allowed);
        if (kept.Kept() == 0) GTEST_SKIP() << "the affinity cannot be set";
        EXPECT_EQ(ReadingThreadCount(), std::min(kept.Kept(), kMaxReadingThreads));
    }
}

}  // namespace
}  // namespace vp
