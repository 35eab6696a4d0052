// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_message_service.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "tools/testsupport/qt_app.h"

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

}  // namespace
}  // namespace vp
