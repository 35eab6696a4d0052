// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_service.h"

#include "platform/message_wait.h"

namespace vp {

namespace {
MessageService* g_service = nullptr;
MessageWaitHook g_waitHook = nullptr;

// The hook around one box, also when the service throws.
class Waiting {
  public:
    Waiting() {
        if (g_waitHook) g_waitHook(true);
    }
    ~Waiting() {
        if (g_waitHook) g_waitHook(false);
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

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

void SetMessageWaitHook(MessageWaitHook hook) {
    g_waitHook = hook;
}

MsgAnswer ShowMessage(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    Waiting waiting;
    return Messages().Show(text, buttons, icon, kProgramTitle);
}

}  // namespace vp
