// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "output/plan_preview_start.h"
#include "output/ui/plan_preview_window.h"
#include "platform/message_service.h"
#include "platform/recording_printer.h"
#include "tools/planfixtures/printed_plan.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// 56.7 twips a millimetre, 15 twips a screen pixel.
int Px(double mm) {
    // Rounds to the nearest pixel: 210 mm gives 793.8 and so 794, 287 mm gives 1084.86 and so
    // 1085. Cutting off instead would make both sizes one pixel short.
    return static_cast<int>(std::lround(mm * 56.7 / 15));
}

// Holds the plan and the scripted messages for one test. The rig must be declared before the
// window, so that it is destroyed after it: the window's input source points back into the rig.
struct PlanPreviewRig {
    PlanState plans;
    ScopedScriptedMessages messages;
    explicit PlanPreviewRig(size_t rows = 6) {
        // Qt needs its application object before the first widget, so it is made here and the
        // tests can build a window right after the rig.
        testing::EnsureQtApplication();
        planfix::MakePrintedPlan(plans, {rows, 2, 2, true});
    }
    // The inputs are built anew on each call and hold a pointer to the rig's plan, not a copy, so
    // a later call sees changes made to the plan.
    FPrintFP::InputsSource Inputs() {
        return [this] {
            PlanPageInputs in;
            in.Plans = &plans;
            in.Title = "Flightplan 'Printed' from Alpha to Bravo.";
            in.Date = "14.12.2026";
            return in;
        };
    }
};

// Pages of the plan in the preview: Next until it refuses.
int CountPages(FPrintFP& w) {
    // Activating the window draws the page from which the counting goes on. As pages count from 1,
    // the number at which Next stops is the page count. The window is left on the last page, which
    // the printing tests below rely on.
    w.Form_Activate();
    while (true) {
        const int before = w.PageNumber();
        w.C_NextPage_Click();
        if (w.PageNumber() == before) return before;
    }
}

TEST(PlanPreview, WithoutPrinterThePageIsA4LessMarginsAndPrintingIsOff) {
    PlanPreviewRig t;
    // The empty name stands for having no printer. The page then doesn't take the 195 by 277 mm
    // given here but a width of 210 mm and a height of 287 mm, which is A4's 297 mm less 10.
    RecordingPrinter none(19.5, 27.7, "");
    FPrintFP w(none, t.Inputs());
    w.resize(1200, 1400);
    w.Form_Activate();
    EXPECT_FALSE(w.C_PrintAll()->isEnabled());
    EXPECT_FALSE(w.C_PrintPage()->isEnabled());
    EXPECT_DOUBLE_EQ(w.PageWidthMm(), 210);
    EXPECT_DOUBLE_EQ(w.PageHeightMm(), 287);
    EXPECT_EQ(w.P_FP()->width(), Px(210));
    EXPECT_EQ(w.P_FP()->height(), Px(287));
    EXPECT_LE(w.P_ViewPort()->width(), Px(213));
    EXPECT_EQ(w.windowTitle(), "Flightplan Preview");
}

TEST(PlanPreview, PrintableAreaGivesThePicture) {
    PlanPreviewRig t;
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrintFP w(printer, t.Inputs());
    w.resize(1600, 1400);
    w.Form_Activate();
    EXPECT_TRUE(w.C_PrintAll()->isEnabled());
    // The printer gives its area in centimetres and the window in millimetres, so 19.5 becomes
    // 195. The tolerance allows for rounding in that conversion.
    EXPECT_NEAR(w.PageWidthMm(), 195, 1e-9);
    EXPECT_NEAR(w.PageHeightMm(), 277, 1e-9);
    EXPECT_EQ(w.P_FP()->width(), Px(195));
    EXPECT_EQ(w.P_FP()->height(), Px(277));
    EXPECT_LE(w.P_ViewPort()->width(), Px(203) + w.VS_ViewPort()->width());
    // The page is drawn: not all white.
    const QImage& img = w.PageImage();
    // Looks at every third pixel in both directions and stops at the first one that isn't white,
    // which is enough to tell a drawn page from a blank one.
    bool ink = false;
    for (int y = 0; y < img.height() && !ink; y += 3)
        for (int x = 0; x < img.width() && !ink; x += 3) ink = img.pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(ink);
}

