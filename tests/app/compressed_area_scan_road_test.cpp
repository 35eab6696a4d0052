// SPDX-License-Identifier: GPL-3.0-or-later
// A Flight Simulator 2000 area, whose scenery files are compressed, made and loaded from the
// Scenery menu on the demo home: the scan copies the files into the home's temp folder, runs
// the decompressor found there in that folder with its command line, reads the expanded copies
// into the tables and removes the copies it made, and only those. A file of such an area that is
// missing or cut short is named in the scan's report as the pilot's own file, with the
// decompressor and without it (as on this platform).
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "core/areas/scenery_area.h"
#include "scenery/scan/scenery_decompress.h"
#include "scenery/ui/area_editor_dialog.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/area_scan_steps.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/file_panel_paints.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/testsupport/box_text_fit.h"
#include "tools/testsupport/program_message_boxes.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/x11_desktop.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPackedArea = "Packed World";
// What the stand-in's packing puts before a file's bytes.
constexpr const char* kPacking = "PACK";

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

class CompressedAreaScanRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        // The demo's scenery files packed, each under its own name.
        packed = sim.path() / "Scenery" / "Packed";
        fs::create_directories(packed);
        for (const auto& e : fs::directory_iterator(sim.path() / "Scenery" / "DemoWorld"))
            if (e.is_regular_file())
                Write(packed / e.path().filename(), kPacking + Bytes(e.path()));
        // The stand-in decompressor in the temp folder: notes its command line and the files
        // it finds, then unpacks every packed file in its current folder.
        temp = TempFolder(home.path());
        fs::create_directories(temp);
        Write(temp / "bglzip",
              "#!/bin/sh\necho \"$@\" > args.txt\nls > found.txt\n"
              "for f in *; do\n"
              "  if [ \"$(head -c 4 \"$f\")\" = PACK ]; then\n"
              "    tail -c +5 \"$f\" > \"$f.x\" && mv \"$f.x\" \"$f\"\n"
              "  fi\n"
              "done\n");
        fs::permissions(temp / "bglzip", fs::perms::owner_all);
        // A file of an earlier use of the folder, which is not this scan's.
        Write(temp / "EARLIER.BGL", "kept");
        ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    }

    // Scenery > Create Area: the folder added as a Flight Simulator 2000 area of that name.
    void CreateArea(const fs::path& folder, const std::string& name) {
        RunMenuWithWindows("MnuSceneryCreateArea", [&](QWidget& w) {
            auto* editor = dynamic_cast<SelBglForm*>(&w);
            if (!editor) return w.close(), void();
            ASSERT_NO_FATAL_FAILURE(testing::AddDirectoryOf(*editor, folder));
            QTest::mouseClick(editor->OPT_SimType[kAreaSimFs2000], Qt::LeftButton);
            editor->T_AreaName->selectAll();
            QTest::keyClicks(editor->T_AreaName, QString::fromStdString(name));
            QTest::mouseClick(editor->C_Finish, Qt::LeftButton);
        });
        ASSERT_EQ(main->State().Areas.AreaList.back().Name, name);
        ASSERT_EQ(main->State().Areas.AreaList.back().SimType, kAreaSimFs2000);
    }

    fs::path packed, temp;
};

