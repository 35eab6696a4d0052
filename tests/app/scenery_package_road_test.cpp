// SPDX-License-Identifier: GPL-3.0-or-later
// A scanned scenery area carried to another area list as a pilot does it from the menus:
// Scenery > Export of the demo world, a description typed, the package named in the desktop's
// file dialog; Scenery > Import of that package, which offers the area as "{I} Demo World";
// Scenery > Load Area of the imported area. The imported area's file is the scanned one byte for
// byte, the area catalogue holds the new area as the import made it, and the map shows what the
// scan showed.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "packages/ui/scenery_package_windows.h"
#include "platform/ui/stored_text.h"
#include "platform/whole_file.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/testsupport/file_dialog_typing.h"
#include "tools/testsupport/shown_window.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDescription = "Alps and Bavaria for the club";
constexpr const char* kImportedName = "{I} Demo World";

// The file's bytes; none when it cannot be read.
std::vector<uint8_t> Bytes(const fs::path& file) {
    std::vector<uint8_t> bytes;
    return ReadWholeFile(file, bytes) ? bytes : std::vector<uint8_t>{};
}

class SceneryPackageRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    }

    // The map as drawn.
    QImage MapPicture() const {
        return main->Map()->Canvas().PersistentImage().convertToFormat(QImage::Format_RGB32);
    }
    std::string StatusCounts() const { return main->StatusPanel(4)->text().toStdString(); }
    int32_t AreaIndex(const std::string& name) const {
        const AreaState& areas = main->State().Areas;
        for (int32_t i = 1; i <= areas.AreaCount(); ++i)
            if (areas.AreaList[static_cast<size_t>(i)].Name == name) return i;
        return 0;
    }

    // Scenery > Export: the area clicked in the list, the description typed over the one shown,
    // Export clicked and the package named in the file dialog.
    void ExportFromTheMenu(const std::string& area, const QString& package) {
        RunMenuWithWindows("MnuSceneryExport", [&](QWidget& w) {
            if (auto* dialog = qobject_cast<QFileDialog*>(&w)) {
                ++fileDialogs;
                return testing::TypeNameAndAccept(*dialog, package);
            }
            auto* exporting = dynamic_cast<FExportScn*>(&w);
            if (!exporting) return w.close(), void();
            auto* list = exporting->findChild<QListWidget*>("L_Exp");
            const auto found = list->findItems(FromCp1252(area), Qt::MatchExactly);
            if (found.size() != 1) return exporting->reject();
            list->scrollToItem(found[0]);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(found[0]).center());
            auto* description = exporting->findChild<QPlainTextEdit*>("T_Exp");
            description->setFocus();
            QTest::keyClick(description, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(description, kDescription);
            QTest::mouseClick(exporting->findChild<QPushButton*>("C_Export"), Qt::LeftButton);
        });
    }

    testing::ScopedOwnFileDialogs ownDialogs;
    int fileDialogs = 0;
};

TEST_F(SceneryPackageRoad, AnExportedAreaImportsByteForByteAndLoadsAsTheScanShowedIt) {
    const int32_t scanned = AreaIndex(demo::kDemoAreaName);
    ASSERT_GT(scanned, 0);
    const SceneryArea demoArea = main->State().Areas.AreaList[static_cast<size_t>(scanned)];
    const fs::path scannedFile = AreaFilePath(home.path(), demoArea.DbFileNumber);
    ASSERT_TRUE(fs::is_regular_file(scannedFile));
    const QImage scannedMap = MapPicture();
    const std::string scannedCounts = StatusCounts();
    ASSERT_EQ(scannedCounts.rfind(" 0 Airports", 0), std::string::npos) << scannedCounts;
    const int32_t areasBefore = main->State().Areas.AreaCount();
    const int32_t idsBefore = main->State().Areas.AreaIdCounter;

    // Scenery > Export into ExportImport/Alps.sca.
    ExportFromTheMenu(demo::kDemoAreaName, "Alps");
    ASSERT_EQ(fileDialogs, 1);
    const fs::path package = home.path() / "ExportImport" / "Alps.sca";
    ASSERT_TRUE(fs::is_regular_file(package));
    const std::vector<uint8_t> packed = Bytes(package);
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + std::min<size_t>(6, packed.size())),
              "J22d56");

    // Scenery > Import of it: the window shows what the package holds.
    RunMenuWithWindows("MnuSceneryImport", [&](QWidget& w) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&w)) {
            ++fileDialogs;
            EXPECT_TRUE(testing::Lists(*dialog, "Alps.sca"));
            testing::TypeNameAndAccept(*dialog, "Alps.sca");
        }
    });
    ASSERT_EQ(fileDialogs, 2);
    QPointer<FImportScn> importing = testing::ShownWindowOf<FImportScn>();
    ASSERT_NE(importing, nullptr) << "the package was not read";
    EXPECT_EQ(importing->findChild<QLineEdit*>("T_FileName")->text().toStdString(),
              package.string());
    EXPECT_EQ(importing->findChild<QLineEdit*>("T_AreaNam")->text(), kImportedName);
    EXPECT_EQ(importing->findChild<QPlainTextEdit*>("T_AreaDescr")->toPlainText(), kDescription);
    QTest::mouseClick(importing->findChild<QPushButton*>("C_Import"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(!importing || !importing->isVisible());

    // The catalogue as stored holds the new area at the end, with the next id and the area file
    // of its own number, the scanned one byte for byte.
    AreaState stored;
    ASSERT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
    ASSERT_EQ(stored.AreaCount(), areasBefore + 1);
    const int32_t k = areasBefore + 1;
    const SceneryArea& imported = stored.AreaList[static_cast<size_t>(k)];
    EXPECT_EQ(imported.Name, kImportedName);
    EXPECT_EQ(imported.Description, kDescription);
    EXPECT_EQ(imported.SimType, demoArea.SimType);
    EXPECT_EQ(imported.FileCount, 0);
    EXPECT_EQ(imported.DbFileNumber, k);
    EXPECT_EQ(imported.AreaId, idsBefore + 1);
    EXPECT_EQ(imported.SaveCount, 1);
    EXPECT_EQ(stored.AreaIdCounter, idsBefore + 1);
    EXPECT_EQ(stored.AreaList[static_cast<size_t>(scanned)].Name, demoArea.Name);
    const fs::path importedFile = AreaFilePath(home.path(), k);
    ASSERT_TRUE(fs::is_regular_file(importedFile));
    const std::vector<uint8_t> importedBytes = Bytes(importedFile);
    EXPECT_FALSE(importedBytes.empty());
    EXPECT_TRUE(importedBytes == Bytes(scannedFile));

    // Scenery > Unload All, then Scenery > Load Area of the imported area: the map and the
    // status line show what the scan showed.
    main->RunMenuItem("MnuSceneryUnloadAll");
    QApplication::processEvents();
    ASSERT_EQ(main->State().Scenery.AirportTable.Count(), 0);
    ASSERT_TRUE(demo::LoadAreaFromTheMenu(*main, kImportedName));
    QApplication::processEvents();
    const AreaState& areas = main->State().Areas;
    ASSERT_EQ(areas.LoadedAreas.Count(), 1);
    EXPECT_EQ(areas.LoadedAreas[1], k);
    EXPECT_NE(main->windowTitle().toStdString().find(std::string("[") + kImportedName + "]"),
              std::string::npos)
        << main->windowTitle().toStdString();
    EXPECT_EQ(StatusCounts(), scannedCounts);
    EXPECT_TRUE(MapPicture() == scannedMap);
}

}  // namespace
}  // namespace vp
