// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_end.h"

#include "platform/message_service.h"

namespace vp {

namespace {
bool g_requested = false;
bool g_endMessageShowing = false;
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void EndProgramWithMessage(const std::string& text) {
    g_endMessageShowing = true;
    ShowMessage(text, MsgButtons::Ok, MsgIcon::Error);
    g_endMessageShowing = false;
    RequestProgramEnd();
}

bool EndMessageShowing() {
    return g_endMessageShowing;
}

void RequestProgramEnd() {
    g_requested = true;
    if (Handler()) Handler()();
}

bool ProgramEndRequested() {
    return g_requested;
}
void ClearProgramEndRequest() {
    g_requested = false;
}
void SetProgramEndHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

}  // namespace vp
