// Scripted message boxes that note the pointer shown while each box waits, and whether the box
// came in the middle of busy work.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QCursor>
#include <vector>

#include "platform/message_service.h"
#include "platform/ui/busy_pointer.h"

namespace vp::testing {

class PointerAtMessages : public ScriptedMessages {
  public:
    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override {
        const QCursor* pointer = QApplication::overrideCursor();
        pointers.push_back(pointer ? pointer->shape() : Qt::ArrowCursor);
        const BusyPointerCalls calls = BusyPointerCallCount();
        inBusyWork.push_back(calls.On > calls.Off);
        return ScriptedMessages::Show(text, buttons, icon, title);
    }
    std::vector<Qt::CursorShape> pointers;
    std::vector<bool> inBusyWork;
};

}  // namespace vp::testing
