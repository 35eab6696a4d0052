// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the map's pop-up menu (its data) as a menu at a screen point; answers the chosen
// item's name, empty when the menu was closed without a choice.
#pragma once

#include <QPoint>
#include <string>

#include "mainwindow/map/map_popup.h"

class QWidget;

namespace vp {

std::string ExecMapPopUp(const MapPopUpMenu& menu, const QPoint& globalPos, QWidget* parent);

}  // namespace vp
