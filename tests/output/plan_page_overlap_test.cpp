// SPDX-License-Identifier: GPL-3.0-or-later
// No text of a printed plan page is drawn over another: plans of many lengths, with and without
// remarks, so that every section in turn starts right after a page break and right after the
// last row of the section before it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "output/plan_pages.h"
#include "platform/message_service.h"
#include "platform/recording_printer.h"
#include "tools/planfixtures/printed_plan.h"

namespace vp {
namespace {

struct TextBox {
    std::string Text;
    double Left, Top, Right, Bottom;
};

// The boxes of the texts printed on a page, measured in the font each was printed with.
std::vector<TextBox> TextBoxes(RecordingCanvas& page) {
    std::vector<TextBox> boxes;
    const FontSpec saved = page.Font();
    for (const RecordedFigure& f : page.Figures()) {
        if (f.op != CanvasOp::Print || f.text.find_first_not_of(' ') == std::string::npos) continue;
        page.SetFont(f.font);
        // Blanks at either end take room but draw nothing.
        const size_t a = f.text.find_first_not_of(' '), b = f.text.find_last_not_of(' ');
        const double left = f.x1 + page.TextWidth(f.text.substr(0, a));
        const std::string ink = f.text.substr(a, b - a + 1);
        boxes.push_back({ink, left, f.y1, left + page.TextWidth(ink), f.y1 + page.TextHeight(ink)});
    }
    page.SetFont(saved);
    return boxes;
}

bool Overlap(const TextBox& a, const TextBox& b) {
    constexpr double kTouchMm = 0.05;  // boxes that only touch are apart
    return a.Left < b.Right - kTouchMm && b.Left < a.Right - kTouchMm &&
           a.Top < b.Bottom - kTouchMm && b.Top < a.Bottom - kTouchMm;
}

TEST(PrintedPlanPages, NoTextIsDrawnOverAnother) {
    ScopedScriptedMessages messages;
    for (const bool remarks : {true, false}) {
        for (size_t rows = 2; rows <= 48; ++rows) {
            SCOPED_TRACE(std::to_string(rows) + (remarks ? " rows with remarks" : " rows"));
            PlanState plans;
            planfix::MakePrintedPlan(plans, {rows, 3, 3, remarks});
            PlanPageInputs in;
            in.Plans = &plans;
            in.Title = "Flightplan 'Printed' from Alpha to Bravo.";
            in.Date = "15.12.2026";
            RecordingPrinter printer(19.5, 27.7, "Test Printer", 15.0, 0);
            printer.SetTextFollowsPointSize();
            PlanSurface surface(printer);
            PlanPageState state;
            ASSERT_TRUE(PrintFlightPlan(surface, in, state));
            const auto& pages = printer.Pages();
            for (size_t p = 0; p < pages.size(); ++p) {
                const std::vector<TextBox> boxes = TextBoxes(*pages[p]);
                for (size_t i = 0; i < boxes.size(); ++i)
                    for (size_t j = i + 1; j < boxes.size(); ++j)
                        EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
                            << "page " << p + 1 << ": \"" << boxes[i].Text << "\" at "
                            << boxes[i].Top << " and \"" << boxes[j].Text << "\" at "
                            << boxes[j].Top;
            }
        }
    }
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace vp
