// SPDX-License-Identifier: GPL-3.0-or-later
// The plan preview and the paper break the pages alike: every plan row lies on the same page
// in the preview, in the PDF of "Print all Pages" and in the PDF of "Print current Page" on
// that page, on the program's own PDF printer (which the program uses without a system
// printer) and on a PDF printer of another printable area.
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "output/ui/plan_preview_window.h"
#include "pdf_pages.h"
#include "plan_preview_rows.h"
#include "platform/file_chooser.h"
#include "platform/message_service.h"
#include "platform/ui/qt_printer.h"
#include "tools/planfixtures/printed_plan.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

using PageRows = std::vector<std::set<std::string>>;

// The idents of the en-route rows ("WP1" .. ) printed on each page of a PDF.
PageRows RowsOfPdf(const fs::path& pdf) {
    PageRows pages;
    for (const std::string& text : testing::PdfPageTexts(pdf)) {
        std::set<std::string> rows;
        std::istringstream words(text);
        for (std::string w; words >> w;)
            if (w.size() > 2 && w.rfind("WP", 0) == 0 &&
                w.find_first_not_of("0123456789", 2) == std::string::npos)
                rows.insert(w);
        pages.push_back(rows);
    }
    return pages;
}

// The en-route rows ("WP1" .. ) each page of the preview shows.
PageRows RowsOfPreview(FPrintFP& w, size_t planRows) {
    PageRows pages;
    for (const auto& [first, end] : testing::PreviewPageRows(w, planRows)) {
        std::set<std::string> rows;
        for (size_t i = std::max<size_t>(first, 1); i < end && i + 1 < planRows; ++i)
            rows.insert("WP" + std::to_string(i));
        pages.push_back(rows);
    }
    return pages;
}

struct PrinterCase {
    const char* name;
    bool programPrinter;  // the program's own: A4, 5 mm margins, the file asked for
    double widthCm, heightCm;
};

TEST(PrintedPlanPages, PreviewAndPaperPutEveryRowOnTheSamePage) {
    testing::EnsureQtApplication();
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a system printer is installed";
    ScopedScriptedMessages messages;
    ScopedScriptedFileChooser files;
    testing::TempFolder folder;
    const PrinterCase printers[] = {{"program", true, 0, 0}, {"office", false, 19.5, 27.7}};
    for (const PrinterCase& p : printers) {
        for (const size_t rows : {12u, 24u, 48u}) {
            SCOPED_TRACE(std::string(p.name) + " printer, " + std::to_string(rows) + " rows");
            PlanState plans;
            planfix::MakePrintedPlan(plans, {rows, 2, 2, true});
            const fs::path all = folder.path() / "plan.pdf";
            std::unique_ptr<QtPrinter> printer = p.programPrinter
                                                     ? std::make_unique<QtPrinter>()
                                                     : std::make_unique<QtPrinter>(PdfPrinterTarget{
                                                           all, p.widthCm, p.heightCm, 0.5});
            FPrintFP w(*printer, [&plans] {
                PlanPageInputs in;
                in.Plans = &plans;
                in.Title = "Flightplan 'Printed' from Alpha to Bravo.";
                in.Date = "15.12.2026";
                return in;
            });
            w.resize(900, 700);
            const PageRows preview = RowsOfPreview(w, rows);
            ASSERT_GE(preview.size(), rows > 12 ? 2u : 1u);

            if (p.programPrinter) files.QueuePath(all);
            w.C_PrintAll_Click();
            ASSERT_TRUE(fs::exists(all));
            EXPECT_EQ(RowsOfPdf(all), preview);

            // Each page shown, printed alone.
            while (w.PageNumber() > 1) w.C_PrevPage_Click();
            for (size_t page = 1; page <= preview.size(); ++page) {
                SCOPED_TRACE("page " + std::to_string(page));
                ASSERT_EQ(w.PageNumber(), static_cast<int>(page));
                fs::remove(all);
                if (p.programPrinter) files.QueuePath(all);
                w.C_PrintPage_Click();
                ASSERT_TRUE(fs::exists(all));
                const PageRows printed = RowsOfPdf(all);
                ASSERT_EQ(printed.size(), 1u);
                EXPECT_EQ(printed[0], preview[page - 1]);
                w.C_NextPage_Click();
            }
            fs::remove(all);
            EXPECT_TRUE(messages.shown().empty());
        }
    }
}

}  // namespace
}  // namespace vp
