// SPDX-License-Identifier: GPL-3.0-or-later
// What the pilot types into a box is what the box holds: every text box and editable combo box
// of every window the menus reach on the demo world, on every page, is given the keyboard and
// typed into with keys, a short text and one longer than the box, then worked over with Home,
// End, arrows, Backspace, Delete, selections, cut, copy and paste. The boxes get their text back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "tests/app/menu_windows_tour.h"
#include "tools/testsupport/file_dialog_typing.h"
#include "tools/testsupport/guarded_widgets.h"
#include "tools/testsupport/pilot_typing.h"

namespace vp {
namespace {

class TypedBoxesHoldWhatWasTyped : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget& w) override {
        std::vector<std::string> found;
        for (QLineEdit* line : w.findChildren<QLineEdit*>()) {
            if (line->window() != &w || !line->isVisible() || !line->isEnabled() ||
                line->isReadOnly())
                continue;
            auto* combo = qobject_cast<QComboBox*>(line->parentWidget());
            QWidget* box = line;
            if (combo && combo->lineEdit() == line) box = combo;
            if (!typed.Insert(box)) continue;
            if (combo) combos.insert(combo->objectName().toStdString());
            const std::string where =
                testing::ControlName(*box) + " in " + w.windowTitle().toStdString();
            const QString before = line->text();
            for (const QString& text :
                 {QString("Edelweiss"), testing::TextLongerThan(line, "Boeing Alpine")})
                for (const std::string& p : testing::PilotTyping(box).Problems(text))
                    found.push_back(where + ", \"" + text.toStdString() + "\": " + p);
            for (const std::string& p : testing::PilotTyping(box).MouseAndUndoProblems())
                found.push_back(where + ": " + p);
            reached.insert(where);
            GiveBack(box, line, before);
        }
        return found;
    }
    // The box's text as it was, typed over the whole text.
    static void GiveBack(QWidget* box, QLineEdit* line, const QString& text) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(line, &commit);
        QApplication::processEvents();
    }
    testing::SeenWidgets typed;
    std::set<std::string> combos;
    std::set<std::string> reached;
};

TEST_F(TypedBoxesHoldWhatWasTyped, EveryWindowTheMenusReach) {
    if (!testing::HasSelectionClipboard())
        std::cout << "no selection clipboard on this desktop: the middle-button paste is not "
                     "tried\n";
    approachRows = true;
    Tour();
    // Every design window's ID and Waypoint Name.
    for (const char* window : {"SID", "STAR", "Approach", "En Route"})
        for (const char* box : {"T_SelFixId", "T_SelFixName"}) {
            const bool found = std::any_of(reached.begin(), reached.end(), [&](const auto& r) {
                return r.find(box) != std::string::npos &&
                       r.find(std::string(" in ") + window + ": ") != std::string::npos;
            });
            EXPECT_TRUE(found) << box << " in " << window;
        }
    // The toolbar's scale, the plane and weather templates and the ATC call sign among them.
    for (const char* combo : {"CB_Scale", "CB_PlaneTemplate", "CB_WeTemplate", "CB_CallSign"})
        EXPECT_EQ(combos.count(combo), 1u) << combo;
    EXPECT_GE(typed.size(), 30u);
    std::cout << typed.size() << " boxes typed into\n";
    for (const std::string& r : reached) std::cout << "typed: " << r << "\n";
}

// A file chooser's File name typed with its completion list open (Scenery > Import's, the
// desktop's own dialog): each letter goes where the pilot typed it.
TEST_F(TypedBoxesHoldWhatWasTyped, AFileNameTypedWithItsCompletionListOpen) {
    std::filesystem::create_directories(home.path() / "Typed" / "x");
    const QString path =
        QString::fromStdString((home.path() / "Typed" / "x" / "area.sca").string());
    testing::ScopedOwnFileDialogs ownDialogs;
    bool chooser = false, listShown = false;
    Open("MnuSceneryImport", [&](QWidget& w) {
        auto* dialog = qobject_cast<QFileDialog*>(&w);
        if (!dialog) return;
        chooser = true;
        for (const std::string& p : testing::TypeIntoFileName(*dialog, path, &listShown))
            ADD_FAILURE() << p;
    });
    EXPECT_TRUE(chooser);
    EXPECT_TRUE(listShown) << "the completion list never showed";
}

}  // namespace
}  // namespace vp
