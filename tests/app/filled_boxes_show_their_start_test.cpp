// SPDX-License-Identifier: GPL-3.0-or-later
// Every box the program fills shows the start of its text, also a text longer than the box (the
// print dialog's chart title, a design window's waypoint name), but for the boxes of paths and
// file names, which show their ends: every text box and editable combo box of every window the
// menus reach on the demo world, on every page, is looked at as it opens.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/path_box.h"
#include "scenery/ui/folder_picker.h"
#include "tests/app/menu_windows_tour.h"

namespace vp {
namespace {

// A box showing its start: its cursor at the start, its text selected from there when it is.
std::vector<std::string> BoxesNotShowingTheirStart(QWidget& window) {
    std::vector<std::string> problems;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        // Nothing is typed on the tour: also the box with the keyboard shows what the program
        // wrote into it from the start.
        if (!box->isVisible() || box->text().isEmpty()) continue;
        // A folder picker's box and a box of a path or a file's name show the end of their
        // paths on purpose.
        if (box->parentWidget() && dynamic_cast<FolderPicker*>(box->parentWidget()->parentWidget()))
            continue;
        if (dynamic_cast<PathBox*>(box)) continue;
        const int room = box->contentsRect().width();
        if (box->fontMetrics().horizontalAdvance(box->text()) <= room) continue;
        if (box->cursorPosition() != 0)
            problems.push_back(testing::ControlName(*box) + " in " +
                               testing::ControlName(*box->parentWidget()) + " shows its end: \"" +
                               box->text().toStdString() + "\", cursor at " +
                               std::to_string(box->cursorPosition()));
    }
    return problems;
}

class FilledBoxesShowTheirStart : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget& w) override {
        std::vector<std::string> found = BoxesNotShowingTheirStart(w);
        for (QLineEdit* box : w.findChildren<QLineEdit*>())
            if (box->isVisible() &&
                box->fontMetrics().horizontalAdvance(box->text()) > box->contentsRect().width())
                longTexts.insert(w.windowTitle().toStdString() + ": " + box->text().toStdString());
        return found;
    }
    std::set<std::string> longTexts;
};

TEST_F(FilledBoxesShowTheirStart, EveryWindowTheMenusReach) {
    approachRows = true;
    Tour();
    // The tour meets texts longer than their boxes: the print dialog's chart title among them.
    bool printTitle = false;
    for (const std::string& t : longTexts) {
        std::cout << "long text: " << t << "\n";
        if (t.rfind("Print", 0) == 0) printTitle = true;
    }
    EXPECT_TRUE(printTitle);
}

}  // namespace
}  // namespace vp
