// The message service shown as Qt message boxes, modal over the active window; a box asked for
// off the thread of the windows is refused (RefuseOffThreadMessage), never built.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/message_service.h"

namespace vp {

class QtMessageService : public MessageService {
  public:
    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override;
};

}  // namespace vp
