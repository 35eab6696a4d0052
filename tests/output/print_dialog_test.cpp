// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "output/chart_title.h"
#include "output/paper_check.h"
#include "platform/message_service.h"
#include "platform/recording_printer.h"

namespace vp {
namespace {

// Builds a plan with fixed airports, so that only the name varies between the expected titles.
FlightPlan PlanNamed(const std::string& name) {
    FlightPlan p;
    p.Header.Name = name;
    p.Route.Departure.Name = "Zurich";
    p.Route.Destination.Name = "Geneva";
    return p;
}

// Leaves Header.Name unset, which the title shows as "(New Chart)"; the SID and approach cases
// name their own copy.
Chart EnRouteDesign() {
    Chart c;
    c.DepAirport.Name = "Zurich";
    c.DepAirport.Icao = "LSZH";
    c.DestAirport.Name = "Geneva";
    c.DestAirport.Icao = "LSGG";
    return c;
}

TEST(PrintDialog, DefaultTitles) {
    // Kept as locals because the cases below hold their addresses.
    const FlightPlan named = PlanNamed("Alps"), unnamed = PlanNamed("");
    const Chart design = EnRouteDesign();
    Chart sid = EnRouteDesign();
    sid.Header.Name = "DEGES 2A";
    struct Case {
        const char* what;
        PrintChoice choice;
        ChartTitleFacts facts;
        const char* title;
    };
    // The plan's title needs both leading flags true. For the current chart the first flag alone
    // is enough, and it wins over an open design. Otherwise the number picks the wording: 3 is en
    // route with both airports, 2 a SID with the departure, 5 an approach with the destination.
    // With 0 and no design the scenery area is named. The sid chart serves both 2 and 5, which
    // shows that the number decides and not the design.
    const Case cases[] = {
        {"plan named",
         PrintChoice::Flightplan,
         {true, true, &named},
         "Flightplan 'Alps' from Zurich to Geneva."},
        {"plan unnamed",
         PrintChoice::Flightplan,
         {true, true, &unnamed},
         "Flightplan 'untitled' from Zurich to Geneva."},
        {"plan not generated",
         PrintChoice::Flightplan,
         {true, false, &named},
         "No Flightplan selected !."},
        {"plan window hidden",
         PrintChoice::Flightplan,
         {false, true, &named},
         "No Flightplan selected !."},
        {"chart with plan window open",
         PrintChoice::CurrentChart,
         {true, false, &named, 3, &design},
         "Flightplan Chart 'Alps' from Zurich to Geneva."},
        {"unnamed en-route design",
         PrintChoice::CurrentChart,
         {false, false, nullptr, 3, &design},
         "En Route Chart from Zurich (LSZH) to Geneva (LSGG): (New Chart)."},
        {"named SID design",
         PrintChoice::CurrentChart,
         {false, false, nullptr, 2, &sid},
         "SID Chart for Zurich (LSZH): 'DEGES 2A'."},
        {"approach design",
         PrintChoice::CurrentChart,
         {false, false, nullptr, 5, &sid},
         "Approach Chart for Geneva (LSGG): 'DEGES 2A'."},
        {"nothing open",
         PrintChoice::CurrentChart,
         {false, false, nullptr, 0, nullptr, false, "Swiss Alps"},
         "Scenery Chart: Swiss Alps."},
    };
    for (const Case& c : cases) EXPECT_EQ(GenChartDefName(c.choice, c.facts), c.title) << c.what;
}

TEST(PrintDialog, ChoiceSetsOrientationColourAndTitle) {
    const FlightPlan plan = PlanNamed("Alps");
    const ChartTitleFacts facts{true, true, &plan};
    PrintDialogModel m;
    // A title typed by hand does not survive a new choice: each call of ChoosePrintWhat replaces
    // it.
    m.Title = "typed by the user";
    ChoosePrintWhat(m, PrintChoice::Flightplan, facts);
    EXPECT_EQ(m.Orientation, PaperOrientation::Portrait);
    EXPECT_FALSE(m.ColourEnabled);
    EXPECT_EQ(m.Title, "Flightplan 'Alps' from Zurich to Geneva.");
    m.Title = "typed again";
    ChoosePrintWhat(m, PrintChoice::CurrentChart, facts);
    EXPECT_EQ(m.Orientation, PaperOrientation::Landscape);
    EXPECT_TRUE(m.ColourEnabled);
    EXPECT_EQ(m.Title, "Flightplan Chart 'Alps' from Zurich to Geneva.");
}

TEST(PrintDialog, PaperCheck) {
    struct Case {
        double w, h;
        bool passes;
        int reduction;
    };
    // The reduction follows the width alone: it is 1 up to and including 17.0 cm and 0 from 17.01
    // cm. It is set even when the paper is refused, as at 12 cm, and paper that is only too low
    // keeps 0.
    const Case cases[] = {
        {19.5, 27.7, true, 0},  {12, 27.7, false, 1},  {17.0, 27.7, true, 1},
        {17.01, 27.7, true, 0}, {19.5, 9.9, false, 0},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so each case counts its own messages from zero.
        ScopedScriptedMessages messages;
        RecordingPrinter printer(c.w, c.h, "Office");
        OutputState state;
        // No case expects 7, so a check that returned without setting the reduction would show.
        state.PrintFontReduction = 7;
        EXPECT_EQ(CheckPrinterPaperSize(printer, kPlanMinWidthCm, kPlanMinHeightCm, state),
                  c.passes)
            << c.w << " x " << c.h;
        EXPECT_EQ(state.PrintFontReduction, c.reduction) << c.w;
        ASSERT_EQ(messages.shown().size(), c.passes ? 0u : 1u) << c.w << " x " << c.h;
        if (!c.passes) EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    }
}

TEST(PrintDialog, PaperWarningText) {
    ScopedScriptedMessages messages;
    RecordingPrinter printer(12, 27.7, "Office");
    OutputState state;
    ASSERT_FALSE(CheckPrinterPaperSize(printer, 13, 10, state));
    ASSERT_EQ(messages.shown().size(), 1u);
    // The inches are centimetres divided by 2.5: 12.00 gives 4.80 and 27.70 gives 11.08. Dividing
    // by 2.54 would turn 12.00 into 4.72 and fail here. The height is quoted although only the
    // width is too small.
    EXPECT_EQ(messages.shown()[0].text,
              "The selected paper format on 'Office' is \r\n"
              "      12.00 cm (4.80 \") wide and 27.70 cm (11.08 \") high !\r\n\r\n"
              "Please select a format that is \r\n"
              "      13.00 cm (5.20 \") wide and 10.00 cm (4.00 \") high at least.");
    // Too low only: the height in both units.
    messages.Clear();
    // 19.5 cm is wide enough for the 13 asked for, but 9.5 cm is below the 10 cm of height. Only
    // the end of the size line is compared, with 9.50 / 2.5 = 3.80.
    RecordingPrinter low(19.5, 9.5, "Office");
    ASSERT_FALSE(CheckPrinterPaperSize(low, 13, 10, state));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("9.50 cm (3.80 \") high !"), std::string::npos);
}

}  // namespace
}  // namespace vp
