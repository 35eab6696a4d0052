// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window's airplane, ATC and export pages offscreen, from New Flightplan of the
// main window's menu: showing a plan stores nothing, the user's actions store, templates and
// call signs reach their files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/start/settings_file.h"
#include "flightplan/atmosphere.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/template_files.h"
#include "flightplan/ui/airplane_page.h"
#include "flightplan/ui/atc_page.h"
#include "flightplan/ui/copilot_page.h"
#include "flightplan/ui/cruise_level_gauge.h"
#include "flightplan/ui/export_page.h"
#include "flightplan/ui/plan_window.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/ui/main_window.h"
#include "platform/file_chooser.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "platform/ui/gauge_control.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Works the pages of the flight-plan window as a user would and checks what reaches the plan, the
// template files and the ini file. Start builds Main and the window; it is kept apart from SetUp
// so that a test can alter the installation first or restart over the same home folder.
// ShowNewPlan then makes a plan, changes it behind the pages' backs and has them show it again.
// From there a test clicks or types, reads Plan() for what was stored in memory and StoredAgain()
// for what is on disk. Questions and file choices are answered from queues, which must be filled
// before the click that asks.
class PlanPagesWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
    }
    void Start() {
        main = std::make_unique<Main>(home.str());
        // A plain pointer that goes stale when main is reset; a second Start replaces it, and page
        // references taken earlier must then be fetched anew.
        window = &InstallFlightPlanWindow(*main);
        ASSERT_TRUE(main->FormLoad());
    }
    void TearDown() override {
        main.reset();
        ClearProgramEndRequest();
    }

    // A reference to the live plan: a test that wants to compare before and after has to take a
    // copy.
    FlightPlan& Plan() { return PlanOf(main->State()).CurrentPlan; }
    // New Flightplan, then the plan changed and shown again.
    void ShowNewPlan(const std::function<void(FlightPlan&)>& change) {
        // Comes first, because New Flightplan sets up a fresh plan and would discard a change made
        // earlier.
        main->RunMenuItem("MnuFileNewAdv");
        change(Plan());
        // The change went past the controls, so each page has to be told to show the plan again.
        window->Airplane->ShowAirplanePage();
        window->Atc->ShowAtcPage();
        window->Copilot->ShowCopilotSetup();
        window->Export->ShowExportTargets();
    }
    PlanTemplates StoredAgain() {
        // A new store and an empty list, so that the result can only come from the files and not
        // from what Main holds in memory.
        DataStore store;
        store.HomeFolder = home.path();
        PlanTemplates t;
        ReadTemplates(store, t);
        ReadCallSigns(store, t);
        return t;
    }

    testing::TempFolder home;
    testing::TempFolder sim;
    // The start moves into the home folder; the tests after this one start where it did.
    testing::CurrentFolderGuard workingFolder;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    ScopedScriptedFileChooser chooser;
    std::unique_ptr<Main> main;
    FAdventure* window = nullptr;
};

// Index of the cruise speed in the airplane page's sliders, value panels and unit labels.
constexpr int kPagesCruiseSpeed = 6;

// Typing into an editable combo box.
void TypeInto(QComboBox* combo, const char* text) {
    combo->lineEdit()->setText(text);
    // setText does not send textEdited, which Qt keeps for a user's typing, so the signal is sent
    // by hand.
    emit combo->lineEdit()->textEdited(text);
}

TEST_F(PlanPagesWindow, AirplaneTabsStandBeforeTheCalculator) {
    Start();
    ASSERT_EQ(window->TB_AP->count(), 3);
    EXPECT_EQ(window->TB_AP->tabText(0), "Flight Characteristics");
    EXPECT_EQ(window->TB_AP->tabText(1), "Flight Phases");
    EXPECT_EQ(window->TB_AP->tabText(2), "Calculator");
}

TEST_F(PlanPagesWindow, PlaneTemplatesShowWithEveryAirplaneTab) {
    Start();
    main->RunMenuItem("MnuFileNewAdv");
    ASSERT_TRUE(window->isVisible());
    // A widget is visible only if its parents are, so the airplane tab must be in front before the
    // frame is looked at.
    window->TAB_Main->setCurrentIndex(FAdventure::kAirplane);
    auto* frame = window->findChild<QGroupBox*>("F_PlaneTempl");
    ASSERT_NE(frame, nullptr);
    AirplanePage& page = *window->Airplane;
    for (int tab = 0; tab < window->TB_AP->count(); ++tab) {
        SCOPED_TRACE(window->TB_AP->tabText(tab).toStdString());
        window->TB_AP->setCurrentIndex(tab);
        // Lets the layout settle after the tab change; the positions below would otherwise be
        // those of the previous state.
        QApplication::processEvents();
        EXPECT_TRUE(frame->isVisible());
        for (QWidget* w :
             std::initializer_list<QWidget*>{page.CB_PlaneTemplate, page.C_PlaneTemplAdd,
                                             page.C_PlaneTemplUse, page.C_PlaneTemplDelete}) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->parentWidget(), frame);
        }
        // Not on a page of the strip, and not covered by it.
        EXPECT_FALSE(window->TB_AP->isAncestorOf(frame));
        // Both rectangles are brought into the window's coordinates, as each widget's own start at
        // its parent and could not be compared.
        const QRect strip(window->TB_AP->mapTo(window, QPoint(0, 0)), window->TB_AP->size());
        const QRect shown(frame->mapTo(window, QPoint(0, 0)), frame->size());
        EXPECT_FALSE(strip.intersects(shown));
    }
}

