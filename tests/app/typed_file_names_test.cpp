// SPDX-License-Identifier: GPL-3.0-or-later
// Names typed without an extension into the desktop's file dialog, in the whole program on the
// demo world: a flight package and a scenery area package get theirs, so Import lists them and
// imports them; a PDF printed without a system printer ends in ".pdf", and one whose whole path
// is typed, with the completion list showing the folders, is written there.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>
#include <functional>

#include "flightplan/ui/plan_window.h"
#include "output/ui/print_dialog.h"
#include "packages/ui/export_flight_package_window.h"
#include "packages/ui/import_flight_package_window.h"
#include "packages/ui/scenery_package_windows.h"
#include "tests/app/demo_plan_program.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/file_dialog_typing.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/pdf_file.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

template <typename Window>
Window* ShownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<Window*>(w); found && found->isVisible()) return found;
    return nullptr;
}

class TypedFileNames : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoPlanProgram::SetUp();
        messages.Clear();  // the start's questions about the missing files
    }
    void TearDown() override {
        script.Stop();
        DemoPlanProgram::TearDown();
    }
    fs::path Packages() const { return home.path() / "ExportImport"; }

    // Runs what opens the modal windows; each file dialog gets `name` typed (after the folder
    // was seen to list `listed`, when one is given) and every other modal window is handed to
    // other.
    void AnswerDialogs(const std::function<void()>& open, const QString& name,
                       const QString& listed = {},
                       const std::function<void(QWidget&)>& other = {}) {
        script.onWindow = [&](QWidget& w) {
            if (auto* dialog = qobject_cast<QFileDialog*>(&w)) {
                ++fileDialogs;
                if (!listed.isEmpty())
                    EXPECT_TRUE(testing::Lists(*dialog, listed))
                        << "listed: " << testing::ListedNames(*dialog).join(", ").toStdString();
                testing::TypeNameAndAccept(*dialog, name);
            } else if (other) {
                other(w);
            }
        };
        script.Start();
        open();
        script.Stop();
        QApplication::processEvents();
    }

    // The package written under the name typed, with its extension, and nothing under the bare
    // name.
    void ExpectWritten(const char* typed, const char* extension) {
        EXPECT_TRUE(fs::is_regular_file(Packages() / (std::string(typed) + extension))) << typed;
        EXPECT_FALSE(fs::exists(Packages() / typed)) << typed;
    }
    // The menu item's Import: the dialog lists `listed`, the bare name is typed and the import
    // window that shows the package is told to import it.
    template <typename Window>
    void ImportTyped(const char* item, const char* typed, const char* listed) {
        const int before = fileDialogs;
        AnswerDialogs([&] { main->RunMenuItem(item); }, typed, listed);
        ASSERT_EQ(fileDialogs, before + 1);
        auto* importing = ShownWindow<Window>();
        ASSERT_NE(importing, nullptr) << "the package was not read";
        importing->template findChild<QPushButton*>("C_Import")->click();
        QApplication::processEvents();
        EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
    }

    testing::ScopedOwnFileDialogs ownDialogs;
    testing::ModalWindowScript script;
    int fileDialogs = 0;
};

// Extras > Export of the demo charts, "Zue" typed: Zue.fpk is written; Extras > Import lists it
// and imports its charts.
TEST_F(TypedFileNames, AFlightPackageGetsItsExtensionAndImportListsIt) {
    main->RunMenuItem("MnuExtrasExport");
    QApplication::processEvents();
    auto* exporting = ShownWindow<FExport>();
    ASSERT_NE(exporting, nullptr);
    messages.Clear();  // the demo has charts but no stored plans to offer
    exporting->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    for (TreeNodeId airport : exporting->ChartTree().Tree.Children(kTreeTop)) {
        exporting->ChartTree().Tree.Select(airport);
        exporting->findChild<QPushButton*>("C_ExpCharts")->click();
    }
    AnswerDialogs([&] { exporting->findChild<QPushButton*>("C_Export")->click(); }, "Zue");
    ASSERT_EQ(fileDialogs, 1);
    ExpectWritten("Zue", ".fpk");

    const int32_t charts = main->State().Store.ChartCatalog.UpperBound();
    ImportTyped<FImport>("MnuExtrasImport", "Zue", "Zue.fpk");
    // The en-route chart and the approach chart of the demo, imported as new entries.
    EXPECT_EQ(main->State().Store.ChartCatalog.UpperBound(), charts + 2);
}

