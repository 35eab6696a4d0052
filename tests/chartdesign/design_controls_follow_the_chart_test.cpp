// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of every tab of the four design windows, used as a pilot does on the demo world
// (a click, a list chosen with the keys, a letter typed): once its handler has run, every
// control the window shows reads as in a window opened afresh on the same chart, leg, row and
// tab. A control that keeps a stale copy of what the chart held before shows up here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "chartdesign/ui/spin_button.h"
#include "demo_design_steps.h"
#include "demo_main_rig.h"
#include "terminal_rig.h"
#include "tools/testsupport/list_keys.h"

namespace vp::follow_chart {
namespace {

using Shown = std::map<std::string, std::string>;

// The pilot's choices for the window's next command, which no chart holds: the route search's
// airways and navaids, and the area whose version is shown (the line picked in the area list).
const std::set<std::string> kPilotsChoices = {"CB_AutoRouteMode", "CHK_IFRVOR",
                                              "CHK_IFRNDB",       "CHK_IFRChart",
                                              "CHK_IFRScenery",   "T_ScenAreaName"};

std::string Colour(const QWidget& w, QPalette::ColorRole role) {
    return w.palette().color(role).name().toStdString();
}

// What one control shows: its text or state, whether it may be used, its colour.
std::string ShownBy(const QWidget& w) {
    const std::string enabled = w.isEnabled() ? "" : " (disabled)";
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return label->text().toStdString() + " on " + Colour(w, QPalette::Window) + enabled;
    if (auto* edit = qobject_cast<const QLineEdit*>(&w))
        return edit->text().toStdString() + " on " + Colour(w, QPalette::Base) + enabled;
    if (auto* button = qobject_cast<const QAbstractButton*>(&w))
        return std::string(!button->isCheckable() ? "button"
                           : button->isChecked()  ? "checked"
                                                  : "unchecked") +
               enabled;
    if (auto* combo = qobject_cast<const QComboBox*>(&w))
        return combo->currentText().toStdString() + " of " + std::to_string(combo->count()) +
               enabled;
    if (auto* list = qobject_cast<const QListWidget*>(&w)) {
        std::string s;
        for (int i = 0; i < list->count(); ++i)
            s += list->item(i)->text().toStdString() +
                 (list->item(i)->checkState() == Qt::Checked ? " [x] | " : " [ ] | ");
        return s + enabled;
    }
    if (auto* frame = qobject_cast<const QGroupBox*>(&w)) return "frame" + enabled;
    return "";
}

// The controls of the shown tab page (each under its name, or its class and place among the
// page's children), the grid's cells and current row, the leg list and the buttons below.
Shown ShownControls(DesignWindowBase& w) {
    Shown shown;
    auto* tabs = w.findChild<QTabWidget*>("TAB_Main");
    shown["tab"] = tabs->tabText(tabs->currentIndex()).toStdString();
    std::map<std::string, int> places;
    for (QWidget* c : tabs->currentWidget()->findChildren<QWidget*>()) {
        std::string key = c->objectName().toStdString();
        const std::string kind = c->metaObject()->className();
        const std::string place = kind + "#" + std::to_string(places[kind]++);
        if (key.empty() || key == "up" || key == "down")
            key = (c->parentWidget() ? c->parentWidget()->objectName().toStdString() + "/" : "") +
                  (key.empty() ? place : key);
        if (!c->isVisibleTo(&w) || kPilotsChoices.count(key)) continue;
        const std::string s = ShownBy(*c);
        if (!s.empty()) shown[key] = s;
    }
    auto* grid = w.findChild<QTableWidget*>("G_Fix");
    shown["G_Fix row"] = std::to_string(grid->currentRow() + 1);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            shown["G_Fix " + std::to_string(r + 1) + "," + std::to_string(c)] =
                grid->item(r, c) ? grid->item(r, c)->text().toStdString() : "";
    for (const char* name : {"CB_App", "CB_Ins", "CB_Del"})
        if (auto* c = w.findChild<QWidget*>(name); c && c->isVisibleTo(&w))
            shown[name] = ShownBy(*c);
    return shown;
}

// "name: shown / afresh" for every control that differs.
std::string Differences(const Shown& shown, const Shown& afresh) {
    std::string out;
    std::set<std::string> keys;
    for (const auto& [k, v] : shown) keys.insert(k);
    for (const auto& [k, v] : afresh) keys.insert(k);
    for (const std::string& k : keys) {
        const auto a = shown.find(k), b = afresh.find(k);
        const std::string x = a == shown.end() ? "(not shown)" : a->second;
        const std::string y = b == afresh.end() ? "(not shown)" : b->second;
        if (x != y) out += "\n  " + k + ": shows \"" + x + "\", afresh \"" + y + "\"";
    }
    return out;
}

// A click on the grid's row (1 = the first data row), as the pilot's mouse gives it.
void ClickRow(DesignWindowBase& w, int row) {
    auto* grid = w.findChild<QTableWidget*>("G_Fix");
    grid->scrollToItem(grid->item(row - 1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row - 1, 1)).center());
    QApplication::processEvents();
}

void ClickTab(DesignWindowBase& w, int index) {
    QTabBar* bar = w.findChild<QTabWidget*>("TAB_Main")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
}

// The window of the same kind opened afresh on a copy of the chart, as File > Open Chart opens
// a stored one, then given the live window's leg, row and tab by the pilot's clicks.
struct AfreshWindow {
    ChartDesignState design;
    int32_t stayOnTop = 0;
    std::unique_ptr<DesignWindowBase> window;

