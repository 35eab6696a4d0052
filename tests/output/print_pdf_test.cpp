// SPDX-License-Identifier: GPL-3.0-or-later
// The plan pages written as a real PDF through the Qt printer, read back: the page count and the
// texts of every page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/plan_pages.h"
#include "pdf_pages.h"
#include "platform/message_service.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/qt_printer.h"
#include "tools/planfixtures/printed_plan.h"
#include "tools/testsupport/pdf_file.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;
using testing::PdfPageTexts;

// Runs plan printing end to end against files on disk: a rig prepares a plan and its page inputs,
// a PlanSurface over a QtPrinter receives the pages, and the PDF helpers read back what was
// written. PdfRig gives each test its own folder and captures message boxes, so success is checked
// as silence and failure as one reported box. Its inputs hold a pointer to its own plans member,
// so a rig must stay where it was built.
struct PdfRig {
    testing::TempFolder folder;
    PlanState plans;
    PlanPageInputs in;
    ScopedScriptedMessages messages;
    explicit PdfRig(size_t rows) {
        testing::EnsureQtApplication();
        planfix::MakePrintedPlan(plans, {rows, 2, 2, true});
        in.Plans = &plans;
        in.Title = "Flightplan 'Printed' from Alpha to Bravo.";
        in.Date = "14.12.2026";
    }
    fs::path Pdf() const { return folder.path() / "plan.pdf"; }
};

bool PageHas(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

TEST(PrintPdf, PlanPagesAreWrittenAsOneDocument) {
    PdfRig t(60);
    QtPrinter printer(PdfPrinterTarget{t.Pdf(), 19.5, 27.7, 0.5});
    PlanSurface paper(printer);
    PlanPageState state;
    ASSERT_TRUE(PrintFlightPlan(paper, t.in, state));
    EXPECT_TRUE(t.messages.shown().empty());
    ASSERT_TRUE(fs::exists(t.Pdf()));
    EXPECT_FALSE(fs::exists(t.Pdf().string() + ".part"));
    const int pages = testing::PdfPageCount(t.Pdf());
    EXPECT_GE(pages, 2);
    const auto texts = PdfPageTexts(t.Pdf());
    // Fatal on purpose: the loop below indexes texts by page, so a shorter vector would be read
    // past its end.
    ASSERT_EQ(static_cast<int>(texts.size()), pages);
    EXPECT_TRUE(PageHas(texts.front(), "1) Flight Information"));
    EXPECT_TRUE(PageHas(texts.front(), "Flightplan 'Printed' from Alpha to Bravo."));
    for (int i = 0; i < pages; ++i) {
        EXPECT_TRUE(PageHas(texts[static_cast<size_t>(i)], "Page " + std::to_string(i + 1))) << i;
        EXPECT_TRUE(PageHas(texts[static_cast<size_t>(i)], "14.12.2026")) << i;
        // Comparing two bools checks both directions: with three pages the closing line must be
        // present for i = 2 and absent for i = 0 and 1.
        EXPECT_EQ(PageHas(texts[static_cast<size_t>(i)], "End of Flightplan"), i + 1 == pages) << i;
    }
    EXPECT_TRUE(PageHas(texts.back(), "4) Destination Airport Information"));
}

TEST(PrintPdf, PageShownIsPrintedAlone) {
    PdfRig t(60);
    QtPrinter printer(PdfPrinterTarget{t.Pdf(), 19.5, 27.7, 0.5});
    // Same proportions as the 19.5 by 27.7 paper: both are about 0.704 wide to high.
    QImage image(737, 1047, QImage::Format_RGB32);
    DeviceCanvas picture(&image, false);
    PlanSurface preview(picture, InstalledFontFamilies());
    PlanSurface paper(printer);
    PlanPageState state;
    ASSERT_TRUE(RenderFlightPlanPage(paper, preview, 2, t.in, state));
    EXPECT_EQ(testing::PdfPageCount(t.Pdf()), 1);
    const auto texts = PdfPageTexts(t.Pdf());
    ASSERT_EQ(texts.size(), 1u);
    // The sheet keeps its number within the plan although it is the PDF's only page.
    EXPECT_TRUE(PageHas(texts[0], "Page 2"));
    EXPECT_FALSE(PageHas(texts[0], "1) Flight Information"));
}

TEST(PrintPdf, UnwritablePlanJobIsReportedAndLeavesNothing) {
    PdfRig t(6);
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const fs::path target = t.folder.path() / "missing" / "plan.pdf";
    QtPrinter printer(PdfPrinterTarget{target, 19.5, 27.7, 0.5});
    PlanSurface paper(printer);
    PlanPageState state;
    EXPECT_FALSE(PrintFlightPlan(paper, t.in, state));
    ASSERT_EQ(t.messages.shown().size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(t.messages.shown()[0].text.rfind("Could not print on ", 0), 0u);
    EXPECT_NE(t.messages.shown()[0].text.find("\r\n\r\nReason: "), std::string::npos);
    EXPECT_EQ(t.messages.shown()[0].icon, MsgIcon::Error);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
}

}  // namespace
}  // namespace vp
