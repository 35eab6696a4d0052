// SPDX-License-Identifier: GPL-3.0-or-later
// File > Exit with a changed SID and a changed STAR open, through the program's own closers:
// the SID is asked first; its Cancel keeps both windows and the program, and the STAR is not
// asked. Answered No for both the next time, the program ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "chartdesign/ui/terminal_design_window.h"
#include "core/charts/chart_codes.h"
#include "platform/program_end.h"
#include "tests/app/chart_save_question.h"
#include "tests/app/demo_program_test.h"
#include "tools/designsteps/design_steps.h"

namespace vp {
namespace {

class ExitWithOpenCharts : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(LoadTheProgram());
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    }
    // File > New of the kind for Frankfurt (in the airport box the kind has), and a fix after
    // the airport put onto the Taunus VORTAC: a chart with a change to save.
    TerminalDesignWindow* NewChangedChart(const char* item, int kind, const char* airportBox) {
        main->RunMenuItem(item);
        auto* window = dynamic_cast<TerminalDesignWindow*>(wiring->Designs->Window(kind));
        if (!window) return nullptr;
        auto* combo = window->findChild<QComboBox*>(airportBox);
        const int frankfurt = combo ? combo->findText("EDDF", Qt::MatchContains) : -1;
        if (frankfurt < 0) return nullptr;
        combo->setCurrentIndex(frankfurt);
        emit combo->activated(frankfurt);
        const int32_t tau =
            designsteps::ChartNavaidByIdent(main->State().Design.ChartDesigns[kind], "TAU");
        if (tau <= 0 || !designsteps::InsertFixOnNavaid(*window, 1, tau)) return nullptr;
        QApplication::processEvents();
        return window;
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown()) texts.push_back(shown.text);
        return texts;
    }
};

TEST_F(ExitWithOpenCharts, TheSidIsAskedFirstAndItsCancelKeepsBothWindowsAndTheProgram) {
    TerminalDesignWindow* sid = NewChangedChart("MnuFileNewSID", kChartSid, "CB_ApDept");
    ASSERT_NE(sid, nullptr);
    TerminalDesignWindow* star = NewChangedChart("MnuFileNewSTAR", kChartStar, "CB_ApDest");
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(sid->isVisible());
    ASSERT_TRUE(star->isVisible());
    const std::string sidQuestion =
        testing::kChartSaveQuestion + sid->windowTitle().toStdString() + "' ?";
    const std::string starQuestion =
        testing::kChartSaveQuestion + star->windowTitle().toStdString() + "' ?";
    ASSERT_NE(sidQuestion, starQuestion);
    messages.Clear();

    messages.QueueAnswer(MsgAnswer::Cancel);
    main->RunMenuItem("MnuFileExit");
    QApplication::processEvents();
    EXPECT_EQ(Questions(), std::vector<std::string>{sidQuestion});
    EXPECT_TRUE(sid->isVisible());
    EXPECT_TRUE(star->isVisible());
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(ProgramEndRequested());
    const ChartDesignState& d = main->State().Design;
    EXPECT_NE(d.DesignWindowOpen[kChartSid], 0);
    EXPECT_NE(d.DesignWindowOpen[kChartStar], 0);

    // Without saving either: the SID, then the STAR, then the program goes.
    messages.Clear();
    messages.QueueAnswer(MsgAnswer::No);
    messages.QueueAnswer(MsgAnswer::No);
    main->RunMenuItem("MnuFileExit");
    QApplication::processEvents();
    EXPECT_EQ(Questions(), (std::vector<std::string>{sidQuestion, starQuestion}));
    EXPECT_FALSE(sid->isVisible());
    EXPECT_FALSE(star->isVisible());
    EXPECT_FALSE(main->isVisible());
}

}  // namespace
}  // namespace vp