TEST_F(CompressedAreaScanRoad, TheDecompressorExpandsTheCopiesThatTheScanReadsAndRemoves) {
    const std::set<std::string> packedFiles = Names(packed);
    ASSERT_GT(packedFiles.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(CreateArea(packed, kPackedArea));
    const AreaState& areas = main->State().Areas;
    ASSERT_EQ(static_cast<size_t>(areas.AreaList.back().FileCount), packedFiles.size());
    EXPECT_EQ(main->State().Scenery.AirportTable.UpperBound(), 0);

    // Scenery > Load Area scans it.
    ASSERT_TRUE(demo::LoadAreaFromTheMenu(*main, kPackedArea));
    EXPECT_EQ(Bytes(temp / "args.txt"), "-d -a bgl\n");
    // The decompressor found the copies of the area's files beside it.
    std::set<std::string> found;
    std::istringstream listing(Bytes(temp / "found.txt"));
    for (std::string name; std::getline(listing, name);) found.insert(name);
    for (const auto& name : packedFiles) EXPECT_EQ(found.count(name), 1u) << name;
    // The copies are gone; what was there before stays.
    EXPECT_EQ(Names(temp),
              (std::set<std::string>{"EARLIER.BGL", "args.txt", "bglzip", "found.txt"}));
    EXPECT_EQ(Bytes(temp / "EARLIER.BGL"), "kept");
    // The tables hold the expanded scenery: the demo's airports and navaids.
    EXPECT_GT(main->State().Scenery.AirportTable.UpperBound(), 1);
    EXPECT_GT(main->State().Scenery.VorTable.UpperBound(), 0);
    EXPECT_GT(demo::CentreMapOnAirport(*main, "LSZH"), 0);
    // The area's own files stay packed.
    for (const auto& name : packedFiles) EXPECT_EQ(Bytes(packed / name).substr(0, 4), kPacking);
}

// The boxes of one Scenery > Load Area, as they showed: the copy's question answered No, the
// missing-file question Ignore, every other box OK; the save dialog's Don't Save.
struct LoadBoxes {
    std::vector<QString> copyQuestions, missingQuestions, others;
};

TEST_F(CompressedAreaScanRoad, TheReportNamesThePilotsOwnFilesMissingOrCutShort) {
    // Munich's airport file under a name of the system's letters, cut short; Zurich's whole.
    const std::string cutName = "APN40E010 \xC3\x84\xE2\x82\xAC.BGL";
    const fs::path demoWorld = sim.path() / "Scenery" / "DemoWorld";
    const std::string whole = Bytes(demoWorld / demo::CellFileName("AP", 47.46, 8.55));
    const std::string cut = Bytes(demoWorld / demo::CellFileName("AP", 48.35, 11.78));
    ASSERT_GT(whole.size(), 0u);
    ASSERT_GT(cut.size(), 10u);
    struct Row {
        const char* name;
        bool decompressor;
    };
    int n = 0;
    for (const Row& row : {Row{"with the decompressor", true}, Row{"without it", false}}) {
        SCOPED_TRACE(row.name);
        const std::string areaName = "Own World " + std::to_string(++n);
        const fs::path own =
            sim.path() / "Scenery" / ("Eigene \xC3\x84\xE2\x82\xAC " + std::to_string(n));
        fs::create_directories(own);
        // The stand-in unpacks what is packed; without it the copies are read as they are.
        const std::string packing = row.decompressor ? kPacking : "";
        Write(own / "ZURICH.BGL", packing + whole);
        Write(own / cutName, (packing + cut).substr(0, packing.size() + 10));
        Write(own / "GONE.BGL", packing + whole);
        if (!row.decompressor) fs::remove(temp / "bglzip");
        ASSERT_NO_FATAL_FAILURE(CreateArea(own, areaName));
        fs::remove(own / "GONE.BGL");

        LoadBoxes seen;
        int saveDialogs = 0;
        testing::FilePanelPaints panel;
        testing::RunWithMessageBoxes(
            [&] { main->RunMenuItem("MnuSceneryLoadArea"); },
            [&](QMessageBox& box) {
                const QString text = box.text();
                if (text.startsWith("File '")) {
                    seen.copyQuestions.push_back(text);
                    testing::Answer(box, QMessageBox::No);
                } else if (text.startsWith("Scenery file or directory '")) {
                    seen.missingQuestions.push_back(text);
                    testing::Answer(box, QMessageBox::Ignore);
                } else {
                    seen.others.push_back(text);
                    testing::Answer(box, QMessageBox::Ok);
                }
            },
            [&](QWidget& w) {
                testing::LoadAreaWithoutSaving(w, QString::fromStdString(areaName), saveDialogs);
            });

        auto named = [](const fs::path& f) { return QString::fromStdString(f.string()); };
        EXPECT_EQ(seen.copyQuestions, std::vector<QString>{"File '" + named(own / "GONE.BGL") +
                                                           "' not found\nDo You want to retry ? "});
        EXPECT_EQ(seen.missingQuestions.size(), 1u);
        const QString report =
            "1 scenery file was not found:\n'" + named(own / "GONE.BGL") +
            "'\nThe area holds nothing of this file.\n\n1 scenery file could not be read or was "
            "cut short:\n'" +
            named(own / cutName) +
            "'\nThe area holds what could be read; what this file holds beyond it is missing.";
        std::vector<QString> others;
        if (!row.decompressor)
            others.push_back("Cannot find 'BGLZIP.EXE' in directory '" + named(temp) + "'");
        others.push_back(report);
        EXPECT_EQ(seen.others, others);
        EXPECT_EQ(saveDialogs, 1);
        // The progress names the file in its letters while it is read.
        const QString reading = QString::fromStdString(cutName) + " (";
        EXPECT_TRUE(std::any_of(panel.painted.begin(), panel.painted.end(),
                                [&](const QString& t) { return t.startsWith(reading); }))
            << "no paint of " << reading.toStdString();
        // The whole file is read; the copies are gone.
        EXPECT_GT(demo::CentreMapOnAirport(*main, "LSZH"), 0);
        EXPECT_FALSE(fs::exists(temp / cutName));
        EXPECT_FALSE(fs::exists(temp / "ZURICH.BGL"));
    }
}

// A box's buttons without a letter, and letters two of them share.
std::vector<std::string> ButtonsWithoutTheirOwnLetter(QMessageBox& box) {
    std::vector<std::string> faults;
    std::set<int> letters;
    for (QAbstractButton* b : box.buttons()) {
        const QKeySequence letter = QKeySequence::mnemonic(b->text());
        if (letter.isEmpty() || !letters.insert(letter[0].key()).second)
            faults.push_back(b->text().toStdString());
    }
    return faults;
}

// No to the copy question of a file the pilot has taken away: the library pass's question names
// the pilot's file; the pilot puts it back and types Retry's letter: the file is copied again
// (and expanded, where the decompressor is), read, and its copy removed at the end.
TEST_F(CompressedAreaScanRoad, RetryAfterNoCopiesThePilotsFileAgainAndReadsIt) {
    const fs::path demoWorld = sim.path() / "Scenery" / "DemoWorld";
    const std::string zurich = Bytes(demoWorld / demo::CellFileName("AP", 47.46, 8.55));
    const std::string munich = Bytes(demoWorld / demo::CellFileName("AP", 48.35, 11.78));
    ASSERT_GT(munich.size(), 10u);
    int n = 0;
    for (const bool decompressor : {true, false}) {
        SCOPED_TRACE(decompressor ? "with the decompressor" : "without it");
        const std::string areaName = "Back Again " + std::to_string(++n);
        const fs::path own = sim.path() / "Scenery" / ("Wieder " + std::to_string(n));
        fs::create_directories(own);
        const std::string packing = decompressor ? kPacking : "";
        Write(own / "ZURICH.BGL", packing + zurich);
        Write(own / "GONE.BGL", packing + munich);
        if (!decompressor) fs::remove(temp / "bglzip");
        ASSERT_NO_FATAL_FAILURE(CreateArea(own, areaName));
        fs::remove(own / "GONE.BGL");

        LoadBoxes seen;
        std::vector<std::string> unlettered;
        bool retryByLetter = false;
        int saveDialogs = 0;
        testing::RunWithMessageBoxes(
            [&] { main->RunMenuItem("MnuSceneryLoadArea"); },
            [&](QMessageBox& box) {
                const QString text = box.text();
                for (const std::string& b : ButtonsWithoutTheirOwnLetter(box))
                    unlettered.push_back(text.left(30).toStdString() + ": " + b);
                if (text.startsWith("File '")) {
                    seen.copyQuestions.push_back(text);
                    testing::Answer(box, QMessageBox::No);
                } else if (text.startsWith("Scenery file or directory '")) {
                    seen.missingQuestions.push_back(text);
                    if (seen.missingQuestions.size() > 1)
                        return testing::Answer(box, QMessageBox::Ignore);
                    Write(own / "GONE.BGL", packing + munich);
                    box.activateWindow();
                    testing::RunEventsUntil([&box] { return QApplication::activeWindow() == &box; },
                                            5000);
                    QWidget* focused = box.focusWidget();
                    QTest::keyClick(focused ? focused : &box, Qt::Key_R, Qt::AltModifier);
                    // The button shows itself pressed for a moment before it answers.
                    testing::RunUntilIdle({&box}, 5000);
                    retryByLetter = !box.isVisible();
                    if (!retryByLetter) testing::Answer(box, QMessageBox::Retry);
                } else {
                    seen.others.push_back(text);
                    testing::Answer(box, QMessageBox::Ok);
                }
            },
            [&](QWidget& w) {
                testing::LoadAreaWithoutSaving(w, QString::fromStdString(areaName), saveDialogs);
            });

        const QString gone = QString::fromStdString((own / "GONE.BGL").string());
        EXPECT_EQ(seen.copyQuestions,
                  std::vector<QString>{"File '" + gone + "' not found\nDo You want to retry ? "});
        EXPECT_EQ(seen.missingQuestions,
                  std::vector<QString>{"Scenery file or directory '" + gone + "' not found."});
        EXPECT_TRUE(retryByLetter) << "Alt+R left the question open";
        EXPECT_EQ(unlettered, std::vector<std::string>{});
        // Nothing is missing: no report after the scan.
        std::vector<QString> others;
        if (!decompressor)
            others.push_back("Cannot find 'BGLZIP.EXE' in directory '" +
                             QString::fromStdString(temp.string()) + "'");
        EXPECT_EQ(seen.others, others);
        EXPECT_EQ(saveDialogs, 1);
        // Both files read (the one copied again expanded too), their copies gone.
        EXPECT_GT(demo::CentreMapOnAirport(*main, "LSZH"), 0);
        EXPECT_GT(demo::CentreMapOnAirport(*main, "EDDM"), 0);
        const std::set<std::string> left = Names(temp);
        EXPECT_EQ(left.count("GONE.BGL"), 0u);
        EXPECT_EQ(left.count("ZURICH.BGL"), 0u);
        EXPECT_EQ(Bytes(own / "GONE.BGL"), packing + munich);
    }
}

// The road of a missing file in a folder of a long name, on a real X server under a window
// manager (the ctest entries LongFolderBoxes.<screen>.<family>.<points>): Scenery > Load Area of
// a Flight Simulator 2000 area in such a folder (its name with blanks, or without and longer than
// the box's lines), one of its files taken away. The copy question, the library pass's question
// and the scan's report each name the file; each box, once it has settled, shows every line whole
// inside it, broken after the last folder separator that fits before inside a name, and stands on
// the screen; on a screen wider than a laptop's, also while the screen goes to a laptop's and back
// under the report.
class LongFolderBoxesUnderAWindowManager : public CompressedAreaScanRoad {
  protected:
    // On a screen wider than a laptop's: the screen changed to a laptop's and back under the
    // shown box, which is looked at on each once settled, and is as large as at first again.
    static void ChangeTheScreenUnder(QMessageBox& box, const QString& text, const QRect& frame,
                                     std::vector<std::string>& problems) {
        const QSize laptop(1366, 768);
        const QSize first = box.screen()->geometry().size();
        if (first.width() <= laptop.width()) return;
        for (const QSize& size : {laptop, first}) {
            const std::string at =
                "at " + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ": ";
            if (!testing::SetX11ScreenSize(size)) return problems.push_back(at + "no such screen");
            const std::optional<QRect> now = testing::SettledFrame(box);
            if (!now) return problems.push_back(at + "not settled");
            for (const std::string& p :
                 testing::BoxTextProblems(box, text, *now, box.screen()->availableGeometry()))
                problems.push_back(at + p);
            if (size == first && now->size() != frame.size())
                problems.push_back(at + "frame " + testing::RectText(*now) + ", at first " +
                                   testing::RectText(frame));
        }
    }

    // Scenery > Load Area of the area, whose file gone is missing: each box once settled.
    void LoadAreaWithAMissingFile(const QString& gone, const QString& area,
                                  const QRect& available) {
        // Each box's text by how it begins, and the answer the pilot gives.
        struct Expected {
            QString start, text;
            QMessageBox::StandardButton answer;
            int shown = 0;
        };
        Expected boxes[] = {
            {"File '", "File '" + gone + "' not found\nDo You want to retry ? ", QMessageBox::No},
            {"Scenery file or directory '", "Scenery file or directory '" + gone + "' not found.",
             QMessageBox::Ignore},
            {"1 scenery file",
             "1 scenery file was not found:\n'" + gone + "'\nThe area holds nothing of this file.",
             QMessageBox::Ok},
        };
        std::vector<std::string> problems;
        int saveDialogs = 0;
        testing::RunWithMessageBoxes(
            [&] { main->RunMenuItem("MnuSceneryLoadArea"); },
            [&](QMessageBox& box) {
                Expected* expected = nullptr;
                for (Expected& e : boxes)
                    if (box.text().startsWith(e.start)) expected = &e;
                if (!expected) {
                    problems.push_back("a box of its own: " + box.text().toStdString());
                    return testing::Answer(box, QMessageBox::Ok);
                }
                ++expected->shown;
                const std::optional<QRect> frame = testing::SettledFrame(box);
                if (!frame) problems.push_back(expected->start.toStdString() + ": not settled");
                for (const std::string& p :
                     frame ? testing::BoxTextProblems(box, expected->text, *frame, available)
                           : std::vector<std::string>{})
                    problems.push_back(expected->start.toStdString() + ": " + p);
                // The report stays open while a larger screen goes to a laptop's and back.
                if (frame && expected->answer == QMessageBox::Ok)
                    ChangeTheScreenUnder(box, expected->text, *frame, problems);
                testing::Answer(box, expected->answer);
            },
            [&](QWidget& w) { testing::LoadAreaWithoutSaving(w, area, saveDialogs); });

        for (const Expected& e : boxes) EXPECT_EQ(e.shown, 1) << e.start.toStdString();
        for (const std::string& p : problems) ADD_FAILURE() << p;
        EXPECT_EQ(saveDialogs, 1);
    }
};

TEST_F(LongFolderBoxesUnderAWindowManager, EveryBoxShowsTheMissingFilesNameWhole) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on an X server under a window manager (its ctest entries)";
    ASSERT_EQ(testing::WindowManagerNotReady(), "");
    // The boxes open over the main window (whose clocks never rest) once the manager framed it.
    ASSERT_TRUE(testing::RunEventsUntil([&] { return testing::ManagersFrame(*main).has_value(); }))
        << "the main window is not framed";
    const QRect available = main->screen()->availableGeometry();
    // A folder named with blanks, and one whose name alone is longer than a line of the box.
    const struct {
        const char* folder;
        const char* file;
        const char* area;
    } roads[] = {
        {"Eigene Alpen Szenerie Werdenfels Zugspitze und Umgebung Landkreis "
         "Garmisch-Partenkirchen Oberbayern Deutschland",
         "GONE.BGL", "Werdenfels"},
        {"Eigene_Sammlung_Oesterreich_Tirol_Innsbruck_Kranebitten_Seefeld_Mittenwald_Scharnitz_"
         "Zirl_Telfs_Imst_Landeck_Oetztal",
         "MUENCHEN_FLUGHAFEN_FRANZ_JOSEF_STRAUSS.BGL", "Oetztal"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.folder);
        const fs::path own = sim.path() / "Scenery" / road.folder;
        fs::create_directories(own);
        const fs::path demoWorld = sim.path() / "Scenery" / "DemoWorld";
        Write(own / "ZURICH.BGL",
              kPacking + Bytes(demoWorld / demo::CellFileName("AP", 47.46, 8.55)));
        Write(own / road.file,
              kPacking + Bytes(demoWorld / demo::CellFileName("AP", 48.35, 11.78)));
        ASSERT_NO_FATAL_FAILURE(CreateArea(own, road.area));
        fs::remove(own / road.file);
        ASSERT_NO_FATAL_FAILURE(LoadAreaWithAMissingFile(
            QString::fromStdString((own / road.file).string()), road.area, available));
    }
}

}  // namespace
}  // namespace vp
