// SPDX-License-Identifier: GPL-3.0-or-later
// The chart file dialog on screen (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "charts/ui/file_chart_dialog.h"
#include "core/store/store_paths.h"
#include "platform/message_service.h"
#include "tests/charts/chart_store_world.h"
#include "tools/store_fixtures/file_bytes.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

using testing::kAlpha;
using testing::kView;

// Returns null when no airport has this text. Some tests look airports up by name through this
// instead of by position, so they do not depend on the order in the tree.
QTreeWidgetItem* TopItem(QTreeWidget* tree, const QString& text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == text) return tree->topLevelItem(i);
    }
    return nullptr;
}

// Accepts a null parent and passes the null on, so a path such as airport, group, chart can be
// looked up in one expression and checked once at its end.
QTreeWidgetItem* ChildOf(QTreeWidgetItem* parent, const QString& text) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text) return parent->child(i);
    }
    return nullptr;
}

// Needs a non-null item. Scrolling brings the row into the viewport and opens its collapsed
// parents; only then is there a rectangle to click in.
void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Where the style draws a frame's caption, in the frame's coordinates.
QRect CaptionRect(const QGroupBox* frame) {
    // The option is filled by hand because QGroupBox keeps its own initStyleOption protected.
    // Title, alignment and the label part must all be set, since the style computes the caption's
    // rectangle from them.
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = frame->alignment();
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                          frame);
}

using ChartFileDialog = testing::ChartFileDialogFixture;

TEST_F(ChartFileDialog, FramesKeepTheLayoutMarginUnderTheirCaptions) {
    for (const char* mode : {kChartDialogOpen, kChartDialogSaveAs}) {
        SCOPED_TRACE(mode);
        auto d = Show(mode);
        ASSERT_TRUE(opened);
        // Lets pending layout and show events run first; the positions measured below would
        // otherwise not be final.
        QApplication::processEvents();
        const struct {
            const char* name;
            QGroupBox* frame;
            QWidget* control;
        } rows[] = {{"tree", d->Frame1, d->TV_Main}, {"name", d->Frame2, d->T_ChartName}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            // The tree lies in a holder that keeps its rows whole; the frame holds them both.
            ASSERT_TRUE(row.frame->isAncestorOf(row.control));
            const QRect caption = CaptionRect(row.frame);
            // Mapped into the frame's coordinates because the tree's parent is the holder, not the
            // frame, and its own position would not be comparable with the caption.
            const QRect control(row.control->mapTo(row.frame, QPoint(0, 0)), row.control->size());
            const int margin =
                row.frame->style()->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, row.frame);
            // With a margin of zero the next check would pass even if the control touched the
            // caption.
            ASSERT_GT(margin, 0);
            // QRect::bottom() is the last row inside the rectangle, hence the + 1. A caption in
            // rows 0 to 15 ends at 16, so with a margin of 9 the control may start at row 25 at
            // the earliest.
            EXPECT_GE(control.top() - (caption.bottom() + 1), margin);
            EXPECT_TRUE(row.frame->contentsRect().contains(control));
            EXPECT_TRUE(d->rect().contains(QRect(row.frame->pos(), row.frame->size())));
        }
    }
}

TEST_F(ChartFileDialog, WindowListsTheAirportsAndClicksEnableTheButtons) {
    auto d = Show(kChartDialogOpen);
    ASSERT_TRUE(opened);
    EXPECT_EQ(d->windowTitle(), "Open Chart");
    ASSERT_EQ(d->TV_Main->topLevelItemCount(), 2);
    EXPECT_EQ(d->TV_Main->topLevelItem(0)->text(0), "Alpha (AAAA)");
    EXPECT_EQ(d->TV_Main->topLevelItem(1)->text(0), "Bravo (BBBB)");
    EXPECT_TRUE(d->C_Load->isVisible());
    // Nothing is selected yet, so Load and Delete are off although charts are listed.
    EXPECT_FALSE(d->C_Load->isEnabled());
    EXPECT_FALSE(d->C_Save->isVisible());
    EXPECT_FALSE(d->C_Del->isEnabled());

    QTreeWidgetItem* alpha = d->TV_Main->topLevelItem(0);
    alpha->setExpanded(true);
    QStringList groups;
    for (int i = 0; i < alpha->childCount(); ++i) groups << alpha->child(i)->text(0);
    // The group for arrivals is absent here because the route in the store leads from Alpha to
    // Bravo; it appears below Bravo instead.
    EXPECT_EQ(groups, (QStringList{"Departures to", "SIDs", "STARs", "Approaches"}));
    QTreeWidgetItem* sid = ChildOf(ChildOf(alpha, "SIDs"), "ALP 1A");
    ASSERT_NE(sid, nullptr);
    ClickItem(d->TV_Main, sid);
    EXPECT_TRUE(d->C_Load->isEnabled());
    EXPECT_TRUE(d->C_Rename->isEnabled());
    EXPECT_TRUE(d->C_Del->isEnabled());
    // Selecting a chart also copies its name into the box, where Rename takes the new name from.
    EXPECT_EQ(d->T_ChartName->text(), "ALP 1A");

    // The chart node lists its content once expanded.
    sid->setExpanded(true);
    ASSERT_EQ(sid->childCount(), 1);
    EXPECT_EQ(sid->child(0)->text(0), "ALP 1A");

    // Set while the dialog is open: the buttons follow it at the next selection. The airport is
    // clicked in between so that clicking the chart again is a real change of selection.
    planVisible = true;
    ClickItem(d->TV_Main, alpha);
    EXPECT_FALSE(d->C_Load->isEnabled());
    ClickItem(d->TV_Main, sid);
    EXPECT_TRUE(d->C_Load->isEnabled());
    // With the plan visible the chart can still be loaded, but no longer deleted.
    EXPECT_FALSE(d->C_Del->isEnabled());
}

