// SPDX-License-Identifier: GPL-3.0-or-later
// The scenery package windows of the whole program on the demo world, as the menus open them
// (windows widened for their names before they were ever sized): Scenery > Export ("Export
// Scenery Area") shows in its list of areas and its description box, and Scenery > Import
// ("Import Scenery Area", on the package Export wrote) in its description box, at least the rows
// each box asks for (the height of the box's own size hint), as far as Qt's first size of a
// window leaves the window the height it asks for; not the few rows of their least size. CTest
// runs the suite on the screens of 1024 x 768 and 1600 x 1000 and under each desktop's default
// sans family and size (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "packages/ui/scenery_package_windows.h"
#include "platform/file_chooser.h"
#include "tests/app/demo_program_test.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

// The whole rows a box shows, of rowHeight each, when its view is height pixels tall.
int Rows(const QAbstractScrollArea& box, int height, int rowHeight) {
    const int frame = box.height() - box.viewport()->height();
    return std::max(0, height - frame) / rowHeight;
}

// What Qt's first size of a window takes from the height the window asks for: a window that was
// never sized opens at its size hint, but no taller than two thirds of its screen (as
// QWidget::adjustSize documents).
int HeightTheFirstSizeTakes(const QWidget& window) {
    const int most = QGuiApplication::primaryScreen()->geometry().height() * 2 / 3;
    return std::max(0, window.sizeHint().height() - most);
}

// Each box of the window shows the rows its size hint asks for, less what the window's first
// size took from the window's height (all of it from this box, at the most).
void ExpectTheRowsAskedFor(const QWidget& window) {
    const std::string title = window.windowTitle().toStdString();
    const int taken = HeightTheFirstSizeTakes(window);
    const auto expect = [&](const QAbstractScrollArea& box, int rowHeight) {
        const int shown = Rows(box, box.height(), rowHeight);
        const int asked = Rows(box, box.sizeHint().height() - taken, rowHeight);
        EXPECT_GE(shown, asked) << title << ": " << box.objectName().toStdString() << " shows "
                                << shown << " rows of the " << asked << " it asks for (window "
                                << testing::RectText(window.geometry()) << ", asking for "
                                << window.sizeHint().height() << " pixels of height)";
    };
    for (const QListWidget* list : window.findChildren<QListWidget*>())
        if (list->count() > 0) expect(*list, list->sizeHintForRow(0));
    for (const QPlainTextEdit* text : window.findChildren<QPlainTextEdit*>())
        expect(*text, text->fontMetrics().lineSpacing());
}

class SceneryExportRows : public testing::DemoProgramTest {
  protected:
    ScopedScriptedFileChooser files;
};

TEST_F(SceneryExportRows, TheListsShowTheRowsTheyAskForAsTheWindowsOpen) {
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    main->show();
    const std::filesystem::path package = home.path() / "Demo World.sca";
    bool exported = false;
    RunMenuWithWindows("MnuSceneryExport", [&](QWidget& w) {
        auto* dialog = dynamic_cast<FExportScn*>(&w);
        if (!dialog) return;
        auto* areas = dialog->findChild<QListWidget*>("L_Exp");
        ASSERT_NE(areas, nullptr);
        ASSERT_GT(areas->count(), 0) << "no area to export";
        ExpectTheRowsAskedFor(*dialog);
        exported = true;
        areas->item(0)->setSelected(true);
        files.QueuePath(package);
        dialog->findChild<QPushButton*>("C_Export")->click();
        if (dialog->isVisible()) dialog->reject();
    });
    ASSERT_TRUE(exported) << "Export Scenery Area did not open";
    ASSERT_TRUE(std::filesystem::exists(package));
    files.QueuePath(package);
    main->RunMenuItem("MnuSceneryImport");
    QApplication::processEvents();
    auto* import = testing::ShownWindowOf<FImportScn>();
    ASSERT_NE(import, nullptr) << "Import Scenery Area did not open";
    ExpectTheRowsAskedFor(*import);
    import->close();
}

}  // namespace
}  // namespace vp
