// SPDX-License-Identifier: GPL-3.0-or-later
// Every top-level window the menus open, closed by its title bar: opened from its menu item,
// changed where a pilot would change it, then given the close request a window manager sends
// (the close button, Alt+F4: the same QCloseEvent as QWidget::close()). Each window asks for a
// close button exactly when it has a close box, the request closes it as its Exit or Cancel
// does, the main window's menus are back as they were before it opened, a window whose close
// is its Cancel leaves every file of the home folder as it was, and a window that its close
// unloads is gone, so that it loads afresh when it opens again. A design window is also closed
// while another one, opened after it, is the active window: the save question follows the
// closing window's own chart, and the window in front stays the active design window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "chartdesign/ui/design_windows.h"
#include "flightplan/ui/plan_window.h"
#include "output/ui/print_dialog.h"
#include "platform/ui/close_request.h"
#include "tests/app/chart_save_question.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/munich_design_charts.h"
#include "tools/testsupport/guarded_widgets.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// A change a pilot makes in the window before closing it.
using Change = void (*)(QWidget&);

void MoveFirstSlider(QWidget& w) {
    if (auto* slider = w.findChild<QSlider*>()) slider->setValue(slider->value() + 1);
}
void TickFirstBox(QWidget& w) {
    if (auto* box = w.findChild<QCheckBox*>()) box->click();
}
void ChooseOtherRadio(QWidget& w) {
    for (QRadioButton* r : w.findChildren<QRadioButton*>())
        if (r->isVisible() && r->isEnabled() && !r->isChecked()) {
            r->click();
            return;
        }
}
void TypeIntoFirstBox(QWidget& w) {
    if (auto* box = w.findChild<QLineEdit*>()) box->setText("Closed By Its Title Bar");
}

// What a window's close leaves of it. A window that is unloaded is loaded afresh when it opens
// again: built anew, it runs its load (reads its files and lists) once more.
enum class Lifetime {
    Unloaded,  // gone once its close is done
    Replaced,  // hidden until its next opening, which unloads it and builds it anew
    Kept,      // loaded from the program's start to its end; hidden by its close
};
constexpr Lifetime U = Lifetime::Unloaded, R = Lifetime::Replaced, K = Lifetime::Kept;

// A design window's airport: Munich, in the list the kind has; the window gets its chart.
void ChooseMunich(QWidget& w) {
    for (const char* list : {"CB_ApDept", "CB_ApDest"})
        if (testing::ChooseInList(w, list, "EDDM")) return;
}

struct CloseCase {
    const char* item;   // the menu item that opens the window
    const char* title;  // the start of the window's caption
    bool closeBox;      // the window has a close box (asks the window manager for one)
    bool asCancel;      // its close is its Cancel (or Exit without a store): no file changes
    Lifetime lifetime;  // what its close leaves of it
    Change change;
    // A window opened after it and made the active one before the close request (then closed
    // too), and whether the close asks to save the window's chart (answered No).
    const char* activeBeside = nullptr;
    bool asksToSave = false;
};

