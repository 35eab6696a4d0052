// SPDX-License-Identifier: GPL-3.0-or-later
// Every box of the start is seen whole and answered: the splash stays on top of the start's
// windows, never of its boxes. The program starts as its main starts it (the splash shows the
// main window, whose load runs the start) on a home or simulator that lacks one thing, under a
// window manager that stacks the windows as the desktops do; each box that shows is checked as
// the pilot would see it, then answered with its default button.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/start/home_folder.h"
#include "core/ui/splash_window.h"
#include "platform/folder_lock.h"
#include "platform/program_name.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoplanstore/demo_plan_store.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/testsupport/program_message_boxes.h"
#include "tools/testsupport/stand_in_window_manager.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// What the start of a case lacks, done to the home and simulator folders.
struct Lack {
    fs::path home, sim;
    CoreState* holder;  // a run of the program that holds the home
};

struct StartBox {
    const char* name;
    std::function<void(const Lack&)> make;
    const char* text;    // a part of the box's text
    bool programStarts;  // false: the box ends the program
};

void Remove(const fs::path& path) {
    ASSERT_TRUE(fs::remove_all(path) > 0) << path << " was not there to remove";
}

const StartBox kStartBoxes[] = {
    {"SceneryFolderMissing", [](const Lack& l) { Remove(l.sim / "Scenery"); },
     "FlightSimulator Scenery Directory nor found", true},
    {"VariationFileMissing", [](const Lack& l) { Remove(l.sim / "Scenery" / "MAGDEC.BGL"); },
     "Could not find magnetic deviations BGL.", true},
    {"StationFileMissing", [](const Lack& l) { Remove(l.sim / "Weather" / "ICAO POS.BIN"); },
     "Cannot read weather station file 'ICAO POS.BIN' !", true},
    {"ChartCatalogueDamaged",
     [](const Lack& l) {
         std::ofstream(l.home / "db" / "charts.cfg", std::ios::binary) << "garbage";
     },
     "charts.cfg' is corrupted !", true},
    {"AirlineFileMissing",
     [](const Lack& l) { Remove(l.home / "db" / "System" / "ProFlightAirlines.txt"); },
     "Could not find Proflight Airlines File:", true},
    {"HomeInUse", [](const Lack& l) { ASSERT_TRUE(InitHomeFolder(*l.holder, l.home.string())); },
     "Home Directory in use !", false},
    {"PipeAtTheLockFilesName",
     [](const Lack& l) {
         ASSERT_EQ(::mkfifo((l.home / FolderLock::kLockFileName).c_str(), 0666), 0);
     },
     "Lock File is not a plain File !", false},
    {"NoProgramInTheHome", [](const Lack& l) { Remove(l.home / kExecutableFileName); },
     "Invalid Home Directory !", false},
};

void PrintTo(const StartBox& c, std::ostream* os) {
    *os << c.name;
}

// A box as the pilot sees it when it shows.
struct SeenBox {
    std::string text;
    std::vector<std::string> over;  // the windows over part of it
    bool whole = false;             // its frame on the screen
    QRect frame, screen;
};

class StartBoxes : public testing::DemoProgramTest,
                   public ::testing::WithParamInterface<StartBox> {};

TEST_P(StartBoxes, EveryBoxOfTheStartShowsWholeAndUncovered) {
    const StartBox& c = GetParam();
    // The demo installation that starts without a question, but for the case's lack.
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    std::string error;
    ASSERT_TRUE(demo::WriteEmptyPlanFiles(home.path(), &error)) << error;
    std::ostringstream report;
    ASSERT_TRUE(fixtures::WriteDemoWeather(fs::path(VP_TEST_DATA_DIR) / ".." / "..", home.path(),
                                           sim.path(), report, &error))
        << error;
    CoreState holder;
    ASSERT_NO_FATAL_FAILURE(c.make({home.path(), sim.path(), &holder}));

    testing::StandInWindowManager manager(QMargins(4, 24, 4, 4), QMargins(4, 24, 4, 4));
    std::vector<SeenBox> seen;
    bool loaded = false;
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    FStartup splash;
    auto look = [&](QMessageBox& box) {
        SeenBox s{
            box.text().toStdString(), {}, false, manager.Frame(box), box.screen()->geometry()};
        for (const QWidget* w : manager.Over(box))
            s.over.push_back(w->objectName().toStdString() + " (" + w->metaObject()->className() +
                             ")");
        s.whole = s.screen.contains(s.frame);
        seen.push_back(s);
        testing::Answer(box, box.standardButton(box.defaultButton()));
    };
    testing::RunWithMessageBoxes([&] { splash.Load([&] { loaded = LoadTheProgram(); }); }, look);

    EXPECT_EQ(loaded, c.programStarts);
    bool found = false;
    for (const SeenBox& s : seen) {
        found = found || s.text.find(c.text) != std::string::npos;
        EXPECT_TRUE(s.over.empty()) << "covered by " << s.over.front() << ":\n" << s.text;
        EXPECT_TRUE(s.whole) << "not whole on the screen " << s.screen.width() << " x "
                             << s.screen.height() << ": " << s.frame.x() << ", " << s.frame.y()
                             << ", " << s.frame.width() << " x " << s.frame.height() << "\n"
                             << s.text;
    }
    EXPECT_TRUE(found) << "no box \"" << c.text << "\" among " << seen.size();
    EXPECT_FALSE(splash.isVisible());
}

INSTANTIATE_TEST_SUITE_P(, StartBoxes, ::testing::ValuesIn(kStartBoxes),
                         [](const ::testing::TestParamInfo<StartBox>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vp
