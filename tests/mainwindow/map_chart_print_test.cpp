// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_chart_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/canvas_scale.h"
#include "platform/recording_canvas.h"
#include "platform/ui/qt_printer.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Both the blanked margins and the background of a chart printed without colour fill are compared
// with this value.
constexpr Colour kWhite = MakeColour(255, 255, 255);
// The recording canvas' character cell: 6 pixels of 15 twips.
constexpr double kCharCm = 6 * 15 / 567.0;

// Builds everything a chart print takes from the screen: a renderer over a small world and a pane
// whose scale says which part of the map is shown. Each test case makes its own rig, so scale
// changes and recorded pointer calls don't carry over.
struct ChartRig {
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    // Members are initialised in the order they are declared, so the renderer has to stay below
    // the four objects it is built from.
    MapRenderer renderer{view, style, scenery, world};
    // The map pane, twice as wide as high, showing 8..12 E, 46..48 N.
    RecordingCanvas pane{800, 400, 15};
    // Keeps the busy pointer calls in order, so a test can check that each "busy" is followed by
    // its "idle".
    std::vector<std::string> pointer;

    ChartRig() {
        BuildSmallWorld(world);
        pane.SetScale(8, 48, 12, 46);
        view.ZoomFactor = 20;
        // The hook captures this rig's address. A copied or moved rig would still write to the old
        // one's list, so use the rig where it was built.
        renderer.Hooks().SetBusyPointer = [this](bool b) {
            pointer.push_back(b ? "busy" : "idle");
        };
    }
};

TEST(MapChart, FrameWidenedWhereItHasRoom) {
    struct Case {
        const char* what;
        // Sides are given as left, top, right, bottom: the frame in centimetres on the page, the
        // expected map in degrees.
        ChartFrame frame;
        MapFrame expected;
    };
    // The pane is 21.16 x 10.58 cm.
    const Case cases[] = {
        {"square frame keeps east and west", {1, 2, 11, 12}, {8, 49, 12, 45}},
        {"4:1 frame keeps north and south", {1, 2, 21, 7}, {6, 48, 14, 46}},
    };
    for (const Case& c : cases) {
        ChartRig t;
        RecordingCanvas page(1500, 1100, 15, true);
        MapFrame map;
        // The call gives its result twice, in map and as the scale set on the page; the checks
        // below hold the two against each other.
        ASSERT_TRUE(SetMapScale(page, c.frame, map, t.pane)) << c.what;
        EXPECT_NEAR(map.Left, c.expected.Left, 1e-4) << c.what;
        EXPECT_NEAR(map.Top, c.expected.Top, 1e-4) << c.what;
        EXPECT_NEAR(map.Right, c.expected.Right, 1e-4) << c.what;
        EXPECT_NEAR(map.Bottom, c.expected.Bottom, 1e-4) << c.what;
        // The frame's corners land on the map rectangle's corners.
        const double pageW = DrawingWidthTwips(page) / kTwipsPerCm;
        const double pageH = DrawingHeightTwips(page) / kTwipsPerCm;
        // A frame side is turned into a share of the page and then into degrees through the page's
        // scale. Latitude falls down the page, so ScaleHeight is negative here.
        EXPECT_NEAR(page.ScaleLeft() + c.frame.Left / pageW * page.ScaleWidth(), map.Left, 1e-4);
        EXPECT_NEAR(page.ScaleTop() + c.frame.Bottom / pageH * page.ScaleHeight(), map.Bottom,
                    1e-4);
    }
}

TEST(MapChart, ZeroFrameDrawsNothing) {
    // The first frame has no width, the second no height.
    for (ChartFrame frame : {ChartFrame{1, 2, 1, 10}, ChartFrame{1, 2, 10, 2}}) {
        ChartRig t;
        RecordingCanvas page(1500, 1100, 15, true);
        page.SetScale(0, 0, 1, 1);
        PrintMapChart(t.renderer, page, frame, t.pane, MapChartText{"Title", "", "1.1.2027"});
        EXPECT_TRUE(page.Figures().empty());
        EXPECT_EQ(page.ScaleWidth(), 1);  // scale untouched
        // The pointer goes busy and back exactly once even when nothing is drawn.
        EXPECT_EQ(t.pointer, (std::vector<std::string>{"busy", "idle"}));
    }
}

