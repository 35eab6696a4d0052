// SPDX-License-Identifier: GPL-3.0-or-later
// The area chooser window opened offscreen: the button of each opening, the list with its item
// data, the load mode, and scripted choices that run the commands.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <fstream>

#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Runs the SelArea dialog once per command and checks which widgets it shows, what its buttons do
// and how it closes. Where a test calls exec, the clicks are queued beforehand with a zero timer
// and run inside the dialog's own event loop; the results are checked after exec returns. Loads go
// to a recording loader that stores each request together with the chooser's visibility at that
// moment. The Qt application has to exist before the first widget is built, so SetUp creates it
// first.
class ChooserWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        // "Mountains" (id 31) has its area file; "Coast" (id 32) has none.
        Add("Mountains", "High ground", 31, 1);
        // "Mountains" has index 1 and "Coast" index 2, while the sorted list puts "Coast" in row 0
        // and "Mountains" in row 1. The tests below rely on this crossing to tell rows from
        // indices.
        Add("Coast", "Along the sea", 32, 0);
        const auto p = AreaFilePath(home.path(), 1);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << "stored scan";
    }
    void Add(const std::string& name, const std::string& description, int32_t id,
             int16_t fileNumber) {
        SceneryArea a;
        a.Name = name;
        a.Description = description;
        a.AreaId = id;
        a.DbFileNumber = fileNumber;
        areas.AreaList.push_back(a);
    }
    // A loader that records its requests and whether the chooser was on screen.
    AreaLoader Recorder(const SelArea* const* chooser) {
        // The loader must exist before the dialog it watches, so it takes the address of the
        // test's pointer and reads it only when a load runs. The test sets that pointer right
        // after building the dialog; until then it is null and counts as not visible.
        return [this, chooser](const AreaLoadRequest& r) {
            requests.push_back(r);
            shownWhileLoading.push_back(*chooser && (*chooser)->isVisible());
            return true;
        };
    }
    // Asks whether the widget would be visible if its window were shown, so buttons can be checked
    // before exec. Plain isVisible would be false for all of them at that point.
    static bool Shown(QWidget* w) { return w->isVisibleTo(w->window()); }

    testing::TempFolder home;
    ScopedScriptedMessages messages;
    AreaState areas;
    std::vector<AreaLoadRequest> requests;
    // Runs parallel to requests: entry n tells whether the chooser was on screen during request n.
    std::vector<bool> shownWhileLoading;
};

