// SPDX-License-Identifier: GPL-3.0-or-later
// Extras > Options > Other Options as a pilot switches "Use Variation of VORs for Radials": the
// box reached with Tab once the dialog has the keyboard, switched with the space bar, and Exit
// clicked.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "mainwindow/ui/main_window.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/run_until.h"

namespace vp::testing {

inline void SwitchTheVorVariation(Main& main) {
    bool switched = false;
    ModalWindowScript options;
    options.onWindow = [&switched](QWidget& d) {
        auto* box = d.findChild<QCheckBox*>("CHL_VORMagVar");
        auto* exit = d.findChild<QPushButton*>("C_Exit");
        if (!box || !exit) return;
        ASSERT_TRUE(RunEventsUntil([&d] {
            return QApplication::focusWidget() && d.isAncestorOf(QApplication::focusWidget());
        }));
        for (int i = 0; i < 20 && QApplication::focusWidget() != box; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box);
        const bool was = box->isChecked();
        QTest::keyClick(box, Qt::Key_Space);
        ASSERT_NE(box->isChecked(), was);
        QTest::mouseClick(exit, Qt::LeftButton);
        switched = true;
    };
    options.Start();
    main.RunMenuItem("MnuExtrasOptionsVarious");
    options.Stop();
    ASSERT_TRUE(switched);
    QApplication::processEvents();
}

}  // namespace vp::testing
