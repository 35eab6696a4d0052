// SPDX-License-Identifier: GPL-3.0-or-later
// The developer's chart dump: its text byte for byte, the navaid limit, and the window with its
// buttons and layout.
#include "charts/chart_dump.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "charts/ui/chart_dump_window.h"
#include "tools/chartscenes/chart_scenes.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Compares the dump of scene charts with literal text, then drives the window through its buttons.
// The text tests call the dump functions directly, while the window tests go through WindowRig,
// which sets up the Qt application and gives the window callbacks to its two charts. Because the
// charts are fetched through these callbacks, a test can change a chart after the window is open
// and see it after the next refresh.
TEST(ChartDump, EmptyChartIsNoChartDefined) {
    EXPECT_EQ(ChartDumpText(Chart{}), "No Chart Defined");
}

TEST(ChartDump, FullTextOfTheStarScene) {
    Chart chart;
    BuildStarScene(chart);
    // In a leg the first number is the position within the leg and Seg(n) is the index in the
    // segment pool, so leg 2 starts with "1: Seg(4)". The pool sections start at entry 0, whereas
    // the legs start at 1. Line ends are CR LF throughout.
    const std::string want =
        "Chart 'EASTA1B', Type 4\r\n"
        "\r\n"
        "Legs:\r\n"
        "Leg(1): 'EASTA1B', Type 8\r\n"
        "     PrevLeg=0, PrevLegSegInd=0\r\n"
        "\t1: Seg(1): NULL -> EASTA(1)\r\n"
        "\t2: Seg(2): EASTA(1) -> MIDDL(2), L5\r\n"
        "\t3: Seg(3): MIDDL(2) -> VTR(3)\r\n"
        "     NextLeg=0, NextLegSegInd=0\r\n"
        "Leg(2): 'SUDOS', Type 7\r\n"
        "     PrevLeg=0, PrevLegSegInd=0\r\n"
        "\t1: Seg(4): NULL -> SUDOS(4)\r\n"
        "\t2: Seg(5): SUDOS(4) -> MIDDL(2)\r\n"
        "     NextLeg=1, NextLegSegInd=3\r\n"
        "\r\n"
        "Segments:\r\n"
        "Segment(0): NULL -> NULL, Hold=False, Proc=False\r\n"
        "Segment(1): NULL -> EASTA(1), Hold=False, Proc=False\r\n"
        "Segment(2): EASTA(1) -> MIDDL(2), Hold=False, Proc=False\r\n"
        "Segment(3): MIDDL(2) -> VTR(3), Hold=True, Proc=False\r\n"
        "Segment(4): NULL -> SUDOS(4), Hold=False, Proc=False\r\n"
        "Segment(5): SUDOS(4) -> MIDDL(2), Hold=False, Proc=False\r\n"
        "\r\n"
        "Waypoints:\r\n"
        "Waypoint(0): \r\n"
        "Waypoint(1): EASTA\r\n"
        "Waypoint(2): MIDDL\r\n"
        "Waypoint(3): VTR\r\n"
        "Waypoint(4): SUDOS\r\n"
        "\r\n"
        "Navaids:\r\n"
        "Navaid(0):  , \r\n"
        "Navaid(1): VTR VTR VOR, VOR/DME\r\n";
    EXPECT_EQ(ChartDumpText(chart), want);
}

TEST(ChartDump, FixReferences) {
    Chart chart;
    BuildStarScene(chart);
    struct Case {
        int32_t fix;
        const char* text;
    } cases[] = {{0, "NULL"}, {-3, "NULL"}, {2, "MIDDL(2)"}, {99, "(99)"}};
    // Zero and negative numbers both print as NULL. 99 lies past the last fix, so it prints its
    // number without a name.
    for (const auto& c : cases) {
        // The leading x shows that the reference is appended and the text already there is kept.
        std::string text = "x";
        ChartDumpFixRef(text, chart, c.fix);
        EXPECT_EQ(text, std::string("x") + c.text) << c.fix;
    }
}

