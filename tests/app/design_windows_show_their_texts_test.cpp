// SPDX-License-Identifier: GPL-3.0-or-later
// The four chart design windows, used from the File menu on the demo world, show their texts
// whole: every cell and header of the grid of fixes fits its column and the columns fit the
// grid, every combo box is wide enough for its longest entry, and each kind of window opens at
// one size whatever the map showed when it was opened. Texts are measured with each widget's
// own font, against the room its style draws them in.
//
// CTest runs the suite on a screen of 1024 x 768 and one of 1600 x 1000 (the offscreen
// platform's screens in tests/data/screens); by hand:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/1024x768.json \
//       build/tests/test_app --gtest_filter='DesignWindowTexts.*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/chartdesign/demo_design_steps.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

using demosteps::ClickRow;
using demosteps::CloseWithoutSaving;
using demosteps::PickEntry;

std::string Quoted(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

// A cell's text is drawn in the cell less the grid line, with the style's text margin on each
// side; a longer one is elided.
int CellTextRoom(const QTableWidget& grid, int column) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.columnWidth(column) - (grid.showGrid() ? 1 : 0) - 2 * margin;
}

// A header's label is drawn in the section less the header margin on each side, elided four
// pixels short of that, and in bold while a row is selected.
int HeaderTextRoom(const QHeaderView& header, int section) {
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return header.sectionSize(section) - 2 * margin;
}
int HeaderTextNeeds(const QHeaderView& header, const QString& text) {
    QFont bold = header.font();
    bold.setBold(true);
    return std::max(header.fontMetrics().horizontalAdvance(text) + 4,
                    QFontMetrics(bold).horizontalAdvance(text));
}

// Cells and headers cut short, and columns running beyond the grid's view.
std::vector<std::string> GridTextsCut(const QTableWidget& grid) {
    std::vector<std::string> cut;
    const QHeaderView& header = *grid.horizontalHeader();
    int columns = 0;
    for (int c = 0; c < grid.columnCount(); ++c) {
        columns += grid.columnWidth(c);
        if (const QTableWidgetItem* h = grid.horizontalHeaderItem(c)) {
            const int needed = HeaderTextNeeds(header, h->text());
            if (needed > HeaderTextRoom(header, c))
                cut.push_back("header " + Quoted(h->text()) + " needs " + std::to_string(needed) +
                              " px, has " + std::to_string(HeaderTextRoom(header, c)));
        }
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QTableWidgetItem* item = grid.item(r, c);
            if (!item) continue;
            const int needed = grid.fontMetrics().horizontalAdvance(item->text());
            if (needed > CellTextRoom(grid, c))
                cut.push_back("row " + std::to_string(r + 1) + " column " + std::to_string(c) +
                              " " + Quoted(item->text()) + " needs " + std::to_string(needed) +
                              " px, has " + std::to_string(CellTextRoom(grid, c)));
        }
    }
    if (columns > grid.viewport()->width())
        cut.push_back("the columns take " + std::to_string(columns) + " px of the grid's " +
                      std::to_string(grid.viewport()->width()));
    return cut;
}

// A combo box draws its text in its edit field, one pixel in from each side.
int ComboTextRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    return combo.style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
               .width() -
           2;
}

// Entries of the window's visible combo boxes that their box would cut short.
std::vector<std::string> ComboTextsCut(const QWidget& window) {
    std::vector<std::string> cut;
    for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!combo->isVisible()) continue;
        const int room = ComboTextRoom(*combo);
        for (int i = 0; i < combo->count(); ++i) {
            const int needed = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
            if (needed > room)
                cut.push_back(combo->objectName().toStdString() + " " + Quoted(combo->itemText(i)) +
                              " needs " + std::to_string(needed) + " px, has " +
                              std::to_string(room));
        }
    }
    return cut;
}

// The combo boxes of every tab page, each page shown in turn as the pilot would.
void ExpectNoComboTextCut(QWidget& window) {
    auto* tabs = window.findChild<QTabWidget*>("TAB_Main");
    ASSERT_NE(tabs, nullptr);
    const int shown = tabs->currentIndex();
    std::set<std::string> cut;  // a box outside the tabs once
    for (int t = 0; t < tabs->count(); ++t) {
        if (!tabs->isTabEnabled(t)) continue;
        tabs->setCurrentIndex(t);
        QApplication::processEvents();
        for (const std::string& p : ComboTextsCut(window))
            cut.insert(p + " on " + tabs->tabText(t).toStdString());
    }
    tabs->setCurrentIndex(shown);
    for (const std::string& p : cut) ADD_FAILURE() << p;
}

DesignWindowBase* BuiltRoute(DemoMainRig& rig) {
    EnRouteDesignWindow* w = demosteps::NewEnRoute(rig, "LSZH", "EGLL");
    if (!w) return nullptr;
    w->findChild<QTabWidget*>("TAB_Main")->setCurrentIndex(2);  // "&Route"
    ClickRow(*w, 3);
    // Radio aids for the new fixes, so that the navaid column has its texts too.
    for (const char* box : {"CHK_IFRVOR", "CHK_IFRNDB", "CHK_IFRScenery"})
        w->findChild<QCheckBox*>(box)->setChecked(true);
    w->findChild<QPushButton*>("CB_BuildAutoRoute")->click();
    return w->Controls().Grid.Rows() > 5 ? w : nullptr;
}

