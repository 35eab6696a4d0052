// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's status line at the size the window opens with: after Load Area of the demo
// world every panel shows its whole text, the loaded counts up to their last word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <climits>
#include <filesystem>

#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoarea/demo_area.h"

namespace vp {
namespace {

// The text as the label lays it out fits inside it: a wrapping label in its lines, any other on
// its one line.
bool ShowsWholeText(const QLabel& label) {
    const QRect room = label.contentsRect();
    const QFontMetrics m = label.fontMetrics();
    if (!label.wordWrap()) return m.horizontalAdvance(label.text()) <= room.width();
    const QRect needed =
        m.boundingRect(QRect(0, 0, room.width(), INT_MAX), Qt::TextWordWrap, label.text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

class MainStatusLine : public testing::DemoProgramTest {};

TEST_F(MainStatusLine, ShowsTheLoadedCountsWholeAtTheOpeningSize) {
    std::string error;
    ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
    ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    QApplication::processEvents();
    const QString counts = main->StatusPanel(4)->text();
    ASSERT_TRUE(counts.endsWith(QStringLiteral(" VOR available"))) << counts.toStdString();
    const int mapHeight = main->Map()->height();
    for (int panel = 1; panel <= 4; ++panel) {
        const QLabel& label = *main->StatusPanel(panel);
        SCOPED_TRACE(panel);
        EXPECT_TRUE(ShowsWholeText(label))
            << label.text().toStdString() << " in " << label.contentsRect().width() << "x"
            << label.contentsRect().height() << " (window " << main->width() << "x"
            << main->height() << ")";
    }
    // A message does not take room from the map.
    main->StatusPanel(4)->clear();
    QApplication::processEvents();
    EXPECT_EQ(main->Map()->height(), mapHeight);
}

}  // namespace
}  // namespace vp