TEST(ChartDump, ThreeHundredNavaidsListZeroTo200) {
    Chart chart;
    BuildStarScene(chart);
    // The scene already holds navaid 1, so counting from 2 makes each name match its index and
    // N200 lands in entry 200.
    for (int i = 2; i <= 300; ++i) AddSceneNavaid(chart, "N" + std::to_string(i), 10, 46, 1);
    const std::string text = ChartDumpText(chart);
    EXPECT_NE(text.find("Navaid(200): N200 N200 VOR, VOR/DME\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Navaid(201)"), std::string::npos);
    const std::string last = "Navaid(200): N200 N200 VOR, VOR/DME\r\n";
    // The text ends with entry 200: nothing marks the cut, and no section follows the navaids.
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

struct WindowRig {
    Chart design, plan;
    // Becomes null when the window is destroyed, so the destructor's delete does nothing if a test
    // has already closed it.
    QPointer<FDebugDumpChart> window;
    ChartDumpSources sources;
    WindowRig() {
        // Qt needs its application object before the first widget is constructed.
        testing::EnsureQtApplication();
        BuildStarScene(plan);
        // Both callbacks capture this, so a copied rig would still hand out the charts of the rig
        // it was copied from.
        sources.DesignChart = [this]() -> const Chart& { return design; };
        sources.PlanChart = [this]() -> const Chart& { return plan; };
    }
    ~WindowRig() { delete window.data(); }
    QString Text() const { return window->Text()->toPlainText(); }
    QPushButton* Button(const char* name) const { return window->findChild<QPushButton*>(name); }
};

TEST(ChartDump, WindowDumpsTheDesignOrThePlanChart) {
    WindowRig rig;
    FDebugDumpChart* w = ShowChartDump(rig.window, rig.sources, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Dump Chart for Debug");
    EXPECT_TRUE(w->isVisible());
    // The plan chart is filled and the design chart is empty, so this text shows that opening
    // dumps the design.
    EXPECT_EQ(rig.Text(), "No Chart Defined");
    // A second call shows the same window.
    EXPECT_EQ(ShowChartDump(rig.window, rig.sources, nullptr), w);

    rig.Button("C_RefreshFP")->click();
    EXPECT_TRUE(rig.Text().startsWith("Chart 'EASTA1B', Type 4"));
    BuildSidScene(rig.design);
    rig.Button("C_Refresh")->click();
    EXPECT_TRUE(rig.Text().startsWith("Chart 'VTR1A', Type 2"));
    EXPECT_EQ(rig.Button("C_RefreshFP")->text(), "Refresh from FlightPlan");
    EXPECT_EQ(rig.Button("C_Exit")->text(), "Exit");

    rig.Button("C_Exit")->click();
    // No event loop runs in the test, so the window's deferred deletion has to be delivered by
    // hand before the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rig.window.isNull());
}

TEST(ChartDump, ResizeKeepsTheButtonsBelowTheText) {
    WindowRig rig;
    FDebugDumpChart* w = ShowChartDump(rig.window, rig.sources, nullptr);
    w->resize(800, 600);
    QPlainTextEdit* t = w->Text();
    QPushButton* refresh = rig.Button("C_Refresh");
    // The margins are read from the window itself, so the checks below test the proportions and
    // not fixed pixel values.
    const int left = t->x(), top = t->y();
    ASSERT_EQ(w->size(), QSize(800, 600));
    EXPECT_EQ(t->width(), 800 - 2 * left);
    // Three gaps of the top margin: above the text, between text and buttons, and below the
    // buttons.
    EXPECT_EQ(t->height(), 600 - 3 * top - refresh->height());
    EXPECT_EQ(refresh->x() + refresh->width(), left + t->width());
    EXPECT_EQ(refresh->y(), 2 * top + t->height());
    EXPECT_EQ(rig.Button("C_Exit")->y(), refresh->y());
    EXPECT_EQ(rig.Button("C_RefreshFP")->y(), refresh->y());
    // Too small: the last layout stays.
    const QRect kept = t->geometry();
    w->resize(10, 10);
    EXPECT_EQ(t->geometry(), kept);
}

}  // namespace
}  // namespace vp
