// SPDX-License-Identifier: GPL-3.0-or-later
// Under a desktop theme whose Return presses the focused button or check box (GNOME's; ctest runs
// this suite under such a theme, tools/buttonkeystheme), Return typed where the keyboard is as a
// dialog opens gives the dialog's default answer: its default button answers once, and no check
// box, option or drop-down changes. Every dialog with a default button that the menus reach, on
// the demo world, as a pilot reaches it; the Load Area road is the one where Return used to untick
// the first category of "Save scanned Scenery".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>

#include "scenery/ui/area_chooser_dialog.h"
#include "tests/app/menu_windows_tour.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/theme_keys.h"

namespace vp {
namespace {

// What the pilot can change in the window: every check box's and option's state and every
// drop-down's choice, by the control.
std::map<const QWidget*, int> Choices(const QWidget& w) {
    std::map<const QWidget*, int> choices;
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->isCheckable()) choices[b] = b->isChecked() ? 1 : 0;
    for (const QComboBox* c : w.findChildren<QComboBox*>()) choices[c] = c->currentIndex();
    return choices;
}

std::string Described(const QWidget* w) {
    if (!w) return "nothing";
    std::string s = w->metaObject()->className();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        s += " \"" + b->text().toStdString() + "\"";
    if (!w->objectName().isEmpty()) s += " " + w->objectName().toStdString();
    return s;
}

class ReturnGivesTheDefaultAnswer : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget&) override { return {}; }

    // Return where the keyboard is as the dialog opened (after typing typed there): the button
    // captioned answer answers.
    void ReturnIn(QWidget& w, const char* answer, const char* typed = nullptr) {
        const std::string title = w.windowTitle().toStdString();
        SCOPED_TRACE(title);
        answered.push_back(title);
        QPushButton* button = nullptr;
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->window() == &w && b->isVisible() && b->text() == answer) button = b;
        ASSERT_NE(button, nullptr) << "no button \"" << answer << "\"";
        EXPECT_TRUE(button->isEnabled());
        w.activateWindow();
        ASSERT_TRUE(testing::RunEventsUntil([&] {
            QWidget* f = QApplication::focusWidget();
            return w.isActiveWindow() && f && f->window() == &w;
        }));
        QWidget* keyboard = QApplication::focusWidget();
        if (typed) QTest::keyClicks(keyboard, typed);
        const auto before = Choices(w);
        int clicks = 0;
        auto counted = QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        QPointer<QWidget> still(&w);
        QTest::keyClick(keyboard, Qt::Key_Return);
        QApplication::processEvents();
        QObject::disconnect(counted);
        EXPECT_EQ(clicks, 1) << "Return on " << Described(keyboard) << " did not press \"" << answer
                             << "\"";
        if (!still) return;
        for (const auto& [control, choice] : Choices(*still)) {
            auto was = before.find(control);
            if (was != before.end())
                EXPECT_EQ(choice, was->second)
                    << "Return on " << Described(keyboard) << " changed " << Described(control);
        }
    }
    // Runs the menu item; each modal window it opens is handed to onWindow (and closed when it
    // is a dialog that stays open), every other new window too.
    void Road(const char* item, const std::function<void(QWidget&)>& onWindow) {
        SCOPED_TRACE(item);
        const std::set<QWidget*> before = Shown();
        script.onWindow = [&](QWidget& w) {
            QPointer<QWidget> p(&w);
            onWindow(w);
            if (p && p->isVisible() && qobject_cast<QDialog*>(p.data())) Close(*p);
        };
        script.Start();
        main->RunMenuItem(item);
        for (QWidget* w : Shown())
            if (!before.count(w)) onWindow(*w);
        script.Stop();
    }
    // What is left open is closed; a question it asks on closing is closed unanswered.
    void CloseAllButTheMainWindow() {
        testing::ModalWindowScript closer;
        closer.onWindow = [](QWidget& w) { Close(w); };
        closer.Start();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible()) Close(*w);
        closer.Stop();
    }
    void ReturnInEach(const char* item, const char* answer) {
        Road(item, [&](QWidget& w) { ReturnIn(w, answer); });
    }
    std::vector<std::string> answered;
};

