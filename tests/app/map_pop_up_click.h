// SPDX-License-Identifier: GPL-3.0-or-later
// A right click on the main window's map pane as a pilot makes it: the map's pop-up opens, its
// items are read, and one of them is clicked with the mouse.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <map>
#include <string>

#include "mainwindow/map/map_popup.h"

namespace vp::testing {

// The items a right click on the map offers.
struct PopUpSeen {
    bool Shown = false;
    std::string Headline;
    std::map<std::string, bool> Enabled;  // by item name
};

// A right click on the map pane at a pixel; the item `choose` is clicked (none: the pop-up
// closes). A pop-up the click leaves open (the item disabled or hidden) is closed, so a test
// whose item is not offered fails on what it sees instead of waiting in the menu's loop.
inline PopUpSeen RightClickTheMap(QWidget* pane, QPointF at, const char* choose) {
    PopUpSeen seen;
    // Looks for the pop-up until it shows (the click may run other events first).
    QTimer look;
    look.setInterval(10);
    int tries = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (++tries > 300) look.stop();
            return;
        }
        look.stop();
        seen.Shown = true;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            const std::string name = a->objectName().toStdString();
            seen.Enabled[name] = a->isVisible() && a->isEnabled();
            if (name == kPopUpHeadline) seen.Headline = a->text().toStdString();
            if (choose && name == choose) chosen = a;
        }
        QPointer<QMenu> open = menu;
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        if (open && open->isVisible()) {
            if (choose) ADD_FAILURE() << "the pop-up stays open: " << choose << " is not offered";
            open->close();
        }
    });
    look.start();
    QTest::mouseClick(pane, Qt::RightButton, {}, at.toPoint());
    look.stop();
    return seen;
}

}  // namespace vp::testing
