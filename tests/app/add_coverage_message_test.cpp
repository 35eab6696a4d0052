// SPDX-License-Identifier: GPL-3.0-or-later
// Add Coverage in Scenery > Create Area without the quick finder open: its message names the
// menu item that opens the quick finder, as the main window's menu bar captions it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <regex>

#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/quick_finder_window.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/demo_program_test.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/guarded_widgets.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

// A caption as the pilot reads it: without the "&" of its access key.
std::string Shown(const QString& caption) {
    QString text = caption;
    return text.remove(QLatin1Char('&')).toStdString();
}

// The item of the menu bar's menu, both named as shown; null when there is none.
QAction* MenuItem(QMenuBar& bar, const std::string& menu, const std::string& item) {
    for (QAction* top : bar.actions()) {
        if (!top->menu() || Shown(top->text()) != menu) continue;
        for (QAction* a : top->menu()->actions())
            if (Shown(a->text()) == item) return a;
    }
    return nullptr;
}

class AddCoverage : public testing::DemoProgramTest {};

TEST_F(AddCoverage, TheMessageNamesTheMenuItemThatOpensTheQuickFinder) {
    std::string error;
    ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error)) << error;
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    ASSERT_TRUE(LoadTheProgram());
    const int editors = testing::CreateAreaFromTheMenu(*main, [&](SelBglForm& editor) {
        messages.Clear();
        editor.C_AddFromCoverage->click();
    });
    ASSERT_EQ(editors, 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    const std::string text = messages.shown()[0].text;
    std::smatch named;
    ASSERT_TRUE(std::regex_search(text, named, std::regex("Menu '([^']*) - ([^']*)'"))) << text;
    EXPECT_EQ(named[1].str(), "Scenery");
    QAction* item = MenuItem(*main->menuBar(), named[1].str(), named[2].str());
    ASSERT_NE(item, nullptr) << "no menu item '" << named[2].str() << "' in " << named[1].str();
    // The item named is the one that opens the quick finder.
    item->trigger();
    bool finderShown = false;
    for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets())
        if (auto* f = dynamic_cast<FShowBGLCoverage*>(w.data()); f && f->isVisible()) {
            finderShown = true;
            f->close();
        }
    EXPECT_TRUE(finderShown);
}

}  // namespace
}  // namespace vp
