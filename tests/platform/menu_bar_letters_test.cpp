// SPDX-License-Identifier: GPL-3.0-or-later
// A window with a menu bar ("&File", a hidden "&Developer") and a tool window of it with
// "&Finish" and "&Details": the bar's letters open its menus in its window, the tool window's
// letters click its own buttons (Qt lets the bar's letters act in a tool window too, where two
// owners of a letter only move the keyboard), and the hidden title's letter moves nothing.
#include "platform/ui/menu_bar_letters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

TEST(MenuBarLetters, CaptionWithoutLetter) {
    const struct {
        const char *caption, *shown;
    } cases[] = {{"&File", "File"},
                 {"Save Chart &As ...", "Save Chart As ..."},
                 {"Id && Rev.", "Id && Rev."},
                 {"&&&Roads", "&&Roads"},
                 {"Ends &", "Ends &"},
                 {"No letter", "No letter"}};
    for (const auto& c : cases)
        EXPECT_EQ(CaptionWithoutLetter(c.caption).toStdString(), c.shown) << c.caption;
}

class MenuBarLettersWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        window = std::make_unique<QMainWindow>();
        QMainWindow& main = *window;
        auto* letters = new MenuBarLetters(main.menuBar());
        file = main.menuBar()->addMenu("&File");
        file->addAction("&Exit");
        letters->SetTitle(file->menuAction(), "&File");
        developer = main.menuBar()->addMenu("&Developer");
        developer->addAction("Convert");
        developer->menuAction()->setVisible(false);
        letters->SetTitle(developer->menuAction(), "&Developer");
        main.setCentralWidget(new QWidget);
        main.centralWidget()->setFocusPolicy(Qt::StrongFocus);
        tool = new QWidget(&main, Qt::Tool);
        finish = new QPushButton("&Finish", tool);
        details = new QPushButton("&Details", tool);
        details->move(0, 40);
        QObject::connect(finish, &QPushButton::clicked, [this] { ++finishes; });
        QObject::connect(details, &QPushButton::clicked, [this] { ++detailsShown; });
        main.show();
        tool->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool));
    }
    static bool Activate(QWidget& w) {
        w.activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 2000);
    }
    static void Press(QWidget* focused, Qt::Key letter) {
        QTest::keyClick(focused, letter, Qt::AltModifier);
        QApplication::processEvents();
    }
    static QWidget* ClosePopup() {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup) popup->close();
        QApplication::processEvents();
        return popup;
    }

    std::unique_ptr<QMainWindow> window;
    QMenu *file = nullptr, *developer = nullptr;
    QWidget* tool = nullptr;
    QPushButton *finish = nullptr, *details = nullptr;
    int finishes = 0, detailsShown = 0;
};

TEST_F(MenuBarLettersWindows, EachWindowsLettersActInIt) {
    QMainWindow& main = *window;
    // In the tool window, its own letters click its buttons.
    ASSERT_TRUE(Activate(*tool));
    finish->setFocus();
    Press(finish, Qt::Key_D);
    EXPECT_TRUE(testing::RunEventsUntil([&] { return detailsShown == 1; }, 2000));
    Press(QApplication::focusWidget(), Qt::Key_F);
    EXPECT_TRUE(testing::RunEventsUntil([&] { return finishes == 1; }, 2000));
    EXPECT_EQ(ClosePopup(), nullptr);

    // In the main window, F opens File; the hidden Developer's D opens nothing and leaves the
    // keyboard where it was.
    ASSERT_TRUE(Activate(main));
    main.centralWidget()->setFocus();
    Press(main.centralWidget(), Qt::Key_F);
    EXPECT_EQ(ClosePopup(), file);
    ASSERT_TRUE(Activate(main));
    main.centralWidget()->setFocus();
    Press(main.centralWidget(), Qt::Key_D);
    EXPECT_EQ(ClosePopup(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), main.centralWidget());
    EXPECT_EQ(detailsShown, 1);
    EXPECT_EQ(file->menuAction()->text(), "&File");
}

}  // namespace
}  // namespace vp
