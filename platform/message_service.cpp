// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_service.h"

namespace vp {

namespace {
MessageService* g_service = nullptr;

MsgAnswer FirstButton(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Yes;
        case MsgButtons::AbortRetryIgnore:
            return MsgAnswer::Abort;
        case MsgButtons::RetryCancel:
            return MsgAnswer::Retry;
    }
    return MsgAnswer::Ok;
}
}  // namespace

MsgAnswer ScriptedMessages::Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) {
    shown_.push_back({text, buttons, icon, title});
    if (answers_.empty()) return FirstButton(buttons);
    MsgAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

MessageService& Messages() {
    static ScriptedMessages fallback;
    return g_service ? *g_service : fallback;
}

void SetMessageService(MessageService* service) {
    g_service = service;
}

MsgAnswer ShowMessage(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    return Messages().Show(text, buttons, icon, kProgramTitle);
}

}  // namespace vp