// Scenery > Export of the demo area, "Demo" typed: Demo.sca is written; Scenery > Import lists
// it and adds the area.
TEST_F(TypedFileNames, ASceneryAreaPackageGetsItsExtensionAndImportListsIt) {
    AnswerDialogs([&] { main->RunMenuItem("MnuSceneryExport"); }, "Demo", {},
                  [](QWidget& w) {
                      auto* areas = w.findChild<QListWidget*>("L_Exp");
                      if (!areas || areas->count() == 0) return;
                      areas->item(0)->setSelected(true);
                      w.findChild<QPushButton*>("C_Export")->click();
                  });
    ASSERT_EQ(fileDialogs, 1);
    ExpectWritten("Demo", ".sca");

    const int32_t areas = main->State().Areas.AreaList.UpperBound();
    ImportTyped<FImportScn>("MnuSceneryImport", "Demo", "Demo.sca");
    EXPECT_EQ(main->State().Areas.AreaList.UpperBound(), areas + 1);
}

// File > Print of the map chart without a system printer: the PDF file typed as "Chart" in the
// pilot's folder is written as Chart.pdf.
TEST_F(TypedFileNames, APdfPrintedToABareNameEndsInPdf) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a system printer is installed";
    testing::TempFolder out;
    bool printed = false;
    script.onWindow = [&](QWidget& w) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&w)) {
            ++fileDialogs;
            // The pilot goes to the folder first.
            dialog->setDirectory(QString::fromStdString(out.path().string()));
            testing::TypeNameAndAccept(*dialog, "Chart");
        } else if (auto* print = dynamic_cast<FPrint*>(&w)) {
            print->OPT_PrintChart()->click();
            print->C_Print()->click();
            printed = true;
            print->C_Cancel_Click();
        }
    };
    script.Start();
    main->RunMenuItem("MnuFilePrint");
    script.Stop();
    ASSERT_TRUE(printed);
    ASSERT_EQ(fileDialogs, 1);
    EXPECT_TRUE(fs::is_regular_file(out.path() / "Chart.pdf"));
    EXPECT_FALSE(fs::exists(out.path() / "Chart"));
}

// File > Print of a generated plan, Flightplan, Print, without a system printer: in "Print to
// PDF file" the pilot clicks File name, selects its text and types the whole path of a new file
// in a folder of its own, the completion list showing the folders on the way, and presses Enter:
// the plan is written there, and nothing is said.
TEST_F(TypedFileNames, APdfPathTypedWithTheCompletionListShowingIsWrittenThere) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a system printer is installed";
    FAdventure& plan = NewPlan();
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << "no tree entry " << missing;
    messages.Clear();
    testing::TempFolder out;
    fs::create_directories(out.path() / "x");
    const fs::path pdf = out.path() / "x" / "plan.pdf";
    bool printed = false, listShown = false;
    std::string title;
    script.onWindow = [&](QWidget& w) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&w)) {
            ++fileDialogs;
            title = dialog->windowTitle().toStdString();
            for (const std::string& p : testing::TypeIntoFileName(
                     *dialog, QString::fromStdString(pdf.string()), &listShown))
                ADD_FAILURE() << p;
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            // Enter with the completion list showing closes the list; the next accepts.
            if (dialog->isVisible()) QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        } else if (auto* print = dynamic_cast<FPrint*>(&w)) {
            print->OPT_PrintFP()->click();
            print->C_Print()->click();
            printed = true;
            print->C_Cancel_Click();
        }
    };
    script.Start();
    main->RunMenuItem("MnuFilePrint");
    script.Stop();
    ASSERT_TRUE(printed);
    ASSERT_EQ(fileDialogs, 1);
    EXPECT_EQ(title, "Print to PDF file");
    EXPECT_TRUE(listShown) << "the completion list never showed";
    ASSERT_TRUE(fs::is_regular_file(pdf));
    EXPECT_GE(testing::PdfPageCount(pdf), 2);
    EXPECT_EQ(fs::directory_iterator(out.path() / "x")->path(), pdf) << "only the typed file";
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
}

}  // namespace
}  // namespace vp
