// SPDX-License-Identifier: GPL-3.0-or-later
// Scenery > Load Area of the demo world with one of its airport files gone, as a pilot scans it
// and answers the program's own box "Scenery file or directory '...' not found." (Abort, Retry,
// Ignore) with a button, with Escape or with the box's close button: Abort stops the scan before
// it reads anything, with no further box and no save dialog; Retry asks again while the file is
// missing and reads it once it is back; Ignore goes on without it, and so do Escape and the close
// button, which never count as Abort.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/qt_message_service.h"
#include "tests/app/area_scan_steps.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoscenery/demo_scenery.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Stuttgart's airport file: an airport of the demo that no other demo file holds.
constexpr double kStuttgartLat = 48.690, kStuttgartLon = 9.222;

// What the pilot does at one missing-file box.
enum class AtBox { Abort, Retry, Ignore, Escape, CloseButton, PutBackAndRetry };

// What one scan from the menus showed and left.
struct MissingFileScan {
    int missingBoxes = 0;             // a missing-file box, each time it came
    int boxesOfTheFirst = 0;          // of them, those of the file every test takes away
    std::vector<std::string> others;  // every other box, in order
    int saveDialogs = 0;
    std::string statusCounts;  // the status line's loaded counts
};

class MissingSceneryFileRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        missing = sim.path() / "Scenery" / "DemoWorld" /
                  demo::CellFileName("AP", kStuttgartLat, kStuttgartLon);
        ASSERT_TRUE(fs::is_regular_file(missing)) << missing;
        kept = home.path() / "kept.bgl";
        fs::rename(missing, kept);
        ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    }

    // Scenery > Load Area > Demo World > Load > Start Scanning, the program's boxes shown as
    // message boxes; the missing-file box is answered by acts in turn, every other box with OK,
    // the save dialog with Don't Save (so the next load scans again).
    MissingFileScan ScanFromTheMenu(const std::vector<AtBox>& acts) {
        MissingFileScan scan;
        QtMessageService boxes;
        SetMessageService(&boxes);
        size_t next = 0;
        RunMenuWithWindows("MnuSceneryLoadArea", [&](QWidget& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                const std::string text = box->text().toStdString();
                if (text.rfind("Scenery file or directory '", 0) != 0) {
                    scan.others.push_back(box->text().toStdString());
                    return box->button(QMessageBox::Ok)->click();
                }
                ++scan.missingBoxes;
                if (text == MissingText()) ++scan.boxesOfTheFirst;
                // More boxes than acts: the scan asks on and on; Abort ends it.
                Answer(*box, next < acts.size() ? acts[next++] : AtBox::Abort);
            } else {
                testing::LoadAreaWithoutSaving(modal, demo::kDemoAreaName, scan.saveDialogs);
            }
        });
        SetMessageService(&messages);
        scan.statusCounts = main->StatusPanel(4)->text().toStdString();
        return scan;
    }

    void Answer(QMessageBox& box, AtBox act) {
        switch (act) {
            case AtBox::Abort:
                return QTest::mouseClick(box.button(QMessageBox::Abort), Qt::LeftButton);
            case AtBox::Retry:
                return QTest::mouseClick(box.button(QMessageBox::Retry), Qt::LeftButton);
            case AtBox::Ignore:
                return QTest::mouseClick(box.button(QMessageBox::Ignore), Qt::LeftButton);
            case AtBox::Escape: {
                QWidget* focused = box.focusWidget();
                return QTest::keyClick(focused ? focused : &box, Qt::Key_Escape);
            }
            case AtBox::CloseButton:
                // The close request of the title bar's button.
                box.close();
                return;
            case AtBox::PutBackAndRetry:
                fs::rename(kept, missing);
                return QTest::mouseClick(box.button(QMessageBox::Retry), Qt::LeftButton);
        }
    }

    std::string MissingText() const {
        return "Scenery file or directory '" + missing.string() + "' not found.";
    }
    // The loaded airport with this code, or null.
    const AirportRecord* Airport(const std::string& icao) const {
        const auto& airports = main->State().Scenery.AirportTable;
        for (int32_t i = 1; i <= airports.UpperBound(); ++i)
            if (airports[static_cast<size_t>(i)].Icao == icao)
                return &airports[static_cast<size_t>(i)];
        return nullptr;
    }
    int32_t Airports() const { return main->State().Scenery.AirportTable.Count(); }

    fs::path missing, kept;
};

TEST_F(MissingSceneryFileRoad, AbortReadsNothingMoreAndShowsNoSaveDialog) {
    const MissingFileScan scan = ScanFromTheMenu({AtBox::Abort});
    EXPECT_EQ(scan.missingBoxes, 1);
    EXPECT_TRUE(scan.others.empty()) << scan.others.front();
    EXPECT_EQ(scan.saveDialogs, 0);
    EXPECT_EQ(Airports(), 0);
    EXPECT_EQ(main->State().Scenery.NdbTable.Count(), 0);
    // The stopped scan counts as loaded: the area is listed, with nothing in it.
    EXPECT_EQ(scan.statusCounts.rfind(" 0 Airports, 0 Runways,", 0), 0u) << scan.statusCounts;
    EXPECT_NE(main->windowTitle().indexOf(QStringLiteral("[Demo World]")), -1)
        << main->windowTitle().toStdString();
}

