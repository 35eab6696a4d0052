// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_message_service.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/ui/window_frame.h"
#include "tools/testsupport/long_path_question.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/test_screen_size.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
};

// Presses the given button of the next message box once it is shown and records the box.
void PressWhenShown(QMessageBox::StandardButton button, SeenBox& seen) {
    QTimer::singleShot(0, [button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(),
                static_cast<int>(box->buttons().size())};
        box->button(button)->click();
    });
}

TEST(QtMessageService, ShowsTitleIconTextAndReturnsTheAnswer) {
    testing::EnsureQtApplication();
    QtMessageService service;
    struct Case {
        MsgButtons buttons;
        MsgIcon icon;
        QMessageBox::StandardButton press;
        MsgAnswer answer;
        QMessageBox::Icon qtIcon;
        int count;
    };
    const Case cases[] = {
        {MsgButtons::Ok, MsgIcon::Error, QMessageBox::Ok, MsgAnswer::Ok, QMessageBox::Critical, 1},
        {MsgButtons::YesNoCancel, MsgIcon::Question, QMessageBox::No, MsgAnswer::No,
         QMessageBox::Question, 3},
        {MsgButtons::OkCancel, MsgIcon::Warning, QMessageBox::Cancel, MsgAnswer::Cancel,
         QMessageBox::Warning, 2},
        {MsgButtons::AbortRetryIgnore, MsgIcon::Information, QMessageBox::Ignore, MsgAnswer::Ignore,
         QMessageBox::Information, 3},
    };
    for (const auto& c : cases) {
        SeenBox seen;
        PressWhenShown(c.press, seen);
        EXPECT_EQ(
            service.Show("First\r\nSecond \x84quoted\x93", c.buttons, c.icon, "Vantorplanner"),
            c.answer);
        EXPECT_EQ(seen.title, QStringLiteral("Vantorplanner"));
        // CR LF becomes one line break; 8-bit text is shown in its Windows code page.
        EXPECT_EQ(seen.text, QString::fromUtf8("First\nSecond \u201Equoted\u201C"));
        EXPECT_EQ(seen.icon, c.qtIcon);
        EXPECT_EQ(seen.buttonCount, c.count);
    }
}

// How a pilot closes a box without choosing a button.
struct BoxClosing {
    const char* name;
    std::function<void(QMessageBox&)> close;
};

const BoxClosing kClosings[] = {
    // Escape typed where the keyboard is: the box's focused button hands it on to the box.
    {"Escape",
     [](QMessageBox& box) {
         QWidget* focused = box.focusWidget();
         QTest::keyClick(focused ? focused : &box, Qt::Key_Escape);
     }},
    // The title bar's close button (or Alt+F4): the window manager's close request.
    {"close request", [](QMessageBox& box) { box.close(); }},
};

// Escape and the close button give the answer of a box closed unanswered on every button set:
// its Cancel, else its last button, never Abort.
TEST(QtMessageService, EscapeAndTheCloseButtonGiveTheClosedBoxAnswer) {
    testing::EnsureQtApplication();
    QtMessageService service;
    struct Case {
        MsgButtons buttons;
        MsgAnswer closed;
    };
    const Case cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, MsgAnswer::No},
        {MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {MsgButtons::AbortRetryIgnore, MsgAnswer::Ignore},
        {MsgButtons::RetryCancel, MsgAnswer::Cancel},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ClosedBoxAnswer(c.buttons), c.closed);
        for (const BoxClosing& closing : kClosings) {
            SCOPED_TRACE(::testing::Message()
                         << closing.name << ", buttons " << static_cast<int>(c.buttons));
            bool shown = false, stayedOpen = false;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                shown = box->isVisible();
                closing.close(*box);
                // A box that stays open would keep the test waiting: noted, then answered.
                QTimer::singleShot(0, [&stayedOpen, still = QPointer<QMessageBox>(box)] {
                    if (!still || !still->isVisible()) return;
                    stayedOpen = true;
                    still->buttons().front()->click();
                });
            });
            const MsgAnswer answer = service.Show("Scenery file or directory 'x' not found.",
                                                  c.buttons, MsgIcon::Warning, "Vantorplanner");
            EXPECT_TRUE(shown);
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(answer, c.closed);
            EXPECT_NE(answer, MsgAnswer::Abort);
        }
    }
}

