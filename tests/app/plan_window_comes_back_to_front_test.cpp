// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window in front and active again after what it started: the Generate page's
// Save through "Save Flightplan as", the same dialog cancelled, and the plan's print preview,
// whose windows belong to the main window and leave it active when they close. The map's
// weather sent to the plan is in map_popup_weather_test.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "output/ui/plan_preview_window.h"
#include "tests/app/demo_plan_program.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

struct FrontCase {
    const char* name;
    // What the pilot clicks in the plan window.
    std::function<QPushButton*(FAdventure&)> button;
    // What the pilot does in the window it opens; false when it was not the one expected.
    std::function<bool(QWidget&)> inTheWindow;
};

bool SaveUnderAName(QWidget& w) {
    auto* dialog = dynamic_cast<FileAdv*>(&w);
    if (!dialog) return false;
    dialog->T_AdvName->selectAll();
    QTest::keyClicks(dialog->T_AdvName, "Front Plan");
    QTest::mouseClick(dialog->C_Save, Qt::LeftButton);
    return true;
}

bool CancelTheDialog(QWidget& w) {
    auto* dialog = dynamic_cast<FileAdv*>(&w);
    if (!dialog) return false;
    QTest::mouseClick(dialog->C_Cancel, Qt::LeftButton);
    return true;
}

bool ClosePreview(QWidget& w) {
    auto* preview = dynamic_cast<FPrintFP*>(&w);
    if (!preview) return false;
    preview->close();
    return true;
}

class PlanWindowComesBackToFront : public testing::DemoPlanProgram {};

TEST_F(PlanWindowComesBackToFront, AfterTheDialogsItStarted) {
    main->show();
    FAdventure& plan = NewPlan();
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
    const FrontCase cases[] = {
        {"Save As cancelled", [](FAdventure& p) { return p.C_SaveAs; }, CancelTheDialog},
        {"Save of a new plan", [](FAdventure& p) { return p.C_Save; }, SaveUnderAName},
        {"Preview Flightplan", [](FAdventure& p) { return p.C_PreviewDirect; }, ClosePreview},
    };
    for (const FrontCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClickTab(plan,
                 c.button(plan) == plan.C_PreviewDirect ? FAdventure::kFp : FAdventure::kGenerate);
        plan.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &plan);
        bool shown = false;
        testing::ModalWindowScript script;
        script.onWindow = [&](QWidget& w) { shown = c.inTheWindow(w) || shown; };
        script.Start();
        QTest::mouseClick(c.button(plan), Qt::LeftButton);
        script.Stop();
        QApplication::processEvents();
        ASSERT_TRUE(shown);
        ASSERT_TRUE(plan.isVisible());
        EXPECT_EQ(QApplication::activeWindow(), &plan)
            << "active: "
            << (QApplication::activeWindow()
                    ? QApplication::activeWindow()->windowTitle().toStdString()
                    : std::string("none"));
    }
    EXPECT_EQ(plan.windowTitle(), "Flightplan: Front Plan");
}

}  // namespace
}  // namespace vp
