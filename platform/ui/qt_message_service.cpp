// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_message_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <algorithm>
#include <vector>

#include "platform/ui/owner_centred.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/whole_text_box.h"

namespace vp {

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A button of a box: the answer it gives and its caption. Every caption carries its letter, as
// the program's other buttons do (the toolkit gives Yes and No theirs, but not OK, Cancel,
// Abort, Retry and Ignore); the letters of a box differ.
struct BoxButton {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
    const char* caption;
};

std::vector<BoxButton> ButtonsOf(MsgButtons buttons) {
    using B = QMessageBox;
    const BoxButton ok{B::Ok, MsgAnswer::Ok, "&OK"};
    const BoxButton cancel{B::Cancel, MsgAnswer::Cancel, "&Cancel"};
    const BoxButton yes{B::Yes, MsgAnswer::Yes, "&Yes"};
    const BoxButton no{B::No, MsgAnswer::No, "&No"};
    const BoxButton retry{B::Retry, MsgAnswer::Retry, "&Retry"};
    switch (buttons) {
        case MsgButtons::Ok:
            return {ok};
        case MsgButtons::OkCancel:
            return {ok, cancel};
        case MsgButtons::YesNo:
            return {yes, no};
        case MsgButtons::YesNoCancel:
            return {yes, no, cancel};
        case MsgButtons::AbortRetryIgnore:
            return {{B::Abort, MsgAnswer::Abort, "&Abort"},
                    retry,
                    {B::Ignore, MsgAnswer::Ignore, "&Ignore"}};
        case MsgButtons::RetryCancel:
            return {retry, cancel};
    }
    return {ok};
}

}  // namespace

MsgAnswer QtMessageService::Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) {
    // A box is a window: built on the thread of the windows only.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!OnMessageThread() || !app || QThread::currentThread() != app->thread())
        return RefuseOffThreadMessage(text, buttons);
    // Texts are 8-bit text (system texts were converted where they entered); they break lines
    // with CR LF, the label wants LF alone.
    QString shown = FromCp1252(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QWidget* asking = AskingWindow();
    // The texts break their own lines: the widest line shows whole (long registry paths), a
    // line too long for the screen is broken.
    WholeTextMessageBox box(ToQtIcon(icon), FromCp1252(title), shown, QMessageBox::NoButton,
                            asking);
    OpenCentredOn(&box, asking);
    box.setTextFormat(Qt::PlainText);
    const auto shownButtons = ButtonsOf(buttons);
    for (const BoxButton& b : shownButtons)
        box.addButton(b.button)->setText(QString::fromLatin1(b.caption));
    box.setDefaultButton(shownButtons.front().button);
    // Escape and the title bar's close button give the answer of a box closed unanswered; left
    // to itself Qt would take a box's Abort for them.
    for (const BoxButton& b : shownButtons)
        if (b.answer == ClosedBoxAnswer(buttons)) box.setEscapeButton(box.button(b.button));
    int chosen = box.exec();
    for (const BoxButton& b : shownButtons) {
        if (chosen == b.button) return b.answer;
    }
    // Closed with the window's close button or Escape.
    return ClosedBoxAnswer(buttons);
}

}  // namespace vp
