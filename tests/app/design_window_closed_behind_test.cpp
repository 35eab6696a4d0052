// SPDX-License-Identifier: GPL-3.0-or-later
// A design window closed by a close request while another design window is the active one (the
// window manager's close on a window in the back, a taskbar's close): the save question follows
// the closing window's own chart, Yes saves that chart, No drops it, Cancel keeps the window;
// the window in front stays the active design window and keeps the keyboard, whatever the
// answer, also when the chart file dialog of a Yes is cancelled. Only when the active window
// itself closes does the open window of the lowest kind take the focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_codes.h"
#include "tests/app/chart_save_question.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/munich_design_charts.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

constexpr const char* kSavedName = "Closed Behind";

struct Opened {
    int kind;
    bool withChart;  // its airport chosen; otherwise it waits for it
};

// YesThenCancel: Yes, then Cancel in "Save Chart as".
enum class Answer { NoQuestion, Yes, No, Cancel, YesThenCancel };

struct CloseCase {
    const char* name;
    std::vector<Opened> opened;  // in this order
    int active;                  // made the active window before the close request
    int closing;
    Answer answer;
    // After the close: the active design window (0 none), which the window system has active
    // too, and whether Save Chart is enabled.
    int activeAfter;
    bool saveAfter;
};

const std::vector<Opened> kFourWithCharts = {
    {kChartSid, true}, {kChartStar, true}, {kChartApproach, true}, {kChartEnRoute, true}};

// clang-format off
const CloseCase kCases[] = {
    {"SID with chart behind a waiting STAR, Yes",
     {{kChartSid, true}, {kChartStar, false}}, kChartStar, kChartSid, Answer::Yes, kChartStar, false},
    {"SID with chart behind a waiting STAR, No",
     {{kChartSid, true}, {kChartStar, false}}, kChartStar, kChartSid, Answer::No, kChartStar, false},
    {"SID with chart behind a waiting STAR, Cancel",
     {{kChartSid, true}, {kChartStar, false}}, kChartStar, kChartSid, Answer::Cancel, kChartStar, false},
    {"waiting STAR behind a SID with chart",
     {{kChartSid, true}, {kChartStar, false}}, kChartSid, kChartStar, Answer::NoQuestion, kChartSid, true},
    {"STAR with chart behind a waiting SID, No",
     {{kChartStar, true}, {kChartSid, false}}, kChartSid, kChartStar, Answer::No, kChartSid, false},
    {"SID behind a STAR, both with charts, Yes",
     {{kChartSid, true}, {kChartStar, true}}, kChartStar, kChartSid, Answer::Yes, kChartStar, true},
    {"SID behind a STAR, both with charts, Cancel",
     {{kChartSid, true}, {kChartStar, true}}, kChartStar, kChartSid, Answer::Cancel, kChartStar, true},
    {"STAR behind a SID, both with charts, Yes",
     {{kChartSid, true}, {kChartStar, true}}, kChartSid, kChartStar, Answer::Yes, kChartSid, true},
    {"STAR behind a SID, both with charts, No",
     {{kChartSid, true}, {kChartStar, true}}, kChartSid, kChartStar, Answer::No, kChartSid, true},
    {"STAR behind a SID, both with charts, Cancel",
     {{kChartSid, true}, {kChartStar, true}}, kChartSid, kChartStar, Answer::Cancel, kChartSid, true},
    {"STAR behind the approach, three with charts, Yes",
     {{kChartSid, true}, {kChartStar, true}, {kChartApproach, true}}, kChartApproach, kChartStar,
     Answer::Yes, kChartApproach, true},
    {"SID behind the approach, three with charts, No",
     {{kChartSid, true}, {kChartStar, true}, {kChartApproach, true}}, kChartApproach, kChartSid,
     Answer::No, kChartApproach, true},
    {"approach behind the SID, three with charts, Cancel",
     {{kChartSid, true}, {kChartStar, true}, {kChartApproach, true}}, kChartSid, kChartApproach,
     Answer::Cancel, kChartSid, true},
    {"approach with chart behind a waiting STAR, SID open, Yes",
     {{kChartSid, true}, {kChartApproach, true}, {kChartStar, false}}, kChartStar, kChartApproach,
     Answer::Yes, kChartStar, false},
    {"waiting STAR behind the approach, SID open",
     {{kChartSid, true}, {kChartApproach, true}, {kChartStar, false}}, kChartApproach, kChartStar,
     Answer::NoQuestion, kChartApproach, true},
    {"STAR behind the en route, four with charts, Yes",
     kFourWithCharts, kChartEnRoute, kChartStar, Answer::Yes, kChartEnRoute, true},
    {"STAR behind the en route, four with charts, No",
     kFourWithCharts, kChartEnRoute, kChartStar, Answer::No, kChartEnRoute, true},
    {"STAR behind the en route, four with charts, Cancel",
     kFourWithCharts, kChartEnRoute, kChartStar, Answer::Cancel, kChartEnRoute, true},
    {"STAR behind the en route, four with charts, Yes, save cancelled",
     kFourWithCharts, kChartEnRoute, kChartStar, Answer::YesThenCancel, kChartEnRoute, true},
    // The active window itself: kept after a cancelled save, else the lowest kind takes over.
    {"the active STAR, four with charts, Yes, save cancelled",
     kFourWithCharts, kChartStar, kChartStar, Answer::YesThenCancel, kChartStar, true},
    {"the active STAR, four with charts, No",
     kFourWithCharts, kChartStar, kChartStar, Answer::No, kChartSid, true},
};
// clang-format on

