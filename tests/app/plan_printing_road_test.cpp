// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on the pilot's road through the whole program on the demo world: the plan window's
// "Preview Flightplan" on a generated plan LSZH - EDDM, and File > Print of the map chart and of
// that plan. The program's own printer prints; without a system printer that is the PDF
// printer, which asks for the file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flightplan/airplane_page_rules.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/airplane_page.h"
#include "flightplan/ui/atc_page.h"
#include "mainwindow/ui/map_widget.h"
#include "output/plan_info_section.h"
#include "output/plan_page_cells.h"
#include "output/ui/chart_preview_window.h"
#include "output/ui/plan_preview_window.h"
#include "output/ui/print_dialog.h"
#include "platform/canvas_scale.h"
#include "platform/file_chooser.h"
#include "platform/recording_canvas.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/map_drag.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/pdf_file.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

class PlanPrinting : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        // A system printer would get the job: these tests print into PDF files.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "a system printer is installed";
        DemoPlanProgram::SetUp();
        messages.Clear();  // the start's questions about the missing files
    }
    void TearDown() override {
        script.Stop();
        DemoPlanProgram::TearDown();
    }
    // New Flightplan LSZH - EDDM generated: the plan window on its "&FP" page.
    FAdventure& GeneratedPlan() {
        FAdventure& plan = NewPlan();
        std::string missing;
        EXPECT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << "no tree entry " << missing;
        return plan;
    }
    // File > Print: the dialog's choice made (Flightplan or the map chart), its title read and
    // Print pressed, the output going into pdf.
    // Whether the dialog offered "Flightplan" goes into *planOffered.
    std::string PrintFromTheFileMenu(bool flightplan, const fs::path& pdf, bool* planOffered) {
        files.QueuePath(pdf);
        std::string title;
        bool offered = false;
        script.onWindow = [&](QWidget& w) {
            auto* d = dynamic_cast<FPrint*>(&w);
            if (!d) return;
            offered = true;
            *planOffered = d->OPT_PrintFP()->isEnabled();
            (flightplan ? d->OPT_PrintFP() : d->OPT_PrintChart())->click();
            title = d->T_Title()->text().toStdString();
            d->C_Print()->click();
            d->C_Cancel_Click();
        };
        script.Start();
        main->RunMenuItem("MnuFilePrint");
        script.Stop();
        EXPECT_TRUE(offered);
        return title;
    }

    // The texts of the plan's "Flight Information" as the plan preview that start opens draws
    // it, from the inputs that preview draws its pages from.
    std::vector<std::string> FlightInformationOfThePreview(const std::function<void()>& start) {
        std::vector<std::string> texts;
        script.onWindow = [&](QWidget& w) {
            if (auto* preview = dynamic_cast<FPrintFP*>(&w)) {
                RecordingCanvas page(737, 1047);
                page.SetTextFollowsPointSize();
                ScaleToMillimetres(page);
                page.SetCurrentY(25);
                PlanPageState state{kPrintFlightInfo, 0};
                PrintFlightInfoSection(page, 250, preview->Inputs(), state);
                texts = page.Texts();
                preview->reject();
            } else if (auto* d = dynamic_cast<FPrint*>(&w)) {
                d->OPT_PrintFP()->click();
                d->C_Preview()->click();
                d->C_Cancel_Click();
            }
        };
        script.Start();
        start();
        script.Stop();
        return texts;
    }

    testing::ModalWindowScript script;
    ScopedScriptedFileChooser files;
    testing::TempFolder out;
};

TEST_F(PlanPrinting, PreviewFlightplanShowsTheFirstPageOfTheGeneratedPlan) {
    FAdventure& plan = GeneratedPlan();
    ASSERT_EQ(plan.TAB_Main->currentIndex(), FAdventure::kFp);
    ASSERT_TRUE(plan.C_PreviewDirect->isEnabled());
    std::string title;
    int page = 0;
    bool pictured = false, more = false;
    script.onWindow = [&](QWidget& w) {
        auto* p = dynamic_cast<FPrintFP*>(&w);
        if (!p) return;
        title = p->windowTitle().toStdString() + " | " + p->Inputs().Title;
        page = p->PageNumber();
        pictured = !p->PageImage().isNull();
        more = p->C_NextPage()->isEnabled();
        p->accept();
    };
    script.Start();
    plan.C_PreviewDirect->click();
    script.Stop();

    EXPECT_EQ(title,
              "Flightplan Preview | Flightplan Chart 'untitled' from Zurich to Muenchen "
              "Franz-Josef Strauss.");
    EXPECT_EQ(page, 1);
    EXPECT_TRUE(pictured);
    EXPECT_TRUE(more);  // the plan LSZH - EDDM takes more than one page
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PlanPrinting, FilePrintPrintsTheMapChartAndTheGeneratedPlanIntoPdfFiles) {
    const fs::path chartPdf = out.path() / "chart.pdf";
    bool planOffered = true;
    // Without the plan window only the map chart is offered, titled for the area.
    const std::string chartTitle = PrintFromTheFileMenu(false, chartPdf, &planOffered);
    EXPECT_FALSE(planOffered);
    EXPECT_EQ(chartTitle.rfind("Scenery Chart: ", 0), 0u) << chartTitle;
    ASSERT_TRUE(fs::exists(chartPdf));
    EXPECT_EQ(testing::PdfPageCount(chartPdf), 1);
    // The chart is on the page: its title and footer are text.
    EXPECT_GT(testing::PdfFontCount(chartPdf), 0);

    GeneratedPlan();
    const fs::path planPdf = out.path() / "plan.pdf";
    // The plan window on its plan page: "Flightplan" is offered, titled for the plan.
    const std::string planTitle = PrintFromTheFileMenu(true, planPdf, &planOffered);
    EXPECT_TRUE(planOffered);
    EXPECT_EQ(planTitle.rfind("Flightplan '", 0), 0u) << planTitle;
    ASSERT_TRUE(fs::exists(planPdf));
    EXPECT_GE(testing::PdfPageCount(planPdf), 2);
    ASSERT_EQ(files.shown().size(), 2u);
    EXPECT_EQ(files.shown()[0].Title, "Print to PDF file");
    EXPECT_TRUE(messages.shown().empty());
}