    explicit AfreshWindow(DesignWindowBase& live) : design(live.Design()) {
        const int kind = live.Kind();
        Chart& chart = design.ChartDesigns[static_cast<size_t>(kind)];
        if (chart.Header.FileNumber == 0) chart.Header.FileNumber = 1;  // a stored chart
        design.DesignFormFilling = 0;
        const DesignWindowConfig config = DesignConfigForKind(kind);
        auto shell = std::make_unique<RecordingTerminalShell>();
        if (kind == kChartApproach)
            window = std::make_unique<ApproachDesignWindow>(config, design, live.Env(),
                                                            DesignMapServices{}, nullptr, stayOnTop,
                                                            std::move(shell), TerminalSettings{});
        else if (kind == kChartEnRoute)
            window = std::make_unique<EnRouteDesignWindow>(config, design, live.Env(),
                                                           DesignMapServices{}, nullptr, stayOnTop,
                                                           nullptr, std::move(shell));
        else
            window = std::make_unique<TerminalDesignWindow>(config, design, live.Env(),
                                                            DesignMapServices{}, nullptr, stayOnTop,
                                                            std::move(shell), TerminalSettings{});
        window->FormLoad();
        auto* legs = window->findChild<QComboBox*>("CB_App");
        const int leg = live.findChild<QComboBox*>("CB_App")->currentIndex();
        if (legs->isVisibleTo(window.get()) && leg >= 0 && legs->currentIndex() != leg)
            demosteps::PickEntry(legs, legs->itemText(leg), true);
        auto* grid = window->findChild<QTableWidget*>("G_Fix");
        if (live.Row() >= 1 && live.Row() <= grid->rowCount())
            grid->setCurrentCell(live.Row() - 1, 1);
        window->findChild<QTabWidget*>("TAB_Main")
            ->setCurrentIndex(live.findChild<QTabWidget*>("TAB_Main")->currentIndex());
        QApplication::processEvents();
    }
};

// A control of a tab page as the pilot uses it, under the name the report gives it.
struct Use {
    std::string name;
    std::function<void()> act;
};

// The line a list is set to: another navaid with a DME where the list has one (its distance
// spins come into use), else the next line.
int NextLine(const QComboBox& combo) {
    for (int i = 1; i < combo.count(); ++i) {
        const int line = (combo.currentIndex() + i) % combo.count();
        if (combo.itemText(line).contains("DME")) return line;
    }
    return (combo.currentIndex() + 1) % combo.count();
}

// How the pilot uses a control: the arrows of the spin buttons, the boxes, options and buttons
// clicked, a list set to another line with the keys, a letter typed at the end of a text box, a
// line of a list box clicked. False for a control that cannot be used so.
bool UseOf(QWidget* c, std::function<void()>& act) {
    if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        act = [b] {
            const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
            QTest::mouseClick(b, Qt::LeftButton, {},
                              box ? QPoint(8, b->height() / 2) : b->rect().center());
        };
    } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
        if (combo->count() < 2) return false;
        // Whether the list keeps the line is the chart's to say: the window opened afresh tells.
        act = [combo] { testing::ChooseLineByKeys(combo, NextLine(*combo)); };
    } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        if (edit->isReadOnly()) return false;
        act = [edit] {
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, "Q");
        };
    } else if (auto* list = qobject_cast<QListWidget*>(c)) {
        if (list->count() < 1) return false;
        act = [list] {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
        };
    } else {
        return false;
    }
    return true;
}