// Munich's charts, and an en-route chart from Munich to Landshut, which the view then shows.
const std::vector<testing::MunichChart>& Charts() {
    static const std::vector<testing::MunichChart> charts = [] {
        std::vector<testing::MunichChart> all = testing::MunichCharts();
        all.push_back(
            {kChartEnRoute, "MnuFileNewEnRoute", {{"CB_ApDept", "EDDM"}, {"CB_ApDest", "EDML"}}});
        return all;
    }();
    return charts;
}

const testing::MunichChart* ChartOf(int kind) {
    for (const testing::MunichChart& c : Charts())
        if (c.kind == kind) return &c;
    return nullptr;
}

class DesignWindowClosedBehind : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    }
    DesignWindowBase* Window(int kind) const { return wiring->Designs->Window(kind); }
    bool Shown(int kind) const { return Window(kind) && Window(kind)->isVisible(); }
    bool SaveItemEnabled() const {
        auto* save = main->findChild<QAction*>("MnuFileSave");
        return save && save->isEnabled();
    }
    // File > New of the kind, with its chart when withChart (else it waits for its airport).
    bool Open(const Opened& o) {
        const testing::MunichChart* chart = ChartOf(o.kind);
        main->RunMenuItem(chart->item);
        QApplication::processEvents();
        DesignWindowBase* w = Window(o.kind);
        if (!w || !w->isVisible()) return false;
        if (!o.withChart) return true;
        for (const auto& [list, part] : chart->choices)
            if (!testing::ChooseInList(*w, list, part)) return false;
        return main->State().Design.DesignWindowOpen[o.kind] != 0;
    }
    // The window made the active one by the window system, the keyboard put into its fix name
    // box with a click (when the window has a chart); the widget with the keyboard.
    QWidget* MakeActive(int kind) {
        DesignWindowBase* w = Window(kind);
        w->activateWindow();
        if (!testing::RunEventsUntil([&] {
                return w->isActiveWindow() && main->State().Design.ActiveDesignKind == kind;
            }))
            return nullptr;
        auto* box = w->findChild<QLineEdit*>("T_SelFixName");
        if (box->isEnabled()) QTest::mouseClick(box, Qt::LeftButton);
        QWidget* keyboard = QApplication::focusWidget();
        return keyboard && keyboard->window() == w ? keyboard : nullptr;
    }
    // Every design window still open closed without saving.
    void CloseAll() {
        for (const testing::MunichChart& k : Charts()) {
            if (!Shown(k.kind)) continue;
            messages.QueueAnswer(MsgAnswer::No);
            Window(k.kind)->close();
            QApplication::processEvents();
        }
        messages.Clear();
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown()) texts.push_back(shown.text);
        return texts;
    }
};