// Preview in the print dialog shows the map chart's page, then the plan's first page; Cancel
// repaints the map, which takes away the band the pilot had drawn on it.
TEST_F(PlanPrinting, PreviewInThePrintDialogShowsTheChartAndThePlanAndCancelRepaintsTheMap) {
    GeneratedPlan();
    const Canvas& c = main->Map()->Canvas();
    testing::DragOverMap(main->Map(), {c.PixelX(8.3), c.PixelY(47.7)},
                         {c.PixelX(8.8), c.PixelY(47.2)});
    ASSERT_TRUE(main->State().Figures.SelectionRectShown);
    std::vector<std::string> seen;
    int dialogs = 0;
    bool bandBeforeCancel = false;
    script.onWindow = [&](QWidget& w) {
        if (auto* preview = dynamic_cast<FPrintPreview*>(&w)) {
            seen.push_back(preview->windowTitle().toStdString() + " " +
                           std::to_string(!preview->P_Page()->pixmap().isNull()));
            preview->reject();
        } else if (auto* preview = dynamic_cast<FPrintFP*>(&w)) {
            seen.push_back(preview->windowTitle().toStdString() + " " + preview->Inputs().Title +
                           " " + std::to_string(preview->PageNumber()));
            preview->reject();
        } else if (auto* d = dynamic_cast<FPrint*>(&w)) {
            ++dialogs;
            d->OPT_PrintChart()->click();
            d->C_Preview()->click();
            d->OPT_PrintFP()->click();
            d->C_Preview()->click();
            bandBeforeCancel = main->State().Figures.SelectionRectShown;
            d->C_Cancel_Click();
        }
    };
    script.Start();
    main->RunMenuItem("MnuFilePrint");
    script.Stop();
    QApplication::processEvents();

    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Print Preview 1",
                        "Flightplan Preview Flightplan 'untitled' from Zurich to Muenchen "
                        "Franz-Josef Strauss. 1"}));
    EXPECT_TRUE(bandBeforeCancel);
    EXPECT_FALSE(main->State().Figures.SelectionRectShown);
    EXPECT_TRUE(messages.shown().empty());
}

// The printed plan describes the plan it prints: with every airplane value its header gives
// changed on the plan window's pages and not generated again, the header still gives the
// airplane the rows were generated with, in the plan window's preview and in the print
// dialog's.
TEST_F(PlanPrinting, TheHeaderGivesTheAirplaneTheRowsWereGeneratedWith) {
    FAdventure& plan = GeneratedPlan();
    const auto preview = [&plan] { plan.C_PreviewDirect->click(); };
    const auto printDialog = [this] { main->RunMenuItem("MnuFilePrint"); };
    const std::vector<std::string> generated = FlightInformationOfThePreview(preview);
    const AirplaneData flown = PlanOf(main->State()).CurrentPlan.Airplane;
    const auto shows = [&generated](const std::string& text) {
        return std::find(generated.begin(), generated.end(), text) != generated.end();
    };
    EXPECT_TRUE(shows(flown.Name)) << flown.Name;
    EXPECT_TRUE(shows(PlanNumber(flown.ClimbRate * 1000.0, 1) + " FPM"));
    EXPECT_TRUE(shows(PlanNumber(flown.DescentRate * 1000.0, 1) + " FPM"));
    EXPECT_EQ(FlightInformationOfThePreview(printDialog), generated);

    plan.Airplane->T_PlaneName->setText("Another Plane");
    for (float AirplaneData::*field :
         {&AirplaneData::StallSpeed, &AirplaneData::ClimbSpeed, &AirplaneData::ClimbRate,
          &AirplaneData::CruiseSpeed, &AirplaneData::OptimalFlightLevel,
          &AirplaneData::DescentSpeed, &AirplaneData::DescentRate}) {
        const auto row =
            std::find_if(kPlaneSliderTable.begin(), kPlaneSliderTable.end(),
                         [field](const PlaneSliderRow& r) { return r.Field == field; });
        ASSERT_NE(row, kPlaneSliderTable.end());
        QSlider* slider =
            plan.Airplane->SL_PlVal[static_cast<size_t>(row - kPlaneSliderTable.begin())];
        const int step = slider->pageStep();
        slider->setValue(slider->value() +
                         (slider->value() + step <= slider->maximum() ? step : -step));
    }
    plan.Airplane->CHK_ApSupersonic->click();
    plan.Atc->CHK_ApHeavy->click();
    const AirplaneData& edited = PlanOf(main->State()).CurrentPlan.Airplane;
    ASSERT_NE(edited.Name, flown.Name);
    ASSERT_NE(edited.ClimbRate, flown.ClimbRate);
    ASSERT_NE(edited.MachSpeeds, flown.MachSpeeds);
    ASSERT_NE(edited.Heavy, flown.Heavy);

    EXPECT_EQ(FlightInformationOfThePreview(preview), generated);
    EXPECT_EQ(FlightInformationOfThePreview(printDialog), generated);
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace vp