TEST_F(ChartFileDialog, WindowLoadIntoABusyKindWarnsAndStaysOpen) {
    auto d = Show(kChartDialogOpen);
    // Marks the SID design as in use after the dialog has opened, so the check has to happen when
    // Load is clicked.
    design.DesignWindowOpen[kChartSid] = 1;
    QTreeWidgetItem* alpha = d->TV_Main->topLevelItem(0);
    alpha->setExpanded(true);
    ClickItem(d->TV_Main, ChildOf(ChildOf(alpha, "SIDs"), "ALP 1A"));
    QTest::mouseClick(d->C_Load, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    // Zero means that nothing was loaded; the refusal leaves the dialog open with the selection
    // unchanged.
    EXPECT_EQ(d->LoadedKind(), 0);

    // Once the kind is free, the same click succeeds without selecting the chart again, which
    // shows that the refused attempt left the dialog usable.
    design.DesignWindowOpen[kChartSid] = 0;
    QTest::mouseClick(d->C_Load, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->LoadedKind(), kChartSid);
    EXPECT_EQ(design.ChartDesigns[kChartSid].Header.FileNumber, 1);
}

TEST_F(ChartFileDialog, WindowSaveAsFollowsTheTypedName) {
    Chart& c = design.ChartDesigns[kChartSid];
    // The chart and the dialog's kind must be in place before Show, because the dialog fills its
    // name box and its tree from them.
    c = fixtures::SimpleProcedure(kChartSid, "ALP 3C", kAlpha);
    design.ChartFileDialogKind = kChartSid;
    auto d = Show(kChartDialogSaveAs);
    EXPECT_EQ(d->windowTitle(), "Save Chart as");
    EXPECT_TRUE(d->C_Save->isVisible());
    EXPECT_TRUE(d->C_Save->isEnabled());
    EXPECT_FALSE(d->C_Load->isVisible());
    EXPECT_FALSE(d->C_Rename->isVisible());
    EXPECT_FALSE(d->C_Del->isVisible());
    EXPECT_EQ(d->T_ChartName->text(), "ALP 3C");
    // The whole name is selected, so a user can type a new one straight over it.
    EXPECT_EQ(d->T_ChartName->selectedText(), "ALP 3C");
    // The tree already shows the chart to be saved as its current item, in the group of its kind,
    // although it has not been stored yet.
    QTreeWidgetItem* current = d->TV_Main->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), "ALP 3C");
    EXPECT_EQ(current->parent()->text(0), "SIDs");

    d->T_ChartName->selectAll();
    // An emptied box switches Save off, and the first typed text switches it on again.
    QTest::keyClick(d->T_ChartName, Qt::Key_Backspace);
    EXPECT_FALSE(d->C_Save->isEnabled());
    QTest::keyClicks(d->T_ChartName, "ALP 4D");
    EXPECT_TRUE(d->C_Save->isEnabled());
    // The item for the chart being saved takes on the typed text, so the tree shows where and
    // under which name it will be stored.
    EXPECT_EQ(d->TV_Main->currentItem()->text(0), "ALP 4D");
    QTest::mouseClick(d->C_Save, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    // The result is the slot of the new chart: five charts are in the store, so this one becomes
    // the sixth.
    EXPECT_EQ(design.ChartFileDialogResult, 6);
    EXPECT_EQ(store.ChartCatalog[6].Name, "ALP 4D");
}