// The program's font for the life of the guard.
class ScopedApplicationFont {
  public:
    explicit ScopedApplicationFont(const QFont& font) : before_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~ScopedApplicationFont() { QApplication::setFont(before_); }

  private:
    QFont before_;
};

TEST(DesignWindowTexts, EveryGridCellAndHeaderFitsItsColumn) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Design {
        const char* name;
        std::function<DesignWindowBase*(DemoMainRig&)> open;
    };
    const Design designs[] = {
        {"SID from Frankfurt",
         [](DemoMainRig& r) {
             return demosteps::NewTerminalChart(r, "MnuFileNewSID", kChartSid, "CB_ApDept", "EDDF");
         }},
        {"STAR to Zurich",
         [](DemoMainRig& r) {
             return demosteps::NewTerminalChart(r, "MnuFileNewSTAR", kChartStar, "CB_ApDest",
                                                "LSZH");
         }},
        {"approach to Zurich 14",
         [](DemoMainRig& r) { return demosteps::NewApproach(r, "LSZH", "14"); }},
        {"route from Zurich to London Heathrow", BuiltRoute},
    };
    // The windows' own font, and desktop fonts a pilot may have chosen: a small one, a narrow
    // one and a serif one with wider figures.
    struct Font {
        const char* family;
        int points;
    };
    const Font fonts[] = {
        {nullptr, 0}, {"DejaVu Sans", 7}, {"Liberation Sans Narrow", 8}, {"DejaVu Serif", 11}};
    for (const Font& f : fonts) {
        SCOPED_TRACE(f.family ? std::string(f.family) + " " + std::to_string(f.points) + " pt"
                              : std::string("the windows' own font"));
        QFont font = QApplication::font();
        if (f.family) font = QFont(f.family, f.points);
        const ScopedApplicationFont programFont(font);
        for (const Design& d : designs) {
            SCOPED_TRACE(d.name);
            DesignWindowBase* w = d.open(rig);
            ASSERT_NE(w, nullptr);
            QApplication::processEvents();
            auto* grid = w->findChild<QTableWidget*>("G_Fix");
            ASSERT_NE(grid, nullptr);
            ASSERT_GE(grid->rowCount(), 1);
            for (const std::string& p : GridTextsCut(*grid)) ADD_FAILURE() << p;
            EXPECT_TRUE(screen.contains(SeenFrameGeometry(w)))
                << testing::RectText(SeenFrameGeometry(w)) << " on " << testing::RectText(screen);
            CloseWithoutSaving(rig, w);
        }
    }
}

TEST(DesignWindowTexts, EachKindOpensAtOneSizeWithNoComboTextCut) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    // Three openings of each kind, each over another part of the map, and the chart begun in
    // it as the pilot would.
    struct Opening {
        const char* airport;
        const char* other;   // the en-route chart's destination
        const char* runway;  // the approach's runway
    };
    const Opening openings[] = {
        {"EDDM", "LSZH", "26R"}, {"LSZH", "EGLL", "14"}, {"EGLL", "EDDM", "27L"}};
    struct Kind {
        const char* menu;
        int kind;
        std::function<DesignWindowBase*(DemoMainRig&, const Opening&)> open;
    };
    auto terminal = [](const char* menu, int kind, const char* combo) {
        return [=](DemoMainRig& r, const Opening& o) -> DesignWindowBase* {
            return demosteps::NewTerminalChart(r, menu, kind, combo, o.airport);
        };
    };
    const Kind kinds[] = {
        {"MnuFileNewSID", kChartSid, terminal("MnuFileNewSID", kChartSid, "CB_ApDept")},
        {"MnuFileNewSTAR", kChartStar, terminal("MnuFileNewSTAR", kChartStar, "CB_ApDest")},
        {"MnuFileNewApp", kChartApproach,
         [](DemoMainRig& r, const Opening& o) -> DesignWindowBase* {
             return demosteps::NewApproach(r, o.airport, o.runway);
         }},
        {"MnuFileNewEnRoute", kChartEnRoute,
         [](DemoMainRig& r, const Opening& o) -> DesignWindowBase* {
             return demosteps::NewEnRoute(r, o.airport, o.other);
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.menu);
        std::vector<QSize> sizes;
        for (const Opening& o : openings) {
            SCOPED_TRACE(o.airport);
            DesignWindowBase* w = k.open(rig, o);
            ASSERT_NE(w, nullptr);
            QApplication::processEvents();
            sizes.push_back(w->size());
            ExpectNoComboTextCut(*w);
            CloseWithoutSaving(rig, w);
        }
        for (const QSize& s : sizes)
            EXPECT_EQ(s, sizes.front()) << s.width() << "x" << s.height() << " against "
                                        << sizes.front().width() << "x" << sizes.front().height();
    }
}

}  // namespace
}  // namespace vp