// clang-format off
const CloseCase kCases[] = {
    // The information list stays built: its close empties it and each showing fills it anew.
    {"MnuExtrasShow",            "",                        true,  true,  K, nullptr},
    {"MnuSceneryLoadArea",       "Select Area",             false, true,  U, nullptr},
    {"MnuSceneryAddArea",        "Select Area",             false, true,  U, nullptr},
    {"MnuSceneryEditArea",       "Select Area",             false, true,  U, nullptr},
    {"MnuSceneryDelArea",        "Select Area",             false, true,  U, nullptr},
    {"MnuSceneryBGLCoverage",    "",                        true,  true,  U, nullptr},
    {"MnuSceneryCreateArea",     "",                        true,  true,  U, TypeIntoFirstBox},
    {"MnuSceneryEditSurfaces",   "",                        true,  true,  U, nullptr},
    {"MnuSceneryEditExclusions", "Edit Exclude Areas",      true,  true,  U, nullptr},
    {"MnuSceneryExport",         "",                        true,  true,  U, nullptr},
    {"MnuViewVisuals",           "Select visible Items",    false, true,  U, TickFirstBox},
    {"MnuExtrasWeather",         "Weather Forcasts",        true,  false, U, nullptr},
    {"MnuExtrasOptionsVarious",  "Other Options",           false, true,  U, ChooseOtherRadio},
    {"MnuExtrasOptionsFltPln",   "Flighplan Options",       false, true,  U, MoveFirstSlider},
    {"MnuExtrasOptionsColor",    "Select Colors",           true,  true,  U, nullptr},
    {"MnuExtrasExport",          "",                        true,  true,  U, nullptr},
    // Scenery > Import and Extras > Import open nothing without a package file to import; their
    // close handlers are the windows' own (package window tests).
    {"MnuHelpInfo",              "About",                   false, true,  U, nullptr},
    {"MnuHelpContents",          "",                        true,  true,  K, nullptr},
    {"MnuExtrasMaps",            "",                        true,  true,  U, nullptr},
    {"MnuFileOpenChart",         "",                        true,  true,  U, nullptr},
    {"MnuFileNewSID",            "",                        true,  true,  R, nullptr},
    {"MnuFileNewSTAR",           "",                        true,  true,  R, nullptr},
    {"MnuFileNewApp",            "",                        true,  true,  R, nullptr},
    {"MnuFileNewEnRoute",        "",                        true,  true,  R, nullptr},
    {"MnuFileNewSID",            "",                        true,  true,  R, ChooseMunich,  "MnuFileNewSTAR", true},
    {"MnuFileNewSTAR",           "",                        true,  true,  R, ChooseMunich,  "MnuFileNewApp",  true},
    {"MnuFileNewApp",            "",                        true,  true,  R, nullptr,       "MnuFileNewSID",  false},
    {"MnuFilePrint",             "Print",                   true,  true,  U, TypeIntoFirstBox},
    {"MnuFileNewAdv",            "Flightplan",              true,  true,  K, nullptr},
    {"MnuFileOpenAdv",           "",                        true,  true,  U, nullptr},
    {"MnuDevWriteChart",         "",                        true,  true,  U, nullptr},
    {"MenuDevBGLStat",           "",                        true,  true,  U, nullptr},
};
// clang-format on

class WindowsCloseByTitleBar : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoPlanProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        std::string error;
        ASSERT_TRUE(demo::InstallHelpPages(testing::kDemoPlanRepo, home.path(), &error)) << error;
        // No browser on this desktop: help shows in the program's own window.
        main->SetDesktopHelpOpener([](const fs::path&) { return false; });
    }
    // Every item of the main window's menus with whether it is enabled and shown.
    std::map<std::string, std::pair<bool, bool>> MenuStates() const {
        std::map<std::string, std::pair<bool, bool>> states;
        std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
            for (QAction* a : actions) {
                const std::string key =
                    (a->objectName().isEmpty() ? a->text() : a->objectName()).toStdString();
                states[key] = {a->isEnabled(), a->isVisible()};
                if (a->menu()) walk(a->menu()->actions());
            }
        };
        walk(main->menuBar()->actions());
        return states;
    }
    // Every file of the home folder with its size and time of writing.
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> HomeFiles() const {
        std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
        for (const auto& e : fs::recursive_directory_iterator(home.path()))
            if (e.is_regular_file())
                files[e.path().string()] = {e.file_size(), e.last_write_time()};
        return files;
    }
    // The window a menu item opens beside the ones shown, made the active one.
    QWidget* OpenActiveBeside(const char* item) {
        std::set<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown.insert(w);
        main->RunMenuItem(item);
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !shown.count(w)) {
                w->activateWindow();
                testing::RunEventsUntil([w] { return w->isActiveWindow(); });
                return w;
            }
        return nullptr;
    }
    // The save questions asked since the last Clear.
    std::vector<std::string> SaveQuestions() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown())
            if (shown.text.rfind(testing::kChartSaveQuestion, 0) == 0) texts.push_back(shown.text);
        return texts;
    }
    // A window the test did not ask for (a question's follow-up): closed as its Cancel.
    static void Dismiss(QWidget& w) {
        if (auto* d = qobject_cast<QDialog*>(&w))
            d->reject();
        else
            w.hide();
    }
};