struct Printed {
    RecordingCanvas page{1500, 1100, 15, true};
    std::vector<RecordedFigure> texts;
};

// Prints on a page 1500 by 1100 pixels in a frame 10.05 cm wide and 12 cm high. The rig ends with
// this function; only the page and its recorded texts are handed back.
Printed PrintChart(const MapChartText& text, bool printer = true) {
    ChartRig t;
    Printed p{RecordingCanvas(1500, 1100, 15, printer), {}};
    PrintMapChart(t.renderer, p.page, ChartFrame{1, 2, 11.05, 14}, t.pane, text);
    p.texts = p.page.FiguresOf(CanvasOp::Print);
    return p;
}

// The world chart on paper and on the preview's page picture (a landscape page, so the page
// continues the map past the world's north and south): its parallels are labelled with the
// whole degrees they lie on, N60 the northernmost below the world's bound 89.95, the equator
// N00, as the screen's grid of the same view is.
TEST(MapChart, WorldChartLabelsItsParallelsWithTheirOwnLatitudes) {
    for (const bool printer : {true, false}) {
        SCOPED_TRACE(printer ? "on paper" : "in the preview");
        ChartRig t;
        t.pane.SetScale(-179.95, 89.95, 179.95, -89.95);
        t.view.ZoomFactor = 1;
        RecordingCanvas page(1500, 1100, 15, printer);
        PrintMapChart(t.renderer, page, StandardChartFrame(page), t.pane,
                      MapChartText{"World", "pilot", "1.1.2027"});
        // The title, footer and date are recorded among the texts too, so only those that start
        // with N or S and end with the degree sign are kept. The comparison also fixes their
        // order, north to south, and that none comes twice.
        std::vector<std::string> parallels;
        for (const std::string& text : page.Texts())
            if (!text.empty() && (text[0] == 'N' || text[0] == 'S') && text.back() == '\xB0')
                parallels.push_back(text);
        EXPECT_EQ(parallels, (std::vector<std::string>{"N60\xB0", "N30\xB0", "N00\xB0", "S30\xB0",
                                                       "S60\xB0"}));
    }
}

TEST(MapChart, LongTitleCutToTheFrame) {
    const Printed p = PrintChart(MapChartText{std::string(200, 'W'), "", "14.12.2026"});
    ASSERT_GE(p.texts.size(), 3u);
    // Title, footer and date are the last three texts, in that order, after any labels of the map.
    // Counting back from the end needs the size check above, or the unsigned index would wrap.
    const RecordedFigure& title = p.texts[p.texts.size() - 3];
    // 63 cells of 0.1587 cm fit into 10.05 cm, 64 do not.
    EXPECT_EQ(title.text, std::string(63, 'W'));
    EXPECT_NEAR(title.x1, 1, 1e-9);
    EXPECT_NEAR(title.y1, 2 - 0.8, 1e-9);
}

TEST(MapChart, FooterLeavesTheDateAndOneCentimetre) {
    struct Case {
        const char* user;
        const char* footer;
    };
    // Room: 10.05 - 10 cells of date - 1 cm = 7.46 cm = 47 cells.
    const Case cases[] = {
        {"", "Vantorplanner Chart generated by "},
        {"Alexander Maximilian Fitzgerald", "Vantorplanner Chart generated by Alexander Maxi"},
    };
    for (const Case& c : cases) {
        const Printed p = PrintChart(MapChartText{"T", c.user, "14.12.2026"});
        ASSERT_GE(p.texts.size(), 2u);
        const RecordedFigure& footer = p.texts[p.texts.size() - 2];
        const RecordedFigure& date = p.texts.back();
        EXPECT_EQ(footer.text, c.footer);
        EXPECT_NEAR(footer.y1, 14.1, 1e-9);
        EXPECT_EQ(date.text, "14.12.2026");
        // The date ends flush with the frame's right side: ten cells are 1.587 cm, so it starts at
        // about 9.46 cm.
        EXPECT_NEAR(date.x1, 11.05 - 10 * kCharCm, 1e-9);
        EXPECT_NEAR(date.y1, 14.1, 1e-9);
    }
}