TEST_F(ChooserWindow, LoadOpeningShowsItsButtonTheLoadModeAndTheSortedList) {
    const SelArea* self = nullptr;
    SelArea w(AreaChooserCommand::Load, home.path(), areas, Recorder(&self));
    self = &w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Area"));
    // Without this hint the title bar offers no close button.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.isModal());
    EXPECT_TRUE(Shown(w.CB_Load));
    EXPECT_FALSE(Shown(w.CB_Add));
    EXPECT_FALSE(Shown(w.CB_Edit));
    EXPECT_FALSE(Shown(w.CB_Del));
    EXPECT_TRUE(Shown(w.F_LoadMode));
    EXPECT_TRUE(Shown(w.CB_Exit));
    EXPECT_EQ(w.CB_Load->text(), QStringLiteral("&Load"));
    EXPECT_EQ(w.CB_Exit->text(), QStringLiteral("Exi&t"));
    EXPECT_EQ(w.F_LoadMode->title(), QStringLiteral("Load from:"));
    EXPECT_EQ(w.O_LoadFrom[SelArea::kFromBgl]->text(), QStringLiteral("BGL"));
    EXPECT_EQ(w.O_LoadFrom[SelArea::kFromDatabase]->text(), QStringLiteral("Database"));

    ASSERT_EQ(w.L_Area->count(), 2);
    EXPECT_EQ(w.L_Area->item(0)->text(), QStringLiteral("Coast"));
    // The item data holds the index in AreaList, counted from 1, which ties a sorted row back to
    // its area.
    EXPECT_EQ(w.L_Area->item(0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(w.L_Area->item(1)->text(), QStringLiteral("Mountains"));
    EXPECT_EQ(w.L_Area->item(1)->data(Qt::UserRole).toInt(), 1);
    // The first item is selected: no area file, so BGL only.
    EXPECT_EQ(w.L_Area->currentRow(), 0);
    EXPECT_EQ(w.T_Descr->toPlainText(), QStringLiteral("Along the sea"));
    EXPECT_TRUE(w.O_LoadFrom[SelArea::kFromBgl]->isChecked());
    EXPECT_FALSE(w.O_LoadFrom[SelArea::kFromDatabase]->isEnabled());

    // Choosing "Mountains": its area file is offered and preferred.
    w.L_Area->setCurrentRow(1);
    EXPECT_EQ(w.T_Descr->toPlainText(), QStringLiteral("High ground"));
    EXPECT_TRUE(w.O_LoadFrom[SelArea::kFromDatabase]->isEnabled());
    EXPECT_TRUE(w.O_LoadFrom[SelArea::kFromDatabase]->isChecked());
    // Moving through the list only changes the display; nothing is loaded until a button is
    // pressed.
    EXPECT_TRUE(requests.empty());
}

TEST_F(ChooserWindow, ScriptedLoadRunsWhileTheChooserStaysOnScreenThenCloses) {
    const SelArea* self = nullptr;
    SelArea w(AreaChooserCommand::Load, home.path(), areas, Recorder(&self));
    self = &w;
    // exec blocks until the dialog closes, so the clicks have to be queued first. The timer fires
    // once the event loop runs, when the dialog is already on screen.
    QTimer::singleShot(0, &w, [&] {
        w.L_Area->setCurrentRow(1);                // "Mountains"
        // Row 1 has just preselected the database, so this click is what makes FromBgl true in the
        // request.
        w.O_LoadFrom[SelArea::kFromBgl]->click();  // scan its scenery files after all
        w.CB_Load->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].AreaId, 31);
    EXPECT_TRUE(requests[0].FromBgl);
    EXPECT_FALSE(requests[0].Adding);
    EXPECT_TRUE(shownWhileLoading[0]);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ChooserWindow, AddRefusesALoadedAreaAndStaysThenAddsAnotherHidden) {
    areas.LoadedAreas.push_back(1);  // "Mountains" is loaded
    const SelArea* self = nullptr;
    SelArea w(AreaChooserCommand::Add, home.path(), areas, Recorder(&self));
    self = &w;
    EXPECT_TRUE(Shown(w.CB_Add));
    EXPECT_FALSE(Shown(w.CB_Load));
    EXPECT_TRUE(Shown(w.F_LoadMode));
    bool stayedOpen = false;
    QTimer::singleShot(0, &w, [&] {
        w.L_Area->setCurrentRow(1);
        w.CB_Add->click();
        // Read inside the callback, because after exec has returned the dialog is hidden in any
        // case.
        stayedOpen = w.isVisible();
        w.L_Area->setCurrentRow(0);  // "Coast"
        w.CB_Add->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "This scenery is already loaded. It cannot not be added again.");
    // Two clicks but one request: the refused one never reached the loader.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].AreaId, 32);
    EXPECT_TRUE(requests[0].Adding);
    EXPECT_TRUE(requests[0].FromBgl);
    EXPECT_FALSE(shownWhileLoading[0]);  // hidden before the load
}

TEST_F(ChooserWindow, DeleteStaysOpenForMoreAndExitClosesWithoutAction) {
    // The empty loader is enough here, as deleting requests no load.
    SelArea w(AreaChooserCommand::Delete, home.path(), areas, {});
    EXPECT_TRUE(Shown(w.CB_Del));
    EXPECT_FALSE(Shown(w.CB_Load));
    EXPECT_FALSE(Shown(w.F_LoadMode));
    bool stayedOpen = false;
    int countAfterDelete = -1;
    QTimer::singleShot(0, &w, [&] {
        w.L_Area->setCurrentRow(0);  // "Coast", slot 2: the last entry, nothing moves
        w.CB_Del->click();
        stayedOpen = w.isVisible();
        countAfterDelete = w.L_Area->count();
        // Sent straight to the dialog, which needs no keyboard focus for it. QDialog answers
        // Escape with reject, hence the Rejected result below.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
    });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(countAfterDelete, 1);
    EXPECT_EQ(areas.AreaCount(), 1);
    EXPECT_EQ(areas.AreaList[1].Name, "Mountains");
    // Only the deleted area goes; the area file of "Mountains" stays.
    EXPECT_TRUE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
    // The selection passes to the remaining item and the description follows, so another Delete
    // could be pressed at once.
    EXPECT_EQ(w.L_Area->currentRow(), 0);
    EXPECT_EQ(w.T_Descr->toPlainText(), QStringLiteral("High ground"));
    EXPECT_TRUE(w.CB_Del->isEnabled());
}

TEST_F(ChooserWindow, DeletingTheLastItemDisablesDelete) {
    // Keeps slot 0, which is no area, and slot 1.
    areas.AreaList.resize(2);  // "Mountains" only
    SelArea w(AreaChooserCommand::Delete, home.path(), areas, {});
    // click runs the handler at once, so neither exec nor a visible window is needed.
    w.CB_Del->click();
    EXPECT_EQ(w.L_Area->count(), 0);
    EXPECT_FALSE(w.CB_Del->isEnabled());
    // Deleting an area removes its area file along with its entry.
    EXPECT_FALSE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
}

TEST_F(ChooserWindow, EditClosesWithTheChosenIndexUnlessTheAreaIsLoaded) {
    areas.LoadedAreas.push_back(2);  // "Coast" is loaded
    SelArea w(AreaChooserCommand::Edit, home.path(), areas, {});
    EXPECT_TRUE(Shown(w.CB_Edit));
    EXPECT_FALSE(Shown(w.F_LoadMode));
    QTimer::singleShot(0, &w, [&] {
        w.CB_Edit->click();  // "Coast" first: refused
        w.L_Area->setCurrentRow(1);
        w.CB_Edit->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "This scenery is currently loaded. It cannot be edited now !");
    // The result is the index in AreaList. The refused click on "Coast", index 2, left no trace in
    // it.
    EXPECT_EQ(w.EditedAreaIndex(), 1);
}

TEST_F(ChooserWindow, ExitButtonClosesWithoutLoading) {
    const SelArea* self = nullptr;
    SelArea w(AreaChooserCommand::Load, home.path(), areas, Recorder(&self));
    self = &w;
    QTimer::singleShot(0, &w, [&] { w.CB_Exit->click(); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_TRUE(requests.empty());
    // 0 is no area, since indices start at 1; it stands for nothing chosen to edit.
    EXPECT_EQ(w.EditedAreaIndex(), 0);
}

}  // namespace
}  // namespace vp