TEST_F(ReturnGivesTheDefaultAnswer, EveryDialogTheMenusReach) {
    ASSERT_TRUE(testing::ReturnPressesTheFocusedButton())
        << "run through ctest, which sets a theme whose Return presses the focused button";

    // Scenery > Load Area, Load, then Return in the scan options and in "Save scanned Scenery":
    // the scan starts, and the area is saved with every category the dialog showed checked.
    Road("MnuSceneryLoadArea", [&](QWidget& w) {
        if (auto* chooser = dynamic_cast<SelArea*>(&w)) {
            const auto found = chooser->L_Area->findItems("Demo World", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            chooser->L_Area->setCurrentItem(found[0]);
            // Read from its scenery files, as at its first load: the scan asks its questions.
            chooser->O_LoadFrom[SelArea::kFromBgl]->click();
            chooser->CB_Load->click();
        } else if (w.windowTitle() == "Set Scan Options") {
            ReturnIn(w, "&Start Scanning");
        } else if (w.windowTitle() == "Save scanned Scenery") {
            ReturnIn(w, "Save");
        }
    });
    EXPECT_GT(main->State().Areas.LoadedAreas.Count(), 0);
    ShowDemoView();

    // The options and the about box.
    ReturnInEach("MnuViewVisuals", "&Exit");
    ReturnInEach("MnuExtrasOptionsVarious", "&Exit");
    ReturnInEach("MnuExtrasOptionsFltPln", "&Exit");
    ReturnInEach("MnuExtrasOptionsColor", "Exit");
    ReturnInEach("MnuHelpInfo", "Exit");
    ReturnInEach("MenuDevBGLStat", "Exit");

    // The chart design windows' leg dialogs add their leg, and Save Chart as saves the chart
    // under the name typed.
    const struct {
        const char* item;
        const char* airportBox;
        const char* button;
    } designs[] = {{"MnuFileNewSID", "CB_ApDept", "CB_NewLeg"},
                   {"MnuFileNewSTAR", "CB_ApDest", "CB_NewLeg"},
                   {"MnuFileNewApp", "CB_Ap", "CB_AppName"}};
    for (const auto& d : designs) {
        SCOPED_TRACE(d.item);
        Road(d.item, [&](QWidget& w) {
            ChooseAirport(w, d.airportBox, "EDDM");
            if (std::string(d.item) == "MnuFileNewApp") ChooseAirport(w, "CB_Rwy", "26R");
            auto* button = w.findChild<QPushButton*>(d.button);
            ASSERT_NE(button, nullptr);
            ClickWithInnerScript(button, [&](QWidget& leg) { ReturnIn(leg, "&OK"); });
        });
        Road("MnuFileSaveAs", [&](QWidget& w) { ReturnIn(w, "&Save", "Return Road"); });
        CloseAllButTheMainWindow();
    }
    // The approach window's runway took the map to Munich.
    ShowDemoView();

    // File > Print: Return previews; the preview is closed by its button.
    Road("MnuFilePrint", [&](QWidget& w) {
        if (w.windowTitle() != "Print") return;
        script.paused = true;
        testing::ModalWindowScript preview;
        preview.onWindow = [](QWidget& p) {
            for (QPushButton* b : p.findChildren<QPushButton*>())
                if (b->text() == "Close") b->click();
        };
        preview.Start();
        ReturnIn(w, "Preview");
        preview.Stop();
        script.paused = false;
    });

    // A generated plan saved through the plan window's Save As.
    FAdventure& plan = NewDemoPlan();
    testing::ModalWindowScript saving;
    saving.onWindow = [&](QWidget& w) {
        QPointer<QWidget> p(&w);
        ReturnIn(w, "&Save", "Return Plan");
        if (p && p->isVisible()) Close(*p);
    };
    saving.Start();
    plan.C_SaveAs->click();
    saving.Stop();

    // The weather forecasts have no default button: Return there sets no default file.
    Road("MnuExtrasWeather", [&](QWidget& w) {
        for (QPushButton* b : w.findChildren<QPushButton*>())
            EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
    });

    std::cout << "answered:";
    for (const std::string& t : answered) std::cout << " \"" << t << "\"";
    std::cout << "\n";
    // Two on the Load Area road, six options and boxes, three leg dialogs with their three
    // saves, the print dialog, the plan's save.
    EXPECT_EQ(answered.size(), 16u);
}

}  // namespace
}  // namespace vp