TEST(MapChart, TextSizesOnPaperAndOnThePreview) {
    struct Case {
        bool printer;
        double title, footer;
    };
    for (const Case c : {Case{true, 12, 10}, Case{false, 10, 8}}) {
        const Printed p = PrintChart(MapChartText{"T", "", "1.1.2027"}, c.printer);
        ASSERT_GE(p.texts.size(), 3u);
        EXPECT_EQ(p.texts[p.texts.size() - 3].font.sizePoints, c.title);
        EXPECT_EQ(p.texts.back().font.sizePoints, c.footer);
        EXPECT_EQ(p.texts.back().fore, MakeColour(0, 0, 0));
        // The page's own font size is back afterwards.
        EXPECT_EQ(p.page.Font().sizePoints, 8.25);
    }
}

TEST(MapChart, MarginsBlankedAndFrameDrawn) {
    const Printed p = PrintChart(MapChartText{"T", "", "1.1.2027"});
    const auto boxes = p.page.FiguresOf(CanvasOp::Box);
    ASSERT_GE(boxes.size(), 5u);
    const RecordedFigure& frame = boxes.back();
    EXPECT_EQ(frame.fore, MakeColour(0, 0, 0));
    EXPECT_EQ(frame.fillStyle, FillStyle::Transparent);
    EXPECT_NEAR(frame.x1, 1, 1e-9);
    EXPECT_NEAR(frame.y1, 2, 1e-9);
    EXPECT_NEAR(frame.x2, 11.05, 1e-9);
    EXPECT_NEAR(frame.y2, 14, 1e-9);
    EXPECT_EQ(frame.width, 2);  // 30 twips at 15 twips a pixel
    // The four boxes just before the frame are the white margins. The frame has to come after
    // them, or they could paint over its line.
    for (size_t i = boxes.size() - 5; i < boxes.size() - 1; ++i) {
        EXPECT_EQ(boxes[i].fill, kWhite);
        EXPECT_EQ(boxes[i].fillStyle, FillStyle::Solid);
    }
}

TEST(MapChart, ColourFillOnPaperOnly) {
    struct Case {
        bool printer, fill;
        bool backgroundBox;
    };
    // On paper a background box comes first either way, in the map's colour or in white. The
    // preview gets none even when colour fill is asked for.
    const Case cases[] = {{true, true, true}, {true, false, true}, {false, true, false}};
    for (const Case& c : cases) {
        ChartRig t;
        const Colour expected = c.fill ? t.style.Colors.MapBackGround : kWhite;
        const Printed p = PrintChart(MapChartText{"T", "", "1.1.2027", c.fill}, c.printer);
        const auto& f = p.page.Figures();
        ASSERT_FALSE(f.empty());
        // The box must be the very first figure, as a solid one drawn later would cover the map.
        const bool first = f.front().op == CanvasOp::Box && f.front().fill == expected &&
                           f.front().fillStyle == FillStyle::Solid;
        EXPECT_EQ(first, c.backgroundBox) << c.printer << c.fill;
    }
}

TEST(MapChart, PdfPageThroughThePrinter) {
    testing::EnsureQtApplication();
    // A folder of this run's own: the whole-binary run and the one-test run go side by side.
    const testing::TempFolder dir;
    const auto path = dir.path() / "chart.pdf";
    QtPrinter printer(PdfPrinterTarget{path, 19.0, 27.7, 0.5});
    std::string error;
    // The orientation is set before the document begins, so the page handed out already has its
    // landscape size.
    ASSERT_TRUE(printer.SetOrientation(PaperOrientation::Landscape, error));
    Canvas* page = printer.BeginDocument(error);
    ASSERT_NE(page, nullptr) << error;
    ChartRig t;
    const ChartFrame frame = StandardChartFrame(*page);
    // Turned to landscape, the page is 27.7 wide and 19.0 high; the frame's right and bottom sides
    // lie 1 cm inside that.
    EXPECT_NEAR(frame.Right, 26.7, 0.05);  // whole points of the PDF page
    EXPECT_NEAR(frame.Bottom, 18.0, 0.05);
    PrintMapChart(t.renderer, *page, frame, t.pane, MapChartText{"World", "pilot", "1.1.2027"});
    ASSERT_TRUE(printer.EndDocument(error)) << error;
    // The file is read only after the document has ended. If it can't be opened the string stays
    // empty and the check below fails.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Searching backwards from position 0 can only match at the very start of the file.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
}

}  // namespace
}  // namespace vp
