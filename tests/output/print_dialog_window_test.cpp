// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "output/ui/print_dialog.h"
#include "platform/message_service.h"
#include "platform/recording_printer.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Holds everything a print dialog under test reads or changes, and records what it calls: chart
// frames in charts, map repaints as a count. The links capture this and facts points at the rig's
// own plan, so a rig must not be copied or moved and has to outlive its dialog. The tests ensure
// that by declaring it first.
struct DialogRig {
    FlightPlan plan;
    ChartTitleFacts facts;
    OutputState state;
    std::vector<ChartFrame> charts;
    int repaints = 0;

    DialogRig() {
        // Widgets need an application object, so it is made before a test can build its dialog.
        testing::EnsureQtApplication();
        plan.Header.Name = "Alps";
        plan.Route.Departure.Name = "Zurich";
        plan.Route.Destination.Name = "Geneva";
        facts = ChartTitleFacts{true, true, &plan};
    }
    // Sets three links only; the others keep their defaults, which is why a click on Preview does
    // nothing in these tests.
    PrintDialogLinks Links() {
        PrintDialogLinks l;
        l.Facts = [this] { return facts; };
        // Keeps the frame and draws nothing, so the tests see where the chart would go without
        // needing a map.
        l.PrintChart = [this](Canvas&, const ChartFrame& f, const PrintDialogModel&) {
            charts.push_back(f);
        };
        l.RepaintMap = [this] { ++repaints; };
        return l;
    }
};

TEST(PrintDialog, FlightplanChoiceTurnsToPortraitWithoutColour) {
    DialogRig t;
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrint dialog(printer, t.state, t.Links());
    EXPECT_TRUE(dialog.OPT_PrintChart()->isChecked());
    EXPECT_EQ(dialog.T_Title()->text(), "Flightplan Chart 'Alps' from Zurich to Geneva.");
    EXPECT_TRUE(dialog.OPT_Orientation(PaperOrientation::Landscape)->isChecked());
    // Typed before the click to show that changing the choice replaces the user's own title.
    dialog.T_Title()->setText("my own title");
    QTest::mouseClick(dialog.OPT_PrintFP(), Qt::LeftButton);
    EXPECT_TRUE(dialog.OPT_Orientation(PaperOrientation::Portrait)->isChecked());
    EXPECT_FALSE(dialog.CHK_UseColor()->isEnabled());
    EXPECT_EQ(dialog.T_Title()->text(), "Flightplan 'Alps' from Zurich to Geneva.");
    // The choice reaches the shared state at once, without waiting for the dialog to close.
    EXPECT_EQ(t.state.Dialog.Title, "Flightplan 'Alps' from Zurich to Geneva.");
    EXPECT_EQ(dialog.T_Printer()->text(), "Office");
    EXPECT_TRUE(dialog.C_Print()->isEnabled());
}

TEST(PrintDialog, NoPrinterLeavesOnlyThePreview) {
    DialogRig t;
    RecordingPrinter printer(19.5, 27.7, "");
    FPrint dialog(printer, t.state, t.Links());
    EXPECT_EQ(dialog.T_Printer()->text(), "No Printer available");
    EXPECT_FALSE(dialog.C_Print()->isEnabled());
    EXPECT_FALSE(dialog.C_Setup()->isEnabled());
    EXPECT_TRUE(dialog.C_Preview()->isEnabled());
}

TEST(PrintDialog, FailingSetupChangesNothing) {
    DialogRig t;
    ScopedScriptedMessages messages;
    RecordingPrinter printer(19.5, 27.7, "Office");
    printer.FailSetup("no driver");
    FPrint dialog(printer, t.state, t.Links());
    // Taken before the click, to compare with the title after the failure.
    const QString title = dialog.T_Title()->text();
    QTest::mouseClick(dialog.C_Setup(), Qt::LeftButton);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Could not call Setup for Printer Office !\r\n\r\nReason: no driver");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(dialog.T_Title()->text(), title);
    EXPECT_EQ(dialog.T_Printer()->text(), "Office");
}

TEST(PrintDialog, PrintChartDrawsIntoTheFrameAndEndsTheJob) {
    DialogRig t;
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrint dialog(printer, t.state, t.Links());
    QTest::mouseClick(dialog.C_Print(), Qt::LeftButton);
    // The paper is given upright as 19.5 x 27.7 cm and the dialog starts in landscape, so the page
    // is 27.7 cm wide and 19.5 cm high.
    EXPECT_EQ(printer.Orientation(), PaperOrientation::Landscape);
    EXPECT_EQ(printer.CompletedDocuments(), 1);
    ASSERT_EQ(t.charts.size(), 1u);
    // The frame keeps 1 cm free on the left, right and bottom and 2 cm at the top, which puts its
    // right edge at 26.7 cm and its bottom at 18.5 cm.
    EXPECT_NEAR(t.charts[0].Left, 1, 1e-9);
    EXPECT_NEAR(t.charts[0].Top, 2, 1e-9);
    EXPECT_NEAR(t.charts[0].Right, 27.7 - 1, 0.02);
    EXPECT_NEAR(t.charts[0].Bottom, 19.5 - 1, 0.02);
    QTest::mouseClick(dialog.C_Preview(), Qt::LeftButton);  // no preview linked: nothing
    EXPECT_EQ(printer.CompletedDocuments(), 1);
    EXPECT_EQ(t.state.PrintFontReduction, 0);
}

TEST(PrintDialog, SmallPaperPrintsNothing) {
    DialogRig t;
    ScopedScriptedMessages messages;
    RecordingPrinter printer(4, 27.7, "Office");  // landscape: 27.7 x 4 cm
    FPrint dialog(printer, t.state, t.Links());
    QTest::mouseClick(dialog.C_Print(), Qt::LeftButton);
    // The single message and the empty charts show that the paper is checked before anything is
    // drawn.
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(t.charts.empty());
    EXPECT_EQ(printer.CompletedDocuments(), 0);
}

TEST(PrintDialog, ExitRepaintsTheMap) {
    DialogRig t;
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrint dialog(printer, t.state, t.Links());
    // Takes the last push button found, which follows the order in which the dialog's children
    // were added. A button added after the exit button would be clicked in its place.
    QTest::mouseClick(dialog.findChildren<QPushButton*>().last(), Qt::LeftButton);
    EXPECT_EQ(t.repaints, 1);
}

}  // namespace
}  // namespace vp
