// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/held_messages.h"

#include "platform/message_service.h"

namespace vp {

namespace {
// Each thread has its own pointer to the list that collects its boxes. HoldingMessages sets it and
// puts the previous one back, so scopes can nest if they end in reverse order.
thread_local HeldMessages* t_holding = nullptr;
}  // namespace

MsgAnswer HeldMessages::Hold(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    if (buttons != MsgButtons::Ok) return RefuseOffThreadMessage(text, buttons);
    held_.push_back({text, icon});
    return MsgAnswer::Ok;
}

void HeldMessages::ShowAll() {
    std::vector<HeldMessage> shown;
    // Emptied before the first box shows, so a message held meanwhile waits for the next ShowAll.
    shown.swap(held_);
    for (const HeldMessage& m : shown) ShowMessage(m.text, MsgButtons::Ok, m.icon);
}

HoldingMessages::HoldingMessages(HeldMessages& into) : previous_(t_holding) {
    t_holding = &into;
}

HoldingMessages::~HoldingMessages() {
    t_holding = previous_;
}

void HoldingMessages::Into(HeldMessages& into) {
    t_holding = &into;
}

HeldMessages* HeldMessagesOfThisThread() {
    return t_holding;
}

}  // namespace vp
