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

// Shortcut for Messages().Show(...).
MsgAnswer ShowMessage(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon icon = MsgIcon::None);

// Records every box and answers from a queue (or with the first button when it is empty).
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

// Installs a ScriptedMessages for the lifetime of the guard (tests).
class ScopedScriptedMessages : public ScriptedMessages {
  public:
    ScopedScriptedMessages() { SetMessageService(this); }
    ~ScopedScriptedMessages() override { SetMessageService(nullptr); }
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