TEST_F(MissingSceneryFileRoad, RetryAsksAgainWhileTheFileIsMissingAndReadsItOnceItIsBack) {
    const MissingFileScan scan =
        ScanFromTheMenu({AtBox::Retry, AtBox::Retry, AtBox::PutBackAndRetry});
    EXPECT_EQ(scan.missingBoxes, 3);
    // Every file was read whole: no list of damaged files.
    EXPECT_TRUE(scan.others.empty()) << scan.others.front();
    EXPECT_EQ(scan.saveDialogs, 1);
    EXPECT_NE(Airport("EDDS"), nullptr);
    EXPECT_NE(Airport("EDDM"), nullptr);
}

// Ignore, and the two ways of closing the box unanswered, which count as Ignore.
TEST_F(MissingSceneryFileRoad, IgnoreEscapeAndTheCloseButtonGoOnWithoutTheFile) {
    struct Case {
        const char* name;
        AtBox act;
    };
    const Case cases[] = {
        {"Ignore", AtBox::Ignore}, {"Escape", AtBox::Escape}, {"close button", AtBox::CloseButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MissingFileScan scan = ScanFromTheMenu({c.act});
        EXPECT_EQ(scan.missingBoxes, 1);
        // The scan went on: the list of files it could not read names the missing one, the
        // save dialog came, and the other files' airports are loaded.
        ASSERT_EQ(scan.others.size(), 1u);
        EXPECT_EQ(scan.others[0], "1 scenery file was not found:\n'" + missing.string() +
                                      "'\nThe area holds nothing of this file.");
        EXPECT_EQ(scan.saveDialogs, 1);
        EXPECT_EQ(Airport("EDDS"), nullptr);
        EXPECT_NE(Airport("EDDM"), nullptr);
        EXPECT_EQ(scan.statusCounts.rfind(" " + std::to_string(Airports()) + " Airports,", 0), 0u)
            << scan.statusCounts;
        EXPECT_GT(Airports(), 1);
    }
}

// The report as its box shows it (lines broken by LF), each file's name line sorted within its
// paragraph: the area's file order is no part of what is checked.
std::string WithNamesSorted(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0;;) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    for (auto run = lines.begin(); run != lines.end();) {
        auto end =
            std::find_if(run, lines.end(), [](const std::string& l) { return l[0] != '\''; });
        std::sort(run, end);
        run = end == lines.end() ? end : end + 1;
    }
    std::string joined;
    for (const std::string& l : lines) joined += (joined.empty() ? "" : "\n") + l;
    return joined;
}

// Ignore at every missing file, with more files missing and others cut short: the report names
// the missing files apart from the damaged ones, each in the singular for one file.
TEST_F(MissingSceneryFileRoad, TheReportNamesMissingAndDamagedFilesApart) {
    const fs::path folder = missing.parent_path();
    // Airport files of cells far from the demo's places of the other roads.
    const fs::path gone = folder / demo::CellFileName("AP", 0.5, 0.5);
    const fs::path cut[] = {folder / demo::CellFileName("AP", 0.5, 10.5),
                            folder / demo::CellFileName("AP", 0.5, 20.5)};
    for (const fs::path& f : {gone, cut[0], cut[1]}) ASSERT_TRUE(fs::is_regular_file(f)) << f;
    const std::string missingOne = "The area holds nothing of this file.";
    const std::string missingMore = "The area holds nothing of these files.";
    const std::string damagedMore =
        "The area holds what could be read; what these files hold beyond it is missing.";
    auto name = [](const fs::path& f) { return "\n'" + f.string() + "'"; };
    struct Case {
        const char* name;
        bool twoMissing;
        int damaged;  // files cut short
        std::string text;
    };
    const Case cases[] = {
        {"two missing", true, 0,
         "2 scenery files were not found:" + name(missing) + name(gone) + "\n" + missingMore},
        {"one missing, one cut short", false, 1,
         "1 scenery file was not found:" + name(missing) + "\n" + missingOne +
             "\n\n1 scenery file could not be read or was cut short:" + name(cut[0]) +
             "\nThe area holds what could be read; what this file holds beyond it is missing."},
        {"two missing, two cut short", true, 2,
         "2 scenery files were not found:" + name(missing) + name(gone) + "\n" + missingMore +
             "\n\n2 scenery files could not be read or were cut short:" + name(cut[0]) +
             name(cut[1]) + "\n" + damagedMore},
    };
    const fs::path spare = home.path() / "spare";
    fs::create_directories(spare);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.twoMissing) fs::rename(gone, spare / gone.filename());
        for (int i = 0; i < c.damaged; ++i) {
            fs::copy_file(cut[i], spare / cut[i].filename());
            fs::resize_file(cut[i], 10);  // shorter than the header
        }
        const MissingFileScan scan = ScanFromTheMenu({AtBox::Ignore, AtBox::Ignore});
        EXPECT_EQ(scan.missingBoxes, c.twoMissing ? 2 : 1);
        EXPECT_EQ(scan.boxesOfTheFirst, 1);
        EXPECT_EQ(scan.saveDialogs, 1);
        ASSERT_EQ(scan.others.size(), 1u);
        EXPECT_EQ(WithNamesSorted(scan.others[0]), WithNamesSorted(c.text));
        // The files as they were, for the next case.
        for (const fs::directory_entry& e : fs::directory_iterator(spare))
            fs::rename(e.path(), folder / e.path().filename());
    }
}

}  // namespace
}  // namespace vp
