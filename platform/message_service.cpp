// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_service.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/held_messages.h"
#include "platform/message_wait.h"

namespace vp {

namespace {
// Decides for each message box whether it is held, refused or shown, and by which service.
// ShowMessage asks in that order: a thread with HeldMessages keeps its box, another thread off the
// message thread is refused, and only then does the wait hook open around the installed service. A
// refusal tells the handler on the asking thread and returns the answer of a closed box. The
// service and the hook are plain globals without a lock, while the off-thread handler is atomic
// because refusals come from other threads.
MessageService* g_service = nullptr;
MessageWaitHook g_waitHook = nullptr;
// Set while the program starts, before any thread of its own runs.
const std::thread::id g_messageThread = std::this_thread::get_id();
std::atomic<OffThreadMessageHandler> g_offThread = nullptr;

void NoteOffThreadMessage(const std::string& text) {
    std::fprintf(stderr,
                 "Vantorplanner: a message asked for off the window thread was not shown: %s\n",
                 text.c_str());
}

// The hook around one box, also when the service throws.
class Waiting {
  public:
    Waiting() {
        if (g_waitHook) g_waitHook(true);
    }
    ~Waiting() {
        if (g_waitHook) g_waitHook(false);
    }
    // A copy would call the hook with false a second time for one box.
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
    // Checked here as well as in ShowMessage, since the service can be called directly; shown_ and
    // answers_ have no lock.
    if (!OnMessageThread()) return RefuseOffThreadMessage(text, buttons);
    shown_.push_back({text, buttons, icon, title});
    // Queued answers are used in order and not compared with the buttons: a queued No is returned
    // even for a box with only Ok.
    if (answers_.empty()) return FirstButton(buttons);
    MsgAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

MessageService& Messages() {
    // Built at the first call that gets here and kept until the program ends, so Messages() has a
    // service to return before one is installed.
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
    if (HeldMessages* held = HeldMessagesOfThisThread()) return held->Hold(text, buttons, icon);
    // Before the wait hook, which changes the pointer of the program's windows.
    if (!OnMessageThread()) return RefuseOffThreadMessage(text, buttons);
    // Lives until the return below is done, so the hook hears false only after the box was
    // answered.
    Waiting waiting;
    return Messages().Show(text, buttons, icon, kProgramTitle);
}

bool OnMessageThread() {
    return std::this_thread::get_id() == g_messageThread;
}

MsgAnswer ClosedBoxAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
        case MsgButtons::RetryCancel:
            return MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        case MsgButtons::AbortRetryIgnore:
            return MsgAnswer::Ignore;
    }
    return MsgAnswer::Ok;
}

OffThreadMessageHandler SetOffThreadMessageHandler(OffThreadMessageHandler handler) {
    // The exchange swaps and returns the old handler in one step, which lets a guard put it back
    // later.
    return g_offThread.exchange(handler);
}

MsgAnswer RefuseOffThreadMessage(const std::string& text, MsgButtons buttons) {
    // Loaded once, so the handler tested is the one called even if another thread swaps it in
    // between.
    const OffThreadMessageHandler handler = g_offThread.load();
    (handler ? handler : NoteOffThreadMessage)(text);
    return ClosedBoxAnswer(buttons);
}

void AbortOnOffThreadMessage(const std::string& text) {
    std::fprintf(stderr, "message box asked for off the window thread: %s\n", text.c_str());
    std::abort();
}

}  // namespace vp