// Return typed where the keyboard is as the box opens gives its first button's answer on every
// button set, also under a theme whose Return presses the focused button (ctest runs this suite
// once more under one).
TEST(QtMessageService, ReturnGivesTheFirstButtonsAnswer) {
    testing::EnsureQtApplication();
    QtMessageService service;
    struct Case {
        MsgButtons buttons;
        MsgAnswer first;
    };
    const Case cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, MsgAnswer::Ok},
        {MsgButtons::YesNo, MsgAnswer::Yes},
        {MsgButtons::YesNoCancel, MsgAnswer::Yes},
        {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort},
        {MsgButtons::RetryCancel, MsgAnswer::Retry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        bool typed = false, stayedOpen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->activateWindow();
            QWidget* focused = box->focusWidget();
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused, Qt::Key_Return);
            typed = true;
            QTimer::singleShot(0, [&stayedOpen, still = QPointer<QMessageBox>(box)] {
                if (!still || !still->isVisible()) return;
                stayedOpen = true;
                still->buttons().back()->click();
            });
        });
        const MsgAnswer answer = service.Show("Save changes to 'LSZH - EDDM' ?", c.buttons,
                                              MsgIcon::Question, "Vantorplanner");
        EXPECT_TRUE(typed);
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(answer, c.first);
    }
}

// Runs its action when the scope ends, also where a failed assertion returns early.
class AtScopeEnd {
  public:
    explicit AtScopeEnd(std::function<void()> action) : action_(std::move(action)) {}
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;
    ~AtScopeEnd() { action_(); }

  private:
    std::function<void()> action_;
};

// The box's button that stands for each answer.
const std::map<MsgAnswer, QMessageBox::StandardButton> kButtonOf = {
    {MsgAnswer::Ok, QMessageBox::Ok},         {MsgAnswer::Cancel, QMessageBox::Cancel},
    {MsgAnswer::Yes, QMessageBox::Yes},       {MsgAnswer::No, QMessageBox::No},
    {MsgAnswer::Abort, QMessageBox::Abort},   {MsgAnswer::Retry, QMessageBox::Retry},
    {MsgAnswer::Ignore, QMessageBox::Ignore},
};

