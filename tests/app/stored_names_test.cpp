// SPDX-License-Identifier: GPL-3.0-or-later
// Names a pilot types, as the stored files keep them (Western European letters, one byte each):
// every name box of the program refuses letters it cannot store and says which, and the files
// named from stored text carry UTF-8 names on disk that the program finds again after a
// restart. All from the menus of the whole program on the demo home.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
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
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "chartdesign/ui/design_window_base.h"
#include "chartdesign/ui/design_windows.h"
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
#include "platform/ui/stored_text_note.h"
#include "platform/windows_1252.h"
#include "platform/write_refusal.h"
#include "scenery/ui/area_editor_dialog.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/menu_windows_tour.h"
#include "tools/demoarea/demo_area.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/guarded_widgets.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/tree_items.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Western European letters, and characters a file system gives a meaning to: all stored.
const char kWestern[] = "Z\u00fcrich ../\\:*? \u00c4\u00d6\u00dc \u00df \u00e9 \u20ac";
// The name of the files below, as typed and as the stored files keep it.
const char kFileName[] = "Z\u00fcrich \u00c4\u00d6\u00dc \u00df \u00e9";
const char kFileNameStored[] = "Z\xfcrich \xc4\xd6\xdc \xdf \xe9";

// A name with letters the stored files cannot hold, and the note's text for them.
const char kRefusedName[] = "Jet \u6771\u4eac";
const char kRefusedNote[] = "These letters cannot be stored: \u6771 \u4eac";

// Replaces the box's text as a pilot types: the old text deleted, the new one committed by the
// input method (as letters like these are typed). An editable combo box is typed into its line.
void Type(QWidget* box, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) box = combo->lineEdit();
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
        testing::ChooseTreeItem(dialog.TV_Main, item);
        return item;
    }
    // File > Open Chart with Zurich's SID ZUE 1A loaded into its design window.
    bool OpenZurichSid() {
        return InModal([this] { main->RunMenuItem("MnuFileOpenChart"); },
                       [&](QWidget& w) {
                           auto& dialog = dynamic_cast<FileChart&>(w);
                           if (ClickZurichSid(dialog, "ZUE 1A")) dialog.C_Load->click();
                       });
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
    FileAdv* dialog = testing::ShownWindowOf<FileAdv>();
    ASSERT_NE(dialog, nullptr);
    std::string absent;
    QTreeWidgetItem* item = testing::FindTreePath(
        dialog->TV_Main, {"LSZH", "Departures to", "EDDM", kFileName}, &absent);
    ASSERT_NE(item, nullptr) << absent;
    EXPECT_EQ(item->text(0), typed);
    testing::ChooseTreeItem(dialog->TV_Main, item);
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

// The text of a box the test types into.
QString TextOf(QWidget* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->toPlainText();
    return {};
}

// The one note of the box's window that is shown has the text for the refused name's letters.
void ExpectTheRefusedLettersNoted(QWidget* box) {
    const std::vector<QLabel*> notes = ShownNotes(box);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->text(), QString::fromUtf8(kRefusedNote));
}

// The plane's name goes into the plan as it is typed, and from there into the plane templates,
// the saved plan and the FMS file: letters those cannot hold never get into the box.
TEST_F(StoredNames, ThePlaneNameKeepsOutLettersTheStoredFilesCannotHold) {
    FAdventure& plan = PlanWindow();
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
    plan.TAB_Main->setCurrentIndex(FAdventure::kAirplane);
    AirplanePage& page = *plan.Airplane;
    BringIntoView(page.T_PlaneName);
    QApplication::processEvents();

    Type(page.T_PlaneName, QString::fromUtf8(kRefusedName));
    EXPECT_EQ(page.T_PlaneName->text(), "Jet ");
    ExpectTheRefusedLettersNoted(page.T_PlaneName);
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Airplane.Name, "Jet ");

    // Added as a template, the name is stored as the box shows it.
    Type(page.CB_PlaneTemplate, "Jet Template");
    ASSERT_TRUE(page.C_PlaneTemplAdd->isEnabled());
    page.C_PlaneTemplAdd->click();
    const std::vector<uint8_t> bytes = fixtures::FileBytes(home.path() / "db" / "FlpTpl.dat");
    const std::string stored(bytes.begin(), bytes.end());
    EXPECT_NE(stored.find("Jet Template"), std::string::npos);
    EXPECT_EQ(stored.find("Jet ?"), std::string::npos);

    // The pilot's next edits keep the note naming the letters refused since the box's last
    // text; saving the plan stores the name and ends it.
    Type(page.T_PlaneName, "Jet 2");
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Airplane.Name, "Jet 2");
    ExpectTheRefusedLettersNoted(page.T_PlaneName);
    EXPECT_TRUE(InModal([&] { plan.C_SaveAs->click(); },
                        [&](QWidget& w) {
                            auto& dialog = dynamic_cast<FileAdv&>(w);
                            Type(dialog.T_AdvName, "Jet Plan");
                            dialog.C_Save->click();
                        }));
    EXPECT_TRUE(ShownNotes(page.T_PlaneName).empty());
}