// What the tab offered so far: the controls the last look found, and those a use brought into
// view or enabled that are not used yet.
struct Offered {
    std::set<std::string> reachable, revealed;
};

// The next control of the shown page not used yet that the pilot can reach: one that an earlier
// use brought into view or enabled first (the courses of a row just made an intercept), else
// the first in the page's order.
bool NextUse(DesignWindowBase& w, std::set<std::string>& used, Offered& offered, Use& use) {
    auto* tabs = w.findChild<QTabWidget*>("TAB_Main");
    std::vector<Use> uses;
    std::set<std::string> now;
    for (QWidget* c : tabs->currentWidget()->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&w) || !c->isEnabled()) continue;
        std::string name = c->objectName().toStdString();
        if (qobject_cast<SpinButton*>(c->parentWidget()))
            name = c->parentWidget()->objectName().toStdString() + " " + name;
        Use u{name, {}};
        if (name.empty() || !UseOf(c, u.act)) continue;
        now.insert(name);
        if (!offered.reachable.empty() && !offered.reachable.count(name))
            offered.revealed.insert(name);
        if (!used.count(name)) uses.push_back(u);
    }
    offered.reachable = now;
    if (uses.empty()) return false;
    const auto revealed = std::find_if(uses.begin(), uses.end(), [&](const Use& u) {
        return offered.revealed.count(u.name) != 0;
    });
    use = revealed != uses.end() ? *revealed : uses.front();
    used.insert(use.name);
    offered.revealed.erase(use.name);
    return true;
}

// The row's every control on every tab, then Insert and Delete below the tabs: after each, the
// window against one opened afresh. The names of the controls used go into `all`.
void SweepEveryControl(DesignWindowBase& w, int row, std::set<std::string>& all) {
    auto* tabs = w.findChild<QTabWidget*>("TAB_Main");
    const auto expectAsAfresh = [&w](const std::string& what) {
        QApplication::processEvents();
        AfreshWindow afresh(w);
        EXPECT_EQ(Differences(ShownControls(w), ShownControls(*afresh.window)), "")
            << "after " << what << " (row " << w.Row() << ")";
    };
    // Twice over the tabs: the navaids the first round chose let the second make the row an
    // intercept and spin its courses.
    for (int round = 0; round < 2; ++round)
        for (int tab = 0; tab < tabs->count(); ++tab) {
            ClickRow(w, row);
            ClickTab(w, tab);
            ASSERT_EQ(tabs->currentIndex(), tab);
            std::set<std::string> used;
            Offered offered;
            Use use;
            while (NextUse(w, used, offered, use)) {
                use.act();
                all.insert(use.name);
                expectAsAfresh(tabs->tabText(tab).toStdString() + " " + use.name);
                // A control that moves to another row (the route's commands) is used on the row.
                if (w.Row() != row && row <= w.findChild<QTableWidget*>("G_Fix")->rowCount())
                    ClickRow(w, row);
            }
        }
    // A fix inserted after the row, then deleted again (the inserted row is the current one).
    ClickTab(w, 0);
    ClickRow(w, row);
    for (const char* button : {"CB_Ins", "CB_Del"}) {
        auto* b = w.findChild<QPushButton*>(button);
        ASSERT_TRUE(b->isEnabled()) << button << " on row " << w.Row();
        QTest::mouseClick(b, Qt::LeftButton);
        expectAsAfresh(button);
    }
}