TEST_F(PlanPagesWindow, VectorsToTheIafBoxShowsItsWholeCaption) {
    Start();
    main->RunMenuItem("MnuFileNewAdv");
    window->TAB_Main->setCurrentIndex(FAdventure::kRoutes);
    window->Routes->TAB_Charts->setCurrentIndex(kSlotApproach);
    QApplication::processEvents();
    QCheckBox* box = window->Routes->CHK_VactorsToIAF;
    // The caption's padding blanks break it where a box of its designed width wraps.
    EXPECT_EQ(box->text(), "Radar-Vectors from\nSTAR Exit to IAF/FAF");
    EXPECT_TRUE(box->isVisible());
    // The size hint is what the style needs for the full caption; a box smaller than that would
    // cut it.
    EXPECT_GE(box->width(), box->sizeHint().width());
    EXPECT_GE(box->height(), box->sizeHint().height());
    // geometry() is relative to the parent, so the parent's own rect is the right frame to test
    // against.
    EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry()));
    box->click();
    // A checked box is stored as -1, not 1, and an unchecked one as 0.
    EXPECT_EQ(Plan().Route.RadarVectorsToIaf, -1);
    box->click();
    EXPECT_EQ(Plan().Route.RadarVectorsToIaf, 0);
}

// The rows of a picture that hold ink (pixels away from the top-right one, the background),
// as runs of rows, each with the rightmost inked column.
struct InkLine {
    int top = 0, bottom = 0, right = 0;
};

// Walks the area row by row: an inked row after a blank one opens a new run, and the rows after it
// extend that run. Inked rows 3 to 5 and 7 to 9 with row 6 blank give two runs. An area without
// ink gives an empty list.
std::vector<InkLine> InkLines(const QImage& image, const QRect& area) {
    // The caller must pass an area inside the image whose top-right pixel is blank, because
    // everything else is measured against it.
    const QColor background = image.pixelColor(area.topRight());
    auto inked = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        // Adds the differences of the three colours, so a faint edge pixel 30 away in each (90)
        // does not count, while black on white (765) does.
        return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                   std::abs(c.blue() - background.blue()) >
               96;
    };
    std::vector<InkLine> lines;
    bool inLine = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Stays -1 when the row has no ink; any inked column is 0 or more.
        int right = -1;
        for (int x = area.left(); x <= area.right(); ++x)
            if (inked(x, y)) right = x;
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) lines.push_back({y, y, right});
        inLine = true;
        lines.back().bottom = y;
        // Keeps the widest row of the run, so right ends up as the end of the longest stretch of
        // the text line.
        lines.back().right = std::max(lines.back().right, right);
    }
    return lines;
}

TEST_F(PlanPagesWindow, VectorsToTheIafBoxDrawsItsCaptionOnTwoLines) {
    Start();
    main->RunMenuItem("MnuFileNewAdv");
    window->TAB_Main->setCurrentIndex(FAdventure::kRoutes);
    window->Routes->TAB_Charts->setCurrentIndex(kSlotApproach);
    QApplication::processEvents();
    QCheckBox* box = window->Routes->CHK_VactorsToIAF;
    QStyleOptionButton option;
    // Takes over the box's state, size and font, but not its caption, which is set on the next
    // line.
    option.initFrom(box);
    option.text = box->text();
    // The caption's part of the box only; with the check mark's square included, its pixels would
    // be taken for text.
    const QRect caption = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QImage image = box->grab().toImage();
    // The caption rectangle counts in widget units and the image in pixels; the two agree only
    // when the sizes are equal.
    ASSERT_EQ(image.size(), box->size());
    const std::vector<InkLine> lines = InkLines(image, caption);
    // One run would mean a caption that did not break, three that it wrapped once more. The test
    // has to stop here otherwise, since both runs are indexed below.
    ASSERT_EQ(lines.size(), 2u);
    const QFontMetrics metrics = box->fontMetrics();
    // The first line ends after "from" and before anything of the second could follow it.
    EXPECT_GT(lines[0].right - caption.left(), metrics.horizontalAdvance("Radar-Vectors f"));
    EXPECT_LE(lines[0].right - caption.left(), metrics.horizontalAdvance("Radar-Vectors from"));
    // Reaching past the last "F" but one means that the final letter was drawn as well.
    EXPECT_GT(lines[1].right - caption.left(), metrics.horizontalAdvance("STAR Exit to IAF/F"));
    // Nothing cut: both lines stand inside the box with blank rows around them.
    EXPECT_GT(lines[0].top, caption.top());
    EXPECT_LT(lines[1].bottom, caption.bottom());
    EXPECT_LT(lines[1].right, caption.right());
}