TEST_F(WindowsCloseByTitleBar, EveryWindowClosesAsItsExitOrCancel) {
    // A stored plan, so Open Flightplan has one to list.
    ASSERT_TRUE(NewPlanWithChart());
    testing::ModalWindowScript saving;
    saving.onWindow = [](QWidget& w) {
        if (auto* box = w.findChild<QLineEdit*>()) box->setText("Stored Before");
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == "&Save" && b->isVisible() && b->isEnabled()) b->click();
    };
    saving.Start();
    wiring->PlanWindow->C_SaveAs->click();
    saving.Stop();
    wiring->PlanWindow->C_Cancel->click();
    ASSERT_EQ(main->State().Store.FlightPlanCatalog.UpperBound(), 1);

    for (const CloseCase& c : kCases) {
        SCOPED_TRACE(c.item);
        const auto menusBefore = MenuStates();
        const auto filesBefore = HomeFiles();
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        QPointer<QWidget> target;
        bool found = false, askedForButton = false, shownAfterClose = true;
        bool besideLeft = false, besideActive = false;
        std::vector<std::string> questions;
        std::string title;
        const auto closeIt = [&](QWidget& w) {
            if (before.count(&w)) return;
            if (found || !w.windowTitle().startsWith(QString::fromLatin1(c.title))) {
                if (&w != target) Dismiss(w);
                return;
            }
            found = true;
            target = &w;
            title = w.windowTitle().toStdString();
            if (c.change) c.change(w);
            askedForButton = AsksForCloseButton(w);
            QPointer<QWidget> beside = c.activeBeside ? OpenActiveBeside(c.activeBeside) : nullptr;
            messages.Clear();
            if (c.asksToSave) messages.QueueAnswer(MsgAnswer::No);
            // A window that deletes itself on close is gone once the events have run.
            const QPointer<QWidget> closing = &w;
            w.close();
            QApplication::processEvents();
            shownAfterClose = closing && closing->isVisible();
            questions = SaveQuestions();
            if (!c.activeBeside) return;
            besideLeft = beside && beside->isVisible();
            auto* design = qobject_cast<DesignWindowBase*>(beside.data());
            besideActive = design && testing::RunEventsUntil(
                                         [&] { return wiring->Designs->Active() == design; });
            if (beside) beside->close();
            QApplication::processEvents();
        };
        testing::ModalWindowScript script;
        script.onWindow = closeIt;
        script.Start();
        main->RunMenuItem(c.item);
        QApplication::processEvents();
        // A window opened beside the closed one may have replaced one of this list, and a close
        // may delete windows listed after it.
        for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets())
            if (!found && w && w->isVisible() && !before.count(w)) closeIt(*w);
        script.Stop();
        QApplication::processEvents();

        ASSERT_TRUE(found) << "no window opened";
        EXPECT_EQ(askedForButton, c.closeBox) << title;
        EXPECT_FALSE(shownAfterClose) << title;
        EXPECT_EQ(questions.size(), c.asksToSave ? 1u : 0u) << title;
        for (const std::string& q : questions)
            EXPECT_EQ(q, testing::kChartSaveQuestion + title + "' ?");
        if (c.activeBeside) {
            EXPECT_TRUE(besideLeft) << c.activeBeside;
            EXPECT_TRUE(besideActive) << c.activeBeside;
        }
        // An unloaded window is gone once the deletions its close left are done; a replaced one
        // once it opens again, in a window built anew; a kept one stays.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(target.isNull(), c.lifetime == Lifetime::Unloaded) << title << " after its close";
        if (c.lifetime == Lifetime::Replaced) {
            QPointer<QWidget> reopened;
            testing::ModalWindowScript again;
            again.onWindow = [&](QWidget& w) {
                if (!before.count(&w) && !reopened) reopened = &w;
            };
            again.Start();
            main->RunMenuItem(c.item);
            QApplication::processEvents();
            again.Stop();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !before.count(w) && !reopened) reopened = w;
            EXPECT_TRUE(target.isNull()) << title << " opened again without being built anew";
            ASSERT_FALSE(reopened.isNull()) << title << " not opened again";
            reopened->close();
            QApplication::processEvents();
        }
        EXPECT_TRUE(main->isEnabled()) << title;
        EXPECT_EQ(MenuStates(), menusBefore) << title;
        if (c.asCancel) EXPECT_EQ(HomeFiles(), filesBefore) << title;
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && !before.count(w)) << w->windowTitle().toStdString();
    }
}

// Counts the paint events of a widget: the map drawn again on the screen.
class PaintCount : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The print dialog's close box is its Cancel, which takes its choices and draws the map again
// (a print choice shows on the map); a mere hiding of the dialog draws nothing.
TEST_F(WindowsCloseByTitleBar, ThePrintDialogsCloseIsItsCancel) {
    PaintCount count;
    main->Map()->installEventFilter(&count);
    bool opened = false, shownAfterClose = true;
    int paintsAtClose = 0;
    testing::ModalWindowScript script;
    script.onWindow = [&](QWidget& w) {
        auto* print = dynamic_cast<FPrint*>(&w);
        if (!print) return Dismiss(w);
        opened = true;
        QApplication::processEvents();
        count.paints = 0;
        const QPointer<QWidget> closing = print;
        print->close();
        QApplication::processEvents();
        paintsAtClose = count.paints;
        shownAfterClose = closing && closing->isVisible();
    };
    script.Start();
    main->RunMenuItem("MnuFilePrint");
    script.Stop();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(shownAfterClose);
    EXPECT_GE(paintsAtClose, 1);
}

}  // namespace
}  // namespace vp
