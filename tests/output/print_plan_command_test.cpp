// SPDX-License-Identifier: GPL-3.0-or-later
// The plan in the running main window: the print dialog offers "Flightplan" only while the
// plan window shows its plan page, prints the plan pages, and the plan window's "Preview
// Flightplan" opens the plan preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/main_window.h"
#include "output/ui/plan_preview_window.h"
#include "output/ui/print_dialog.h"
#include "output/ui/printing.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/recording_printer.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/planfixtures/printed_plan.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Checks when the print dialog offers the plan and what reaches the printer or the preview, using
// a recording printer instead of a real one. A test sets script.onWindow, starts the script and
// then triggers a menu item or a preview; the handler is called with the window that opens,
// operates it and has to close it, because the triggering call waits on the modal window. Results
// are then read from the captured variables, the recorded pages and the scripted messages.
struct MainRig {
    testing::TempFolder home, sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    testing::ModalWindowScript script;
    std::unique_ptr<Main> main;
    // Not owned: Printing takes the RecordingPrinter, and this pointer only looks at what was
    // recorded.
    RecordingPrinter* printer = nullptr;
    bool windowShown = false, fpPageShown = false;

    // Lets a test start the direct preview without a plan window, or connect a real one.
    Printing* printing = nullptr;

    explicit MainRig(std::string printerName = "Office") {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        // EXPECT is used since gtest's ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        main = std::make_unique<Main>(home.str());
        EXPECT_TRUE(main->FormLoad());
        auto owned = std::make_unique<RecordingPrinter>(19.5, 27.7, printerName);
        // Taken before the move below, after which owned is null.
        printer = owned.get();
        printing = new Printing(*main, std::move(owned));
        PlanState& plans = PlanOf(main->State());
        planfix::MakePrintedPlan(plans);
        plans.CurrentPlan.Header.Name = "Alps";
        // Both callbacks read the rig's flags when asked, so a test can change them between two
        // openings of the dialog; they capture this, so the rig must not move.
        plans.PrintLink.WindowShown = [this] { return windowShown; };
        plans.PrintLink.FpPageShown = [this] { return fpPageShown; };
        // Drops whatever startup reported, so that tests count boxes from zero.
        messages.Clear();
    }
    ~MainRig() {
        // Several tests leave the script running, and main is destroyed before it, so it is
        // stopped here first.
        script.Stop();
        ClearProgramEndRequest();
    }
};

TEST(PrintDialog, FlightplanChoiceOnlyWhileThePlanWindowShowsItsPlanPage) {
    MainRig t;
    struct Case {
        bool window, page, enabled;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, false},
                          Case{false, true, false}, Case{true, true, true}}) {
        t.windowShown = c.window;
        t.fpPageShown = c.page;
        // Starts as the opposite of the expected value: if the dialog never opens, the comparison
        // fails instead of passing by chance.
        bool enabled = !c.enabled;
        t.script.onWindow = [&](QWidget& w) {
            if (auto* d = dynamic_cast<FPrint*>(&w)) {
                enabled = d->OPT_PrintFP()->isEnabled();
                d->C_Cancel_Click();
            }
        };
        t.script.Start();
        t.main->RunMenuItem("MnuFilePrint");
        // The handler refers to this round's enabled, so the script stops before that variable
        // goes out of scope.
        t.script.Stop();
        EXPECT_EQ(enabled, c.enabled) << c.window << c.page;
    }
}