TEST_F(DesignWindowClosedBehind, TheQuestionAndTheSaveFollowTheClosingWindow) {
    for (const CloseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const Opened& o : c.opened) ASSERT_TRUE(Open(o)) << o.kind;
        QWidget* const keyboard = MakeActive(c.active);
        ASSERT_NE(keyboard, nullptr);
        DesignWindowBase* closing = Window(c.closing);
        const std::string question =
            testing::kChartSaveQuestion + closing->windowTitle().toStdString() + "' ?";
        const Table1<ChartHeader>& catalog = main->State().Store.ChartCatalog;
        const int32_t chartsBefore = catalog.UpperBound();
        messages.Clear();
        if (c.answer == Answer::Yes || c.answer == Answer::YesThenCancel)
            messages.QueueAnswer(MsgAnswer::Yes);
        if (c.answer == Answer::No) messages.QueueAnswer(MsgAnswer::No);
        if (c.answer == Answer::Cancel) messages.QueueAnswer(MsgAnswer::Cancel);
        // Yes on a never-saved chart: its name typed into Save Chart as.
        bool saveDialog = false;
        testing::ModalWindowScript saving;
        saving.onWindow = [&](QWidget& w) {
            auto* dialog = dynamic_cast<FileChart*>(&w);
            if (!dialog) return;
            saveDialog = true;
            if (c.answer == Answer::YesThenCancel) return dialog->C_Cancel->click();
            dialog->T_ChartName->selectAll();
            QTest::keyClicks(dialog->T_ChartName, kSavedName);
            dialog->C_Save->click();
        };
        saving.Start();
        closing->close();
        saving.Stop();
        const bool kept = c.answer == Answer::Cancel || c.answer == Answer::YesThenCancel;
        EXPECT_TRUE(testing::RunEventsUntil([&] {
            return main->State().Design.ActiveDesignKind == c.activeAfter;
        })) << "active "
            << main->State().Design.ActiveDesignKind;

        EXPECT_EQ(Questions(), c.answer == Answer::NoQuestion ? std::vector<std::string>{}
                                                              : std::vector<std::string>{question});
        EXPECT_EQ(saveDialog, c.answer == Answer::Yes || c.answer == Answer::YesThenCancel);
        if (c.answer == Answer::Yes) {
            ASSERT_EQ(catalog.UpperBound(), chartsBefore + 1);
            const ChartHeader& saved = catalog[static_cast<size_t>(catalog.UpperBound())];
            EXPECT_EQ(saved.Kind, c.closing);
            EXPECT_EQ(saved.Name, kSavedName);
        } else {
            EXPECT_EQ(catalog.UpperBound(), chartsBefore);
        }
        EXPECT_EQ(closing->isVisible(), kept);
        EXPECT_EQ(main->State().Design.DesignWindowOpen[c.closing] != 0, kept);
        for (const Opened& o : c.opened)
            if (o.kind != c.closing) EXPECT_TRUE(Shown(o.kind)) << o.kind;
        EXPECT_EQ(SaveItemEnabled(), c.saveAfter);
        EXPECT_EQ(wiring->Designs->Active(), Window(c.activeAfter));
        EXPECT_EQ(wiring->Designs->ActiveDesignForm,
                  static_cast<DesignWindow*>(Window(c.activeAfter)));
        // The window system's active window and the keyboard: where they were, unless the
        // active window itself closed.
        EXPECT_TRUE(testing::RunEventsUntil([&] {
            return QApplication::activeWindow() == Window(c.activeAfter);
        })) << "active window "
            << (QApplication::activeWindow()
                    ? QApplication::activeWindow()->windowTitle().toStdString()
                    : std::string("none"));
        if (c.activeAfter == c.active) EXPECT_EQ(QApplication::focusWidget(), keyboard);
        CloseAll();
        ASSERT_FALSE(HasFatalFailure());
    }
}

}  // namespace
}  // namespace vp