TEST_F(PlanPagesWindow, ShowingAMachPlaneStoresNothingAndAMovedSliderStoresKnots) {
    Start();
    // 286 knots at flight level 350 lie just below Mach .84, so the slider, which counts
    // hundredths, rounds to 84.
    ShowNewPlan([](FlightPlan& p) {
        p.Airplane.MachSpeeds = 1;
        p.Airplane.CruiseSpeed = 286;
        p.Airplane.OptimalFlightLevel = 350;
        p.Airplane.V1 = 400;  // beyond its slider
        p.Airplane.ClimbRate = 1.83f;
    });
    // A copy from before the checks; the page has already been shown, and showing must not have
    // written the rounded or clamped values back.
    const AirplaneData shown = Plan().Airplane;
    AirplanePage& page = *window->Airplane;
    EXPECT_EQ(page.SL_PlVal[kPagesCruiseSpeed]->value(), 84);
    EXPECT_EQ(page.PNL_PlVal[kPagesCruiseSpeed]->text(), ".84");
    EXPECT_EQ(page.L_PlUnit[kPagesCruiseSpeed]->text(), " Mach IAS");
    // The slider counts tenths of a knot and ends at 250, so 400 is clamped to 2500.
    EXPECT_EQ(page.SL_PlVal[0]->value(), 2500);
    EXPECT_TRUE(page.CHK_ApSupersonic->isChecked());
    EXPECT_EQ(Plan().Airplane, shown);

    // The slider already stands at 84, and Qt sends no change for an equal value; it has to move
    // away and back for a store to happen.
    page.SL_PlVal[kPagesCruiseSpeed]->setValue(85);
    page.SL_PlVal[kPagesCruiseSpeed]->setValue(84);
    // Now the speed is worked out from the slider's .84 and no longer the 286 it was shown for,
    // hence the small difference.
    EXPECT_NEAR(Plan().Airplane.CruiseSpeed, 287.1, 0.1);
    EXPECT_FLOAT_EQ(Plan().Airplane.V1, 400);  // untouched sliders store nothing

    // Leaving Mach keeps the stored knots and only changes how they are shown: 287.1 appears as
    // "287".
    page.CHK_ApSupersonic->click();
    EXPECT_EQ(Plan().Airplane.MachSpeeds, 0);
    EXPECT_EQ(page.L_PlUnit[kPagesCruiseSpeed]->text(), " KTS IAS");
    EXPECT_EQ(page.PNL_PlVal[kPagesCruiseSpeed]->text(), "287");
}

TEST_F(PlanPagesWindow, RunwaySpinsStoreMetres) {
    Start();
    // The plan holds metres and the panel feet: 19500 feet are 5943.6 metres.
    ShowNewPlan([](FlightPlan& p) { p.Airplane.MinTakeoffRunway = 19500 * 0.3048f; });
    AirplanePage& page = *window->Airplane;
    EXPECT_EQ(page.PNL_PlMinRwyLen[0]->text(), "19500");
    // One click takes the panel from 19500 to 20000 feet, which is stored as 20000 * 0.3048 = 6096
    // metres.
    page.SP_RwyLen[1].Up->click();
    EXPECT_EQ(page.PNL_PlMinRwyLen[0]->text(), "20000");
    EXPECT_NEAR(Plan().Airplane.MinTakeoffRunway, 6096.0, 0.01);
}

TEST_F(PlanPagesWindow, TemplatesAddApplyAndDeleteThroughTheirFile) {
    Start();
    ShowNewPlan([](FlightPlan& p) { p.Airplane.V1 = 140; });
    AirplanePage& page = *window->Airplane;
    // Nothing is chosen yet, so there is no template to apply.
    EXPECT_FALSE(page.C_PlaneTemplUse->isEnabled());
    for (const char* name : {"B737", "A320", "DC9"}) {
        TypeInto(page.CB_PlaneTemplate, name);
        page.C_PlaneTemplAdd->click();
    }
    PlanTemplates stored = StoredAgain();
    // The template list counts from 1, so its upper bound is also the number of entries.
    ASSERT_EQ(stored.PlaneTemplates.UpperBound(), 3);
    EXPECT_EQ(stored.PlaneTemplates[3].Name, "DC9");
    EXPECT_FLOAT_EQ(stored.PlaneTemplates[1].Airplane.V1, 140);
    EXPECT_EQ(page.CB_PlaneTemplate->currentText(), "DC9");

    // A click on a disabled button does nothing; it is enabled by hand to reach the message for a
    // missing choice.
    page.C_PlaneTemplUse->setEnabled(true);
    page.CB_PlaneTemplate->setCurrentIndex(-1);
    page.C_PlaneTemplUse->click();
    EXPECT_EQ(messages.shown().back().text, "please select a Plane Template first !");

    page.CB_PlaneTemplate->setCurrentIndex(page.CB_PlaneTemplate->findText("B737"));
    // setCurrentIndex does not send the signal Qt reserves for a user's choice, so the handler is
    // called directly.
    page.CB_PlaneTemplate_Click();
    EXPECT_TRUE(page.C_PlaneTemplDelete->isEnabled());
    page.C_PlaneTemplDelete->click();
    stored = StoredAgain();
    ASSERT_EQ(stored.PlaneTemplates.UpperBound(), 2);
    // Deleting moves the last entry into the gap: B737 leaves place 1, DC9 comes from place 3 to
    // fill it, and A320 stays at 2. Code must not rely on the order in which templates were added.
    EXPECT_EQ(stored.PlaneTemplates[1].Name, "DC9");
    EXPECT_EQ(stored.PlaneTemplates[2].Name, "A320");
    EXPECT_EQ(page.CB_PlaneTemplate->currentIndex(), -1);
    // The list in memory has to match the file after a delete, order included.
    EXPECT_EQ(TemplatesOf(main->State()).PlaneTemplates, stored.PlaneTemplates);

    // Differs from the template's 140, so that Use has something to change.
    Plan().Airplane.V1 = 99;
    page.CB_PlaneTemplate->setCurrentIndex(page.CB_PlaneTemplate->findText("DC9"));
    page.CB_PlaneTemplate_Click();
    page.C_PlaneTemplUse->click();
    EXPECT_FLOAT_EQ(Plan().Airplane.V1, 140);
    EXPECT_EQ(page.SL_PlVal[0]->value(), 1400);
}

