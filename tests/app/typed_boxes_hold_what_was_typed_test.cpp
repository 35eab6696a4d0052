// SPDX-License-Identifier: GPL-3.0-or-later
// What the pilot types into a box is what the box holds: every text box and editable combo box
// of every window the menus reach on the demo world, on every page, is given the keyboard and
// typed into with keys, a short text and one longer than the box, then worked over with Home,
// End, arrows, Backspace, Delete, selections, cut, copy and paste. The boxes get their text back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "tests/app/menu_windows_tour.h"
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
            if (!typed.insert(box).second) continue;
            if (combo) combos.insert(combo->objectName().toStdString());
            const std::string where =
                testing::ControlName(*box) + " in " + w.windowTitle().toStdString();
            const QString before = line->text();
            for (const QString& text :
                 {QString("Edelweiss"), testing::TextLongerThan(line, "Boeing Alpine")})
                for (const std::string& p : testing::PilotTyping(box).Problems(text))
                    found.push_back(where + ", \"" + text.toStdString() + "\": " + p);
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
    std::set<QWidget*> typed;
    std::set<std::string> combos;
};

TEST_F(TypedBoxesHoldWhatWasTyped, EveryWindowTheMenusReach) {
    Tour();
    // The toolbar's scale, the plane and weather templates and the ATC call sign among them.
    for (const char* combo : {"CB_Scale", "CB_PlaneTemplate", "CB_WeTemplate", "CB_CallSign"})
        EXPECT_EQ(combos.count(combo), 1u) << combo;
    EXPECT_GE(typed.size(), 30u);
    std::cout << typed.size() << " boxes typed into\n";
}

}  // namespace
}  // namespace vp
