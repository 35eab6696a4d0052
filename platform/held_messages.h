// SPDX-License-Identifier: GPL-3.0-or-later
// Messages held back by work done apart from the program's windows (a scenery file read on a
// reading thread): recorded in order while the work runs, shown by the message thread when it
// takes the work up, so the user sees them as if the work had been done there.
#pragma once

#include <string>
#include <vector>

#include "platform/message_service.h"

namespace vp {

struct HeldMessage {
    std::string text;
    MsgIcon icon = MsgIcon::None;
};

class HeldMessages {
  public:
    // Keeps a box; only boxes with the OK button alone can wait (a question needs its answer
    // where it is asked, so it is refused as a box off the message thread is).
    MsgAnswer Hold(const std::string& text, MsgButtons buttons, MsgIcon icon);
    // Shows the boxes in the order they were held (on the message thread) and forgets them.
    void ShowAll();
    const std::vector<HeldMessage>& Held() const { return held_; }

  private:
    std::vector<HeldMessage> held_;
};

// While it lives, every box ShowMessage is asked for on the calling thread goes into a
// HeldMessages instead of being shown.
class HoldingMessages {
  public:
    explicit HoldingMessages(HeldMessages& into);
    ~HoldingMessages();
    HoldingMessages(const HoldingMessages&) = delete;
    HoldingMessages& operator=(const HoldingMessages&) = delete;
    // The boxes from now on go into another list.
    void Into(HeldMessages& into);

  private:
    HeldMessages* previous_;
};

// The list the calling thread holds its boxes in; null when it shows them.
HeldMessages* HeldMessagesOfThisThread();

}  // namespace vp
