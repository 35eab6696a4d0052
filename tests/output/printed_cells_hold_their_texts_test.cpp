// SPDX-License-Identifier: GPL-3.0-or-later
// A text fitted into a cell of the printed plan stays inside the cell as its glyphs are drawn:
// the airport cells of the departure and destination boxes, filled with long names cut to fit,
// never touch the rule of the ATIS column beside them. Looked at on the paper (a PDF printed
// through the Qt printer and rendered back at its resolution) and on the preview's picture,
// which lays the page out with the printer's measure and draws it at the screen's resolution,
// with the tests' pinned fonts.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "output/plan_pages.h"
#include "pdf_pages.h"
#include "platform/message_service.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/qt_printer.h"
#include "tools/planfixtures/printed_plan.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace printed_cells {

namespace fs = std::filesystem;

constexpr double kPrinterDpi = 300;  // the PDF printer's resolution
constexpr double kMarginCm = 0.5;    // the test printer's unprintable border
constexpr double kPaperWidthCm = 19.5, kPaperHeightCm = 27.7;  // printable, portrait
constexpr double kMmPerInch = 25.4;

int Pixels(double mm, double dpi) {
    return static_cast<int>(mm / kMmPerInch * dpi + 0.5);
}

bool Dark(QRgb p) {
    return qRed(p) < 160 && qGreen(p) < 160 && qBlue(p) < 160;
}

// A vertical rule found on the picture: its columns and rows.
struct Rule {
    int Left, Right, Top, Bottom;
};

// The rules that cross the row band around x (a column of pixels given in the page's pixels):
// each vertical run of dark pixels at x longer than minLength, with the columns it covers at
// its middle.
std::vector<Rule> RulesAt(const QImage& page, int x, int minLength) {
    std::vector<Rule> rules;
    for (int y = 0; y < page.height();) {
        if (!Dark(page.pixel(x, y))) {
            ++y;
            continue;
        }
        const int top = y;
        while (y < page.height() && Dark(page.pixel(x, y))) ++y;
        const int bottom = y - 1;
        if (bottom - top + 1 < minLength) continue;
        const int middle = (top + bottom) / 2;
        int left = x, right = x;
        while (left > 0 && Dark(page.pixel(left - 1, middle))) --left;
        while (right + 1 < page.width() && Dark(page.pixel(right + 1, middle))) ++right;
        rules.push_back({left, right, top, bottom});
    }
    return rules;
}

// Dark pixels touching the rule from either side between its ends (the box's lines, which meet
// it at its ends, left out): ink of a text that reaches the rule.
std::vector<int> RowsTouching(const QImage& page, const Rule& rule, int clear) {
    std::vector<int> rows;
    for (int y = rule.Top + clear; y <= rule.Bottom - clear; ++y)
        if ((rule.Left > 0 && Dark(page.pixel(rule.Left - 1, y))) ||
            (rule.Right + 1 < page.width() && Dark(page.pixel(rule.Right + 1, y))))
            rows.push_back(y);
    return rows;
}

struct PrintedPlan {
    testing::TempFolder folder;
    ScopedScriptedMessages messages;
    PlanState plans;
    PlanPageInputs in;
    explicit PrintedPlan(const std::string& name) {
        testing::EnsureQtApplication();
        planfix::MakePrintedPlan(plans, {4, 2, 2, true});
        for (AirportRecord* a :
             {&plans.CurrentPlan.Route.Departure, &plans.CurrentPlan.Route.Destination}) {
            a->Name = name;
        }
        plans.CurrentPlan.Route.Destination.Icao = "EDDM";
        in.Plans = &plans;
        in.Title = "Flightplan 'Printed' from Zurich to Muenchen.";
        in.Date = "15.12.2026";
    }
    fs::path Pdf() const { return folder.path() / "plan.pdf"; }
    // The first page on paper, rendered at the printer's resolution.
    QImage Paper() {
        {
            QtPrinter printer(PdfPrinterTarget{Pdf(), kPaperWidthCm, kPaperHeightCm, kMarginCm});
            PlanSurface paper(printer);
            PlanPageState state;
            EXPECT_TRUE(PrintFlightPlan(paper, in, state));
        }
        return testing::RenderPdfPage(Pdf(), 0, kPrinterDpi);
    }
    // The first page as the preview draws it on a picture of the printable area at dpi,
    // measured as the printer measures.
    QImage Preview(double dpi) {
        QImage image = testing::ImageAtDpi(Pixels(10 * kPaperWidthCm, dpi),
                                           Pixels(10 * kPaperHeightCm, dpi), dpi);
        DeviceCanvas picture(&image, false);
        picture.MeasureTextAt(kPrinterDpi);
        PlanSurface preview(picture, InstalledFontFamilies());
        PlanPageState state;
        EXPECT_TRUE(RenderFlightPlanPage(preview, preview, 1, in, state));
        picture.Flush();
        return image;
    }
};

// The long names of the boxes' airport cells, each cut to fit in another place.
const char* const kNames[] = {
    "Muenchen Franz-Josef Strauss",
    "Muenchen Franz-Josef Strauss International",
    "Zurich Kloten Unique Airport of the Canton",
    "Frankfurt am Main Rhein-Main International",
    "Wien Schwechat Vienna International Airport",
    "Innsbruck Kranebitten Tirol",
};

TEST(PrintedCellsHoldTheirTexts, TheAirportCellsTextNeverTouchesTheAtisRule) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        PrintedPlan plan(name);
        struct Look {
            std::string What;
            QImage Page;
            double Dpi;
            double LeftMm;  // the printable area's left edge on the picture
        };
        std::vector<Look> looks{{"paper", plan.Paper(), kPrinterDpi, 10 * kMarginCm}};
        for (const double dpi : {96.0, 120.0})
            looks.push_back({"preview at " + std::to_string(static_cast<int>(dpi)) + " dpi",
                             plan.Preview(dpi), dpi, 0});
        for (const Look& look : looks) {
            SCOPED_TRACE(look.What);
            ASSERT_FALSE(look.Page.isNull());
            // The ATIS column begins a quarter of the way across the boxes from 15 mm to the
            // right edge, 10 mm inside the printable area.
            const double right = 10 * kPaperWidthCm - 10;
            const int x = Pixels(look.LeftMm + 15 + (right - 15) / 4, look.Dpi);
            // The rule spans the box of two text lines; it is more than 5 mm long.
            const std::vector<Rule> rules = RulesAt(look.Page, x, Pixels(5, look.Dpi));
            ASSERT_EQ(rules.size(), 2U) << "the departure's and the destination's ATIS rules";
            for (const Rule& rule : rules) {
                const std::vector<int> rows = RowsTouching(look.Page, rule, Pixels(0.6, look.Dpi));
                EXPECT_TRUE(rows.empty())
                    << "the rule at x " << rule.Left << "-" << rule.Right << ", y " << rule.Top
                    << "-" << rule.Bottom << " is touched by ink in " << rows.size()
                    << " rows, from y " << (rows.empty() ? 0 : rows.front());
            }
        }
        EXPECT_TRUE(plan.messages.shown().empty());
    }
}

}  // namespace printed_cells
}  // namespace vp
