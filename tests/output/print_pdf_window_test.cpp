// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print of the running program, as a new user walks it: the demo's charts on a test
// home, the print dialog opened from the main window's menu for the map chart, and for a plan
// LSZH - EDDM generated in the plan window with "Flightplan" chosen; the program's own printer
// prints. Without a system printer that is the PDF printer, which asks for the file; the PDF is
// read back.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>

#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "output/ui/plan_preview_window.h"
#include "output/ui/print_dialog.h"
#include "output/ui/printing.h"
#include "pdf_pages.h"
#include "plan_preview_rows.h"
#include "platform/file_chooser.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/pdf_file.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

std::string OneSpaced(std::string s) {
    s.erase(std::unique(s.begin(), s.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
            s.end());
    return s;
}

class PrintPdfWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        // A system printer would get the job: this test is for the PDF printer.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "a system printer is installed";
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        // Wired as the program wires it.
        main = std::make_unique<Main>(home.str());
        window = &InstallFlightPlanWindow(*main);
        Printing& printing = InstallPrinting(*main);
        ConnectPlanWindow(printing, *window);
        ASSERT_TRUE(main->FormLoad());
        // The map shows Switzerland and Bavaria, so a new plan's tree lists the demo airports.
        ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    void TearDown() override {
        script.Stop();
        if (window) window->hide();
        main.reset();
        ClearProgramEndRequest();
    }
    // New Flightplan, the en-route chart LSZH - EDDM and the ILS 26R, Generate.
    void GenerateDemoPlan() {
        main->RunMenuItem("MnuFileNewAdv");
        std::string missing;
        ASSERT_TRUE(plansteps::GenerateDemoPlan(*window, &missing)) << "no tree entry " << missing;
    }

    testing::TempFolder home, sim, out;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    ScopedScriptedFileChooser files;
    testing::CurrentFolderGuard folderGuard;
    testing::ModalWindowScript script;
    std::unique_ptr<Main> main;
    FAdventure* window = nullptr;
};

TEST_F(PrintPdfWindow, GeneratedPlanPrintsFromTheFileMenuIntoTheChosenPdf) {
    GenerateDemoPlan();
    ASSERT_TRUE(window->isVisible());
    ASSERT_EQ(window->TAB_Main->currentIndex(), FAdventure::kFp);
    ASSERT_GT(PlanOf(main->State()).PlanWaypoints.size(), 3u);
    ASSERT_TRUE(messages.shown().empty());

    const fs::path pdf = out.path() / "Zurich Munich.pdf";
    files.QueuePath(pdf);
    std::string title;
    bool flightplanOffered = false;
    script.onWindow = [&](QWidget& w) {
        if (auto* d = dynamic_cast<FPrint*>(&w)) {
            flightplanOffered = d->OPT_PrintFP()->isEnabled();
            d->OPT_PrintFP()->click();
            title = d->T_Title()->text().toStdString();
            d->C_Print()->click();
            d->C_Cancel_Click();
        }
    };
    script.Start();
    main->RunMenuItem("MnuFilePrint");
    script.Stop();

    EXPECT_TRUE(flightplanOffered);
    EXPECT_EQ(title.rfind("Flightplan '", 0), 0u) << title;
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(files.shown().size(), 1u);
    EXPECT_EQ(files.shown()[0].Title, "Print to PDF file");
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(pdf.string() + ".part"));
    const auto texts = testing::PdfPageTexts(pdf);
    ASSERT_EQ(static_cast<int>(texts.size()), testing::PdfPageCount(pdf));
    ASSERT_FALSE(texts.empty());
    const auto has = [](const std::string& page, const std::string& s) {
        return page.find(s) != std::string::npos;
    };
    for (const std::string s :
         {title, std::string("1) Flight Information"),
          std::string("2) Departure Airport Information"), std::string("LSZH")})
        EXPECT_TRUE(has(texts.front(), s)) << s;
    EXPECT_TRUE(has(texts.back(), "EDDM"));
    EXPECT_TRUE(has(texts.back(), "End of Flightplan"));
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(has(texts[i], "Page " + std::to_string(i + 1))) << i;
}

TEST_F(PrintPdfWindow, MapChartPrintsFromTheFileMenuIntoTheChosenPdf) {
    const fs::path pdf = out.path() / "chart.pdf";
    files.QueuePath(pdf);
    std::string title;
    script.onWindow = [&](QWidget& w) {
        if (auto* d = dynamic_cast<FPrint*>(&w)) {
            title = d->T_Title()->text().toStdString();
            d->C_Print()->click();
            d->C_Cancel_Click();
        }
    };
    script.Start();
    main->RunMenuItem("MnuFilePrint");
    script.Stop();

    EXPECT_EQ(title.rfind("Scenery Chart: ", 0), 0u) << title;
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(files.shown().size(), 1u);
    ASSERT_EQ(testing::PdfPageCount(pdf), 1);
    const auto texts = testing::PdfPageTexts(pdf);
    ASSERT_EQ(texts.size(), 1u);
    // The PDF's text layer keeps one space of a run.
    EXPECT_NE(texts[0].find(OneSpaced(title)), std::string::npos) << title << "\n" << texts[0];
    EXPECT_NE(texts[0].find(" Chart generated by "), std::string::npos);
}

// "Preview Flightplan" on the generated plan: each page of the preview shows the rows that the
// same page of "Print all Pages" and the page printed alone with "Print current Page" hold.
TEST_F(PrintPdfWindow, PreviewAndPrintedPagesHoldTheSameRows) {
    GenerateDemoPlan();
    const PlanWaypointList& rows = PlanOf(main->State()).PlanWaypoints;
    ASSERT_GT(rows.size(), 3u);
    // A row's label on paper: its number and the start of its name.
    auto label = [&rows](size_t i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        return OneSpaced(n + " " + rows[i].FullName.substr(0, 5));
    };
    auto rowsOn = [&](const std::string& page) {
        std::vector<size_t> on;
        for (size_t i = 0; i < rows.size(); ++i)
            if (page.find(label(i)) != std::string::npos) on.push_back(i);
        return on;
    };
    std::vector<std::vector<size_t>> preview, all, alone;
    script.onWindow = [&](QWidget& w) {
        auto* p = dynamic_cast<FPrintFP*>(&w);
        if (!p) return;
        for (const auto& [first, end] : testing::PreviewPageRows(*p, rows.size())) {
            preview.emplace_back();
            for (size_t i = first; i < end; ++i) preview.back().push_back(i);
        }
        const fs::path allPdf = out.path() / "all.pdf";
        files.QueuePath(allPdf);
        p->C_PrintAll_Click();
        for (const std::string& page : testing::PdfPageTexts(allPdf)) all.push_back(rowsOn(page));
        while (p->PageNumber() > 1) p->C_PrevPage_Click();
        for (size_t n = 1; n <= preview.size(); ++n) {
            const fs::path onePdf = out.path() / ("page" + std::to_string(n) + ".pdf");
            files.QueuePath(onePdf);
            p->C_PrintPage_Click();
            const auto texts = testing::PdfPageTexts(onePdf);
            alone.push_back(texts.size() == 1 ? rowsOn(texts[0]) : std::vector<size_t>{});
            p->C_NextPage_Click();
        }
        p->accept();
    };
    script.Start();
    window->C_PreviewDirect->click();
    script.Stop();

    ASSERT_GE(preview.size(), 2u);  // the plan takes more than one page
    size_t shown = 0;
    for (const auto& page : preview) shown += page.size();
    EXPECT_EQ(shown, rows.size());
    EXPECT_EQ(all, preview);
    EXPECT_EQ(alone, preview);
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace vp
