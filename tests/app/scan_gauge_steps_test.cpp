// SPDX-License-Identifier: GPL-3.0-or-later
// Scenery > Load Area of the demo world as a pilot scans it, watching the main window's gauge and
// the progress window's stage bar step: while the files are read the gauge climbs in file steps
// to 5 % over the library lookups and on to 100 % over the blocks, and every file with an
// object section fills the bar band by band to 100; the merge then steps both through its fixed
// stages (the gauge 8, 20, 38, 75, 50, 80, 99 with the airport merge's own steps between 20 and
// 35; the bar ends the roads and rivers at 80).
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/areas/scenery_area.h"
#include "mainwindow/ui/progress_gauge_widget.h"
#include "platform/ui/stored_text.h"
#include "scenery/ui/scan_progress_window.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/gauge_watch.h"
#include "tools/demoscenery/demo_scenery.h"

namespace vp {
namespace {

// Every value the progress window's stage bar took, with the top line shown then.
struct BarSeen {
    int Percent = 0;
    std::string File;
};

class StageBarWatch : public QObject {
  public:
    StageBarWatch() { qApp->installEventFilter(this); }
    ~StageBarWatch() override { qApp->removeEventFilter(this); }
    std::vector<BarSeen> seen;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* progress = qobject_cast<ScanProgressWindow*>(watched);
        if (progress && event->type() == QEvent::Show) {
            QObject::connect(progress->PNL_Lat, &QProgressBar::valueChanged, this,
                             [this, progress](int value) {
                                 seen.push_back({value, ToCp1252(progress->PNL_Fname->text())});
                             });
        }
        return false;
    }
};

// The runs of the gauge: each start empties its band, the steps that follow fill it. A band
// painted twice in a row counts once.
std::vector<std::vector<float>> RunsOf(const std::vector<testing::GaugeSeen>& seen) {
    std::vector<std::vector<float>> runs;
    bool started = false;
    for (const testing::GaugeSeen& s : seen) {
        if (s.Band < 0) {
            started = true;
            continue;
        }
        if (started) runs.emplace_back();
        started = false;
        if (runs.empty()) runs.emplace_back();
        if (runs.back().empty() || runs.back().back() != s.Band) runs.back().push_back(s.Band);
    }
    return runs;
}

// The file name of a block-pass top line ("CODELSZH.BGL (645 of 645)  "), or empty.
std::string BlockFileOf(const std::string& line) {
    const size_t cut = line.find(" (");
    return cut == std::string::npos || line.find(" of ") == std::string::npos ? std::string()
                                                                              : line.substr(0, cut);
}

class ScanGaugeSteps : public testing::DemoProgramTest {};

TEST_F(ScanGaugeSteps, TheGaugeAndTheStageBarStepThroughTheReadingAndTheMerge) {
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    ASSERT_TRUE(LoadTheProgram());
    main->show();
    QApplication::processEvents();
    const AreaState& areas = main->State().Areas;
    int32_t files = 0;
    for (int32_t i = 1; i <= areas.AreaCount(); ++i)
        if (areas.AreaList[static_cast<size_t>(i)].Name == demo::kDemoAreaName)
            files = areas.AreaList[static_cast<size_t>(i)].FileCount;
    ASSERT_GT(files, 1);

    auto* gauge = main->findChild<ProgressGaugeWidget*>();
    ASSERT_NE(gauge, nullptr);
    testing::GaugeWatch gaugeWatch(*gauge, main->State().Gauge);
    StageBarWatch barWatch;
    ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));

    // The reading: a step per file to 5 % while the files are looked up, a step per file from
    // there to 100 % while their blocks are read.
    const std::vector<std::vector<float>> runs = RunsOf(gaugeWatch.seen);
    ASSERT_GE(runs.size(), 2u);
    const std::vector<float>& reading = runs[0];
    std::vector<float> expected;
    for (int i = 1; i <= files; ++i) expected.push_back(static_cast<float>(i * 5.0 / files));
    for (int i = 1; i <= files; ++i) expected.push_back(static_cast<float>(i * 95.0 / files + 5));
    ASSERT_EQ(reading.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        ASSERT_NEAR(reading[k], expected[k], 1e-3) << "step " << k + 1;
    EXPECT_EQ(reading.back(), 100.0f);
    const auto lastRead = std::find_if(gaugeWatch.seen.begin(), gaugeWatch.seen.end(),
                                       [](const testing::GaugeSeen& s) { return s.Band == 100; });
    ASSERT_NE(lastRead, gaugeWatch.seen.end());
    EXPECT_EQ(lastRead->Percent, "100%");

    // The stage bar while the blocks are read: a file with an object section fills it band by
    // band, ending at 100; a file without leaves it as it was. The demo's object sections are
    // in its scenery-code files (CODE and the airport's code).
    std::vector<std::string> filled;
    size_t merge = 0;
    for (size_t k = 0; k < barWatch.seen.size(); ++k) {
        const std::string file = BlockFileOf(barWatch.seen[k].File);
        if (file.empty()) {
            merge = k;
            break;
        }
        const bool last =
            k + 1 == barWatch.seen.size() || BlockFileOf(barWatch.seen[k + 1].File) != file;
        if (!last) {
            EXPECT_LT(barWatch.seen[k].Percent, barWatch.seen[k + 1].Percent) << file;
            continue;
        }
        EXPECT_EQ(barWatch.seen[k].Percent, 100) << file;
        filled.push_back(file);
    }
    EXPECT_EQ(filled, (std::vector<std::string>{"CODEEDDM.BGL", "CODEKSFO.BGL", "CODELSZH.BGL"}));

    // The merge: the gauge's fixed stages in their order (the 50 after the 75 among them), the
    // airport merge stepping between 20 and 35; the stage bar through its stages to 80.
    const std::vector<float>& merging = runs[1];
    std::vector<float> stages;
    for (float v : merging) {
        if (v > 20 && v <= 35) continue;
        if (stages.empty() || stages.back() != v) stages.push_back(v);
    }
    EXPECT_EQ(stages, (std::vector<float>{8, 20, 38, 75, 50, 80, 99}));
    EXPECT_TRUE(std::any_of(merging.begin(), merging.end(), [](float v) { return v > 20; }))
        << "the airport merge did not step the gauge";
    std::vector<int> bar;
    for (size_t k = merge; k < barWatch.seen.size(); ++k) bar.push_back(barWatch.seen[k].Percent);
    EXPECT_EQ(bar, (std::vector<int>{0, 5, 10, 20, 30, 45, 70, 80, 90, 100, 0, 30, 60, 80}));
}

}  // namespace
}  // namespace vp