TEST(PrintDialog, FlightplanChoicePrintsThePlanPages) {
    MainRig t;
    t.windowShown = t.fpPageShown = true;
    QString title;
    t.script.onWindow = [&](QWidget& w) {
        if (auto* d = dynamic_cast<FPrint*>(&w)) {
            d->OPT_PrintFP()->click();
            title = d->T_Title()->text();
            d->C_Print()->click();
            d->C_Cancel_Click();
        }
    };
    t.script.Start();
    t.main->RunMenuItem("MnuFilePrint");
    EXPECT_EQ(title, "Flightplan 'Alps' from Alpha to Bravo.");
    EXPECT_EQ(t.printer->Orientation(), PaperOrientation::Portrait);
    EXPECT_EQ(t.printer->CompletedDocuments(), 1);
    ASSERT_EQ(t.printer->Pages().size(), 1u);
    const auto texts = t.printer->Pages()[0]->Texts();
    for (const char* s : {"Flightplan 'Alps' from Alpha to Bravo.", "3) Waypoints", "Page 1"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), s), texts.end()) << s;
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST(PlanPreview, PreviewFromThePrintDialogTakesItsTitle) {
    MainRig t;
    t.windowShown = t.fpPageShown = true;
    std::string title;
    // Called twice, the second time from within the first: clicking Preview opens the plan preview
    // while the dialog's branch is still running, the other branch notes the title and accepts,
    // and only then does the click return and Cancel close the dialog.
    t.script.onWindow = [&](QWidget& w) {
        if (auto* d = dynamic_cast<FPrint*>(&w)) {
            d->OPT_PrintFP()->click();
            d->T_Title()->setText("Alps crossing");
            d->C_Preview()->click();
            d->C_Cancel_Click();
        } else if (auto* p = dynamic_cast<FPrintFP*>(&w)) {
            title = p->Inputs().Title;
            p->accept();
        }
    };
    t.script.Start();
    t.main->RunMenuItem("MnuFilePrint");
    EXPECT_EQ(title, "Alps crossing");
    EXPECT_EQ(t.printer->CompletedDocuments(), 0);
}

// The rig's two flags stay false here: the direct preview does not depend on them, unlike the
// dialog's choice.
TEST(PlanPreview, PreviewFromThePlanWindowIsTitledForTheChart) {
    MainRig t;
    std::string title;
    int page = 0;
    t.script.onWindow = [&](QWidget& w) {
        if (auto* p = dynamic_cast<FPrintFP*>(&w)) {
            title = p->Inputs().Title;
            page = p->PageNumber();
            p->accept();
        }
    };
    t.script.Start();
    t.printing->C_PreviewDirect_Click();
    EXPECT_EQ(title, "Flightplan Chart 'Alps' from Alpha to Bravo.");
    EXPECT_EQ(page, 1);
    EXPECT_EQ(t.printer->Orientation(), PaperOrientation::Portrait);
}

// The real plan window: shown with its plan page the dialog offers "Flightplan", and its
// "Preview Flightplan" opens the plan preview.
TEST(PrintDialog, PlanWindowDecidesTheFlightplanChoice) {
    MainRig t;
    FAdventure& window = InstallFlightPlanWindow(*t.main);
    // From here the real window answers instead of the rig's flags, which stay false although the
    // last case expects the choice enabled.
    ConnectPlanWindow(*t.printing, window);
    struct Case {
        bool shown, planPage, enabled;
    };
    for (const Case& c :
         {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        window.TAB_Main->setTabVisible(FAdventure::kFp, c.planPage);
        window.setVisible(c.shown);
        bool enabled = !c.enabled;
        t.script.onWindow = [&](QWidget& w) {
            if (auto* d = dynamic_cast<FPrint*>(&w)) {
                enabled = d->OPT_PrintFP()->isEnabled();
                d->C_Cancel_Click();
            }
        };
        t.script.Start();
        t.main->RunMenuItem("MnuFilePrint");
        t.script.Stop();
        EXPECT_EQ(enabled, c.enabled) << c.shown << c.planPage;
    }
    std::string title;
    t.script.onWindow = [&](QWidget& w) {
        if (auto* p = dynamic_cast<FPrintFP*>(&w)) {
            title = p->Inputs().Title;
            p->accept();
        }
    };
    t.script.Start();
    // Qt ignores click() on a disabled button, so it is enabled explicitly.
    window.C_PreviewDirect->setEnabled(true);
    window.C_PreviewDirect->click();
    EXPECT_EQ(title, "Flightplan Chart 'Alps' from Alpha to Bravo.");
    window.hide();
}

TEST(PlanPreview, PreviewFromThePlanWindowWithoutPrinterOnlyWarns) {
    // An empty printer name stands for no installed printer.
    MainRig t("");
    bool opened = false;
    t.script.onWindow = [&](QWidget& w) {
        opened = true;
        // Closes an unexpected dialog, so that a failure is reported rather than leaving the test
        // waiting.
        if (auto* d = dynamic_cast<QDialog*>(&w)) d->reject();
    };
    t.script.Start();
    t.printing->C_PreviewDirect_Click();
    EXPECT_FALSE(opened);
    ASSERT_EQ(t.messages.shown().size(), 1u);
    EXPECT_EQ(t.messages.shown()[0].text, "Please install a printer or printer driver !");
}

}  // namespace
}  // namespace vp