TEST_F(ChartFileDialog, WindowRenameToAnEmptyOrBlankNameIsRefusedAndChangesNothing) {
    auto d = Show(kChartDialogOpen);
    const auto catalogue = CataloguePath(store.HomeFolder, CatalogueKind::Charts);
    // The bytes of the catalogue file are kept to prove that a refused rename writes nothing at
    // all, not even the same content again in another form.
    const std::vector<uint8_t> stored = fixtures::FileBytes(catalogue);
    ASSERT_FALSE(stored.empty());
    QTreeWidgetItem* alpha = TopItem(d->TV_Main, "Alpha (AAAA)");
    alpha->setExpanded(true);
    QTreeWidgetItem* sid = ChildOf(ChildOf(alpha, "SIDs"), "ALP 1A");
    ASSERT_NE(sid, nullptr);
    // Three spaces count as no name, just like an empty box.
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("name '") + blank + "'");
        // The list of shown messages would otherwise still hold the one from the first pass.
        messages.Clear();
        ClickItem(d->TV_Main, sid);
        // Clicking the chart again must bring its name back into the box that the previous pass
        // left blank; otherwise the second pass would not start from the same state.
        ASSERT_EQ(d->T_ChartName->text(), "ALP 1A");
        d->T_ChartName->selectAll();
        QTest::keyClick(d->T_ChartName, Qt::Key_Backspace);
        QTest::keyClicks(d->T_ChartName, blank);
        QTest::mouseClick(d->C_Rename, Qt::LeftButton);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Please enter a name for the chart.");
        EXPECT_EQ(fixtures::FileBytes(catalogue), stored);
        // The name is checked in all the places it is held: the file above, the tree here and the
        // catalogue in memory below.
        EXPECT_EQ(sid->text(0), "ALP 1A");
        EXPECT_EQ(store.ChartCatalog[1].Name, "ALP 1A");
    }
}

TEST_F(ChartFileDialog, WindowDeleteAsksAndRetagsTheMovedChart) {
    auto d = Show(kChartDialogOpen);
    QTreeWidgetItem* bravo = TopItem(d->TV_Main, "Bravo (BBBB)");
    // Both airports are opened before the delete, because the route is listed under each of them
    // and the test is about nodes that already exist being updated.
    bravo->setExpanded(true);
    QTreeWidgetItem* alpha = TopItem(d->TV_Main, "Alpha (AAAA)");
    alpha->setExpanded(true);
    QTreeWidgetItem* departures = ChildOf(alpha, "Departures to");
    departures->setExpanded(true);
    QTreeWidgetItem* route = ChildOf(ChildOf(departures, "Bravo (BBBB)"), "Alpha-Bravo");
    ASSERT_NE(route, nullptr);
    ClickItem(d->TV_Main, route);
    // The answer has to be waiting before the click, since the question is asked while the click
    // is handled.
    messages.QueueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(d->C_Del, Qt::LeftButton);
    // The route was in slot 3 of five. The last chart moves into the gap, so the slots stay
    // without holes and the upper bound drops to 4.
    EXPECT_EQ(store.ChartCatalog.UpperBound(), 4);
    EXPECT_EQ(d->C_Cancel->text(), "E&xit");
    // Nothing is selected: the name box names no chart any more.
    EXPECT_EQ(d->T_ChartName->text(), "");
    EXPECT_FALSE(d->C_Del->isEnabled());
    // Gone under both airports; Bravo's SID (slot 5 before) now carries slot 3.
    QTreeWidgetItem* from = ChildOf(ChildOf(bravo, "Arrivals from"), "Alpha (AAAA)");
    ASSERT_NE(from, nullptr);
    // The node for the other airport remains; only the chart below it is gone.
    EXPECT_EQ(from->childCount(), 0);
    QTreeWidgetItem* moved = ChildOf(ChildOf(bravo, "SIDs"), "BRA 1C");
    ASSERT_NE(moved, nullptr);
    // Loading through the tree shows that the node's stored slot was updated: the old number 5
    // would now lie beyond the end of the catalogue.
    ClickItem(d->TV_Main, moved);
    QTest::mouseClick(d->C_Load, Qt::LeftButton);
    EXPECT_EQ(design.ChartDesigns[kChartSid].Header.FileNumber, 3);
    EXPECT_EQ(design.ChartDesigns[kChartSid].Header.Name, "BRA 1C");
}

}  // namespace
}  // namespace vp
