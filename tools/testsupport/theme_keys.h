// SPDX-License-Identifier: GPL-3.0-or-later
// Which keys press a focused button or check box in this process: the platform theme decides
// (GNOME's includes Return; the tests' own, tools/buttonkeystheme, stands for it).
#pragma once

#include <QCheckBox>
#include <QTest>
#include <QWidget>

#include "tools/testsupport/run_until.h"

namespace vp::testing {

// A lone check box with the keyboard, Return typed: whether it ticked.
inline bool ReturnPressesTheFocusedButton() {
    QWidget window;
    auto* box = new QCheckBox(QStringLiteral("NDB"), &window);
    window.show();
    window.activateWindow();
    box->setFocus();
    if (!RunEventsUntil([&] { return box->hasFocus(); })) return false;
    QTest::keyClick(box, Qt::Key_Return);
    window.hide();
    return box->isChecked();
}

}  // namespace vp::testing
