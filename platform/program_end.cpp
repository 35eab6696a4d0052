// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_end.h"

#include "platform/message_service.h"

namespace vp {

namespace {
// Keeps one flag for a requested end and passes every request on to an installed handler. The flag
// is set before the handler runs, so a handler that calls ProgramEndRequested already gets true.
bool g_requested = false;
bool g_endMessageShowing = false;
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

// Shows text with OK alone; the end's handler closes it where the end is requested meanwhile.
void ShowEndingOnRequest(const std::string& text, MsgIcon icon) {
    g_endMessageShowing = true;
    ShowMessage(text, MsgButtons::Ok, icon);
    g_endMessageShowing = false;
}
}  // namespace

void EndProgramWithMessage(const std::string& text) {
    ShowEndingOnRequest(text, MsgIcon::Error);
    RequestProgramEnd();
}

bool ShowStartWarning(const std::string& text) {
    ShowEndingOnRequest(text, MsgIcon::Warning);
    // A request made before the warning appeared gives false as well, because the flag is not
    // cleared here.
    return !g_requested;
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
