// The start picture of the splash window, which the about box and the scan progress window
// show as their background too.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>

namespace vp {

// Draws the picture at the given size: a sky over a runway with an aircraft and the name.
QPixmap DrawStartPicture(QSize size);

}  // namespace vp
