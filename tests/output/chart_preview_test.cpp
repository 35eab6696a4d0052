// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "output/ui/chart_preview_window.h"
#include "platform/recording_printer.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Collects what the chart painter is given while the tests open the preview window and print from
// it. The painter draws nothing; each call adds one entry to frames, onPrinter and fonts, so the
// same index belongs to the same call. The window and the printer use the same painter, and
// onPrinter tells them apart. The tests declare the rig before the window because its constructor
// provides the Qt application and the painter points back to it.
struct PreviewRig {
    OutputState state;
    std::vector<ChartFrame> frames;
    std::vector<bool> onPrinter;
    std::vector<FontSpec> fonts;
    PreviewRig() { testing::EnsureQtApplication(); }
    FPrintPreview::ChartPainter Painter() {
        return [this](Canvas& c, const ChartFrame& f) {
            frames.push_back(f);
            onPrinter.push_back(c.IsPrinter());
            fonts.push_back(c.Font());
        };
    }
};

TEST(PrintDialog, ChartPreviewWithoutPrinterFillsTheWindow) {
    PreviewRig t;
    // The empty name means that no printer is available, which is why the print button is disabled
    // below.
    RecordingPrinter none(19.5, 27.7, "");
    FPrintPreview preview(none, t.state, t.Painter());
    preview.resize(800, 600);
    preview.Form_Activate();
    EXPECT_FALSE(preview.C_Print()->isEnabled());
    // Room 760 x 552 (page at 20, 24 px) for a page of 800 x 600: the height limits, s = 0.92.
    EXPECT_EQ(preview.P_Page()->width(), 736);
    EXPECT_EQ(preview.P_Page()->height(), 552);
    ASSERT_EQ(t.frames.size(), 1u);
    EXPECT_FALSE(t.onPrinter[0]);
    // Pixels become centimetres at 15 twips a pixel and 567 twips a centimetre: 736 * 15 / 567 =
    // 19.47, less 1 gives 18.47.
    EXPECT_NEAR(t.frames[0].Right, 736 * 15 / 567.0 - 1, 0.01);
    EXPECT_NEAR(t.frames[0].Bottom, 552 * 15 / 567.0 - 1, 0.01);
}

TEST(PrintDialog, ChartPreviewPageDrawsInThePagesFont) {
    PreviewRig t;
    RecordingPrinter none(19.5, 27.7, "");
    FPrintPreview preview(none, t.state, t.Painter());
    preview.resize(800, 600);
    preview.Form_Activate();
    ASSERT_EQ(t.fonts.size(), 1u);
    const QFont page = preview.P_Page()->font();
    EXPECT_EQ(page.family(), "Arial");
    EXPECT_DOUBLE_EQ(page.pointSizeF(), 8.25);
    // The painter sets no font itself, so the canvas must already carry the font of the page
    // widget.
    EXPECT_EQ(QString::fromStdString(t.fonts[0].name), page.family());
    EXPECT_DOUBLE_EQ(t.fonts[0].sizePoints, page.pointSizeF());
}

TEST(PrintDialog, ChartPreviewPageFollowsThePrinterAndColour) {
    PreviewRig t;
    // Has to be set before the window is activated, as the page is drawn then; the pixel check
    // below expects the coloured background.
    t.state.Dialog.UseColour = true;
    RecordingPrinter printer(19.5, 27.7, "Office", 15.0, 0);
    FPrintPreview preview(printer, t.state, t.Painter());
    preview.resize(2000, 2000);
    preview.Form_Activate();
    EXPECT_TRUE(preview.C_Print()->isEnabled());
    // The sheet fits: 19.5 x 27.7 cm at 15 twips a pixel.
    EXPECT_EQ(preview.P_Page()->width(), 737);
    EXPECT_EQ(preview.P_Page()->height(), 1047);
    EXPECT_EQ(preview.PageImage().pixelColor(0, 0), QColor(192, 255, 255));
    preview.C_Print_Click();
    EXPECT_EQ(printer.CompletedDocuments(), 1);
    // Entry 0 is the preview on the screen, entry 1 the printed page.
    ASSERT_EQ(t.onPrinter.size(), 2u);
    EXPECT_TRUE(t.onPrinter[1]);
}

TEST(PrintDialog, ChartPreviewDrawsNothingForThePlan) {
    PreviewRig t;
    // With the flight plan chosen, the chart painter must not be called although a printer is
    // present.
    t.state.Dialog.Choice = PrintChoice::Flightplan;
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrintPreview preview(printer, t.state, t.Painter());
    preview.resize(800, 600);
    preview.Form_Activate();
    EXPECT_TRUE(t.frames.empty());
}

}  // namespace
}  // namespace vp
