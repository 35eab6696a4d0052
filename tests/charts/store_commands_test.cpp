// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "charts/chart_files.h"
#include "charts/chart_store_commands.h"
#include "core/store/store_paths.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using fixtures::FixtureAirport;

// Drives the save, save-as and open commands for charts with a scripted dialog in place of the
// real one. The fixture hands each command an opener that records the mode and kind it was shown
// with, then writes a preset answer into the design state, from where the command takes its
// result. A chart with no file yet must pass through the dialog, while a stored one must go
// straight to disk. The catalogue, the chart folder and the counters then show which path was
// taken.
const FixtureAirport kAlphaAirport{"Alpha", "AAAA", 8.0f, 47.0f};

struct StoreCommands : ::testing::Test {
    testing::TempFolder home;
    DataStore store;
    ChartDesignState design;
    int opened = 0;
    std::string seenMode;
    // Stays -1 until a dialog opens, so a kind seen later must have come from the opener.
    int seenKind = -1;
    int answer = kDialogCancelled;

    void SetUp() override { store.HomeFolder = home.path(); }

    // The returned opener captures this, so it must not outlive the fixture. It copies mode and
    // kind at the moment of the call, and returning true means the dialog was shown.
    ChartFileDialogOpener Opener() {
        return [this](ChartDesignState& d) {
            ++opened;
            seenMode = d.ChartFileDialogMode;
            seenKind = d.ChartFileDialogKind;
            d.ChartFileDialogResult = static_cast<int16_t>(answer);
            return true;
        };
    }
    // Existence is tested first because the directory iterator throws on a missing folder. An
    // iterator unequal to the end iterator means at least one entry, and a subfolder counts as one
    // too.
    bool AnyChartFile() const {
        const auto charts = home.path() / "db" / "Charts";
        return std::filesystem::exists(charts) &&
               std::filesystem::recursive_directory_iterator(charts) !=
                   std::filesystem::recursive_directory_iterator();
    }
};

TEST_F(StoreCommands, NewChartGoesThroughSaveAsAndCancelWritesNothing) {
    Chart& chart = design.ChartDesigns[kChartSid];
    chart = fixtures::SimpleProcedure(kChartSid, "", kAlphaAirport);
    int filled = 0;
    const auto fill = [&](Chart& c) {
        ++filled;
        c.Header.Name = "ALP 1A";
    };
    EXPECT_EQ(SaveChartCommand(chart, store, design, fill, Opener()), -1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(seenMode, "SaveAs");
    EXPECT_EQ(seenKind, kChartSid);
    // Entries are numbered from 1, as ChartCatalog[1] below shows, so an upper bound of 0 is an
    // empty catalogue.
    EXPECT_EQ(store.ChartCatalog.UpperBound(), 0);
    EXPECT_FALSE(AnyChartFile());
}

TEST_F(StoreCommands, SavedChartIsRewrittenInPlace) {
    std::vector<Chart> charts{fixtures::SimpleProcedure(kChartStar, "STAR 1A", kAlphaAirport)};
    fixtures::StoreCharts(store, charts);
    Chart& chart = design.ChartDesigns[kChartStar];
    // Copied after StoreCharts, since the chart must count as stored for the command to skip the
    // dialog.
    chart = charts[0];
    chart.Header.Name = "STAR 1A";
    // Read before the command runs, because saving raises it by one in the catalogue and in the
    // chart file.
    const int32_t count = store.ChartCatalog[1].SaveCount;
    EXPECT_EQ(SaveChartCommand(chart, store, design, nullptr, Opener()), 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(store.ChartCatalog[1].SaveCount, count + 1);
    Chart read;
    ASSERT_TRUE(LoadChart(store, 1, read));
    EXPECT_EQ(read.Header.SaveCount, count + 1);
}

TEST_F(StoreCommands, OpenAndSaveAsSetTheModeAndPassTheResult) {
    answer = 3;
    EXPECT_EQ(ShowOpenChartDialog(design, Opener()), 3);
    EXPECT_EQ(seenMode, "Open");
    // A dialog that cannot be shown counts as cancelled.
    EXPECT_EQ(ShowOpenChartDialog(design, [](ChartDesignState&) { return false; }), -1);
    EXPECT_EQ(ShowOpenChartDialog(design, nullptr), -1);

    // A saved chart's header is not filled again.
    Chart& chart = design.ChartDesigns[kChartApproach];
    // A file number other than 0 marks the chart as saved, which is what keeps the fill callback
    // from running.
    chart.Header.FileNumber = 4;
    int filled = 0;
    EXPECT_EQ(ShowSaveChartAsDialog(
                  chart, design, [&](Chart&) { ++filled; }, Opener()),
              3);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(seenKind, kChartApproach);
}

TEST_F(StoreCommands, AChartHeldElsewhereIsHandedToTheDialogAndBack) {
    Chart own = fixtures::SimpleProcedure(kChartStar, "Own", kAlphaAirport);
    design.ChartDesigns[kChartStar] =
        fixtures::SimpleProcedure(kChartStar, "Design", kAlphaAirport);
    answer = 0;
    // The dialog works on the design's slot, so the slot must hold "Own" during the call. The
    // suffix makes it "Own saved", which goes back to the caller's chart, and the slot then gets
    // "Design" again.
    const auto rename = [this](ChartDesignState& d) {
        d.ChartDesigns[d.ChartFileDialogKind].Header.Name += " saved";
        d.ChartFileDialogResult = 0;
        return true;
    };
    EXPECT_EQ(ShowSaveChartAsDialog(own, design, nullptr, rename), 0);
    EXPECT_EQ(own.Header.Name, "Own saved");
    EXPECT_EQ(design.ChartDesigns[kChartStar].Header.Name, "Design");
}

}  // namespace
}  // namespace vp
