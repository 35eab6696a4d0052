// SPDX-License-Identifier: GPL-3.0-or-later
// Names a pilot types, as the stored files keep them (Western European letters, one byte each):
// every name box of the program refuses letters it cannot store and says which, and the files
// named from stored text carry UTF-8 names on disk that the program finds again after a
// restart. All from the menus of the whole program on the demo home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <sstream>

#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_constants.h"
#include "core/start/settings_file.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/airplane_page.h"
#include "flightplan/ui/export_page.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/ui/stored_text.h"
#include "platform/windows_1252.h"
#include "scenery/ui/area_editor_dialog.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoarea/demo_area.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/tree_items.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Western European letters, and characters a file system gives a meaning to: all stored.
const char kWestern[] = "Z\u00fcrich ../\\:*? \u00c4\u00d6\u00dc \u00df \u00e9 \u20ac";
// The name of the files below, as typed and as the stored files keep it.
const char kFileName[] = "Z\u00fcrich \u00c4\u00d6\u00dc \u00df \u00e9";
const char kFileNameStored[] = "Z\xfcrich \xc4\xd6\xdc \xdf \xe9";

// Replaces the box's text as a pilot types: the old text deleted, the new one committed by the
// input method (as letters like these are typed).
void Type(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

// The notes of the box's window that are shown.
std::vector<QLabel*> ShownNotes(QWidget* box) {
    std::vector<QLabel*> shown;
    for (QLabel* note : box->window()->findChildren<QLabel*>("L_UnstorableLetters"))
        if (note->isVisible()) shown.push_back(note);
    return shown;
}

// Shows the page of every tab folder the box sits on.
void BringIntoView(QWidget* box) {
    for (QWidget* w = box; w && w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

void CloseWindow(QWidget& w) {
    if (auto* dialog = qobject_cast<QDialog*>(&w))
        dialog->reject();
    else
        w.close();
}

class StoredNames : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        std::string error;
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_TRUE(demo::WriteDemoCharts(home.path(), &error)) << error;
        ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
        std::ostringstream report;
        ASSERT_TRUE(fixtures::WriteDemoWeather(kRepo, home.path(), sim.path(), report, &error))
            << error;
        StartOnTheDemoArea();
    }
    // The end of a run: the settings written as at exit, every window gone.
    void Stop() {
        SaveAllSettings(main->State().Core);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible()) w->hide();
        wiring.reset();
        main.reset();
    }
    // Runs start; the modal window it opens is handed to inside and closed afterwards.
    // False when none opened.
    static bool InModal(const std::function<void()>& start,
                        const std::function<void(QWidget&)>& inside) {
        bool seen = false;
        testing::ModalWindowScript script;
        script.onWindow = [&](QWidget& w) {
            if (seen) return;  // a window opened from inside is closed by inside
            seen = true;
            inside(w);
            if (w.isVisible()) CloseWindow(w);
        };
        script.Start();
        start();
        script.Stop();
        return seen;
    }
    FAdventure& PlanWindow() {
        if (!wiring->PlanWindow->isVisible()) main->RunMenuItem("MnuFileNewAdv");
        return *wiring->PlanWindow;
    }
    // File > Open Chart with the tree item of name (a part of it) under Zurich's SIDs clicked.
    QTreeWidgetItem* ClickZurichSid(FileChart& dialog, const std::string& name) {
        QTreeWidgetItem* item = nullptr;
        for (const std::string& part : {std::string("LSZH"), std::string("SIDs"), name}) {
            item = testing::FindTreeItem(dialog.TV_Main, item, part);
            if (!item) {
                ADD_FAILURE() << "no tree item " << part;
                return nullptr;
            }
        }
        emit dialog.TV_Main->itemClicked(item, 0);
        return item;
    }
    // The own-format files in the home folder's FlightPlans folder.
    std::vector<fs::path> OwnFormatFiles() {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(home.path() / "FlightPlans", ec))
            if (e.path().extension() == ".ovp") files.push_back(e.path());
        return files;
    }
    // Every file and folder name below the home and the simulator folder is UTF-8.
    void ExpectUtf8NamesOnDisk() {
        for (const fs::path& root : {home.path(), sim.path()})
            for (const auto& e : fs::recursive_directory_iterator(root))
                EXPECT_TRUE(IsUtf8(e.path().filename().string())) << e.path();
    }
};

// Looks at a name box and the button that stores its name.
using LookAtBox = std::function<void(QWidget*, QPushButton*)>;