// A chart of the kind with at least three rows: fixes inserted after the last row.
void GiveThreeRows(DesignWindowBase& w) {
    auto* grid = w.findChild<QTableWidget*>("G_Fix");
    while (grid->rowCount() < 3) {
        ClickRow(w, grid->rowCount());
        QTest::mouseClick(w.findChild<QPushButton*>("CB_Ins"), Qt::LeftButton);
        QApplication::processEvents();
    }
}

struct Kind {
    const char* name;
    const char* id;  // the test's name
    std::function<DesignWindowBase*(DemoMainRig&)> open;
    bool procTab;  // holding and procedure turn (all but the en-route window)
};

const Kind kKinds[] = {
    {"SID at Munich", "Sid",
     [](DemoMainRig& r) -> DesignWindowBase* {
         return demosteps::NewTerminalChart(r, "MnuFileNewSID", kChartSid, "CB_ApDept", "EDDM");
     },
     true},
    {"STAR at Munich", "Star",
     [](DemoMainRig& r) -> DesignWindowBase* {
         return demosteps::NewTerminalChart(r, "MnuFileNewSTAR", kChartStar, "CB_ApDest", "EDDM");
     },
     true},
    {"Approach on Munich's 26R", "Approach",
     [](DemoMainRig& r) -> DesignWindowBase* { return demosteps::NewApproach(r, "EDDM", "26R"); },
     true},
    {"En Route Zurich - Munich", "EnRoute",
     [](DemoMainRig& r) -> DesignWindowBase* { return demosteps::NewEnRoute(r, "LSZH", "EDDM"); },
     false},
};

// A kind is named by its chart in the list of tests.
void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

// One test per kind of window, so that the kinds run in processes side by side.
class DesignControlsFollowTheChart : public ::testing::TestWithParam<Kind> {};

TEST_P(DesignControlsFollowTheChart, EveryControlShowsWhatAWindowOpenedAfreshShows) {
    const Kind& k = GetParam();
    SCOPED_TRACE(k.name);
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    DesignWindowBase* w = k.open(rig);
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(GiveThreeRows(*w));
    std::set<std::string> used;
    ASSERT_NO_FATAL_FAILURE(SweepEveryControl(*w, 2, used));
    // The sweep reached the options and boxes that change the segment alone, and the spins
    // that only a navaid with a DME in the row's slot enables.
    std::vector<std::string> reached{"O_RepPoint(0)", "O_RepPoint(1)", "O_RepPoint(2)",
                                     "CB_Ref(0)",     "SP_Hdg(0) up",  "SP_Dist(0) up"};
    if (k.procTab)
        reached.insert(reached.end(), {"CHK_HoldMandatory", "OPT_HoldPattern(1)",
                                       "OPT_ProcPattern(1)", "SP_HoldCrs(0) up"});
    for (const std::string& name : reached) EXPECT_EQ(used.count(name), 1u) << name;
    demosteps::CloseWithoutSaving(rig, w);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DesignControlsFollowTheChart, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.id);
                         });

}  // namespace
}  // namespace vp::follow_chart
