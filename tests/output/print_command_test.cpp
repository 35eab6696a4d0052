// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print in the running main window: the printer stand-in decides whether the dialog
// opens, and the dialog prints the map chart of the pane on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "mainwindow/map/map_renderer.h"
#include "mainwindow/shell/main_commands.h"
#include "mainwindow/ui/main_window.h"
#include "output/ui/chart_preview_window.h"
#include "output/ui/print_dialog.h"
#include "output/ui/printing.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/recording_printer.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Runs fn on the print dialog once it is the modal window (tries for about a second).
void OnPrintDialog(std::function<void(FPrint&)> fn, int tries = 100) {
    // Only schedules the attempt and returns, because the caller goes on to run a menu command
    // that blocks while the dialog is open; the timer then fires inside the dialog's own event
    // loop. If the tries run out, fn is never called, so a test must check something that fn sets.
    QTimer::singleShot(10, [fn, tries] {
        if (auto* d = dynamic_cast<FPrint*>(QApplication::activeModalWidget()))
            fn(*d);
        else if (tries > 0)
            OnPrintDialog(fn, tries - 1);
    });
}

// Members are destroyed in reverse order, after the test's own Main: folderGuard goes first, while
// both temporary folders still exist.
class PrintCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        // Cleared before and after each test, so that an end request raised in one cannot reach
        // the next.
        ClearProgramEndRequest();
        std::string error;
        // A fatal failure here keeps the test body from running on a half-written installation.
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
    }
    void TearDown() override { ClearProgramEndRequest(); }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
};

TEST_F(PrintCommand, WithoutPrintersTheCommandOnlyWarns) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    auto* printing = new Printing(main, std::make_unique<RecordingPrinter>(19.5, 27.7, ""));
    (void)printing;
    // Drops whatever loading the window has shown, so that the count below covers the menu command
    // alone.
    messages.Clear();
    bool dialogShown = false;
    // Bound to the window, so that it never fires in a later test.
    QTimer::singleShot(0, &main, [&] {
        // If the dialog opens after all, it is closed at once: RunMenuItem then returns and the
        // test fails on dialogShown instead of hanging.
        if (auto* d = dynamic_cast<FPrint*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            d->reject();
        }
    });
    main.RunMenuItem("MnuFilePrint");
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kNoPrinterMessage);
}

TEST_F(PrintCommand, PrintsTheSceneryChartOfTheMap) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    auto owned = std::make_unique<RecordingPrinter>(19.5, 27.7, "Office");
    // Taken before the pointer is moved into Printing; the move leaves the object in place, so the
    // reference still reaches the recorded pages.
    RecordingPrinter& printer = *owned;
    new Printing(main, std::move(owned));
    messages.Clear();
    QString title;
    OnPrintDialog([&](FPrint& d) {
        // Read while the dialog exists, for comparison with the printed page after it has closed.
        title = d.T_Title()->text();
        d.C_Print()->click();
        // Closes the dialog after printing; without it RunMenuItem would not return.
        d.C_Cancel_Click();
    });
    ASSERT_TRUE(main.HasMenuTarget("MnuFilePrint"));
    main.RunMenuItem("MnuFilePrint");
    // Also fails when the callback never ran, since title is then still empty.
    EXPECT_TRUE(title.startsWith("Scenery Chart: ")) << title.toStdString();
    EXPECT_EQ(printer.CompletedDocuments(), 1);
    ASSERT_EQ(printer.Pages().size(), 1u);
    const auto texts = printer.Pages()[0]->Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), kNotForNavigation), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), title.toStdString()), texts.end());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrintCommand, TheChartsTitleTakesThePreviewPagesFont) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    auto owned = std::make_unique<RecordingPrinter>(19.5, 27.7, "Office");
    RecordingPrinter& printer = *owned;
    new Printing(main, std::move(owned));
    messages.Clear();
    QString title;
    OnPrintDialog([&](FPrint& d) {
        title = d.T_Title()->text();
        d.C_Print()->click();
        d.C_Cancel_Click();
    });
    main.RunMenuItem("MnuFilePrint");
    ASSERT_EQ(printer.Pages().size(), 1u);
    const RecordedFigure* printed = nullptr;
    // There is no break, so the last figure with the title's text counts.
    for (const RecordedFigure& f : printer.Pages()[0]->Figures())
        if (f.op == CanvasOp::Print && f.text == title.toStdString()) printed = &f;
    ASSERT_NE(printed, nullptr) << title.toStdString();
    OutputState state;
    // Built on its own and never shown: only the font set on its page is needed.
    FPrintPreview preview(printer, state, {});
    EXPECT_EQ(QString::fromStdString(printed->font.name), preview.P_Page()->font().family());
    // QFont::family() returns the family asked for, so Arial need not be installed for this to
    // hold.
    EXPECT_EQ(preview.P_Page()->font().family(), "Arial");
    // 8.25 is exact in binary, so comparing for equality is sound.
    EXPECT_DOUBLE_EQ(preview.P_Page()->font().pointSizeF(), 8.25);
}

}  // namespace
}  // namespace vp
