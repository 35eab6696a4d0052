// SPDX-License-Identifier: GPL-3.0-or-later
// Names the system gives (a printer's name, a folder of the file system, the system's reason)
// show in their own letters wherever the program quotes them: File > Print with a test printer
// named "Büro-Drucker", the dialog's Printer box and every message of the print roads (set-up,
// orientation, paper format, a job that fails from the dialog, from the chart preview and on
// the plan pages); then the program's own PDF printer asked to write under a folder of such
// letters whose way is blocked by a file. The texts are read from the program's own message
// boxes as they show.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "output/ui/chart_preview_window.h"
#include "output/ui/print_dialog.h"
#include "output/ui/printing.h"
#include "platform/file_chooser.h"
#include "platform/recording_printer.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/program_message_boxes.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// UTF-8, as the system names them.
const char* const kPrinterName = "B\xC3\xBCro-Drucker";
const char* const kSystemReason = "Ger\xC3\xA4t nicht bereit \xE2\x80\x93 \xC3\x86\xC5\x92";

QString Shown(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

class SystemNamesShown : public testing::DemoPlanProgram {
  protected:
    // File > Print; each window that opens (the print dialog, the previews) handed to act, which
    // ends the print dialog; the texts of the boxes as they showed, each answered OK.
    std::vector<QString> BoxesOfFilePrint(const std::function<void(QWidget&)>& act) {
        std::vector<QString> texts;
        testing::RunWithMessageBoxes([&] { main->RunMenuItem("MnuFilePrint"); },
                                     [&](QMessageBox& box) {
                                         texts.push_back(box.text());
                                         testing::Answer(box, QMessageBox::Ok);
                                     },
                                     act);
        return texts;
    }
    // A test printer of that name and printable area (portrait, cm) where the program prints.
    RecordingPrinter& InstallTestPrinter(double widthCm, double heightCm) {
        auto owned = std::make_unique<RecordingPrinter>(widthCm, heightCm, kPrinterName);
        RecordingPrinter& printer = *owned;
        new Printing(*main, std::move(owned));  // a child of the main window
        return printer;
    }
    // The plan LSZH - EDDM generated, so that the print dialog offers "Flightplan".
    void GenerateThePlan() {
        FAdventure& plan = NewPlan();
        std::string missing;
        ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << "no tree entry " << missing;
        messages.Clear();
    }
};

// In the print dialog, clicks button and then Exit.
std::function<void(QWidget&)> InTheDialog(QPushButton* (FPrint::*button)() const,
                                          bool flightplan = false) {
    return [button, flightplan](QWidget& w) {
        auto* d = dynamic_cast<FPrint*>(&w);
        if (!d) return;
        if (flightplan) d->OPT_PrintFP()->click();
        (d->*button)()->click();
        d->C_Cancel_Click();
    };
}

TEST_F(SystemNamesShown, ATestPrintersNameInThePrintDialogAndEveryMessageOfItsRoads) {
    ASSERT_NO_FATAL_FAILURE(GenerateThePlan());
    const QString name = Shown(kPrinterName), reason = Shown(kSystemReason);
    {
        SCOPED_TRACE("the Printer box");
        InstallTestPrinter(19.5, 27.7);
        QString box;
        const auto texts = BoxesOfFilePrint([&](QWidget& w) {
            auto* d = dynamic_cast<FPrint*>(&w);
            if (!d) return;
            box = d->T_Printer()->text();
            d->C_Cancel_Click();
        });
        EXPECT_EQ(box, name);
        EXPECT_TRUE(texts.empty()) << texts.front().toStdString();
    }
    struct Row {
        const char* name;
        double widthCm;  // portrait printable width; the height is 27.7 cm
        std::function<void(RecordingPrinter&)> fail;
        std::function<void(QWidget&)> act;
        QString text;
    };
    const Row rows[] = {
        {"Printer ... whose set-up fails", 19.5,
         [](RecordingPrinter& p) { p.FailSetup(kSystemReason); }, InTheDialog(&FPrint::C_Setup),
         "Could not call Setup for Printer " + name + " !\n\nReason: " + reason},
        {"Print on a printer that refuses the orientation", 19.5,
         [](RecordingPrinter& p) { p.FailOrientation(kSystemReason); },
         InTheDialog(&FPrint::C_Print),
         "Could not set Printer Orientation for " + name + " !\n\nReason: " + reason},
        {"Print on too narrow paper", 4, [](RecordingPrinter&) {}, InTheDialog(&FPrint::C_Print),
         "The selected paper format on '" + name +
             "' is \n      27.70 cm (11.08 \") wide and 4.00 cm (1.60 \") high !\n\nPlease select "
             "a format that is \n      5.00 cm (2.00 \") wide and 5.00 cm (2.00 \") high at "
             "least."},
        {"Print of the chart, the job failing", 19.5,
         [](RecordingPrinter& p) { p.FailEnd(kSystemReason); }, InTheDialog(&FPrint::C_Print),
         "Could not print on " + name + " !\n\nReason: " + reason},
        {"Print in the chart preview, the job failing", 19.5,
         [](RecordingPrinter& p) { p.FailBegin(kSystemReason); },
         [](QWidget& w) {
             if (auto* preview = dynamic_cast<FPrintPreview*>(&w)) {
                 preview->C_Print()->click();
                 preview->reject();
             } else if (auto* d = dynamic_cast<FPrint*>(&w)) {
                 d->C_Preview()->click();
                 d->C_Cancel_Click();
             }
         },
         "Could not print on " + name + " !\n\nReason: " + reason},
        {"Print of the flight plan, its pages failing", 19.5,
         [](RecordingPrinter& p) { p.FailBegin(kSystemReason); },
         InTheDialog(&FPrint::C_Print, true),
         "Could not print on " + name + " !\n\nReason: " + reason},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingPrinter& printer = InstallTestPrinter(row.widthCm, 27.7);
        row.fail(printer);
        const auto texts = BoxesOfFilePrint(row.act);
        EXPECT_EQ(texts, std::vector<QString>{row.text});
        EXPECT_EQ(printer.CompletedDocuments(), 0);
    }
}

TEST_F(SystemNamesShown, APdfFileUnderAFolderOfSuchLettersIsNamedInThem) {
    // Without a system printer the program prints into PDF files.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a system printer is installed";
    ASSERT_NO_FATAL_FAILURE(GenerateThePlan());
    testing::TempFolder out;
    const fs::path folder = out.path() / "x" / "Z\xC3\xBCrich \xC3\x86\xC5\x92";
    fs::create_directories(folder);
    std::ofstream(folder / "afile") << "a file, not a folder";
    const fs::path pdf = folder / "afile" / "x\xE2\x82\xAC\xC3\xBF.pdf";
    const QString start = "Could not print on PDF !\n\nReason: The PDF file " +
                          Shown(pdf.string()) + " could not be written";
    ScopedScriptedFileChooser files;
    for (const bool flightplan : {false, true}) {
        SCOPED_TRACE(flightplan ? "the flight plan" : "the chart");
        files.QueuePath(pdf);
        const auto texts = BoxesOfFilePrint(InTheDialog(&FPrint::C_Print, flightplan));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(texts[0].startsWith(start)) << texts[0].toStdString() << "\nshould start with\n"
                                                << start.toStdString();
        EXPECT_FALSE(fs::exists(folder / "afile" / pdf.filename()));
    }
}

}  // namespace
}  // namespace vp
