// SPDX-License-Identifier: GPL-3.0-or-later
// The map chart and a plan page printed as real PDFs through the Qt printer and rendered back
// to pixels: the chart's frame where it belongs, each page as its preview draws it, and the
// pages against their reference images.
//
// Reference images: tests/data/print_*.png. Regenerate them on purpose only, after a
// deliberate change of the drawing, with
//   VP_UPDATE_PRINT_REFERENCES=1 QT_QPA_PLATFORM=offscreen ./test_output
//   --gtest_filter='PrintPdf*'
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../charts/raster_compare.h"
#include "mainwindow/map/map_chart_print.h"
#include "output/plan_pages.h"
#include "pdf_pages.h"
#include "platform/message_service.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/qt_printer.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "tools/planfixtures/printed_plan.h"
#include "tools/testsupport/pdf_file.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

constexpr double kPdfDpi = 300;       // the PDF printer's resolution
constexpr double kReferenceDpi = 96;  // reference images: a screen's resolution
constexpr double kMarginCm = 0.5;     // the test printer's unprintable border
constexpr double kPaperWidthCm = 19.5, kPaperHeightCm = 27.7;  // printable, portrait

int Pixels(double cm, double dpi) {
    return static_cast<int>(cm / 2.54 * dpi + 0.5);
}
bool Has(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

// The small world of the map's reference images in a 640 x 400 pane around 10 E 46 N.
struct ChartPdfRig {
    testing::TempFolder folder;
    ScopedScriptedMessages messages;
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    MapRenderer renderer{view, style, scenery, world};
    ImageCanvas pane;

    ChartPdfRig() : pane((testing::EnsureQtApplication(), 640), 400) {
        BuildSmallWorld(world);
        BuildSyntheticArea(scenery, 40, 60, 60, ViewRect{9, 45, 11, 47});
        style.Menu.AirwaysLower = style.Menu.AirwaysUpper = true;
        style.Menu.Intersections = true;
        style.Menu.Runways = true;
        view.MapCentreLon = 10;
        view.MapCentreLat = 46;
        view.ZoomFactor = 16;
        renderer.ApplyView(pane);
    }
    fs::path Pdf() const { return folder.path() / "chart.pdf"; }
    // Date and user name are given, not today's and the account's.
    static MapChartText Text() {
        return {"Scenery Chart: Alps.", "Jane Pilot", "15.12.2026", false, {}};
    }
    // The chart on landscape paper, as the print dialog prints it.
    void Print() {
        QtPrinter printer(PdfPrinterTarget{Pdf(), kPaperWidthCm, kPaperHeightCm, kMarginCm});
        std::string error;
        ASSERT_TRUE(printer.SetOrientation(PaperOrientation::Landscape, error)) << error;
        Canvas* page = printer.BeginDocument(error);
        ASSERT_NE(page, nullptr) << error;
        page->SetFillStyle(FillStyle::Solid);
        const ChartFrame frame = StandardChartFrame(*page);
        PrintMapChart(renderer, *page, frame, pane, Text());
        ASSERT_TRUE(printer.EndDocument(error)) << error;
    }
    // The same chart drawn as the preview draws it, on a picture of the printable area.
    QImage Preview(double dpi) {
        QImage image =
            testing::ImageAtDpi(Pixels(kPaperHeightCm, dpi), Pixels(kPaperWidthCm, dpi), dpi);
        DeviceCanvas canvas(&image, false);
        const ChartFrame frame = StandardChartFrame(canvas);
        style.PrintPreviewShown = true;  // as the preview window sets it
        PrintMapChart(renderer, canvas, frame, pane, Text());
        style.PrintPreviewShown = false;
        canvas.Flush();
        return image;
    }
};

struct PlanPdfRig {
    testing::TempFolder folder;
    ScopedScriptedMessages messages;
    PlanState plans;
    PlanPageInputs in;
    explicit PlanPdfRig(size_t rows = 60) {
        testing::EnsureQtApplication();
        planfix::MakePrintedPlan(plans, {rows, 2, 2, true});
        in.Plans = &plans;
        in.Title = "Flightplan 'Printed' from Alpha to Bravo.";
        in.Date = "15.12.2026";
    }
    fs::path Pdf() const { return folder.path() / "plan.pdf"; }
    // Page number alone on paper, and its preview picture at dpi.
    QImage PrintPage(int number, double dpi) {
        QtPrinter printer(PdfPrinterTarget{Pdf(), kPaperWidthCm, kPaperHeightCm, kMarginCm});
        QImage image =
            testing::ImageAtDpi(Pixels(kPaperWidthCm, dpi), Pixels(kPaperHeightCm, dpi), dpi);
        DeviceCanvas picture(&image, false);
        PlanSurface preview(picture, InstalledFontFamilies());
        PlanSurface paper(printer);
        PlanPageState state;
        EXPECT_TRUE(RenderFlightPlanPage(paper, preview, number, in, state));
        picture.Flush();
        return image;
    }
    // The whole plan on paper, as "Print" prints it.
    void PrintAll() {
        QtPrinter printer(PdfPrinterTarget{Pdf(), kPaperWidthCm, kPaperHeightCm, kMarginCm});
        PlanSurface paper(printer);
        PlanPageState state;
        ASSERT_TRUE(PrintFlightPlan(paper, in, state));
    }
};

bool Dark(QRgb p) {
    return qRed(p) < 96 && qGreen(p) < 96 && qBlue(p) < 96;
}
// Centre of the first run of dark pixels met walking from (x, y) by (dx, dy); -1 when none.
double DarkRunCentre(const QImage& image, int x, int y, int dx, int dy) {
    while (x >= 0 && y >= 0 && x < image.width() && y < image.height() && !Dark(image.pixel(x, y)))
        x += dx, y += dy;
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return -1;
    const int start = dx ? x : y;
    while (x >= 0 && y >= 0 && x < image.width() && y < image.height() && Dark(image.pixel(x, y)))
        x += dx, y += dy;
    const int end = (dx ? x : y) - (dx ? dx : dy);
    return (start + end) / 2.0;
}

TEST(PrintPdf, MapChartIsFramedOneCentimetreInAndTwoBelowTheTop) {
    ChartPdfRig t;
    t.Print();
    EXPECT_TRUE(t.messages.shown().empty());
    ASSERT_EQ(testing::PdfPageCount(t.Pdf()), 1);
    const auto texts = testing::PdfPageTexts(t.Pdf());
    ASSERT_EQ(texts.size(), 1u);
    for (const char* s : {"Scenery Chart: Alps.", " Chart generated by Jane Pilot", "15.12.2026"})
        EXPECT_TRUE(Has(texts[0], s)) << s;

    const QImage page = testing::RenderPdfPage(t.Pdf(), 0, kPdfDpi);
    const QSizeF cm = testing::PdfPageSizeCm(t.Pdf(), 0);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(cm.width(), kPaperHeightCm + 2 * kMarginCm, 0.05);  // landscape
    EXPECT_NEAR(cm.height(), kPaperWidthCm + 2 * kMarginCm, 0.05);
    // Walking in from each edge of the sheet through the middle, the first line met is the
    // frame: 1 cm left, right and bottom, 2 cm top, from the printable area's edges.
    const double cmPerPixel = 2.54 / kPdfDpi;
    const int midX = page.width() / 2, midY = page.height() / 2;
    struct Edge {
        const char* side;
        int x, y, dx, dy;
        double expectedCm;
    };
    const Edge edges[] = {
        {"left", 0, midY, 1, 0, kMarginCm + 1},
        {"right", page.width() - 1, midY, -1, 0, cm.width() - kMarginCm - 1},
        {"top", midX, 0, 0, 1, kMarginCm + 2},
        {"bottom", midX, page.height() - 1, 0, -1, cm.height() - kMarginCm - 1},
    };
    for (const Edge& e : edges) {
        const double at = DarkRunCentre(page, e.x, e.y, e.dx, e.dy);
        ASSERT_GE(at, 0) << e.side;
        EXPECT_NEAR(at * cmPerPixel, e.expectedCm, 0.03) << e.side;
    }
    // Nothing of the map outside the frame, also on the unprintable border the PDF shows:
    // the sheet left and right of the frame and above the title is blank.
    QImage blank(page.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    const int side = Pixels(kMarginCm + 0.9, kPdfDpi), above = Pixels(kMarginCm + 1, kPdfDpi);
    for (const QRect& r :
         {QRect(0, 0, side, page.height()), QRect(page.width() - side, 0, side, page.height()),
          QRect(0, 0, page.width(), above)})
        EXPECT_EQ(DifferingPixels(page.copy(r), blank.copy(r), 0), 0) << r.x() << "," << r.y();
}

// Both rasterised at the PDF's resolution. Tolerance: a pixel differs when no pixel within one
// pixel of it in the other picture is within 48 of it in every channel (two rasterisers round
// line ends and glyph edges differently); at most 1 % of the pixels may differ (the same
// drawing measures 0.2 % on the chart and 0.4 % on the text of a plan page).
constexpr int kChannelTolerance = 48;
constexpr long kAllowedPerMille = 10;

TEST(PrintPdf, MapChartPageMatchesItsPreview) {
    ChartPdfRig t;
    t.Print();
    const QImage page = testing::RenderPdfPage(t.Pdf(), 0, kPdfDpi);
    ASSERT_FALSE(page.isNull());
    const QImage preview = t.Preview(kPdfDpi);
    // Inside the frame: title and footer are smaller on the preview by design.
    const int inset = Pixels(0.1, kPdfDpi);
    const QRect inside(Pixels(1, kPdfDpi) + inset, Pixels(2, kPdfDpi) + inset,
                       Pixels(kPaperHeightCm - 2, kPdfDpi) - 2 * inset,
                       Pixels(kPaperWidthCm - 3, kPdfDpi) - 2 * inset);
    const int margin = Pixels(kMarginCm, kPdfDpi);
    const QImage printed = page.copy(inside.translated(margin, margin));
    const QImage shown = preview.copy(inside);
    QImage blank(shown.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_GT(DifferingPixels(shown, blank, 0), 10000);  // the map is there
    const long differing = testing::DifferingPixelsNear(printed, shown, kChannelTolerance);
    EXPECT_LE(differing, printed.width() * printed.height() * kAllowedPerMille / 1000)
        << differing << " of " << printed.width() * printed.height();
}

TEST(PrintPdf, PlanPageMatchesItsPreview) {
    PlanPdfRig t;
    const QImage preview = t.PrintPage(2, kPdfDpi);
    const QImage page = testing::RenderPdfPage(t.Pdf(), 0, kPdfDpi);
    ASSERT_FALSE(page.isNull());
    const int margin = Pixels(kMarginCm, kPdfDpi);
    const QImage printed = page.copy(QRect(QPoint(margin, margin), preview.size()));
    const long differing = testing::DifferingPixelsNear(printed, preview, kChannelTolerance);
    EXPECT_LE(differing, printed.width() * printed.height() * kAllowedPerMille / 1000)
        << differing << " of " << printed.width() * printed.height();
}

// A printed page rendered at a screen's resolution against its reference image, with the
// map's tolerance: fonts may hint differently.
void ExpectReference(const std::string& name, const fs::path& pdf, int page = 0) {
    const QImage got = testing::RenderPdfPage(pdf, page, kReferenceDpi);
    ASSERT_FALSE(got.isNull()) << name;
    const std::string path = std::string(VP_TEST_DATA_DIR) + "/print_" + name + ".png";
    if (std::getenv("VP_UPDATE_PRINT_REFERENCES")) {
        ASSERT_TRUE(got.save(QString::fromStdString(path)));
        GTEST_SKIP() << "reference written: " << path;
    }
    QImage want;
    ASSERT_TRUE(want.load(QString::fromStdString(path))) << path;
    const long allowed = got.width() * got.height() / 200;
    EXPECT_LE(DifferingPixels(got, want, 24), allowed) << name;
}

TEST(PrintPdf, MapChartMatchesTheReferenceImage) {
    ChartPdfRig t;
    t.Print();
    ExpectReference("chart", t.Pdf());
}

TEST(PrintPdf, PlanPageMatchesTheReferenceImage) {
    PlanPdfRig t;
    t.PrintPage(1, kReferenceDpi);
    ExpectReference("plan_page1", t.Pdf());
}

// A plan of three pages: the second full of rows, the third with the last row and the
// destination airport below it. No text lies over another (checked figure by figure in
// plan_page_overlap_test.cpp); the images keep the whole pages as they look.
TEST(PrintPdf, LongPlanPagesMatchTheirReferenceImages) {
    PlanPdfRig t(27);
    t.PrintAll();
    ASSERT_EQ(testing::PdfPageCount(t.Pdf()), 3);
    const auto texts = testing::PdfPageTexts(t.Pdf());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(Has(texts[2], "4) Destination Airport Information"));
    EXPECT_TRUE(Has(texts[2], "End of Flightplan"));
    for (int page = 0; page < 3; ++page)
        ExpectReference("plan_long_page" + std::to_string(page + 1), t.Pdf(), page);
}

}  // namespace
}  // namespace vp