// A name box of the program: opens its window and hands the box and its button to look while
// the window is open.
struct NameBox {
    const char* what;
    std::function<void(const LookAtBox& look)> open;
};

TEST_F(StoredNames, EveryNameBoxRefusesLettersTheStoredFilesCannotHold) {
    const NameBox boxes[] = {
        {"area name",
         [this](const LookAtBox& look) {
             EXPECT_TRUE(InModal([this] { main->RunMenuItem("MnuSceneryCreateArea"); },
                                 [&](QWidget& w) {
                                     auto& form = dynamic_cast<SelBglForm&>(w);
                                     look(form.T_AreaName, form.C_Finish);
                                 }));
         }},
        {"area description",
         [this](const LookAtBox& look) {
             EXPECT_TRUE(InModal([this] { main->RunMenuItem("MnuSceneryCreateArea"); },
                                 [&](QWidget& w) {
                                     auto& form = dynamic_cast<SelBglForm&>(w);
                                     Type(form.T_AreaName, "Alps");
                                     look(form.T_Descr, form.C_Finish);
                                 }));
         }},
        {"chart name",
         [this](const LookAtBox& look) {
             EXPECT_TRUE(InModal([this] { main->RunMenuItem("MnuFileOpenChart"); },
                                 [&](QWidget& w) {
                                     auto& dialog = dynamic_cast<FileChart&>(w);
                                     if (!ClickZurichSid(dialog, "ZUE 1A")) return;
                                     look(dialog.T_ChartName, dialog.C_Rename);
                                 }));
         }},
        {"plan name",
         [this](const LookAtBox& look) {
             // A plan is saved once it has a route.
             FAdventure& plan = PlanWindow();
             std::string missing;
             ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
             EXPECT_TRUE(InModal([&] { plan.C_Save->click(); },
                                 [&](QWidget& w) {
                                     auto& dialog = dynamic_cast<FileAdv&>(w);
                                     look(dialog.T_AdvName, dialog.C_Save);
                                 }));
         }},
        {"plane template",
         [this](const LookAtBox& look) {
             AirplanePage& page = *PlanWindow().Airplane;
             look(page.CB_PlaneTemplate->lineEdit(), page.C_PlaneTemplAdd);
         }},
        {"weather template",
         [this](const LookAtBox& look) {
             FAdventure& plan = PlanWindow();
             auto* templates = plan.findChild<QComboBox*>("CB_WeTemplate");
             ASSERT_NE(templates, nullptr);
             look(templates->lineEdit(), plan.findChild<QPushButton*>("C_WeTemplAdd"));
         }},
        {"package description",
         [this](const LookAtBox& look) {
             EXPECT_TRUE(InModal([this] { main->RunMenuItem("MnuSceneryExport"); },
                                 [&](QWidget& w) {
                                     auto* areas = w.findChild<QListWidget*>("L_Exp");
                                     ASSERT_GT(areas->count(), 0);
                                     areas->item(0)->setSelected(true);
                                     look(w.findChild<QPlainTextEdit*>("T_Exp"),
                                          w.findChild<QPushButton*>("C_Export"));
                                 }));
         }},
    };
    const struct {
        const char* typed;
        const char* refused;  // the letters the box names, empty when the name is stored
    } names[] = {
        {kWestern, ""},
        {"Z\u00fcrich ../\\:*? \u6771\u4eac", "\u6771 \u4eac"},
        {"\u0141\u00f3d\u017a", "\u0141 \u017a"},
        {"Plane \U0001F6E9", "\U0001F6E9"},
        {"Alps", ""},
    };
    for (const NameBox& box : boxes) {
        SCOPED_TRACE(box.what);
        box.open([&](QWidget* edit, QPushButton* button) {
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(button, nullptr);
            BringIntoView(edit);
            QApplication::processEvents();
            for (const auto& name : names) {
                SCOPED_TRACE(name.typed);
                const QString typed = QString::fromUtf8(name.typed);
                Type(edit, typed);
                const bool stored = *name.refused == 0;
                EXPECT_EQ(button->isEnabled(), stored);
                const std::vector<QLabel*> notes = ShownNotes(edit);
                if (stored) {
                    EXPECT_TRUE(notes.empty());
                } else if (notes.size() == 1) {
                    EXPECT_EQ(notes[0]->text(),
                              "These letters cannot be stored: " + QString::fromUtf8(name.refused));
                } else {
                    ADD_FAILURE() << notes.size() << " notes shown";
                }
            }
        });
    }
}