// A chart takes a waypoint's name as it is typed; Save Chart stores it.
TEST_F(StoredNames, AWaypointNameKeepsOutLettersTheStoredFilesCannotHold) {
    ASSERT_TRUE(OpenZurichSid());
    DesignWindowBase* sid = wiring->Designs->Window(kChartSid);
    ASSERT_NE(sid, nullptr);
    ASSERT_TRUE(sid->isVisible());
    auto* grid = sid->findChild<QTableWidget*>("G_Fix");
    ASSERT_GE(grid->rowCount(), 2);
    grid->setCurrentCell(1, 1);
    auto* name = sid->findChild<QLineEdit*>("T_SelFixName");
    ASSERT_NE(name, nullptr);
    BringIntoView(name);
    QApplication::processEvents();

    Type(name, QString::fromUtf8("Fix \u6771\u4eac"));
    EXPECT_EQ(name->text(), "Fix ");
    ExpectTheRefusedLettersNoted(name);
    const auto namedFix = [this] {
        const Chart& chart = main->State().Design.ChartDesigns[kChartSid];
        int named = 0;
        for (int32_t i = 1; i <= chart.Waypoints.UpperBound(); ++i) {
            EXPECT_EQ(chart.Waypoints[i].Name.find('?'), std::string::npos);
            if (chart.Waypoints[i].Name.rfind("Fix", 0) == 0) ++named;
        }
        return named;
    };
    EXPECT_EQ(namedFix(), 1);

    // A save the full disk refuses stores nothing: the refused letters stay named.
    messages.Clear();
    {
        const ScopedWriteRefusal disk({ENOSPC, WriteStep::Bytes, ""});
        main->RunMenuItem("MnuFileSave");
    }
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_NE(messages.shown()[0].text.find("No space left on device"), std::string::npos);
    ExpectTheRefusedLettersNoted(name);

    // Saved, closed and opened again: the stored name is the one shown. The save stored the
    // name the box shows, so the note is gone.
    main->RunMenuItem("MnuFileSave");
    EXPECT_TRUE(ShownNotes(name).empty());
    sid->close();
    ASSERT_FALSE(sid->isVisible());
    ASSERT_TRUE(OpenZurichSid());
    EXPECT_EQ(namedFix(), 1);
}

// While a name is refused, the tree's new item of Save Flightplan as and Save Chart as shows it
// without the letters, never as question marks.
TEST_F(StoredNames, TheSaveAsPreviewOfARefusedNameHasNoQuestionMarks) {
    const auto lookAtPreview = [](CatalogueFileDialog& dialog, QLineEdit* name) {
        Type(name, QString::fromUtf8(kRefusedName));
        ExpectTheRefusedLettersNoted(name);
        EXPECT_FALSE(dialog.C_Save->isEnabled());
        const QList<QTreeWidgetItem*> selected = dialog.TV_Main->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0]->text(0), "Jet ");
        Type(name, "Jet");
        EXPECT_EQ(selected[0]->text(0), "Jet");
        EXPECT_TRUE(dialog.C_Save->isEnabled());
    };
    FAdventure& plan = PlanWindow();
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
    EXPECT_TRUE(InModal([&] { plan.C_SaveAs->click(); },
                        [&](QWidget& w) {
                            auto& dialog = dynamic_cast<FileAdv&>(w);
                            lookAtPreview(dialog, dialog.T_AdvName);
                        }));

    ASSERT_TRUE(OpenZurichSid());
    EXPECT_TRUE(InModal([this] { main->RunMenuItem("MnuFileSaveAs"); },
                        [&](QWidget& w) {
                            auto& dialog = dynamic_cast<FileChart&>(w);
                            lookAtPreview(dialog, dialog.T_ChartName);
                        }));
}

