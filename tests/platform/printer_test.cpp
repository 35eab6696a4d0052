// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/file_chooser.h"
#include "platform/recording_printer.h"
#include "platform/ui/qt_printer.h"
#include "tools/testsupport/pdf_file.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

using testing::PdfPageCount;

// A folder of the test's own, with the application that prints into it.
struct TempDir {
    TempDir() { testing::EnsureQtApplication(); }
    testing::TempFolder folder;
    // Bound to the path held by folder, so it must stay declared after it: members are initialised
    // in the order of their declaration.
    const fs::path& dir = folder.path();
};

TEST(Printer, PdfDoubleHasItsPrintableSizeInBothOrientations) {
    TempDir t;
    QtPrinter p(PdfPrinterTarget{t.dir / "a.pdf", 19.5, 27.7, 0.5});
    EXPECT_NEAR(PrintableWidthCm(p), 19.5, 0.01);
    EXPECT_NEAR(PrintableHeightCm(p), 27.7, 0.01);
    // The page is the printable width plus the margin on both sides: 19.5 + 2 * 0.5 = 20.5 cm.
    EXPECT_NEAR(p.PageWidthTwips() / kTwipsPerCm, 20.5, 0.01);
    std::string error;
    // Turning the paper swaps the printable sides, 19.5 by 27.7 becoming 27.7 by 19.5, on the same
    // printer object and before a document is begun.
    ASSERT_TRUE(p.SetOrientation(PaperOrientation::Landscape, error));
    EXPECT_EQ(p.Orientation(), PaperOrientation::Landscape);
    EXPECT_NEAR(PrintableWidthCm(p), 27.7, 0.01);
    EXPECT_NEAR(PrintableHeightCm(p), 19.5, 0.01);
    EXPECT_EQ(p.DeviceName(), "PDF");
}

TEST(Printer, PdfJobWritesItsPagesAndLeavesNoPartFile) {
    TempDir t;
    const fs::path out = t.dir / "pages.pdf";
    QtPrinter p(PdfPrinterTarget{out, 19.5, 27.7, 0.5});
    std::string error;
    Canvas* c = p.BeginDocument(error);
    ASSERT_NE(c, nullptr) << error;
    // The surface spans the printable area: 19.5 cm at the device's twips per pixel.
    EXPECT_NEAR(c->DrawingPixelsX() * c->TwipsPerPixelX() / kTwipsPerCm, 19.5, 0.02);
    EXPECT_TRUE(c->IsPrinter());
    c->SetScale(0, 0, 10, 10);
    c->Line(1, 1, 9, 9);
    c->PrintAt(1, 1, "Page 1");
    // BeginDocument already opened the first page, so one NewPage makes the two pages counted
    // below. The canvas pointer is not fetched again: it has to stay valid and lead to the new
    // page.
    ASSERT_TRUE(p.NewPage(error)) << error;
    c->PrintAt(1, 1, "Page 2");
    ASSERT_TRUE(p.EndDocument(error)) << error;
    EXPECT_FALSE(p.InDocument());
    EXPECT_EQ(PdfPageCount(out), 2);
    // Checked only after EndDocument, when the finished job must be found under its final name
    // alone.
    EXPECT_FALSE(fs::exists(t.dir / "pages.pdf.part"));
}

TEST(Printer, UnwritablePdfIsReportedAndLeavesNothing) {
    TempDir t;
    // Neither parent folder exists, so the file cannot be opened. BeginDocument must then return
    // null with a reason and leave no document open, so the caller has nothing to end.
    const fs::path out = t.dir / "missing" / "folder" / "x.pdf";
    QtPrinter p(PdfPrinterTarget{out, 19.5, 27.7, 0.5});
    std::string error;
    EXPECT_EQ(p.BeginDocument(error), nullptr);
    EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
    EXPECT_FALSE(p.InDocument());
    EXPECT_FALSE(fs::exists(out));
}

