// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_message_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <algorithm>
#include <utility>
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

using ButtonPair = std::pair<QMessageBox::StandardButton, MsgAnswer>;

std::vector<ButtonPair> ButtonsOf(MsgButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
        case MsgButtons::Ok:
            return {{B::Ok, MsgAnswer::Ok}};
        case MsgButtons::OkCancel:
            return {{B::Ok, MsgAnswer::Ok}, {B::Cancel, MsgAnswer::Cancel}};
        case MsgButtons::YesNo:
            return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}};
        case MsgButtons::YesNoCancel:
            return {
                {B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}};
        case MsgButtons::AbortRetryIgnore:
            return {{B::Abort, MsgAnswer::Abort},
                    {B::Retry, MsgAnswer::Retry},
                    {B::Ignore, MsgAnswer::Ignore}};
        case MsgButtons::RetryCancel:
            return {{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}};
    }
    return {{B::Ok, MsgAnswer::Ok}};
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
    auto pairs = ButtonsOf(buttons);
    for (const auto& [button, answer] : pairs) box.addButton(button);
    box.setDefaultButton(pairs.front().first);
    // Escape and the title bar's close button give the answer of a box closed unanswered; left
    // to itself Qt would take a box's Abort for them.
    for (const auto& [button, answer] : pairs)
        if (answer == ClosedBoxAnswer(buttons)) box.setEscapeButton(box.button(button));
    int chosen = box.exec();
    for (const auto& [button, answer] : pairs) {
        if (chosen == button) return answer;
    }
    // Closed with the window's close button or Escape.
    return ClosedBoxAnswer(buttons);
}

}  // namespace vp