TEST(PlanPreview, OnePagePlanPageButtonsDoNothing) {
    PlanPreviewRig t;
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrintFP w(printer, t.Inputs());
    w.resize(900, 700);
    w.Form_Activate();
    // Section 7 is the state after the plan's last page is drawn. In this state Next leaves the
    // page number alone and shows no message.
    EXPECT_EQ(w.PageState().Section, 7);
    w.C_NextPage_Click();
    EXPECT_EQ(w.PageNumber(), 1);
    w.C_PrevPage_Click();
    EXPECT_EQ(w.PageNumber(), 1);
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST(PlanPreview, NextShowsTheTopPrevTheBottom) {
    PlanPreviewRig t(60);
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrintFP w(printer, t.Inputs());
    w.resize(900, 700);
    w.Form_Activate();
    // Without a scroll range the top and the bottom would be the same position and the checks
    // below would prove nothing.
    ASSERT_GT(w.VS_ViewPort()->maximum(), w.VS_ViewPort()->minimum());
    // Starts halfway down, so that the minimum found after Next must come from the page change.
    w.VS_ViewPort()->setValue(w.VS_ViewPort()->maximum() / 2);
    w.C_NextPage_Click();
    EXPECT_EQ(w.PageNumber(), 2);
    EXPECT_EQ(w.VS_ViewPort()->value(), w.VS_ViewPort()->minimum());
    // At the minimum the page's top lies inside the viewport (about 3 mm down).
    EXPECT_GE(w.P_FP()->y(), 0);
    EXPECT_LE(w.P_FP()->y(), Px(6));
    w.C_PrevPage_Click();
    EXPECT_EQ(w.PageNumber(), 1);
    EXPECT_EQ(w.VS_ViewPort()->value(), w.VS_ViewPort()->maximum());
    // A negative position means that the page's top edge has moved up out of the viewport.
    EXPECT_LT(w.P_FP()->y(), 0);
}

// The wheel turned over the page moves it as the scroll bars do.
TEST(PlanPreview, TheWheelScrollsThePage) {
    PlanPreviewRig t(60);
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrintFP w(printer, t.Inputs());
    w.resize(900, 700);
    w.Form_Activate();
    // Sends a wheel event straight to the page picture, at its centre. The pixel delta is left
    // empty, so the angle alone must move the page. The event is handled before the call returns,
    // so the positions can be checked at once.
    const auto turn = [&w](QPoint angle) {
        const QPointF at = w.P_FP()->rect().center();
        QWheelEvent wheel(at, w.P_FP()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.P_FP(), &wheel);
    };
    QScrollBar* down = w.VS_ViewPort();
    ASSERT_EQ(down->value(), down->minimum());
    const int top = w.P_FP()->y();
    turn(QPoint(0, -120));  // one notch towards the user: down the page
    EXPECT_GT(down->value(), down->minimum());
    EXPECT_LT(w.P_FP()->y(), top);
    const int scrolled = w.P_FP()->y();
    turn(QPoint(0, 120));
    EXPECT_EQ(down->value(), down->minimum());
    EXPECT_GT(w.P_FP()->y(), scrolled);
    QScrollBar* across = w.HS_ViewPort();
    // The page is 737 pixels wide in a window of 900, so there may be nothing to scroll sideways;
    // the check runs only if there is.
    if (across->maximum() > across->minimum()) {
        turn(QPoint(-120, 0));
        EXPECT_GT(across->value(), across->minimum());
    }
}

TEST(PlanPreview, PrintingThePageShownPrintsItAloneAndKeepsThePreview) {
    PlanPreviewRig t(130);
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrintFP w(printer, t.Inputs());
    w.resize(900, 700);
    // Counting ends on the last page, and the loop below goes back to page 2. With at least three
    // pages, page 2 is neither the first nor the last.
    ASSERT_GE(CountPages(w), 3);
    while (w.PageNumber() > 2) w.C_PrevPage_Click();
    // A deep copy, so that a redraw of the window's image cannot change the picture it is compared
    // with.
    const QImage before = w.PageImage().copy();
    const PlanPageState state = w.PageState();
    w.C_PrintPage_Click();
    EXPECT_EQ(printer.CompletedDocuments(), 1);
    ASSERT_EQ(printer.Pages().size(), 1u);
    const auto texts = printer.Pages()[0]->Texts();
    // The page printed alone keeps its number in the plan: the document's only page says "Page 2".
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 2"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Page 1"), texts.end());
    EXPECT_EQ(w.PageNumber(), 2);
    EXPECT_EQ(w.PageImage(), before);
    EXPECT_EQ(w.PageState(), state);
}

// After printing, the last page still refuses "Next Page >>" instead of showing an empty page
// beyond the end.
TEST(PlanPreview, PrintButtonsKeepTheStateOfThePageShown) {
    PlanPreviewRig t(60);
    RecordingPrinter printer(19.5, 27.7, "Office");
    FPrintFP w(printer, t.Inputs());
    w.resize(900, 700);
    const int pages = CountPages(w);
    ASSERT_GE(pages, 2);
    // Both buttons are pressed in turn on the last page of the same window, so the second also
    // starts from the state the first left behind. Each makes one document, which gives the two
    // counted below.
    for (auto print : {&FPrintFP::C_PrintAll_Click, &FPrintFP::C_PrintPage_Click}) {
        (w.*print)();
        EXPECT_EQ(w.PageState().Section, 7);
        w.C_NextPage_Click();
        EXPECT_EQ(w.PageNumber(), pages);
    }
    EXPECT_EQ(printer.CompletedDocuments(), 2);
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST(PlanPreview, FromThePlanWindow) {
    PlanPreviewRig t;
    t.plans.CurrentPlan.Header.Name = "Alps";
    EXPECT_EQ(DirectPreviewTitle(t.plans.CurrentPlan),
              "Flightplan Chart 'Alps' from Alpha to Bravo.");
    OutputState state;
    RecordingPrinter none(19.5, 27.7, "");
    EXPECT_FALSE(PrepareDirectPlanPreview(none, state));
    ASSERT_EQ(t.messages.shown().size(), 1u);
    EXPECT_EQ(t.messages.shown()[0].text, "Please install a printer or printer driver !");
    EXPECT_EQ(t.messages.shown()[0].icon, MsgIcon::Warning);

    // Forgets the first refusal, so that the counts below belong only to the calls that follow.
    t.messages.Clear();
    RecordingPrinter printer(19.5, 27.7, "Office");
    std::string error;
    // Landscape is set first, so that finding portrait afterwards proves the preparation turned
    // the paper.
    ASSERT_TRUE(printer.SetOrientation(PaperOrientation::Landscape, error));
    EXPECT_TRUE(PrepareDirectPlanPreview(printer, state));
    EXPECT_EQ(printer.Orientation(), PaperOrientation::Portrait);
    EXPECT_TRUE(t.messages.shown().empty());

    // A printer being present isn't enough: an area 12 cm wide is refused too, with one message.
    RecordingPrinter small(12, 27.7, "Small");
    EXPECT_FALSE(PrepareDirectPlanPreview(small, state));
    EXPECT_EQ(t.messages.shown().size(), 1u);
}

}  // namespace
}  // namespace vp