TEST(Printer, WithoutSystemPrintersOnePdfPrinterAsksForItsFile) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "system has printers";
    TempDir t;
    QtPrinter p;
    EXPECT_EQ(p.PrinterNames(), std::vector<std::string>{"PDF"});
    EXPECT_TRUE(p.IsPdfPrinter());
    // A4 less 5 mm all round.
    EXPECT_NEAR(PrintableWidthCm(p), 20.0, 0.02);
    // The height follows the same way: 29.7 - 2 * 0.5 = 28.7 cm.
    EXPECT_NEAR(PrintableHeightCm(p), 28.7, 0.02);
    // Takes the place of the file dialog. With no path queued it answers as if cancelled, which
    // the first BeginDocument relies on.
    ScopedScriptedFileChooser chooser;
    // Filled beforehand so that the empty text after the cancelled dialog proves BeginDocument
    // clears it. A null canvas with an empty error is how a caller tells a cancel from a failure.
    std::string error = "left over";
    EXPECT_EQ(p.BeginDocument(error), nullptr);  // the file dialog cancelled
    EXPECT_TRUE(error.empty()) << error;         // no failure: nothing to report
    chooser.QueuePath(t.dir / "chosen.pdf");
    ASSERT_NE(p.BeginDocument(error), nullptr) << error;
    ASSERT_TRUE(p.EndDocument(error)) << error;
    EXPECT_EQ(PdfPageCount(t.dir / "chosen.pdf"), 1);
    // One dialog for the cancelled attempt and one for the answered one: the file is asked for
    // anew at each BeginDocument.
    ASSERT_EQ(chooser.shown().size(), 2u);
    EXPECT_EQ(chooser.shown().back().DefaultExtension, "pdf");
    std::string setupError;
    // The PDF printer has no setup to confirm, so the call returns false.
    EXPECT_FALSE(p.RunSetupDialog(setupError));
}

TEST(Printer, ArialAndMsSansSerifAreAnswered) {
    testing::EnsureQtApplication();
    // The names are compared exactly, so both must be listed under the very spelling the program
    // asks for.
    const auto fonts = InstalledFontFamilies();
    if (fonts.empty()) GTEST_SKIP() << "no fonts installed";
    for (const char* f : {"Arial", "MS Sans Serif"})
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), f), fonts.end()) << f;
}

TEST(Printer, RecordingDoubleKeepsEveryPage) {
    RecordingPrinter p(19.5, 27.7);
    std::string error;
    Canvas* c = p.BeginDocument(error);
    ASSERT_NE(c, nullptr);
    c->PrintAt(0, 0, "one");
    ASSERT_TRUE(p.NewPage(error));
    c->PrintAt(0, 0, "two");
    ASSERT_TRUE(p.EndDocument(error));
    // The pages remain readable after the document has ended, each holding only the texts printed
    // while it was the current one.
    ASSERT_EQ(p.Pages().size(), 2u);
    EXPECT_EQ(p.Pages()[0]->Texts(), std::vector<std::string>{"one"});
    EXPECT_EQ(p.Pages()[1]->Texts(), std::vector<std::string>{"two"});
    EXPECT_EQ(p.CompletedDocuments(), 1);
    EXPECT_NEAR(PrintableWidthCm(p), 19.5, 1e-9);
    ASSERT_TRUE(p.SetOrientation(PaperOrientation::Landscape, error));
    // The recording printer's sizes are held to 1e-9 where the PDF printer is allowed 0.01 cm.
    EXPECT_NEAR(PrintableWidthCm(p), 27.7, 1e-9);
}

TEST(Printer, RecordingDoubleFailuresReportTheReason) {
    RecordingPrinter p(19.5, 27.7);
    // Set before the document begins, yet it strikes only at EndDocument: BeginDocument still
    // succeeds.
    p.FailEnd("disk full");
    std::string error;
    ASSERT_NE(p.BeginDocument(error), nullptr);
    EXPECT_FALSE(p.EndDocument(error));
    EXPECT_EQ(error, "disk full");
    // A document that fails to end leaves no pages, not even the one BeginDocument opened.
    EXPECT_TRUE(p.Pages().empty());
    p.FailSetup("no driver");
    EXPECT_FALSE(p.RunSetupDialog(error));
    EXPECT_EQ(error, "no driver");
}

}  // namespace
}  // namespace vp
