// Message boxes as one service: every message to the user goes through it, so tests can script
// the answers and the engine never blocks on a window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace vp {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

inline constexpr const char* kProgramTitle = "Vantorplanner";

class MessageService {
  public:
    virtual ~MessageService() = default;
    // Shows text (8-bit, lines separated by CR LF) and returns the button chosen.
    virtual MsgAnswer Show(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                           MsgIcon icon = MsgIcon::None,
                           const std::string& title = kProgramTitle) = 0;
};

// The service in use. Until one is installed, a ScriptedMessages that answers with each box's
// first button (Ok, Yes, Abort, Retry) is used, so the engine never blocks.
MessageService& Messages();
// Installs a service (not owned); nullptr goes back to the default.
void SetMessageService(MessageService* service);

// Shortcut for Messages().Show(...). On a thread that holds its messages (HoldingMessages) the
// box is held instead; on any other thread but the message thread it is refused.
MsgAnswer ShowMessage(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon icon = MsgIcon::None);

// Boxes are shown on one thread only: the one the program started on (the thread of its
// windows). A box asked for on any other thread is never built: the refusal goes to a handler
// (the program notes it on stderr; tests and fuzzing stop the process) and the caller gets the
// answer of a box closed unanswered.
bool OnMessageThread();
// The answer of a box closed without a button: its Cancel, else its last button.
MsgAnswer ClosedBoxAnswer(MsgButtons buttons);
// Told of every box refused off the message thread, with its text; called on that thread.
// nullptr: the program's handler, a line on stderr. Returns the handler before.
using OffThreadMessageHandler = void (*)(const std::string& text);
OffThreadMessageHandler SetOffThreadMessageHandler(OffThreadMessageHandler handler);
// A box asked for off the message thread: the handler is told, nothing is shown.
MsgAnswer RefuseOffThreadMessage(const std::string& text, MsgButtons buttons);
// The handler of tests and fuzzing: says so on stderr and aborts, so the fault cannot pass.
void AbortOnOffThreadMessage(const std::string& text);

// Records every box and answers from a queue (or with the first button when it is empty). A box
// asked for off the message thread is refused (RefuseOffThreadMessage), never recorded.
class ScriptedMessages : public MessageService {
  public:
    struct Shown {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
        std::string title;
    };

    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override;

    void QueueAnswer(MsgAnswer a) { answers_.push_back(a); }
    const std::vector<Shown>& shown() const { return shown_; }
    void Clear() {
        shown_.clear();
        answers_.clear();
    }

  private:
    std::vector<Shown> shown_;
    std::deque<MsgAnswer> answers_;
};

// Installs a ScriptedMessages for the lifetime of the guard (tests); meanwhile a box asked for
// off the message thread aborts the process.
class ScopedScriptedMessages : public ScriptedMessages {
  public:
    ScopedScriptedMessages() : refusal_(SetOffThreadMessageHandler(AbortOnOffThreadMessage)) {
        SetMessageService(this);
    }
    ~ScopedScriptedMessages() override {
        SetMessageService(nullptr);
        SetOffThreadMessageHandler(refusal_);
    }

  private:
    OffThreadMessageHandler refusal_;
};

// Answers every box with its first button without showing it, for the lifetime of the guard
// (work that must never stop for a window, such as a drawing); the service before comes back.
class ScopedQuietMessages : public ScriptedMessages {
  public:
    ScopedQuietMessages() : previous_(&Messages()) { SetMessageService(this); }
    ~ScopedQuietMessages() override { SetMessageService(previous_); }

  private:
    MessageService* previous_;
};

}  // namespace vp
