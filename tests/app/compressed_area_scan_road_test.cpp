// SPDX-License-Identifier: GPL-3.0-or-later
// A Flight Simulator 2000 area, whose scenery files are compressed, made and loaded from the
// Scenery menu on the demo home: the scan copies the files into the home's temp folder, runs
// the decompressor found there in that folder with its command line, reads the expanded copies
// into the tables and removes the copies it made, and only those.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/areas/scenery_area.h"
#include "scenery/scan/scenery_decompress.h"
#include "scenery/ui/area_editor_dialog.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoarea/demo_area.h"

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

    fs::path packed, temp;
};

TEST_F(CompressedAreaScanRoad, TheDecompressorExpandsTheCopiesThatTheScanReadsAndRemoves) {
    const std::set<std::string> packedFiles = Names(packed);
    ASSERT_GT(packedFiles.size(), 1u);
    // Scenery > Create Area: the packed folder added as a Flight Simulator 2000 area.
    RunMenuWithWindows("MnuSceneryCreateArea", [&](QWidget& w) {
        auto* editor = dynamic_cast<SelBglForm*>(&w);
        if (!editor) return w.close(), void();
        ASSERT_NO_FATAL_FAILURE(testing::AddDirectoryOf(*editor, packed));
        QTest::mouseClick(editor->OPT_SimType[kAreaSimFs2000], Qt::LeftButton);
        editor->T_AreaName->selectAll();
        QTest::keyClicks(editor->T_AreaName, kPackedArea);
        QTest::mouseClick(editor->C_Finish, Qt::LeftButton);
    });
    const AreaState& areas = main->State().Areas;
    ASSERT_EQ(areas.AreaList.back().Name, kPackedArea);
    ASSERT_EQ(areas.AreaList.back().SimType, kAreaSimFs2000);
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

}  // namespace
}  // namespace vp
