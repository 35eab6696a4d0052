// SPDX-License-Identifier: GPL-3.0-or-later
// A window whose one-line boxes the program filled opens wide enough to show each text whole,
// and no wider than that needs; a text longer than the screen's width makes the window as wide
// as the screen and no wider. The same for a shown window whose box shares its row with other
// growing controls, for its text and for a text it is going to show.
#include "platform/ui/text_box_room.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// The box shows its text whole: its text's advance fits inside it, with the box's frame and
// Qt's margins of two pixels on each side of the text.
bool ShowsWhole(const QLineEdit& box) {
    return box.fontMetrics().horizontalAdvance(box.text()) + 8 <= box.width();
}

// A dialog as the import window lays it out: labels and boxes in a form inside a frame, and a
// button below.
struct FormWindow {
    FormWindow() {
        auto* layout = new QVBoxLayout(&window);
        auto* frame = new QGroupBox("Scenery Area Information");
        layout->addWidget(frame);
        layout->addWidget(new QPushButton("Import ..."));
        auto* form = new QFormLayout(frame);
        path = new QLineEdit;
        name = new QLineEdit;
        form->addRow("File Name:", path);
        form->addRow("Area Name:", name);
    }
    QDialog window;
    QLineEdit* path;
    QLineEdit* name;
};

TEST(TextBoxRoom, AWindowNotShownYetOpensAsWideAsItsTextsNeed) {
    testing::EnsureQtApplication();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    FormWindow short_;
    short_.path->setText("/home/pilot/a.sca");
    short_.name->setText("{I} Demo World");
    const QSize opening = short_.window.sizeHint();
    WidenForTexts(&short_.window);
    EXPECT_EQ(short_.window.size(), opening) << "texts that fit leave the window as it opens";

    FormWindow filled;
    const QString path =
        "/home/pilot/Vantorplanner/ExportImport/A rather long folder/Scenery Area.sca";
    filled.path->setText(path);
    filled.name->setText("{I} Demo World");
    WidenForTexts(&filled.window);
    EXPECT_TRUE(ShowsWhole(*filled.path)) << filled.path->width();
    EXPECT_TRUE(ShowsWhole(*filled.name));
    // No wider than the text needs (a few pixels for the cursor).
    EXPECT_LE(filled.path->width(), filled.path->fontMetrics().horizontalAdvance(path) + 8 + 4);
    filled.window.show();
    QApplication::processEvents();
    EXPECT_TRUE(ShowsWhole(*filled.path)) << "once shown";
    EXPECT_TRUE(available.contains(SeenFrameGeometry(&filled.window)));
    filled.window.hide();

    FormWindow endless;
    endless.path->setText(QString(400, QLatin1Char('x')));
    WidenForTexts(&endless.window);
    EXPECT_EQ(FrameSizeFor(&endless.window, endless.window.size()).width(), available.width());
}

TEST(TextBoxRoom, AShownWindowGrowsUntilABoxSharingItsRowShowsItsText) {
    testing::EnsureQtApplication();
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* list = new QListWidget;
    auto* box = new QLineEdit;
    row->addWidget(list, 1);
    row->addWidget(box, 1);
    window.resize(300, 200);
    window.show();
    QApplication::processEvents();
    box->setText("/home/pilot/FS2000/Scenery/DemoWorld");
    ASSERT_FALSE(ShowsWhole(*box));
    WidenForTexts(&window);
    EXPECT_TRUE(ShowsWhole(*box)) << box->width();
    EXPECT_EQ(window.height(), 200);

    // Room made ahead for a longer text the box is going to show.
    const QString longer = "/home/pilot/FS2000/Scenery/DemoWorld/Below";
    WidenForText(&window, *box, longer);
    box->setText(longer);
    EXPECT_TRUE(ShowsWhole(*box)) << box->width();
}

}  // namespace
}  // namespace vp