TEST_F(PlanPagesWindow, AtcPageShowsWithoutStoringAndSpinsStore) {
    Start();
    ShowNewPlan([](FlightPlan& p) {
        // The box pads the number to three digits, but the plan must go on holding "7".
        p.Atc.FlightNumber = "7";
        p.Atc.Freq[11] = 123.7f;
        // Finer than the two decimals a box shows; writing the shown text back would lose the
        // rest, and the comparison with the copy would fail.
        p.Atc.Freq[4] = 121.0123f;
    });
    const AtcSetup shown = Plan().Atc;
    AtcPage& page = *window->Atc;
    EXPECT_EQ(page.T_CallSign->text(), "007");
    EXPECT_EQ(page.T_Freq[11]->text(), "123.70");
    // Cyan marks a frequency equal to its default, which is 123.70 for this box; once changed it
    // turns green.
    EXPECT_EQ(page.T_Freq[11]->palette().color(QPalette::Text), QColor(0, 255, 255));
    EXPECT_EQ(Plan().Atc, shown);
    page.SP_Freq[11].Up->click();
    EXPECT_EQ(page.T_Freq[11]->text(), "124.70");
    EXPECT_FLOAT_EQ(Plan().Atc.Freq[11], 124.7f);
    EXPECT_EQ(page.T_Freq[11]->palette().color(QPalette::Text), QColor(0, 255, 0));
    // The low spin steps by 0.025: 124.70 becomes 124.675, of which the box shows 124.67.
    page.SP_FreqLow[11].Down->click();
    EXPECT_EQ(page.T_Freq[11]->text(), "124.67");
}

TEST_F(PlanPagesWindow, RegistrationGoesWholeIntoTheFlightNumberAndCutIntoProFlight) {
    Start();
    ShowNewPlan([](FlightPlan&) {});
    window->Atc->T_CallSign->setText("HBIZXABC");
    // This one edit goes to two pages: the plan's flight number takes all eight characters, while
    // the export page's ProFlight call sign keeps the first six.
    emit window->Atc->T_CallSign->textEdited("HBIZXABC");
    EXPECT_EQ(Plan().Atc.FlightNumber, "HBIZXABC");
    EXPECT_EQ(window->Export->T_PROFLTCallSignTxt->text(), "HBIZXA");
    EXPECT_EQ(Plan().Targets.ProFlightCallsign, "HBIZXA");
}

TEST_F(PlanPagesWindow, CallSignsAddAndDeleteThroughTheirFile) {
    Start();
    ShowNewPlan([](FlightPlan&) {});
    AtcPage& page = *window->Atc;
    for (const char* sign : {"Swissair", "Crossair", "Alpine Shuttle"}) {
        TypeInto(page.CB_CallSign, sign);
        page.C_AddCallSign->click();
    }
    // "(none)" stands first in the file as well, and new call signs follow in the order they were
    // added.
    EXPECT_EQ(StoredAgain().CallsignList,
              (std::vector<std::string>{"(none)", "Swissair", "Crossair", "Alpine Shuttle"}));
    EXPECT_EQ(Plan().Atc.Callsign, "Alpine Shuttle");
    // Choosing a call sign selects the ProFlight airline of that name.
    const int item = page.CB_CallSign->findText("Alpine Shuttle");
    page.CB_CallSign->setCurrentIndex(item);
    page.CB_CallSign_Click(item);
    EXPECT_EQ(window->Export->CB_PROFLTAirCraft->currentText(), "Alpine Shuttle");
    // The airline is stored as its number in the ProFlight list, not as its name.
    EXPECT_EQ(Plan().Targets.ProFlightAirline, 1);

    for (const char* sign : {"Swissair", "Alpine Shuttle"}) {
        page.CB_CallSign->setCurrentIndex(page.CB_CallSign->findText(sign));
        page.CB_CallSign_Click(page.CB_CallSign->currentIndex());
        // Deleting a call sign asks first; the answer has to be waiting before the click, since
        // the question comes up during it.
        messages.QueueAnswer(MsgAnswer::Yes);
        page.C_DelCallSign->click();
    }
    EXPECT_EQ(StoredAgain().CallsignList, (std::vector<std::string>{"(none)", "Crossair"}));
    EXPECT_EQ(page.CB_CallSign->count(), 2);
    // With the chosen entry gone, the box falls back to "(none)".
    EXPECT_EQ(page.CB_CallSign->currentText(), "(none)");

    // Choosing "(none)" stores "(none)", as a new plan holds it.
    const int crossair = page.CB_CallSign->findText("Crossair");
    page.CB_CallSign->setCurrentIndex(crossair);
    page.CB_CallSign_Click(crossair);
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Atc.Callsign, "Crossair");
    page.CB_CallSign->setCurrentIndex(0);
    page.CB_CallSign_Click(0);
    EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Atc.Callsign, "(none)");
    // "(none)" is the entry for no call sign, so it cannot be deleted.
    EXPECT_FALSE(page.C_DelCallSign->isEnabled());
}