// A plan, a chart and the simulator's weather named "Zürich ÄÖÜ ß é": the plan's own-format
// file and the weather file carry the letters in UTF-8 on disk, and after a restart the program
// lists the plan, the chart and the weather file by their names and opens them again.
TEST_F(StoredNames, FilesNamedWithWesternLettersAreUtf8OnDiskAndFoundAfterARestart) {
    const QString typed = QString::fromUtf8(kFileName);
    const std::string stored = kFileNameStored;

    // The plan: generated, saved under the name, its own-format file named after it.
    FAdventure* plan = &PlanWindow();
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(*plan, &missing)) << missing;
    ASSERT_TRUE(InModal([&] { plan->C_Save->click(); },
                        [&](QWidget& w) {
                            auto& dialog = dynamic_cast<FileAdv&>(w);
                            Type(dialog.T_AdvName, typed);
                            dialog.C_Save->click();
                        }));
    ASSERT_EQ(PlanOf(main->State()).CurrentPlan.Header.Name, stored);
    plan->Export->C_OrvenstackSetName->click();
    plan->C_GenerateMain->click();
    std::vector<fs::path> own = OwnFormatFiles();
    ASSERT_EQ(own.size(), 1u);
    const std::string ownName = own[0].filename().string();
    EXPECT_NE(ownName.find(std::string("[") + kFileName + "].ovp"), std::string::npos) << ownName;

    // The chart: Zurich's SID renamed in File > Open Chart.
    ASSERT_TRUE(InModal([this] { main->RunMenuItem("MnuFileOpenChart"); },
                        [&](QWidget& w) {
                            auto& dialog = dynamic_cast<FileChart&>(w);
                            if (!ClickZurichSid(dialog, "ZUE 1A")) return;
                            Type(dialog.T_ChartName, typed);
                            dialog.C_Rename->click();
                        }));

    // The weather: written into the simulator under the name of the settings.
    main->State().Core.Settings.FlightPlanner.WxOutputName = stored;
    main->RunMenuItem("MnuExtrasWeatherWrite");
    const fs::path wx = sim.path() / "Pilots" / (std::string(kFileName) + ".WX");
    EXPECT_TRUE(fs::is_regular_file(wx)) << wx;
    ExpectUtf8NamesOnDisk();

    // A restart with the plan's file gone.
    Stop();
    fs::remove(own[0]);
    StartOnTheDemoArea();
    ASSERT_FALSE(HasFatalFailure());
    ExpectUtf8NamesOnDisk();

    // The weather file is listed by its name, and being the newest it is read at start.
    const WeatherState& weather = wiring->Weather.State();
    EXPECT_TRUE(std::any_of(weather.WeatherFiles.begin(), weather.WeatherFiles.end(),
                            [&](const WeatherFileEntry& e) { return e.Name == stored; }));
    EXPECT_EQ(weather.CurrentWxFileName, stored);
    EXPECT_TRUE(weather.Present);

    // The plan is listed by its name, opens, and generates its file under the same name.
    plan = wiring->PlanWindow;
    // Open Flightplan's dialog stays beside the program's windows (not modal).
    main->RunMenuItem("MnuFileOpenAdv");
    FileAdv* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<FileAdv*>(w); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    QTreeWidgetItem* item = nullptr;
    for (const char* part : {"LSZH", "Departures to", "EDDM", kFileName}) {
        item = testing::FindTreeItem(dialog->TV_Main, item, part);
        ASSERT_NE(item, nullptr) << part;
    }
    EXPECT_EQ(item->text(0), typed);
    emit dialog->TV_Main->itemClicked(item, 0);
    dialog->C_Load->click();
    ASSERT_TRUE(plan->isVisible());
    EXPECT_EQ(plan->windowTitle(), "Flightplan: " + typed);
    plan->C_Generate->click();
    plan->Export->C_OrvenstackSetName->click();
    plan->C_GenerateMain->click();
    own = OwnFormatFiles();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].filename().string(), ownName);

    // The chart is listed by its name and opens in its design window.
    ASSERT_TRUE(InModal([this] { main->RunMenuItem("MnuFileOpenChart"); },
                        [&](QWidget& w) {
                            auto& dialog = dynamic_cast<FileChart&>(w);
                            QTreeWidgetItem* item = ClickZurichSid(dialog, kFileName);
                            if (!item) return;
                            EXPECT_EQ(item->text(0), typed);
                            dialog.C_Load->click();
                        }));
    EXPECT_EQ(main->State().Design.ChartDesigns[kChartSid].Header.Name, stored);
}

}  // namespace
}  // namespace vp