// Every button of every button set carries a letter of its own, and the letter typed where the
// keyboard is, with Alt or alone, gives that button's answer.
TEST(QtMessageService, EveryButtonAnswersToItsLetter) {
    testing::EnsureQtApplication();
    QtMessageService service;
    struct Case {
        MsgButtons buttons;
        std::vector<MsgAnswer> answers;  // one for each button of the box
    };
    const Case cases[] = {
        {MsgButtons::Ok, {MsgAnswer::Ok}},
        {MsgButtons::OkCancel, {MsgAnswer::Ok, MsgAnswer::Cancel}},
        {MsgButtons::YesNo, {MsgAnswer::Yes, MsgAnswer::No}},
        {MsgButtons::YesNoCancel, {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}},
        {MsgButtons::AbortRetryIgnore, {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore}},
        {MsgButtons::RetryCancel, {MsgAnswer::Retry, MsgAnswer::Cancel}},
    };
    const Qt::KeyboardModifiers withAndWithoutAlt[] = {Qt::AltModifier, Qt::NoModifier};
    for (const auto& c : cases) {
        for (size_t pressed = 0; pressed < c.answers.size(); ++pressed) {
            for (Qt::KeyboardModifiers modifiers : withAndWithoutAlt) {
                SCOPED_TRACE(::testing::Message()
                             << "buttons " << static_cast<int>(c.buttons) << ", button " << pressed
                             << ", alt " << (modifiers == Qt::AltModifier));
                QStringList captions;
                bool stayedOpen = false;
                QTimer::singleShot(0, [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    ASSERT_NE(box, nullptr);
                    // A box the letter leaves open is noted, then closed.
                    const AtScopeEnd closeWhatStaysOpen(
                        [&stayedOpen, still = QPointer<QMessageBox>(box)] {
                            if (!still || !still->isVisible()) return;
                            stayedOpen = true;
                            still->reject();
                        });
                    // Active, as a box opens for the pilot: its letters act in it.
                    box->activateWindow();
                    ASSERT_TRUE(testing::RunEventsUntil(
                        [box] { return QApplication::activeWindow() == box; }, 5000));
                    const QList<QAbstractButton*> shown = box->buttons();
                    QSet<int> letters;
                    for (QAbstractButton* b : shown) {
                        captions << b->text();
                        const QKeySequence letter = QKeySequence::mnemonic(b->text());
                        EXPECT_FALSE(letter.isEmpty()) << b->text().toStdString();
                        if (letter.isEmpty()) continue;
                        EXPECT_FALSE(letters.contains(letter[0].key())) << b->text().toStdString();
                        letters.insert(letter[0].key());
                    }
                    ASSERT_EQ(static_cast<size_t>(shown.size()), c.answers.size());
                    QAbstractButton* target = box->button(kButtonOf.at(c.answers[pressed]));
                    ASSERT_NE(target, nullptr);
                    const QKeySequence letter = QKeySequence::mnemonic(target->text());
                    if (!letter.isEmpty()) {
                        QWidget* focused = box->focusWidget();
                        QTest::keyClick(focused ? focused : box, letter[0].key(), modifiers);
                        // The button shows itself pressed for a moment before it answers.
                        testing::RunUntilIdle({box}, 5000);
                    }
                });
                const MsgAnswer answer = service.Show("Scenery file or directory 'x' not found.",
                                                      c.buttons, MsgIcon::Warning, "Vantorplanner");
                EXPECT_FALSE(stayedOpen) << captions.join(", ").toStdString();
                EXPECT_EQ(answer, c.answers[pressed]) << captions.join(", ").toStdString();
            }
        }
    }
}

// A box shows its text whole on every screen, as it stands once it has settled (Qt's box sizes
// itself again at its next layout request): a long path on one line where the screen has room
// for it beside the box's icon and margins (Qt's own box stops at two thirds of a wide screen),
// broken into lines where it is longer than the screen is wide; every line inside the box, the
// box on the screen, and no letter of the path lost. (LongPathBoxesUnderAWindowManager looks at
// such boxes on X servers.)
TEST(QtMessageService, ALongPathShowsWholeOrBrokenOnEveryScreen) {
    testing::EnsureQtApplication();
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    // Paths of a given advance in the box's font.
    const auto pathOf = [&metrics](int advance) {
        QString path = "C:\\Flight Simulator\\Scenery";
        const QString folder = "\\Eigene Alpen Szenerie Werdenfels\\Landkreis Garmisch";
        while (metrics.horizontalAdvance(path) < advance) path += folder;
        return path + "\\scenery\\AP_EDDM.bgl";
    };
    const QSize screens[] = {{1366, 768}, {1024, 768}, {800, 600}};
    const int advances[] = {560, 960, 1500};
    for (const QSize& size : screens) {
        testing::ScopedTestScreenSize screen(size);
        ASSERT_TRUE(screen.Changed());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        for (const int advance : advances) {
            const QString path = pathOf(advance);
            SCOPED_TRACE(std::to_string(size.width()) + " wide screen, path " +
                         std::to_string(metrics.horizontalAdvance(path)) + " px");
            const auto settled = [](QMessageBox& box) -> std::optional<QRect> {
                if (!testing::RunUntilIdle({&box}, 5000)) return std::nullopt;
                return SeenFrameGeometry(&box);
            };
            for (const std::string& p : testing::LongPathQuestionProblems(path, available, settled))
                ADD_FAILURE() << p;
        }
    }
}

}  // namespace
}  // namespace vp
