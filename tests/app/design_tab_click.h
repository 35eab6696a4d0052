// SPDX-License-Identifier: GPL-3.0-or-later
// A design window's tab chosen as the pilot chooses it: a mouse click on its tab.
#pragma once

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace vp::testing {

inline void ClickDesignTab(QWidget& design, int index) {
    QTabBar* bar = design.findChild<QTabWidget*>("TAB_Main")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
}

}  // namespace vp::testing
