// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/busy_pointer.h"

#include <QApplication>
#include <memory>
#include <utility>
#include <vector>

#include "platform/busy_work.h"
#include "platform/message_service.h"
#include "platform/message_wait.h"

namespace vp {

namespace {

// Counts running work in g_depth and waiting boxes in g_resting; the override cursor is set while
// the first is above zero and the second is zero. Each counter touches Qt's cursor stack only when
// it leaves or reaches zero, so this code holds at most one override there.
int g_depth = 0;
int g_resting = 0;  // boxes waiting: the override is off meanwhile
BusyPointerCalls g_calls;
std::function<void(bool)> g_watch;

void OverrideOn() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void OverrideOff() {
    QApplication::restoreOverrideCursor();
}

// Boxes come through the message service, which knows nothing of pointers.
void RestWhileWaiting(bool waiting) {
    static std::vector<std::unique_ptr<PointerAtRest>> open;
    if (waiting)
        open.push_back(std::make_unique<PointerAtRest>());
    else if (!open.empty())
        open.pop_back();
}

}  // namespace

void InstallBusyPointer() {
    SetMessageWaitHook(RestWhileWaiting);
    SetBusyWorkHook(ShowBusyPointer);
}

void ShowBusyPointer(bool busy) {
    InstallBusyPointer();
    if (busy) {
        ++g_calls.On;
        if (g_watch) g_watch(true);
        if (g_depth++ == 0 && g_resting == 0) OverrideOn();
        return;
    }
    // An extra off ends before it is counted or told, so the depth never goes negative.
    if (g_depth == 0) return;
    ++g_calls.Off;
    if (g_watch) g_watch(false);
    // Work that ends while a box waits finds the override already off; another restore could pop
    // someone else's cursor.
    if (--g_depth == 0 && g_resting == 0) OverrideOff();
}

bool BusyPointerShown() {
    return g_depth > 0 && g_resting == 0;
}

BusyPointerCalls BusyPointerCallCount() {
    return g_calls;
}

void SetBusyPointerWatch(std::function<void(bool)> watch) {
    g_watch = std::move(watch);
}

PointerAtRest::PointerAtRest() {
    if (g_depth == 0) return;
    // Work may start or end before the destructor runs, so the depth then can't tell whether this
    // object was counted.
    rested_ = true;
    if (g_resting++ == 0) OverrideOff();
}

PointerAtRest::~PointerAtRest() {
    if (!rested_) return;
    if (--g_resting == 0 && g_depth > 0) OverrideOn();
}

}  // namespace vp