// Every window the menus reach, on every page: each box a pilot can type into is one of the
// boxes the window lists as stored, or marked as kept by no file. Each stored box refuses a
// name with letters the files cannot hold, with the note: its buttons that store it go off, or
// the letters never get in where the box is taken as it is typed.
class StoredNamesInEveryWindow : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget& w) override {
        std::vector<std::string> found;
        const std::vector<StoredTextBox> listed = StoredTextBoxes(w);
        for (QWidget* box : TypableBoxes(w)) {
            const bool isListed =
                std::any_of(listed.begin(), listed.end(),
                            [box](const StoredTextBox& b) { return b.Box == box; });
            if (!isListed && !IsTextNotStored(box))
                found.push_back(Name(box) + " takes letters the stored files cannot hold");
        }
        for (const StoredTextBox& b : listed)
            if (b.Box->isVisible() && b.Box->isEnabled() && looked.Insert(b.Box))
                RefuseAName(b, found);
        return found;
    }
    // The boxes of w a pilot can type into now: lines, texts and editable combo boxes (not
    // the lines of spin boxes, which take numbers).
    static std::vector<QWidget*> TypableBoxes(QWidget& w) {
        std::vector<QWidget*> boxes;
        const auto typable = [&w](QWidget* box) {
            return box->window() == &w && box->isVisible() && box->isEnabled();
        };
        for (QLineEdit* line : w.findChildren<QLineEdit*>()) {
            QWidget* owner = line->parentWidget();
            if (!typable(line) || line->isReadOnly() || qobject_cast<QAbstractSpinBox*>(owner))
                continue;
            auto* combo = qobject_cast<QComboBox*>(owner);
            boxes.push_back(combo && combo->lineEdit() == line ? owner : line);
        }
        for (QPlainTextEdit* text : w.findChildren<QPlainTextEdit*>())
            if (typable(text) && !text->isReadOnly()) boxes.push_back(text);
        for (QTextEdit* text : w.findChildren<QTextEdit*>())
            if (typable(text) && !text->isReadOnly()) boxes.push_back(text);
        return boxes;
    }
    static std::string Name(QWidget* box) {
        return box->metaObject()->className() + std::string(" \"") +
               box->objectName().toStdString() + "\" in " +
               box->window()->windowTitle().toStdString();
    }
    // Where every control of the window shown sits, in the window.
    // A list's inside (its viewport, its scroll bars) follows what the list holds, which a folder
    // tree reads while the window is open: the list itself is the control that must not move.
    static bool InsideAList(const QWidget* w, const QWidget& window) {
        for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
        return false;
    }
    static std::map<QWidget*, QRect> Placements(QWidget& window) {
        std::map<QWidget*, QRect> placed;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->isVisible() && w->objectName() != "L_UnstorableLetters" &&
                !InsideAList(w, window))
                placed[w] = QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
        placed[&window] = QRect(QPoint(0, 0), window.size());
        return placed;
    }
    // The controls placed elsewhere than before, and where.
    static std::vector<std::string> Moved(const std::map<QWidget*, QRect>& before,
                                          const std::map<QWidget*, QRect>& after) {
        std::vector<std::string> moved;
        for (const auto& [w, was] : before) {
            const auto now = after.find(w);
            if (now == after.end() || now->second == was) continue;
            moved.push_back(testing::ControlName(*w) + " " + testing::RectText(was) + " -> " +
                            testing::RectText(now->second));
        }
        return moved;
    }
    // Types the refused name into the box, then its text back. The window kept the note's place:
    // nothing moves when it shows, nor when it goes.
    void RefuseAName(const StoredTextBox& b, std::vector<std::string>& found) {
        const std::string where = Name(b.Box);
        const QString before = TextOf(b.Box);
        QApplication::processEvents();
        const std::map<QWidget*, QRect> placed = Placements(*b.Box->window());
        Type(b.Box, QString::fromUtf8(kRefusedName));
        QApplication::processEvents();
        for (const std::string& moved : Moved(placed, Placements(*b.Box->window())))
            found.push_back(where + ": " + moved + " moved for the note");
        const std::vector<QLabel*> notes = ShownNotes(b.Box);
        if (notes.size() != 1 || notes[0]->text() != QString::fromUtf8(kRefusedNote))
            found.push_back(where + ": " + std::to_string(notes.size()) + " notes shown");
        if (b.Store.empty() && TextOf(b.Box) != "Jet ")
            found.push_back(where + " took \"" + TextOf(b.Box).toStdString() + "\"");
        for (QAbstractButton* store : b.Store)
            if (store->isEnabled())
                found.push_back(where + ": " + store->text().toStdString() + " is on");
        Type(b.Box, before);
        QApplication::processEvents();
        for (const std::string& moved : Moved(placed, Placements(*b.Box->window())))
            found.push_back(where + ": " + moved + " stays moved after the note");
        // A keep-out box's note names the refused letters until the window stores the text or
        // gives the box another one; a box stored by a button loses the note with the letters.
        if (b.Store.empty()) TextsStored(*b.Box->window());
        if (!ShownNotes(b.Box).empty()) found.push_back(where + ": the note stays");
        ++refused;
    }
    testing::SeenWidgets looked;
    int refused = 0;
};

TEST_F(StoredNamesInEveryWindow, EveryStoredBoxRefusesLettersTheFilesCannotHold) {
    Tour();
    // The plan window's, the design windows', the dialogs' and the catalogues' name boxes.
    EXPECT_GE(refused, 20) << refused << " boxes refused a name";
}

}  // namespace
}  // namespace vp
