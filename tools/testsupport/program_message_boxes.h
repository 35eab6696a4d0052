// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a step of a window test with the program's own message boxes, as a pilot sees them:
// each box is handed to onBox while it shows (which answers it), every other modal window to
// act; afterwards the message service in force before is back.
#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <functional>

#include "platform/message_service.h"
#include "platform/ui/qt_message_service.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp::testing {

inline void RunWithMessageBoxes(const std::function<void()>& go,
                                const std::function<void(QMessageBox&)>& onBox,
                                const std::function<void(QWidget&)>& act = {}) {
    MessageService& before = Messages();
    QtMessageService boxes;
    SetMessageService(&boxes);
    ModalWindowScript script;
    script.onWindow = [&](QWidget& w) {
        if (auto* box = qobject_cast<QMessageBox*>(&w)) return onBox(*box);
        if (act) act(w);
    };
    script.Start();
    go();
    script.Stop();
    SetMessageService(&before);
}

// A box answered with the button, or rejected when it has none.
inline void Answer(QMessageBox& box, QMessageBox::StandardButton button) {
    if (QAbstractButton* b = box.button(button)) return b->click();
    box.reject();
}

}  // namespace vp::testing