// Names that differ only in case are different plane templates and call signs: the box keeps
// the name as typed (also when Return ends the typing), and Add makes a new entry without a
// question or a warning.
TEST_F(PlanPagesWindow, NamesDifferingOnlyInCaseAreNewEntries) {
    Start();
    ShowNewPlan([](FlightPlan&) {});
    AirplanePage& airplane = *window->Airplane;
    AtcPage& atc = *window->Atc;
    // Lets the same steps run over both lists; stored reads the names back from the file each
    // time.
    struct Box {
        const char* what;
        QComboBox* combo;
        QPushButton* add;
        std::function<std::vector<std::string>()> stored;
    };
    const Box boxes[] = {
        {"plane templates", airplane.CB_PlaneTemplate, airplane.C_PlaneTemplAdd,
         [this] {
             std::vector<std::string> names;
             const PlanTemplates t = StoredAgain();
             for (int i = 1; i <= t.PlaneTemplates.UpperBound(); ++i)
                 names.push_back(t.PlaneTemplates[i].Name);
             return names;
         }},
        {"call signs", atc.CB_CallSign, atc.C_AddCallSign,
         [this] {
             std::vector<std::string> names = StoredAgain().CallsignList;
             // Taken off so that both lists start out empty and can be compared with the same
             // expected names.
             names.erase(names.begin());  // "(none)"
             return names;
         }},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        TypeInto(b.combo, "Alpine");
        b.add->click();
        ASSERT_EQ(b.stored(), (std::vector<std::string>{"Alpine"}));
        b.combo->lineEdit()->clear();
        // Real key presses, unlike TypeInto, so that the combo box's completion takes part; Qt's
        // own ignores case and could turn "alpine" into the "Alpine" already listed.
        QTest::keyClicks(b.combo->lineEdit(), "alpine");
        QTest::keyClick(b.combo->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(b.combo->currentText(), "alpine");
        // Drops the earlier messages, so that only those of the second Add count as failures.
        messages.Clear();
        b.add->click();
        for (const auto& m : messages.shown()) ADD_FAILURE() << m.text;
        EXPECT_EQ(b.stored(), (std::vector<std::string>{"Alpine", "alpine"}));
        EXPECT_EQ(b.combo->currentText(), "alpine");
    }
}

TEST_F(PlanPagesWindow, DefaultFrequenciesAndTheSpacingQuestion) {
    Start();
    ShowNewPlan([](FlightPlan& p) { p.Atc.Freq[11] = 124.0f; });
    AtcPage& page = *window->Atc;
    // Makes the plan's 124.0 the new default for box 11, which therefore turns cyan although its
    // frequency did not change.
    page.C_ATCSetDefault->click();
    const auto ini = SettingsFilePath(main->State().Core);
    EXPECT_EQ(IniReadString(ini, "ATCComs", "ATCComDef11", ""), "124.00");
    EXPECT_EQ(page.T_Freq[11]->palette().color(QPalette::Text), QColor(0, 255, 255));
    page.C_ATCRestoreSystemDef->click();
    // The built-in defaults go back into the file, for the other boxes as well as the one changed
    // above.
    EXPECT_EQ(IniReadString(ini, "ATCComs", "ATCComDef11", ""), "123.70");
    EXPECT_EQ(IniReadString(ini, "ATCComs", "ATCComDef0", ""), "118.20");
    EXPECT_EQ(IniReadString(ini, "ATCComs", "ATCComDef29", ""), "132.70");
    // A double click puts the default into the box, now 123.70 again and no longer 124.00.
    page.T_Freq_DblClick(11);
    EXPECT_EQ(page.T_Freq[11]->text(), "123.70");
    EXPECT_EQ(page.T_Freq[11]->palette().color(QPalette::Text), QColor(0, 255, 255));

    ASSERT_TRUE(page.CHK_Use025Incremet->isChecked());
    // The click unchecks the box before the question is answered, so No has to check it again and
    // leave the setting as it was.
    messages.QueueAnswer(MsgAnswer::No);
    page.CHK_Use025Incremet->click();
    EXPECT_TRUE(page.CHK_Use025Incremet->isChecked());
    EXPECT_NE(main->State().Core.Settings.Various.Use025ATCIncrement, 0);
    page.SP_FreqLow[4].Up->click();  // 120.20 -> 120.22
    EXPECT_EQ(page.T_Freq[4]->text(), "120.22");
    // Yes stores the setting at once and also moves frequencies that only fit the fine spacing:
    // 120.22 goes back to 120.20, in the box and in the plan.
    messages.QueueAnswer(MsgAnswer::Yes);
    page.CHK_Use025Incremet->click();
    EXPECT_EQ(main->State().Core.Settings.Various.Use025ATCIncrement, 0);
    EXPECT_EQ(IniReadInt(ini, "Various", "Use025ATCIncrement", -1), 0);
    EXPECT_EQ(page.T_Freq[4]->text(), "120.20");
    EXPECT_FLOAT_EQ(Plan().Atc.Freq[4], 120.2f);
}

TEST_F(PlanPagesWindow, CopilotSwitchesShowAndStore) {
    Start();
    ShowNewPlan([](FlightPlan& p) { p.Copilot.SetApMode = 1; });
    CopilotPage& page = *window->Copilot;
    // Box 4 of this group stands for SetApMode, and box 2 of the other group for Communication.
    EXPECT_TRUE(page.CHK_FMS[4]->isChecked());
    EXPECT_TRUE(page.CHK_Copilot[0]->isChecked());  // a new plan's take-off announcements
    page.CHK_Copilot[2]->click();
    EXPECT_EQ(Plan().Copilot.Communication, 1);
}

TEST_F(PlanPagesWindow, ExportShowKeepsTheStoredTargets) {
    Start();
    ShowNewPlan([](FlightPlan& p) {
        // 2 is the third state of a target, shown as a partly checked box; the checking test below
        // gets it when the program's folder is unknown.
        p.Targets.Fs2000On = 2;
        p.Targets.Fs2000File = "kept.PLN";
        // No airline has this number, so the box shows "(None)", yet the plan keeps 99 until the
        // user chooses.
        p.Targets.ProFlightAirline = 99;
        p.Targets.ProFlightCallsign = "SWR12";
    });
    const ExportTargets shown = Plan().Targets;
    ExportPage& page = *window->Export;
    EXPECT_EQ(page.CB_PROFLTAirCraft->currentText(), "(None)");
    EXPECT_EQ(page.Target(ExportTarget::Fs2000).Check->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(page.Target(ExportTarget::Fs2000).File->text(), "kept.PLN");
    EXPECT_EQ(page.T_PROFLTCallSignTxt->text(), "SWR12");
    EXPECT_EQ(page.T_PROFLTDepTime->text(), "12:00");
    EXPECT_EQ(Plan().Targets, shown);
}

TEST_F(PlanPagesWindow, CheckingTargetsWithAndWithoutTheirPrograms) {
    Start();
    ShowNewPlan([](FlightPlan& p) {
        p.Route.Departure.Name = "Zurich";
        p.Route.Departure.Icao = "LSZH";
        // The slash cannot stand in a file name; the generated name has an underscore in its
        // place.
        p.Route.Destination.Name = "Frankfurt/Main";
        p.Route.Destination.Icao = "EDDF";
    });
    ExportPage& page = *window->Export;
    // Set before the click, because checking the target looks for its program: with a folder the
    // target becomes 1 and gets a file name and a folder.
    main->State().Core.Fs2000Folder = "C:\\FS2000";
    page.Target(ExportTarget::Fs2000).Check->click();
    EXPECT_EQ(Plan().Targets.Fs2000On, 1);
    EXPECT_EQ(Plan().Targets.Fs2000File, "Zurich to Frankfurt_Main OV.PLN");
    // The program path "C:\FS2000\Pilots" in this system's form.
    EXPECT_EQ(page.Target(ExportTarget::Fs2000).Dir->text(), "C:/FS2000/Pilots");
    EXPECT_TRUE(page.OPT_FS2000IFR_VFR[0]->isEnabled());

    // Without a folder the same click gives state 2, no file name, disabled airline controls and a
    // message.
    main->State().Core.ProFlightFolder.clear();
    page.Target(ExportTarget::ProFlight).Check->click();
    EXPECT_EQ(Plan().Targets.ProFlightOn, 2);
    EXPECT_EQ(Plan().Targets.ProFlightFile, "");
    EXPECT_FALSE(page.CB_PROFLTAirCraft->isEnabled());
    // Only the first 37 characters, the fixed opening sentence, are compared.
    EXPECT_EQ(messages.shown().back().text.substr(0, 37), "ProFlight Directory cannot be found !");

    // "Change" still takes a file by hand; a ProATC folder keeps the folder above it.
    ASSERT_TRUE(page.Target(ExportTarget::ProFlight).Change->isEnabled());
    const auto proatc = home.path() / "ProFlight98" / "ProATC";
    std::filesystem::create_directories(proatc);
    chooser.QueuePath(proatc / "LSZH-EDDF.pfp");
    page.Target(ExportTarget::ProFlight).Change->click();
    // A file chosen by hand lifts the target from 2 to 1 and enables the airline controls again.
    EXPECT_EQ(Plan().Targets.ProFlightOn, 1);
    EXPECT_EQ(Plan().Targets.ProFlightFile, "LSZH-EDDF.pfp");
    EXPECT_EQ(page.Target(ExportTarget::ProFlight).Dir->text().toStdString(), proatc.string());
    // The plan's file lies in ProFlight98/ProATC, but the program's folder is the one above,
    // ProFlight98.
    EXPECT_EQ(main->State().Core.ProFlightFolder, (home.path() / "ProFlight98").string());
    EXPECT_TRUE(page.CB_PROFLTAirCraft->isEnabled());
    ASSERT_FALSE(chooser.shown().empty());
    EXPECT_EQ(chooser.shown().back().Filter, "ProFlight FlightPlan (*.pfp)|*.pfp");
    // The dialog chooses where to save, and says so.
    EXPECT_EQ(chooser.shown().back().Title, "Save As");
    EXPECT_FALSE(chooser.shown().back().MustExist);

    Plan().Header.Name = "Early";
    page.C_OrvenstackSetName->click();
    const ExportPageBoxes targets = page.Boxes();
    // The own format's name is built from both airports and adds the plan's name in brackets.
    EXPECT_EQ(targets.OwnFileName, "Zurich to Frankfurt_Main [Early]");
    // Boxes() returns the program's form with backslashes, while the box on the page shows
    // slashes.
    EXPECT_EQ(targets.Fs2000Folder, "C:\\FS2000\\Pilots");
    EXPECT_EQ(targets.ProFlightFolder, proatc.string());
}

// The target boxes show the end of a name longer than they are, where the names that tell paths
// apart stand: the generated file's, its folder's and the own format's name set with "Set".
TEST_F(PlanPagesWindow, TargetBoxesShowTheEndOfALongName) {
    Start();
    ShowNewPlan([](FlightPlan& p) {
        p.Route.Departure.Name = "Zurich";
        p.Route.Departure.Icao = "LSZH";
        p.Route.Destination.Name = "Muenchen Franz-Josef Strauss International Airport";
        p.Route.Destination.Icao = "EDDM";
        p.Header.Name = "A plan with a long name of its own";
    });
    ExportPage& page = *window->Export;
    main->State().Core.Fs2000Folder =
        "C:\\Simulators\\Microsoft Flight Simulator 2000 Professional Edition with its add-on "
        "scenery\\FS2000";
    page.Target(ExportTarget::Fs2000).Check->click();
    page.C_OrvenstackSetName->click();
    // The window at its smallest, where the names are longer than their boxes.
    window->TAB_Main->setCurrentIndex(FAdventure::kGenerate);
    // The narrowest the window can get, so the boxes are at their tightest; the events processed
    // next carry out the new layout.
    window->resize(window->minimumSizeHint());
    QApplication::processEvents();
    for (QLineEdit* box : {page.Target(ExportTarget::Fs2000).File,
                           page.Target(ExportTarget::Fs2000).Dir, page.T_OrvenstackFltPlnFile}) {
        SCOPED_TRACE(box->text().toStdString());
        // A precondition: if the text fitted, the cursor's place would say nothing about which end
        // is shown.
        ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width());
        // A line edit scrolls to keep its cursor in view, so a cursor behind the last character
        // shows the end of the text.
        EXPECT_EQ(box->cursorPosition(), static_cast<int>(box->text().size()));
    }
}

// A folder chosen with "Change" stays: for the next plan, whose box is filled with it and not
// with the program's default, and after a restart, although EFIS 98 is not registered.
TEST_F(PlanPagesWindow, AFolderChosenWithChangeStaysForTheNextPlanAndAfterARestart) {
    Start();
    // The names play no part here; they only give both airports something to build a file name
    // from.
    ShowNewPlan([](FlightPlan& p) { p.Route.Departure.Name = p.Route.Destination.Name = "X"; });
    ExportPage& page = *window->Export;
    // Set in memory only, so it is gone after the restart below.
    main->State().Core.EfisFolder = "C:\\EFIS98";
    page.Target(ExportTarget::Efis98).Check->click();
    const auto mine = home.path() / "My Plans";
    std::filesystem::create_directories(mine);
    chooser.QueuePath(mine / "LSZH-EDDF.efpu");
    page.Target(ExportTarget::Efis98).Change->click();
    EXPECT_EQ(page.Target(ExportTarget::Efis98).Dir->text().toStdString(), mine.string());
    // Written at once by "Change"; after the restart this key is all that still knows the folder.
    EXPECT_EQ(IniReadString(SettingsFilePath(main->State().Core), "Path", "EFIS98Plans", ""),
              mine.string());

    // The next plan, the target off and checked again.
    ShowNewPlan([](FlightPlan& p) { p.Targets.EfisOn = 0; });
    // An unchecked target shows no folder, so the one seen after the next click must come from the
    // remembered choice.
    EXPECT_EQ(page.Target(ExportTarget::Efis98).Dir->text(), "");
    page.Target(ExportTarget::Efis98).Check->click();
    EXPECT_EQ(Plan().Targets.EfisOn, 1);
    EXPECT_EQ(page.Target(ExportTarget::Efis98).Dir->text().toStdString(), mine.string());

    // A restart: the test installation registers no EFIS 98.
    main.reset();
    // Runs over the same home folder and so finds the same ini file. The page reference above
    // belonged to the first window; from here the page is reached through window.
    Start();
    // Confirms that the program's folder cannot be the source of the path shown below.
    EXPECT_EQ(main->State().Core.EfisFolder, "");
    ShowNewPlan([](FlightPlan& p) { p.Targets.EfisOn = 1; });
    EXPECT_EQ(window->Export->Target(ExportTarget::Efis98).Dir->text().toStdString(),
              mine.string());
    EXPECT_EQ(window->Export->Boxes().EfisFolder, mine.string());
    // The messages of both runs are still listed, so this covers the time before the restart too.
    for (const auto& m : messages.shown())  // "not installed" never comes up
        EXPECT_EQ(m.text.find("EFIS"), std::string::npos) << m.text;
}

TEST_F(PlanPagesWindow, DepartureTimeSpinsAndCallsignTyping) {
    Start();
    ShowNewPlan([](FlightPlan& p) { p.Targets.DepartureTime = "23:45"; });
    ExportPage& page = *window->Export;
    // An existing folder, so that checking the target turns it on fully and enables the time
    // spins.
    main->State().Core.ProFlightFolder = home.str();
    page.Target(ExportTarget::ProFlight).Check->click();
    ASSERT_TRUE(page.SP_PROFLTHr.Box->isEnabled());
    page.SP_PROFLTHr.Up->click();
    // The hour wraps from 23 to 00 and leaves the minutes alone.
    EXPECT_EQ(Plan().Targets.DepartureTime, "00:45");
    page.T_PROFLTCallSignTxt->setText("ab1");
    emit page.T_PROFLTCallSignTxt->textEdited("ab1");
    // Letters are raised to capitals in the box as well as in the plan.
    EXPECT_EQ(page.T_PROFLTCallSignTxt->text(), "AB1");
    EXPECT_EQ(Plan().Targets.ProFlightCallsign, "AB1");
    // A hyphen is not accepted: the box stays at "AB1".
    emit page.T_PROFLTCallSignTxt->textEdited("AB-1");
    EXPECT_EQ(page.T_PROFLTCallSignTxt->text(), "AB1");
}

TEST_F(PlanPagesWindow, MissingAirlineFileWarnsOnceAndOffersNoneOnly) {
    // Has to happen after SetUp has written the installation and before Start builds the window.
    std::filesystem::remove(home.path() / "db" / "System" / "ProFlightAirlines.txt");
    Start();
    ShowNewPlan([](FlightPlan&) {});
    // A second showing, to prove that the warning is not repeated with each new plan.
    ShowNewPlan([](FlightPlan&) {});
    int warnings = 0;
    for (const auto& m : messages.shown())
        if (m.text.rfind("Could not find Proflight Airlines File:", 0) == 0) ++warnings;
    EXPECT_EQ(warnings, 1);
    ASSERT_EQ(window->Export->CB_PROFLTAirCraft->count(), 1);
    EXPECT_EQ(window->Export->CB_PROFLTAirCraft->itemText(0), "(None)");
}

TEST_F(PlanPagesWindow, FilesThatCannotBeWrittenLeaveTheListsAsTheyWere) {
    Start();
    ShowNewPlan([](FlightPlan&) {});
    // A folder where the files belong: every write fails.
    for (const char* name : {"FlpTpl.dat", "CallSign.dat"}) {
        std::filesystem::remove(home.path() / "db" / name);
        // The inner folder keeps the outer one from being empty, so it cannot simply be replaced
        // by a file of that name.
        std::filesystem::create_directories(home.path() / "db" / name / "x");
    }
    AirplanePage& airplane = *window->Airplane;
    TypeInto(airplane.CB_PlaneTemplate, "B737");
    airplane.C_PlaneTemplAdd->click();
    // The list in memory must not run ahead of the file: when the write fails, the new entry is in
    // neither the list nor the box.
    EXPECT_EQ(TemplatesOf(main->State()).PlaneTemplates.UpperBound(), 0);
    EXPECT_EQ(airplane.CB_PlaneTemplate->count(), 0);
    AtcPage& atc = *window->Atc;
    TypeInto(atc.CB_CallSign, "Swissair");
    atc.C_AddCallSign->click();
    EXPECT_EQ(TemplatesOf(main->State()).CallsignList, std::vector<std::string>{"(none)"});
    EXPECT_EQ(atc.CB_CallSign->count(), 1);
    // At least one message for each of the two failed writes.
    EXPECT_GE(messages.shown().size(), 2u);
}

TEST_F(PlanPagesWindow, CruiseGaugeSetsTheLabelAndTheCruiseAltitude) {
    Start();
    ShowNewPlan([](FlightPlan&) {});
    // Built on its own, outside the window, but on Main's state, so it stores into the same plan.
    CruiseLevelGauge gauge(main->State());
    gauge.SetRange(10, 450);
    Plan().Route.CruiseAltitude = 1234;
    gauge.ShowLevel(200);
    EXPECT_EQ(gauge.L_FL->text(), "FL200  (20000 ft. MSL) ");
    EXPECT_FLOAT_EQ(Plan().Route.CruiseAltitude, 1234);  // shown, not stored
    // Stands for a drag of the gauge: 349.6 rounds to level 350, that is 35000 feet, stored as
    // 35000 * 0.3048 = 10668 metres.
    emit gauge.LG_FL->Slide(0, 349.6);
    EXPECT_EQ(gauge.L_FL->text(), "FL350  (35000 ft. MSL) ");
    EXPECT_NEAR(Plan().Route.CruiseAltitude, 10668.0, 0.01);
}

}  // namespace
}  // namespace vp
